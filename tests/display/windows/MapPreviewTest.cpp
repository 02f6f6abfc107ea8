// Pictures to look at: the demo battle in the four views with highlights, markers, overlays and
// the computer opponent's orders, and strips of the combat animations' frames, written under
// <build>/preview/. Each picture is checked first: every setting it shows changes it, and an
// animation moves and leaves the map as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "engine/HexDirection.h"
#include "engine/OobNode.h"
#include "engine/Organisation.h"
#include "engine/Random.h"
#include "platform/draw/Png.h"
#include "tests/display/DisplayFixture.h"
#include "tests/display/FrameRecorder.h"
#include "tests/display/PreviewPictures.h"

using namespace platform;

namespace {

// Views of the demo battle hold terrain of several kinds, both armies and markers: far more
// colours than a blank or half-drawn window.
constexpr int kViewColours = 64;

}  // namespace

class MapPreviewTest : public DisplayTest {
protected:
    Size ScreenSize() const override { return {1024, 768}; }
    std::unique_ptr<HeadlessBackend> MakeBackend() const override {
        auto backend = std::make_unique<CFrameRecorder>(ScreenSize());
        m_recorder = backend.get();
        return backend;
    }

    void SetUp() override {
        DisplayTest::SetUp();
        SetPictureFolder(SUITE_DATA_DIR);
        m_frame.Move({0, 0, 1024, 768});
        SetRandomSeed(5);
        m_battle.SetDataFolder(SUITE_DATA_DIR);
        std::ifstream scenario(std::string(SUITE_DATA_DIR) + "/corran.scn");
        CText report;
        CPositionList arrivals;
        CPositionList releases;
        CHexList hexes;
        // The computer plans the side to move, so that there are orders to show.
        ASSERT_TRUE(m_battle.StartFromScenario(scenario, {kAutomaticControl, kAutomaticControl},
                                               {false, false}, report, arrivals, releases, hexes));
        CAIOrder order;
        CAIOrderList subOrders;
        while (m_battle.NextOrderForReview(order, subOrders)) {
            m_battle.IssuePendingOrder(order, subOrders);
        }
        m_window = std::make_unique<CMapWindow>(&m_battle);
        ASSERT_TRUE(m_window->Create({"", {0, 0, 1016, 740}, 0, &m_frame}));
        m_window->ResetForScenario();
        // A steady hot spot: two pictures of one state are the same picture.
        m_window->ToggleBlinkHotSpot();
        FindArmies();
    }

    // The hexes of each side's units; the middle of them all.
    void FindArmies() {
        long columns = 0;
        long rows = 0;
        int count = 0;
        for (int c = 0; c < m_battle.m_map.GetWidth(); ++c) {
            for (int r = 0; r < m_battle.m_map.GetHeight(); ++r) {
                if (m_battle.HexHasVisibleUnits(c, r)) {
                    const int side = m_battle.GetOccupyingSide(c, r) == 1 ? 1 : 0;
                    m_armies[side].push_back({c, r});
                    columns += c;
                    rows += r;
                    ++count;
                }
            }
        }
        ASSERT_FALSE(m_armies[0].empty());
        ASSERT_FALSE(m_armies[1].empty());
        m_middle = {static_cast<int>(columns / count), static_cast<int>(rows / count)};
    }

    // The side's unit hex nearest to the middle of the armies, in sight in every view.
    CHexLocation NearMiddle(int side) const {
        CHexLocation best = m_armies[side][0];
        int distance = 1 << 30;
        for (const CHexLocation& hex : m_armies[side]) {
            const int d =
                std::abs(hex.m_column - m_middle.m_column) + std::abs(hex.m_row - m_middle.m_row);
            if (d < distance) {
                distance = d;
                best = hex;
            }
        }
        return best;
    }

    // The unit hexes of both sides nearest to each other.
    std::pair<CHexLocation, CHexLocation> NearestPair() const {
        std::pair<CHexLocation, CHexLocation> best{m_armies[0][0], m_armies[1][0]};
        int distance = 1 << 30;
        for (const CHexLocation& a : m_armies[0]) {
            for (const CHexLocation& b : m_armies[1]) {
                const int d = std::abs(a.m_column - b.m_column) + std::abs(a.m_row - b.m_row);
                if (d < distance) {
                    distance = d;
                    best = {a, b};
                }
            }
        }
        return best;
    }

