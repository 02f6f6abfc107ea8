// The combat animations on the headless clock: frames, their cells and places, the pauses, the
// impact rows, and the map left as it was.
#include "display/windows/AnimationWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/HexDirection.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "platform/testing/DialogDriver.h"
#include "tests/display/BattleDisplayFixture.h"
#include "tests/display/FrameRecorder.h"

using namespace platform;

namespace {

// The sprite sheets, each cell one flat colour: red names the sheet, green the cell.
struct SpriteSheet {
    // Compared as plain text with "Map/" plus a file name when the folder is linked, so the
    // spelling and case must match the game's file exactly.
    const char* name;
    // The full and half size sheets of a kind share a tag, so a decoded pixel tells the kind only;
    // the size is checked through the frame's rectangle.
    int tag;
    Size cell;
    // Cells a row times rows must stay at or below 256, because the cell number is stored in the
    // green byte; the largest sheet here has 11 x 7 = 77.
    int perRow;
    int rows;
};
constexpr SpriteSheet kSprites[] = {
    {"Map/3DExplosion100.bmp", 1, {69, 64}, 11, 7}, {"Map/3DExplosion50.bmp", 1, {34, 32}, 11, 7},
    {"Map/3DArtillery100.bmp", 2, {40, 24}, 12, 6}, {"Map/3DArtillery50.bmp", 2, {20, 12}, 12, 6},
    {"Map/3DInfantry100.bmp", 3, {74, 50}, 11, 6},  {"Map/3DInfantry50.bmp", 3, {37, 25}, 11, 6},
};
// These must agree with the tag column of kSprites, since the tests compare them with what
// DecodeCell reads back.
constexpr int kExplosion = 1;
constexpr int kArtillery = 2;
constexpr int kInfantry = 3;

// Cell 24 of the artillery sheet becomes red 202, green 24, blue 0xA5. The fixed blue helps
// DecodeCell tell a sprite from the map.
Color CellColor(int tag, int cell) {
    return Rgb(200 + tag, cell, 0xA5);
}

// Cells count from left to right, then down: with 12 a row, cell 26 is column 2 of row 2.
Surface PaintSprites(const SpriteSheet& s) {
    Surface sheet(s.cell.width * s.perRow, s.cell.height * s.rows);
    for (int cell = 0; cell < s.perRow * s.rows; ++cell) {
        sheet.Fill(Rect::FromSize(s.cell.width * (cell % s.perRow),
                                  s.cell.height * (cell / s.perRow), s.cell.width, s.cell.height),
                   CellColor(s.tag, cell));
    }
    // The transparent colour, which no cell uses.
    sheet.SetPixel(0, 0, Rgb(255, 0, 255));
    return sheet;
}

// The sheet and cell a pixel shows; none for anything else.
std::optional<std::pair<int, int>> DecodeCell(Color c) {
    // Red 201 to 203 stands for tags 1 to 3, so a fourth tag needs a wider range here.
    if (BlueOf(c) != 0xA5 || RedOf(c) < 201 || RedOf(c) > 203) {
        return std::nullopt;
    }
    return std::make_pair(RedOf(c) - 200, static_cast<int>(GreenOf(c)));
}

// The rectangle where two pictures differ; empty when they are the same.
Rect Difference(const Surface& a, const Surface& b) {
    Rect box;
    bool any = false;
    // Walks the first picture's size, so the second must be at least as large.
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if ((a.GetPixel(x, y) & kRgbMask) != (b.GetPixel(x, y) & kRgbMask)) {
                // Right and bottom are exclusive: a single differing pixel at (5, 7) gives {5, 7,
                // 6, 8}, and a second one at (9, 7) widens it to {5, 7, 10, 8}.
                box = any ? Rect{std::min(box.left, x), std::min(box.top, y),
                                 std::max(box.right, x + 1), std::max(box.bottom, y + 1)}
                          : Rect{x, y, x + 1, y + 1};
                any = true;
            }
        }
    }
    return box;
}

}  // namespace

// Gives a test its own picture folder with flat sprite cells and a backend that keeps the screen
// at each pause, so an animation can be checked frame by frame.
class AnimationWindowTest : public BattleDisplayTest {
protected:
    std::unique_ptr<HeadlessBackend> MakeBackend() const override {
        auto backend = std::make_unique<CFrameRecorder>(ScreenSize());
        // The caller owns the backend; this plain pointer is kept for recording and is valid only
        // while that owner keeps the backend alive.
        m_recorder = backend.get();
        return backend;
    }

