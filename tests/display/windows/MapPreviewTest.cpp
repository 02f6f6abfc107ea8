// Pictures to look at: the demo battle in the four views with highlights, markers, overlays and
// the computer opponent's orders, and strips of the combat animations' frames, written under
// <build>/preview/.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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
#include "platform/testing/Screenshot.h"
#include "tests/display/DisplayFixture.h"
#include "tests/display/FrameRecorder.h"

using namespace platform;

namespace {

std::filesystem::path PreviewFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(SUITE_DATA_DIR).parent_path() / "preview";
    std::filesystem::create_directories(folder);
    return folder;
}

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

    // The window, and the part around the middle of the armies enlarged twice.
    void Shoot(const std::string& name) {
        Pump();
        std::string error;
        EXPECT_TRUE(SaveWindowShot(App(), *m_window, (PreviewFolder() / name).string(), &error))
            << error;
        const Surface shot = App().CaptureWindow(*m_window);
        const Point offset = m_window->GetScrollOffset();
        const Point middle = m_window->GetHexCenter(m_middle.m_column, m_middle.m_row);
        const int x = std::clamp(middle.x - offset.x - 240, 0, std::max(0, shot.Width() - 480));
        const int y = std::clamp(middle.y - offset.y - 180, 0, std::max(0, shot.Height() - 360));
        Surface zoom(960, 720);
        zoom.Blit({0, 0, 960, 720}, shot, Rect::FromSize(x, y, 480, 360));
        EXPECT_TRUE(WritePng(zoom, (PreviewFolder() / ("zoom-" + name)).string(), &error)) << error;
    }

    // The frames of an animation side by side, each the part of the view around a point.
    void Strip(const std::string& name, Point mapPoint, Size size,
               const std::function<void()>& play) {
        m_recorder->StartRecording();
        play();
        m_recorder->StopRecording();
        const auto& pauses = m_recorder->GetPauses();
        ASSERT_FALSE(pauses.empty());
        const Point offset = m_window->GetScrollOffset();
        const Point screen =
            m_window->ClientToScreen({mapPoint.x - offset.x, mapPoint.y - offset.y});
        const Rect around = Rect::FromSize(screen.x - size.width / 2, screen.y - size.height / 2,
                                           size.width, size.height);
        Surface strip(size.width * static_cast<int>(pauses.size()), size.height);
        for (std::size_t i = 0; i < pauses.size(); ++i) {
            strip.Blit(Rect::FromSize(size.width * static_cast<int>(i), 0, size.width, size.height),
                       pauses[i].screen, around);
        }
        std::string error;
        EXPECT_TRUE(WritePng(strip, (PreviewFolder() / name).string(), &error)) << error;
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
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        w.ChangeViewMode(mode, false);
        w.ScrollToHex(m_middle.m_column, m_middle.m_row, true);
        w.HighlightUnit(nullptr);
        w.RedrawMap(false);
        Shoot("battle-" + std::to_string(mode) + ".png");
        w.HighlightUnit(organisation);
        Shoot("battle-highlight-" + std::to_string(mode) + ".png");
    }
    // The two overlays, in a 2D and a 3D view.
    for (int mode : {kView2DNormal, kView3DNormal}) {
        w.ChangeViewMode(mode, false);
        w.ScrollToHex(m_middle.m_column, m_middle.m_row, true);
        w.SetRangeDisplay(CMapWindow::kOverlayVisibleHexes);
        Shoot("battle-visible-" + std::to_string(mode) + ".png");
        w.SetRangeDisplay(CMapWindow::kOverlayCommandRange);
        for (const CHexLocation& hex : m_armies[0]) {
            const CStackEntry* entry = m_battle.GetStack(hex.m_column, hex.m_row);
            if (entry != nullptr && entry->IsCommandingLeader() &&
                m_battle.GetCommandRadius(*entry) > 0) {
                w.SetCommandRangeLeader(*entry, hex.m_column, hex.m_row);
                break;
            }
        }
        Shoot("battle-command-" + std::to_string(mode) + ".png");
        w.SetRangeDisplay(CMapWindow::kOverlayCommandRange);
    }
}

TEST_F(MapPreviewTest, AnimationStrips) {
    CMapWindow& w = *m_window;
    const auto [firing, target] = NearestPair();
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