    // Writes the window, and the part around the middle of the armies enlarged twice; answers
    // the window's picture.
    Surface Shoot(const std::string& name) {
        Pump();
        Surface shot = App().CaptureWindow(*m_window);
        preview::Write(shot, name);
        const Point offset = m_window->GetScrollOffset();
        const Point middle = m_window->GetHexCenter(m_middle.m_column, m_middle.m_row);
        const int x = std::clamp(middle.x - offset.x - 240, 0, std::max(0, shot.Width() - 480));
        const int y = std::clamp(middle.y - offset.y - 180, 0, std::max(0, shot.Height() - 360));
        Surface zoom(960, 720);
        zoom.Blit({0, 0, 960, 720}, shot, Rect::FromSize(x, y, 480, 360));
        std::string error;
        EXPECT_TRUE(WritePng(zoom, (preview::Folder() / ("zoom-" + name)).string(), &error))
            << error;
        return shot;
    }

    // The frames of an animation side by side, each the part of the view around a point. The
    // animation must show more than one picture there and leave the window as it was.
    void Strip(const std::string& name, Point mapPoint, Size size,
               const std::function<void()>& play) {
        Pump();
        const Surface before = App().CaptureWindow(*m_window);
        m_recorder->StartRecording();
        play();
        m_recorder->StopRecording();
        Pump();
        EXPECT_TRUE(App().CaptureWindow(*m_window).SamePixels(before))
            << name << ": the animation left its frames on the map";
        const auto& pauses = m_recorder->GetPauses();
        ASSERT_FALSE(pauses.empty());
        const Point offset = m_window->GetScrollOffset();
        const Point screen =
            m_window->ClientToScreen({mapPoint.x - offset.x, mapPoint.y - offset.y});
        const Rect around = Rect::FromSize(screen.x - size.width / 2, screen.y - size.height / 2,
                                           size.width, size.height);
        Surface strip(size.width * static_cast<int>(pauses.size()), size.height);
        int changes = 0;
        for (std::size_t i = 0; i < pauses.size(); ++i) {
            strip.Blit(Rect::FromSize(size.width * static_cast<int>(i), 0, size.width, size.height),
                       pauses[i].screen, around);
            if (i > 0 &&
                preview::DifferingPixels(pauses[i].screen, pauses[i - 1].screen, around) > 0) {
                ++changes;
            }
        }
        EXPECT_GE(changes, 2) << name << ": the frames do not move";
        preview::Write(strip, name);
    }

    mutable CFrameRecorder* m_recorder = nullptr;
    CBattle m_battle;
    std::unique_ptr<CMapWindow> m_window;
    std::vector<CHexLocation> m_armies[2];
    CHexLocation m_middle;
};

TEST_F(MapPreviewTest, DemoBattleInFourViews) {
    CMapWindow& w = *m_window;
    const auto [firing, target] = NearestPair();
    // Markers: a declared melee, the last result, a line of fire.
    m_battle.m_defendingHex = m_armies[1].back();
    m_battle.m_lastResultHex = target;
    m_battle.m_firingHex = firing;
    m_battle.m_targetHex = target;
    m_battle.m_firingPosition = m_battle.GetStack(firing.m_column, firing.m_row)->m_counterPosition;
    m_battle.m_targetPosition = m_battle.GetStack(target.m_column, target.m_row)->m_counterPosition;
    // Trail marks behind two units of side 0.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, m_armies[0].size()); ++i) {
        const CHexLocation to = m_armies[0][i];
        const CHexLocation from = NeighbourOf(to, CHexDirection::kBottom);
        if (m_battle.m_map.IsOnMap(from)) {
            m_battle.MarkMove(from, to);
        }
    }
    // The orders, the hot spot's units selected; then an organisation highlighted.
    w.ToggleAiOrders();
    const int selected[] = {0, 1};
    w.SetHotSpot(firing.m_column, firing.m_row, selected);
    const CStackEntry* first = m_battle.GetStack(firing.m_column, firing.m_row);
    const COobNode* organisation = first->m_unit->m_parent;
    Surface views[kViewModeCount];
    Surface highlighted[kViewModeCount];
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        const std::string m = std::to_string(mode);
        w.ChangeViewMode(mode, false);
        w.ScrollToHex(m_middle.m_column, m_middle.m_row, true);
        w.HighlightUnit(nullptr);
        w.RedrawMap(false);
        views[mode] = Shoot("battle-" + m + ".png");
        EXPECT_GT(preview::ColourCount(views[mode]), kViewColours) << "view " << m;
        // The armies are drawn: hiding them changes the view around both of them.
        w.ToggleUnitsShown();
        Pump();
        const Surface bare = App().CaptureWindow(w);
        w.ToggleUnitsShown();
        for (int side = 0; side < 2; ++side) {
            const CHexLocation units = NearMiddle(side);
            const Point at = w.GetHexCenter(units.m_column, units.m_row);
            const Point offset = w.GetScrollOffset();
            const Rect hex = Rect::FromSize(at.x - offset.x - 8, at.y - offset.y - 8, 16, 16);
            ASSERT_FALSE(hex.Intersect(views[mode].Bounds()).IsEmpty()) << "view " << m;
            EXPECT_GT(preview::DifferingPixels(views[mode], bare, hex), 0)
                << "view " << m << ": no units at " << units.m_column << " " << units.m_row;
        }
        w.HighlightUnit(organisation);
        highlighted[mode] = Shoot("battle-highlight-" + m + ".png");
        EXPECT_GT(preview::DifferingPixels(views[mode], highlighted[mode]), 0)
            << "view " << m << ": the highlight changes nothing";
    }
    // Every view looks different from every other.
    for (int a = 0; a < kViewModeCount; ++a) {
        for (int b = a + 1; b < kViewModeCount; ++b) {
            EXPECT_GT(preview::DifferingPixels(views[a], views[b]), views[a].Width() * 10)
                << "views " << a << " and " << b;
        }
    }
    // The two overlays, in a 2D and a 3D view, each over the highlighted view.
    for (int mode : {kView2DNormal, kView3DNormal}) {
        const std::string m = std::to_string(mode);
        w.ChangeViewMode(mode, false);
        w.ScrollToHex(m_middle.m_column, m_middle.m_row, true);
        w.SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
        const Surface visible = Shoot("battle-visible-" + m + ".png");
        EXPECT_GT(preview::DifferingPixels(visible, highlighted[mode]), 0)
            << "view " << m << ": no shading of the visible hexes";
        w.SetRangeDisplay(CMapWindow::kOverlayCommandRange);
        for (const CHexLocation& hex : m_armies[0]) {
            const CStackEntry* entry = m_battle.GetStack(hex.m_column, hex.m_row);
            if (entry != nullptr && entry->IsCommandingLeader() &&
                m_battle.GetCommandRadius(*entry) > 0) {
                w.SetCommandRangeLeader(*entry, hex.m_column, hex.m_row);
                break;
            }
        }
        const Surface command = Shoot("battle-command-" + m + ".png");
        EXPECT_GT(preview::DifferingPixels(command, visible), 0)
            << "view " << m << ": the command range shades what the visible hexes did";
        EXPECT_GT(preview::DifferingPixels(command, highlighted[mode]), 0)
            << "view " << m << ": no shading of the command range";
        w.SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    }
}