    void SetUp() override {
        BattleDisplayTest::SetUp();
        LoadBattle();
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        // A folder named after the test keeps tests apart. It must hold none of the linked names
        // yet, because create_symlink throws when the link already exists.
        SetPictureFolder(fixture::ScratchFolder(std::string("animation-") + test->name()));
        LinkGameFolder(true);
    }

    // The game folder's pictures in the test's picture folder, the sprite sheets replaced by
    // flat cells (or left out).
    void LinkGameFolder(bool sprites) {
        namespace fs = std::filesystem;
        const fs::path data(SUITE_DATA_DIR);
        const fs::path here(PictureFolderSetting());
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            // Map becomes a real folder instead of a link; otherwise the flat sheets written below
            // would land in the game's own Map folder.
            if (entry.path().filename() != "Map") {
                fs::create_symlink(entry.path(), here / entry.path().filename());
            }
        }
        fs::create_directories(here / "Map");
        for (const fs::directory_entry& entry : fs::directory_iterator(data / "Map")) {
            const std::string name = "Map/" + entry.path().filename().string();
            bool sprite = false;
            for (const SpriteSheet& s : kSprites) {
                sprite = sprite || name == s.name;
            }
            // A sprite sheet is not linked even when no flat one replaces it, so with sprites
            // false the file is absent. Linking it and then writing the flat sheet could overwrite
            // the game's picture through the link.
            if (!sprite) {
                fs::create_symlink(entry.path(), here / name);
            }
        }
        if (sprites) {
            for (const SpriteSheet& s : kSprites) {
                WritePicture(s.name, PaintSprites(s));
            }
        }
    }

    std::unique_ptr<CAnimationWindow> MakeWindow(int mode) {
        return BattleDisplayTest::MakeWindow<CAnimationWindow>(mode, 600, 440);
    }

    const COobNode* Unit(const char* path) const { return Node(path); }

    // The client rectangle of a frame centred on a map point.
    static Rect FrameRect(const CAnimationWindow& w, Point p, Size cell) {
        const Point offset = w.GetScrollOffset();
        // Half sizes round down: a 69 x 64 cell centred on client point (100, 100) starts at (66,
        // 68).
        return Rect::FromSize(p.x - offset.x - cell.width / 2, p.y - offset.y - cell.height / 2,
                              cell.width, cell.height);
    }

    // Plays the animation and checks every pause: 80 ms each, frame k showing cell
    // first + k of the sheet over exactly its rectangle, the last pause the map as before.
    void ExpectFrames(CAnimationWindow& w, const std::function<void()>& play, int tag, int first,
                      int frames, Rect client) {
        // Both surfaces are copied before playing, as the animation draws on the live ones.
        const Surface screenBefore = App().GetScreen();
        const Surface composedBefore = *w.GetComposedSurface();
        const Rect onScreen = client.Offset(w.ClientToScreen({0, 0}).x, w.ClientToScreen({0, 0}).y);
        // Tests call this helper repeatedly and expect frames + 1 pauses from each call, so a
        // recording has to start empty.
        m_recorder->StartRecording();
        play();
        m_recorder->StopRecording();
        const auto& pauses = m_recorder->GetPauses();
        // One pause for each frame and one more for the restored map. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        ASSERT_EQ(pauses.size(), static_cast<std::size_t>(frames + 1));
        for (int k = 0; k < frames; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(pauses[k].ms, 80u);
            const Surface& shot = pauses[k].screen;
            // Equality with the whole rectangle proves two things: the frame fills its place, and
            // nothing of it or of an earlier frame lies outside.
            EXPECT_EQ(Difference(shot, screenBefore), onScreen);
            // The middle pixel is enough to name the cell, since a cell is one flat colour.
            const Point mid{onScreen.left + onScreen.Width() / 2,
                            onScreen.top + onScreen.Height() / 2};
            const auto cell = DecodeCell(shot.GetPixel(mid.x, mid.y));
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(cell->first, tag);
            EXPECT_EQ(cell->second, first + k);
        }
        EXPECT_TRUE(pauses.back().screen.SamePixels(screenBefore));
        EXPECT_TRUE(App().GetScreen().SamePixels(screenBefore));
        // The composed map must be untouched too, or a later repaint from it would bring a frame
        // back.
        EXPECT_TRUE(w.GetComposedSurface()->SamePixels(composedBefore));
    }

    // Mutable because the const MakeBackend sets it.
    mutable CFrameRecorder* m_recorder = nullptr;
};

TEST_F(AnimationWindowTest, FireInA2DViewIsOnlyAPause) {
    auto w = MakeWindow(kView2DNormal);
    const Surface screen = App().GetScreen();
    const std::uint64_t start = App().Now();
    w->SetBlitLog(true);
    m_recorder->StartRecording();
    w->AnimateFire(Unit(oob::kFootBattery), CHexDirection::kTop, 3, 2);
    m_recorder->StopRecording();
    // 16 pauses of 80 ms make 1280 ms, so the 2D view takes time for the shot although it draws
    // nothing.
    EXPECT_EQ(App().Now() - start, 1280u);
    EXPECT_EQ(m_recorder->GetPauses().size(), 16u);
    EXPECT_TRUE(w->GetBlitLog().empty());
    EXPECT_TRUE(App().GetScreen().SamePixels(screen));
}

TEST_F(AnimationWindowTest, MuzzleOffsetsFollowTheFacingTheArmAndTheView) {
    const COobNode* infantry = Unit(oob::kLineFoot);
    const COobNode* battery = Unit(oob::kFootBattery);
    const COobNode* cavalry = Unit(oob::kHorse);
    // The table below is written for these arms; stop here if the order of battle gives the units
    // others.
    ASSERT_EQ(infantry->GetArm(), kArmInfantry);
    ASSERT_TRUE(battery->IsArtillery());
    ASSERT_EQ(cavalry->GetArm(), kArmCavalry);
    struct Case {
        const COobNode* unit;
        int facing;
        Point full;
        Point half;
    };
    // Facings are single bits, 1 to 32 for the six sides; 64 and the double bit 3 are no side and
    // give no offset. Against infantry's 20 across, a battery has 30, or 40 when facing 2 or 16,
    // and cavalry has 40 for those two.
    const Case cases[] = {
        {infantry, 1, {20, -14}, {10, -7}},   {infantry, 2, {20, -8}, {10, -4}},
        {infantry, 4, {20, 8}, {10, 4}},      {infantry, 8, {-20, 8}, {-10, 4}},
        {infantry, 16, {-20, -8}, {-10, -4}}, {infantry, 32, {-20, -14}, {-10, -7}},
        {infantry, 64, {0, 0}, {0, 0}},       {infantry, 3, {0, 0}, {0, 0}},
        {cavalry, 2, {40, -8}, {20, -4}},     {cavalry, 16, {-40, -8}, {-20, -4}},
        {cavalry, 1, {20, -14}, {10, -7}},    {battery, 1, {30, -14}, {15, -7}},
        {battery, 2, {40, -8}, {20, -4}},     {battery, 8, {-30, 8}, {-15, 4}},
        {battery, 16, {-40, -8}, {-20, -4}},  {battery, 32, {-30, -14}, {-15, -7}},
    };
    auto w = MakeWindow(kView3DNormal);
    for (const Case& c : cases) {
        EXPECT_EQ(w->GetMuzzleOffset(c.unit, c.facing), c.full)
            << c.unit->GetArm() << " " << c.facing;
    }
    // The same window is switched to the zoomed out view, where both parts of the offset are
    // halved: {30, -14} becomes {15, -7}.
    w->SetViewMode(kView3DZoomOut, 3, 2);
    for (const Case& c : cases) {
        EXPECT_EQ(w->GetMuzzleOffset(c.unit, c.facing), c.half)
            << c.unit->GetArm() << " " << c.facing;
    }
}

// The lower right is side index 2, and with 12 cells a row its frames start at 2 x 12 = 24.
TEST_F(AnimationWindowTest, ArtilleryFirePlaysTwelveFramesOfItsFacingsRow) {
    auto w = MakeWindow(kView3DNormal);
    const COobNode* battery = Unit(oob::kFootBattery);
    const Point centre = w->GetHexCenter(3, 2);
    const Point p{centre.x + 30, centre.y + 8};  // south-east: +20 and half again, +8
    ExpectFrames(
        *w, [&] { w->AnimateFire(battery, CHexDirection::kLowerRight, 3, 2); }, kArtillery, 24, 12,
        FrameRect(*w, p, {40, 24}));
}