TEST_F(MapPreviewTest, AnimationStrips) {
    CMapWindow& w = *m_window;
    // Named copies, not structured bindings: the lambdas below capture them.
    const std::pair<CHexLocation, CHexLocation> nearest = NearestPair();
    const CHexLocation firing = nearest.first;
    const CHexLocation target = nearest.second;
    const CStackEntry* firer = m_battle.GetStack(firing.m_column, firing.m_row);
    const COobNode* gun = nullptr;
    CHexLocation gunHex;
    for (const CHexLocation& hex : m_armies[0]) {
        const CStackList* stack = m_battle.GetStackList(hex.m_column, hex.m_row);
        for (const CStackEntry& e : *stack) {
            if (gun == nullptr && e.m_unit->IsArtillery()) {
                gun = e.m_unit;
                gunHex = hex;
            }
        }
    }
    ASSERT_NE(gun, nullptr);
    for (int mode : {kView3DNormal, kView3DZoomOut}) {
        w.ChangeViewMode(mode, false);
        const std::string suffix = "-" + std::to_string(mode) + ".png";
        const Size size{w.ScaleForView(180), w.ScaleForView(150)};
        for (int facing = 1; facing <= 32; facing <<= 1) {
            w.ScrollToHex(gunHex.m_column, gunHex.m_row, true);
            Strip("anim-artillery-" + std::to_string(DirectionIndex(facing)) + suffix,
                  w.GetHexCenter(gunHex.m_column, gunHex.m_row), size,
                  [&] { w.AnimateFire(gun, facing, gunHex.m_column, gunHex.m_row); });
            w.ScrollToHex(firing.m_column, firing.m_row, true);
            Strip("anim-infantry-" + std::to_string(DirectionIndex(facing)) + suffix,
                  w.GetHexCenter(firing.m_column, firing.m_row), size,
                  [&] { w.AnimateFire(firer->m_unit, facing, firing.m_column, firing.m_row); });
        }
        w.ScrollToHex(target.m_column, target.m_row, true);
        const Point at = w.GetHexCenter(target.m_column, target.m_row);
        Strip("anim-impact-artillery" + suffix, at, size,
              [&] { w.AnimateImpact(gun, target.m_column, target.m_row); });
        Strip("anim-impact-infantry" + suffix, at, size,
              [&] { w.AnimateImpact(firer->m_unit, target.m_column, target.m_row); });
        Strip("anim-melee" + suffix, at, size,
              [&] { w.AnimateMelee(target.m_column, target.m_row); });
    }
}