TEST_F(AnimationWindowTest, OtherFireStartsFromTheFiringCountersPlace) {
    auto w = MakeWindow(kView3DZoomOut);
    m_battle.m_firingHex = {3, 2};
    m_battle.m_firingPosition = CHexDirection::kBottom;
    // Index 3 is the bottom side, matching the firing position set above. The upper left facing is
    // index 5, so the infantry frames start at 5 x 11 = 55.
    const Point anchor = w->GetSideAnchors(3, 2)[3];
    const Point p{anchor.x - 10, anchor.y - 7};  // north-west, half size
    ExpectFrames(
        *w, [&] { w->AnimateFire(Unit(oob::kLineFoot), CHexDirection::kUpperLeft, 3, 2); },
        kInfantry, 55, 11, FrameRect(*w, p, {37, 25}));
}

TEST_F(AnimationWindowTest, ImpactsAndMeleeUseTheirExplosionRows) {
    auto w = MakeWindow(kView3DNormal);
    const Point centre = w->GetHexCenter(2, 3);
    const Rect rect = FrameRect(*w, centre, {69, 64});
    // Infantry impacts: row 5.
    ExpectFrames(
        *w, [&] { w->AnimateImpact(Unit(oob::kLineFoot), 2, 3); }, kExplosion, 55, 11, rect);
    // Artillery impacts: the row the animations' generator draws among 0 to 4.
    CAnimationWindow::GetAnimationRandom().SetSeed(12345);
    // A second generator with the same seed foretells the rows. This works only while an artillery
    // impact takes exactly one number; another draw would put the two out of step.
    CRandom dice(12345);
    std::set<int> rows;
    for (int i = 0; i < 6; ++i) {
        // A draw of 0.7 would give row 3 and so first cell 33.
        const int row = static_cast<int>(dice.Next() * 5);
        rows.insert(row);
        ExpectFrames(
            *w, [&] { w->AnimateImpact(Unit(oob::kFootBattery), 2, 3); }, kExplosion, row * 11, 11,
            rect);
    }
    // Makes sure the six draws were not all one row, which a fixed row could also have passed.
    EXPECT_GT(rows.size(), 1u);
    // The target counter's place while the line of fire shows it.
    m_battle.m_targetHex = {2, 3};
    m_battle.m_targetPosition = CHexDirection::kUpperRight;
    ExpectFrames(
        *w, [&] { w->AnimateImpact(Unit(oob::kLineFoot), 2, 3); }, kExplosion, 55, 11,
        FrameRect(*w, w->GetSideAnchors(2, 3)[1], {69, 64}));
    // Melee: the explosion sheet's last row, at the hex centre.
    ExpectFrames(
        *w, [&] { w->AnimateMelee(2, 3); }, kExplosion, 66, 11, rect);
}

TEST_F(AnimationWindowTest, AnimationsLeaveTheGlobalGeneratorAlone) {
    auto w = MakeWindow(kView3DNormal);
    SetRandomSeed(777);
    // The artillery impact matters most here, as it is the one that draws a random row.
    w->AnimateImpact(Unit(oob::kFootBattery), 4, 3);
    w->AnimateFire(Unit(oob::kFootBattery), CHexDirection::kTop, 4, 3);
    w->AnimateMelee(4, 3);
    EXPECT_EQ(GlobalRandom().GetSeed(), 777);
}

TEST_F(AnimationWindowTest, AMissingSheetPlaysNothingAndWaitsForNothing) {
    // The sheets are left out of the picture folder.
    SetPictureFolder(fixture::ScratchFolder("animation-no-sprites"));
    // SetUp has already linked a folder with sheets; this fills a second, empty folder without
    // them before the window is made.
    LinkGameFolder(false);
    DialogDriver driver;
    auto w = MakeWindow(kView3DNormal);
    ASSERT_EQ(w->GetExplosionSprite(), nullptr);
    const Surface screen = App().GetScreen();
    const std::uint64_t start = App().Now();
    w->AnimateImpact(Unit(oob::kLineFoot), 2, 3);
    w->AnimateMelee(4, 3);
    w->AnimateFire(Unit(oob::kFootBattery), CHexDirection::kTop, 4, 3);
    // Unlike fire in the 2D view, a missing sheet must not even move the clock.
    EXPECT_EQ(App().Now(), start);
    EXPECT_TRUE(App().GetScreen().SamePixels(screen));
}
