/*
 * Places units on one hex, has an information area draw them, and checks the result through the
 * area's text log, blit log, box list and selection list. The helpers at the top turn blit records
 * into bare file names, so a test can ask whether a picture was drawn without knowing its folder.
 * Most checks compare exact rectangles, so they pin the layout arithmetic as well as the content.
 * Visibility is steered through the battle's fog and seen tables, which must be set before the
 * area is shown or redrawn. Where a log is cleared just before an action, the check that follows
 * covers that action's drawing alone.
 */
#include "display/info/HexInfoArea.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "display/surfaces/BitmapSurface.h"
#include "engine/HexRecord.h"
#include "engine/Leader.h"
#include "platform/testing/DialogDriver.h"
#include "tests/display/HexInfoFixture.h"

using platform::MouseButton;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using BlitLog = std::vector<CSurfaceWindow::BlitRecord>;

namespace {

// The hex the tests fill and show. Column and row are equal, so a swap of the two would go
// unnoticed here.
constexpr CHexLocation kHex{2, 2};
// The colour expected for what should catch the eye: reduced strength, phase status and objective
// points.
constexpr platform::Color kHighlight = Rgb(255, 235, 0);

// A counter of the callback's calls.
struct CallCounter {
    int Count() { return ++m_calls; }
    int m_calls = 0;
};

// The blit log's sources, by the file name's last part.
std::vector<std::string> Sources(const BlitLog& log) {
    // Keeps the log's order and its duplicates, which the tile count and the face count further
    // down rely on.
    std::vector<std::string> out;
    for (const CSurfaceWindow::BlitRecord& r : log) {
        out.push_back(std::filesystem::path(r.source).filename().string());
    }
    return out;
}

// Tells whether the file was drawn at least once since the log was last cleared. A test that wants
// to see the effect of one action has to clear the log before it.
bool Drew(const BlitLog& log, const std::string& file) {
    const std::vector<std::string> sources = Sources(log);
    return std::find(sources.begin(), sources.end(), file) != sources.end();
}

// Adds pictures, a loaded battle and strip sizes to the info fixture. The pictures are written in
// SetUp, before a test makes an area, so a test that needs a picture absent removes it before its
// own MakeArea.
class HexInfoAreaTest : public HexInfoTest {
protected:
    void SetUp() override {
        HexInfoTest::SetUp();
        WritePictures();
        LoadBattle();
    }

    // A vertical strip with room for two unit boxes, the arrows and the terrain box; a
    // horizontal one likewise.
    std::unique_ptr<CHexInfoArea> TwoBoxStrip(bool vertical) {
        using namespace infopics;
        // The sizes are the exact sum, with no pixel to spare: a vertical strip is 2 * 120 for the
        // boxes, then the arrows, then 118 for the terrain box. A third unit box cannot fit, which
        // the scrolling test depends on.
        return vertical ? MakeArea(kInfoLeft, 188, 2 * kUnitBox.height + kUpDown.height + 118)
                        : MakeArea(kInfoTop, 2 * kUnitBox.width + kLeftRight.width + 122, 125);
    }

    // Places the first `count` of four units, in this order, so entry i of the stack is units[i].
    // `count` must not exceed 4, the length of the table.
    void PlaceUnits(int count) {
        const char* units[] = {oob::kLineFoot, oob::kGrenadiers, oob::kLightRifles, oob::kDragoons};
        for (int i = 0; i < count; ++i) {
            Place(units[i], kHex);
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Texts

TEST_F(HexInfoAreaTest, StrengthIsRoundedForAHiddenSideAndExactOtherwise) {
    struct Case {
        const char* path;
        int strength;
        std::uint32_t flags;
        bool hidden;
        const char* text;
    };
    // A hidden strength keeps its first digit and turns the rest into X, so 450 gives 4XX; a
    // single digit becomes X itself, so 8 does not show. Guns differ: a hidden battery shows its 4
    // unless kFormationFlag is set. The last rows check the singular, and supply, which has no
    // plural form here.
    const Case cases[] = {
        {oob::kLineFoot, 8, 0, true, "X Men"},
        {oob::kLineFoot, 99, 0, true, "9X Men"},
        {oob::kLineFoot, 450, 0, true, "4XX Men"},
        {oob::kLineFoot, 1200, 0, true, "1XXX Men"},
        {oob::kFootBattery, 4, 0, true, "4 Guns"},
        {oob::kFootBattery, 4, kFormationFlag, true, "X Guns"},
        {oob::kLineFoot, 1, 0, false, "1 Man"},
        {oob::kLineFoot, 450, 0, false, "450 Men"},
        {oob::kWagons0, 1, 0, false, "1 Supply"},
    };
    for (const Case& c : cases) {
        CStackEntry entry(Node(c.path));
        entry.m_strength = c.strength;
        entry.m_flags = c.flags;
        EXPECT_EQ(CHexInfoArea::FormatStrength(entry, c.hidden), c.text) << c.strength;
    }
    EXPECT_EQ(CHexInfoArea::StrengthPercent(450, 600), 75);
    // A full strength of zero gives 0 instead of a division by zero.
    EXPECT_EQ(CHexInfoArea::StrengthPercent(5, 0), 0);
    // Strengths whose hundredfold leaves 32 bits.
    EXPECT_EQ(CHexInfoArea::StrengthPercent(2'000'000'000, 2'000'000'000), 100);
    // 1,500,000,000 * 100 is 150,000,000,000, far beyond a 32-bit integer, so the product has to
    // be formed in a wider type to come out as 75.
    EXPECT_EQ(CHexInfoArea::StrengthPercent(1'500'000'000, 2'000'000'000), 75);
    // Ratings run from 0 for G to 6 for A, and values outside are clamped to the nearer end: 7
    // gives A and -3 gives G. The first pair spells out its type because the list's element type
    // is deduced from it; the bare braces then convert.
    for (auto [value, letter] : {std::pair{6, 'A'}, {1, 'F'}, {0, 'G'}, {7, 'A'}, {-3, 'G'}}) {
        EXPECT_EQ(CHexInfoArea::RatingLetter(value), letter) << value;
    }
}

TEST_F(HexInfoAreaTest, AUnitBoxShowsItsDetailsInOrderWithHighlights) {
    CStackEntry* foot = Place(oob::kLineFoot, kHex);
    foot->m_strength = 450;
    foot->m_fatigue = 40;
    // Five labels are asked for at once, one more than a box has slots for, to show which one
    // gives way.
    foot->m_flags = kRoutedFlag | kLostLeadersFlag | kLowAmmoFlag | kFixedFlag | kIsolatedFlag;
    auto area = MakeArea(kInfoLeft, 188, 400);
    Show(*area, kHex);
    const std::vector<std::string> texts = Texts(*area);
    const std::vector<std::string> expected = {
        "Line Foot",  "First Brigade",
        "450 Men",    "Strength 75%",
        "Quality D",  "Movement " + std::to_string(m_battle.GetMovementAllowance(*foot)),
        "Fatigue 40", "Line",
        " ROUTED ",   " NO LEADERS ",
        " LOW AMMO ", " FIXED "};
    // Must stop the test when too few texts were drawn: the next line steps expected.size()
    // elements from begin(), which would run past the end of a shorter vector.
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + expected.size()), expected);
    // Below full strength in the highlight colour; fatigue in its level's colour.
    EXPECT_EQ(FindText(*area, "450 Men").color, kHighlight);
    // 40 is a middling fatigue with a yellow of its own, slightly different from the highlight
    // colour, so the two must not be merged into one constant.
    EXPECT_EQ(FindText(*area, "Fatigue 40").color, Rgb(235, 235, 0));
    EXPECT_EQ(FindText(*area, "Strength 75%").rect, (Rect{96, 6 + 14, 186, 6 + 14 + 18}));
    EXPECT_EQ(FindText(*area, "Line").rect, (Rect{112, 98, 186, 116}));
    // Four slots: the isolated label finds none free.
    EXPECT_FALSE(HasText(*area, " ISOLATED "));
    // The slots are not filled from top to bottom: the first label lies at 25 and the fourth above
    // it at 9. The tops seen in this test, 9, 25 and 41, are 16 apart while a label is 20 high, so
    // neighbouring rectangles overlap by 4 pixels.
    EXPECT_EQ(FindText(*area, " ROUTED ").rect, (Rect{3, 25, 93, 45}));
    EXPECT_EQ(FindText(*area, " FIXED ").rect, (Rect{3, 9, 93, 29}));

    // With slots left the last two come in.
    foot->m_flags = kDisruptedFlag | kIsolatedFlag | kDismountingFlag | kMeleedFlag;
    // The new flags reach the screen through this redraw; changing m_flags on the entry draws
    // nothing by itself.
    Redraw(*area);
    EXPECT_EQ(FindText(*area, " ISOLATED ").rect, (Rect{3, 41, 93, 61}));
    EXPECT_EQ(FindText(*area, " Dismounting ").color, platform::kBlack);
    EXPECT_EQ(FindText(*area, "Has Meleed").color, kHighlight);
}

TEST_F(HexInfoAreaTest, AHiddenSideShowsOnlyWhatTheEnemyMayKnow) {
    CStackEntry* foot = Place(oob::kLineFoot, kHex);
    foot->m_strength = 450;
    foot->m_flags = kLowAmmoFlag | kFixedFlag | kRoutedFlag;
    // Fog on side 0 hides its units, and level 1 in side 1's table marks the hex as seen. Together
    // they give the partly known box: a rounded strength, question marks for the rest, and a rout
    // still visible, while ammunition and the fixed state stay secret.
    m_battle.m_fog[0] = true;
    m_battle.m_seen[1].Set(kHex.m_column, kHex.m_row, 1);
    auto area = MakeArea(kInfoLeft, 188, 400);
    Show(*area, kHex);
    for (const char* text :
         {"Unknown", "4XX Men", "Strength ?", "Movement ?", "Fatigue ?", " ROUTED "}) {
        EXPECT_TRUE(HasText(*area, text)) << text;
    }
    for (const char* text : {"Line Foot", " LOW AMMO ", " FIXED "}) {
        EXPECT_FALSE(HasText(*area, text)) << text;
    }
}

TEST_F(HexInfoAreaTest, PhaseStatusFollowsThePhaseForTheSideToMove) {
    CStackEntry* foot = Place(oob::kLineFoot, kHex);
    auto area = MakeArea(kInfoLeft, 188, 400);
    struct Case {
        int phase;
        std::uint32_t flags;
        const char* text;
    };
    const Case cases[] = {
        {kOffensiveFirePhase, kFiredFlag, "Has Fired"},
        {kMeleePhase, kMeleeAttackerFlag, "Attacking"},
        {kMeleePhase, kMeleedFlag, "Has Meleed"},
        {kMovementPhase, kFiredFlag, "Has Fired"},
    };
    // The same area is shown again for each phase, so the status text has to be worked out anew
    // from the phase and the flags. The fired flag is reported in the movement phase as well as in
    // offensive fire.
    for (const Case& c : cases) {
        m_battle.m_clock.m_phase = c.phase;
        foot->m_flags = c.flags;
        Show(*area, kHex);
        EXPECT_TRUE(HasText(*area, c.text)) << c.phase << " " << c.text;
        EXPECT_EQ(FindText(*area, c.text).color, kHighlight);
    }
}

TEST_F(HexInfoAreaTest, TheTerrainBoxListsObjectiveSourceAndAmmunition) {
    // A negative objective value stands for an exit objective, and its points are one less than
    // its size: -6 is listed as Exit with 5Pts.
    m_battle.m_objectives.Set(kHex.m_column, kHex.m_row, {-6, 0});
    m_battle.m_supplySources.Set(kHex.m_column, kHex.m_row, 1);
    m_battle.m_artilleryAmmunition = {12, 34};
    auto area = MakeArea(kInfoTop, 400, 125);
    Show(*area, kHex);
    const std::vector<std::string> texts = Texts(*area);
    const std::vector<std::string> expected = {"Clear", "Elevation", "Ammo",   "12/34",
                                               "Exit",  "5Pts",      "Source", GetSideName(1)};
    for (const std::string& t : expected) {
        EXPECT_TRUE(HasText(*area, t)) << t;
    }
    // Item k: line k / 2, left for even k, right for odd; 14 pixels a line in this strip.
    EXPECT_EQ(FindText(*area, "Exit").rect, (Rect{9, 7 + 14 * 3, 112, 7 + 14 * 4}));
    EXPECT_EQ(FindText(*area, "5Pts").color, kHighlight);

    struct Fog {
        bool side0;
        bool side1;
        const char* ammo;
    };
    // Each side's fog masks its own ammunition figure, side 0 before the slash and side 1 after
    // it. The points vanish with side 0's fog whatever side 1's is.
    for (const Fog& f :
         {Fog{true, false, "?/34"}, Fog{false, true, "12/?"}, Fog{true, true, "?/?"}}) {
        m_battle.m_fog = {f.side0, f.side1};
        Show(*area, kHex);
        EXPECT_TRUE(HasText(*area, f.ammo)) << f.ammo;
        // The exit objective belongs to side 0.
        EXPECT_EQ(HasText(*area, "5Pts"), !f.side0) << f.ammo;
    }

    // Spotted units push the table down by one line.
    m_battle.m_fog = {false, false};
    Place(oob::kLineFoot, kHex);
    m_battle.m_seen[1].Set(kHex.m_column, kHex.m_row, 1);
    // Guards the set-up: the SPOTTED line checked below depends on the battle itself answering
    // level 1 for this hex.
    ASSERT_EQ(m_battle.GetEnemySpotting(kHex.m_column, kHex.m_row), 1);
    Show(*area, kHex);
    const int x = infopics::kUnitBox.width;  // after one unit box
    EXPECT_EQ(FindText(*area, "SPOTTED").rect, (Rect{x + 9, 7, x + 112, 21}));
    EXPECT_EQ(FindText(*area, "Clear").rect, (Rect{x + 9, 21, x + 112, 35}));
}

TEST_F(HexInfoAreaTest, TheVerticalTerrainTextIsCentredInTheStrip) {
    auto area = MakeArea(kInfoLeft, 188, 300);
    Show(*area, kHex);
    const int dx = (infopics::kTerrainV.width - infopics::kTerrainH.width) / 2;
    EXPECT_EQ(FindText(*area, "Elevation").rect, (Rect{dx + 9, 7 + 13, dx + 112, 7 + 26}));
}

// ---------------------------------------------------------------------------------------------
// Layout and scrolling

class HexInfoStripTest : public HexInfoAreaTest, public testing::WithParamInterface<bool> {};

// Four units in a strip for two. The arrow pictures carry their state in the last letter: X when
// there is nothing further that way, U when the arrow can be used, D while it is held down.
TEST_P(HexInfoStripTest, AStackThatDoesNotFitScrollsByItsArrows) {
    const bool vertical = GetParam();
    PlaceUnits(4);
    auto area = TwoBoxStrip(vertical);
    Show(*area, kHex);
    ASSERT_EQ(area->GetBoxes().size(), 2u);
    EXPECT_EQ(area->GetBoxes()[0].index, 0);
    EXPECT_TRUE(area->HasMoreEntries());
    const std::string up = vertical ? "ShiftUp" : "ShiftLeft";
    const std::string down = vertical ? "ShiftDown" : "ShiftRight";
    EXPECT_TRUE(Drew(area->GetBlitLog(), up + "X.bmp"));
    EXPECT_TRUE(Drew(area->GetBlitLog(), down + "U.bmp"));
    // The arrows stand where the boxes end, the terrain box after them.
    const Rect downRect = area->GetDownArrowRect();
    if (vertical) {
        // The arrows start where two boxes end: at y 2 * 120 = 240 in a vertical strip and at x 2
        // * 186 = 372 in a horizontal one. The down arrow is the right-hand one of the pair in the
        // first and the lower one in the second.
        EXPECT_EQ(downRect, Rect::FromSize(infopics::kUpDown.width, 240, 94, 20));
    } else {
        EXPECT_EQ(downRect, Rect::FromSize(372, 62, 20, 62));
    }
    const Point onDown{downRect.left + 3, downRect.top + 3};

    // Held, it shows pressed; released elsewhere, nothing scrolls.
    Press(*area, onDown);
    area->ClearBlitLog();
    area->Redraw();
    EXPECT_TRUE(Drew(area->GetBlitLog(), down + "D.bmp"));
    Release(*area, {1, 1});
    EXPECT_EQ(area->GetFirstVisible(), 0);

    // Released on it, the list starts at the second entry and the other arrow wakes.
    Press(*area, onDown);
    // Cleared between press and release, so the woken up arrow must come from the redraw that the
    // release brings about.
    area->ClearBlitLog();
    Release(*area, onDown);
    EXPECT_EQ(area->GetFirstVisible(), 1);
    ASSERT_FALSE(area->GetBoxes().empty());
    EXPECT_EQ(area->GetBoxes()[0].index, 1);
    EXPECT_EQ(area->GetBoxes()[0].rect.TopLeft(), (Point{0, 0}));
    EXPECT_TRUE(Drew(area->GetBlitLog(), up + "U.bmp"));

    // Up again.
    const Rect upRect = area->GetUpArrowRect();
    Click(*area, {upRect.left + 2, upRect.top + 2});
    EXPECT_EQ(area->GetFirstVisible(), 0);
}

TEST_P(HexInfoStripTest, AStripTooShortForOneBoxShowsBackgroundArrowsAndTerrain) {
    const bool vertical = GetParam();
    PlaceUnits(1);
    // One unit box, the arrows and the terrain box need 120 + 20 + 118 = 258 pixels vertically and
    // 186 + 20 + 122 = 328 horizontally, so 200 and 250 are too short. The unit counts as a
    // further entry, and the down arrow stays usable.
    auto area = vertical ? MakeArea(kInfoLeft, 188, 200) : MakeArea(kInfoTop, 250, 125);
    Show(*area, kHex);
    EXPECT_TRUE(area->GetBoxes().empty());
    EXPECT_TRUE(area->HasMoreEntries());
    const std::vector<std::string> sources = Sources(area->GetBlitLog());
    // Comparing as a set ignores how often the background tile is drawn, which the count below
    // checks, and fails when any other picture, such as a unit box, turns up.
    EXPECT_EQ(std::set<std::string>(sources.begin(), sources.end()),
              (std::set<std::string>{vertical ? "BlankboxV.bmp" : "BlankboxH.bmp",
                                     vertical ? "ShiftUpX.bmp" : "ShiftLeftX.bmp",
                                     vertical ? "ShiftDownU.bmp" : "ShiftRightU.bmp",
                                     vertical ? "TerrainV.bmp" : "TerrainH.bmp"}));
    // Tiles cover the strip.
    const int tiles = static_cast<int>(
        std::count(sources.begin(), sources.end(), vertical ? "BlankboxV.bmp" : "BlankboxH.bmp"));
    EXPECT_EQ(tiles, vertical ? 4 : 5);
}

INSTANTIATE_TEST_SUITE_P(Strips, HexInfoStripTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Vertical" : "Horizontal";
                         });

TEST_F(HexInfoAreaTest, BoxesUseTheirSidesRowAndSelectedColumn) {
    Place(oob::kLineFoot, kHex);
    Place(oob::kChiefGamma, kHex);
    Place(oob::kBrigadeLeader, kHex);
    auto horizontal = MakeArea(kInfoTop, 640, 125);
    const int indices[] = {1};
    horizontal->ClearBlitLog();
    // Called directly on the area, hence the clearing just before: the log then holds this display
    // alone. Index 1 is the second entry placed, the leader of side 1.
    horizontal->ShowHexSelection(kHex.m_column, kHex.m_row, indices, 1);
    std::vector<Rect> boxes;
    for (const CSurfaceWindow::BlitRecord& r : horizontal->GetBlitLog()) {
        const std::string file = std::filesystem::path(r.source).filename().string();
        if (file == "Unitbox.bmp" || file == "Leaderbox.bmp") {
            boxes.push_back(r.sourceRect);
        }
    }
    using namespace infopics;
    // Unit of side 0: row 1; leader of side 1 selected: column 1, row 1; leader of side 0: row 0.
    EXPECT_EQ(boxes, (std::vector<Rect>{Rect::FromSize(0, kUnitBox.height, 186, 120),
                                        Rect::FromSize(104, 100, 104, 100),
                                        Rect::FromSize(0, 0, 104, 100)}));
}

// ---------------------------------------------------------------------------------------------
// Selection

TEST_F(HexInfoAreaTest, ClickingABoxFlipsItsEntryAndReportsEachClick) {
    PlaceUnits(2);
    auto area = TwoBoxStrip(true);
    CallCounter calls;
    area->SetSelectionCallback(NewMemberCallback(&calls, &CallCounter::Count));
    Show(*area, kHex);
    // The list box is never displayed in this test; it serves as the store of the selection, with
    // one item for each entry of the stack.
    platform::ListBox& list = area->GetSelectionList();
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_FALSE(list.IsShown());
    // The second box covers y 120 to 239, so y 130 hits entry 1. A click toggles, so the same
    // click again deselects it, and the callback runs both times.
    Click(*area, {50, 130});
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{1}));
    EXPECT_EQ(calls.m_calls, 1);
    Click(*area, {50, 130});
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(calls.m_calls, 2);
    // The terrain box selects nothing.
    Click(*area, {50, 300});
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(calls.m_calls, 2);

    // SelectAll and SelectNone report once for the whole change, not once per entry, which takes
    // the count from 2 to 4.
    area->SelectAll();
    EXPECT_EQ(list.GetSelectedItems(), (std::vector<int>{0, 1}));
    area->SelectNone();
    EXPECT_EQ(list.GetSelCount(), 0);
    EXPECT_EQ(calls.m_calls, 4);
    // A new hex starts with nothing selected.
    area->SelectAll();
    area->ShowHex(kHex.m_column, kHex.m_row);
    EXPECT_EQ(list.GetSelCount(), 0);
}

TEST_F(HexInfoAreaTest, ALeaderInAVerticalStripIsHitByTheLeaderBoxHeight) {
    Place(oob::kBrigadeLeader, kHex);
    Place(oob::kLineFoot, kHex);
    auto area = MakeArea(kInfoLeft, 188, 400);
    Show(*area, kHex);
    // Drawn on the unit box picture, but only the leader box's height taken.
    ASSERT_EQ(area->GetBoxes().size(), 2u);
    EXPECT_EQ(area->GetBoxes()[0].rect, Rect::FromSize(0, 0, 186, infopics::kLeaderBox.height));
    // With a leader box of 100 pixels this is y 105. Were the leader given the 120 of the picture
    // it is drawn on, the click would hit entry 0 instead of the unit below.
    Click(*area, {50, infopics::kLeaderBox.height + 5});
    EXPECT_EQ(area->GetSelectionList().GetSelectedItems(), (std::vector<int>{1}));
}

TEST_F(HexInfoAreaTest, AClickAfterTheStackLostAnEntryBeforeTheRedrawSelectsNothing) {
    PlaceUnits(2);
    auto area = TwoBoxStrip(true);
    CallCounter calls;
    area->SetSelectionCallback(NewMemberCallback(&calls, &CallCounter::Count));
    Show(*area, kHex);
    CSelection second;
    second.push_back(2);
    // The entry goes without a redraw, so the area still has two boxes while the stack holds one
    // entry. The click lands in the stale second box, whose index 1 no longer exists, and must
    // neither select nor call back. The number pushed counts entries from 1, unlike the box
    // indices.
    m_battle.RemoveEntries(kHex.m_column, kHex.m_row, second);
    Click(*area, {50, 130});
    EXPECT_EQ(area->GetSelectionList().GetSelCount(), 0);
    EXPECT_EQ(calls.m_calls, 0);
    // Below the drawn boxes nothing is hit either, however many entries the stack holds.
    Click(*area, {50, 250});
    EXPECT_EQ(calls.m_calls, 0);
}

// ---------------------------------------------------------------------------------------------
// Faces

class HexInfoFaceTest : public HexInfoAreaTest {
protected:
    // The cell of the last blit from the sheet named `file`; -1 when none.
    static int FaceCell(const CHexInfoArea& area, const std::string& file, Point* at = nullptr) {
        int cell = -1;
        for (const CSurfaceWindow::BlitRecord& r : area.GetBlitLog()) {
            if (std::filesystem::path(r.source).filename().string() == file) {
                // The sheets hold 12 cells of 48 x 60 in a row, numbered row by row: a source at x
                // 336, y 60 is 7 + 12 = 19. The loop does not stop at a match, so the cell and
                // `at` both come from the last blit; without a match `at` is left alone.
                cell = r.sourceRect.left / 48 + 12 * (r.sourceRect.top / 60);
                if (at != nullptr) {
                    *at = r.destination.TopLeft();
                }
            }
        }
        return cell;
    }
};

TEST_F(HexInfoFaceTest, TheOrderOfBattlesSheetGivesNamedAnonymousAndHiddenFaces) {
    // The sheet has to exist before the area is made, because the check for default faces follows
    // straight after.
    Keyed("main.bmp", {576, 240});
    CStackEntry* beta = Place(oob::kBrigadeLeader, kHex);
    auto area = MakeArea(kInfoTop, 400, 125);
    ASSERT_FALSE(area->HasDefaultFaces());
    const int named = m_battle.m_oob.GetLeaderCount();
    ASSERT_EQ(named, 4);
    const int picture = Node(oob::kBrigadeLeader)->GetPicture();
    Show(*area, kHex);
    Point at;
    EXPECT_EQ(FaceCell(*area, "main.bmp", &at), picture);
    // The face is centred across the 104-pixel leader box, (104 - 48) / 2 = 28, and centred on a
    // third of its height: 33 - 30 = 3.
    EXPECT_EQ(at, (Point{(104 - 48) / 2, 100 / 3 - 30}));
    beta->SetFlags(kAnonymousFlag);
    Show(*area, kHex);
    EXPECT_EQ(FaceCell(*area, "main.bmp"), picture % 8 + named + 2);
    // Hidden and outside an enemy zone of control: the side's stand-in.
    m_battle.m_fog[0] = true;
    m_battle.m_seen[1].Set(kHex.m_column, kHex.m_row, 1);
    Show(*area, kHex);
    EXPECT_EQ(FaceCell(*area, "main.bmp"), named);
}

TEST_F(HexInfoFaceTest, TheDefaultSheetsGiveFacesAndNoAnonGivesNone) {
    CStackEntry* beta = Place(oob::kBrigadeLeader, kHex);
    auto area = MakeArea(kInfoTop, 400, 125);
    ASSERT_TRUE(area->HasDefaultFaces());
    const int picture = Node(oob::kBrigadeLeader)->GetPicture();
    Show(*area, kHex);
    Point at;
    EXPECT_EQ(FaceCell(*area, "Leaders.bmp", &at), picture);
    EXPECT_EQ(at, (Point{24, 6}));
    beta->SetFlags(kAnonymousFlag);
    Show(*area, kHex);
    // Cell 0 of this sheet is the hidden leader's face, so anonymous ones take cells 1 to 11:
    // picture 1 gives cell 2.
    EXPECT_EQ(FaceCell(*area, "Anon.bmp"), picture % 11 + 1);
    EXPECT_EQ(FaceCell(*area, "Leaders.bmp"), -1);
    beta->ClearFlags(kAnonymousFlag);
    m_battle.m_fog[0] = true;
    m_battle.m_seen[1].Set(kHex.m_column, kHex.m_row, 1);
    Show(*area, kHex);
    EXPECT_EQ(FaceCell(*area, "Anon.bmp"), 0);

    // Without the anonymous faces such a leader shows none.
    std::filesystem::remove(PicturePath("Info/Anon.bmp"));
    // A new area is needed, since the first one was made while the picture still existed. The fog
    // set above is still on, so the leader is a hidden one here.
    auto noAnon = MakeArea(kInfoTop, 400, 125);
    Show(*noAnon, kHex);
    EXPECT_EQ(FaceCell(*noAnon, "Anon.bmp"), -1);
    EXPECT_EQ(FaceCell(*noAnon, "Leaders.bmp"), -1);
}

TEST_F(HexInfoFaceTest, ANameWithoutADotStillFindsItsSheetAndNeverKeepsTheOldOne) {
    Keyed("main.bmp", {576, 240});
    Keyed("other.bmp", {576, 240});
    auto area = MakeArea(kInfoTop, 400, 125);
    EXPECT_EQ(std::filesystem::path(area->GetFaceSheet()->GetFileName()).filename(), "main.bmp");
    m_battle.m_oobFile = "other";
    area->LoadLeaderFaces();
    EXPECT_EQ(std::filesystem::path(area->GetFaceSheet()->GetFileName()).filename(), "other.bmp");
    // No sheet of this name exists, so the area has to drop other.bmp and fall back to the default
    // faces.
    m_battle.m_oobFile = "none";
    area->LoadLeaderFaces();
    EXPECT_TRUE(area->HasDefaultFaces());
    EXPECT_EQ(area->GetFaceSheet()->GetFileName(), "Info/Leaders.bmp");
}

TEST_F(HexInfoFaceTest, AFaceOutsideItsSheetDrawsNothing) {
    Keyed("main.bmp", {576, 60});
    Place(oob::kArmyLeader, kHex);  // picture 7: inside the one row
    CStackEntry* beta = Place(oob::kBrigadeLeader, kHex);
    beta->SetFlags(kAnonymousFlag);  // cell 1 + 4 + 2 = 7
    auto area = MakeArea(kInfoTop, 640, 125);
    // Cell 5000 would lie in row 416 of a sheet with one row. The number is changed before the
    // area shows the stack, and the face count below proves that this leader drew nothing while
    // the other still got cell 7.
    static_cast<CLeader*>(Node(oob::kArmyLeader))->m_picture = 5000;
    Show(*area, kHex);
    EXPECT_EQ(FaceCell(*area, "main.bmp"), 7);
    int faces = 0;
    for (const std::string& s : Sources(area->GetBlitLog())) {
        faces += s == "main.bmp" ? 1 : 0;
    }
    EXPECT_EQ(faces, 1);
}

// ---------------------------------------------------------------------------------------------
// The alternate display

TEST_F(HexInfoAreaTest, TheRightButtonShowsTheAlternateContentUntilReleased) {
    Place(oob::kMilitia, kHex);
    Place(oob::kBrigadeLeader, kHex);
    auto area = MakeArea(kInfoTop, 640, 125);
    Show(*area, kHex);
    EXPECT_TRUE(HasText(*area, "Quality D"));
    // Without this, texts of the normal display would still be in the log, and the checks that
    // some are absent would fail.
    area->ClearTextLog();
    Press(*area, {5, 5}, MouseButton::kRight);
    EXPECT_TRUE(area->IsAlternateDisplay());
    // The command chain in the plates, the class and weapon, the leader's ratings.
    for (const char* text : {"1st Militia", "First Regiment", "First Brigade", "First Army",
                             "Infantry", "Command E", "Leadership D"}) {
        EXPECT_TRUE(HasText(*area, text)) << text;
    }
    EXPECT_FALSE(HasText(*area, "Quality D"));
    EXPECT_FALSE(HasText(*area, "Elevation"));
    Release(*area, {5, 5}, MouseButton::kRight);
    EXPECT_FALSE(area->IsAlternateDisplay());
    // The log was not cleared after the press, but Elevation was just found missing from it, so
    // finding it now shows that the release redrew the normal content.
    EXPECT_TRUE(HasText(*area, "Elevation"));
}

TEST_F(HexInfoAreaTest, ASideUnderFogKeepsItsNormalContentInTheAlternateDisplay) {
    Place(oob::kLineFoot, kHex);
    m_battle.m_fog[0] = true;
    m_battle.m_seen[1].Set(kHex.m_column, kHex.m_row, 1);
    auto area = MakeArea(kInfoTop, 640, 125);
    Show(*area, kHex);
    area->ClearTextLog();
    Press(*area, {5, 5}, MouseButton::kRight);
    EXPECT_TRUE(HasText(*area, "Strength ?"));
    EXPECT_FALSE(HasText(*area, "First Brigade"));
    // Nor does the hexagon give its strength away.
    EXPECT_FALSE(
        HasText(*area, std::to_string(m_battle.GetHexStrength(kHex.m_column, kHex.m_row))));
    Release(*area, {5, 5}, MouseButton::kRight);
}

TEST_F(HexInfoAreaTest, TheAlternateTerrainBoxNamesTheHexsidesOfTheSeason) {
    CHexRecord* hex = m_battle.m_map.GetHexForEdit(kHex.m_column, kHex.m_row);
    hex->SetFeature(CHexDirection::kTop, kRoad);
    hex->SetFeature(CHexDirection::kBottom, kStream);
    Place(oob::kLineFoot, kHex);
    auto area = MakeArea(kInfoLeft, 188, 400);
    Show(*area, kHex);
    area->ClearTextLog();
    Press(*area, {5, 5}, MouseButton::kRight);
    // The middle of the terrain box: 122 wide and centred in the 186 of the strip, so x is 32 + 61
    // = 93, and below one unit box of 120, so y is 120 + 59 = 179.
    const Point centre{(186 - 122) / 2 + 61, 120 + 59};
    EXPECT_EQ(FindText(*area, "Road").rect.left + 40, centre.x);
    const Rect road = FindText(*area, "Road").rect;
    const Rect stream = FindText(*area, "Stream").rect;
    // In a vertical strip the upper names move down and the lower ones up.
    EXPECT_EQ((road.top + road.bottom) / 2, centre.y - 36 + 2);
    EXPECT_EQ((stream.top + stream.bottom) / 2, centre.y + 48 - 1);
    EXPECT_TRUE(HasText(*area, std::to_string(m_battle.GetHexStrength(kHex.m_column, kHex.m_row))));
    Release(*area, {5, 5}, MouseButton::kRight);

    // The season is read when the box is drawn: the next press, with no new ShowHex, keeps the
    // road and drops the stream.
    m_battle.m_winter = true;
    area->ClearTextLog();
    Press(*area, {5, 5}, MouseButton::kRight);
    EXPECT_TRUE(HasText(*area, "Road"));
    EXPECT_FALSE(HasText(*area, "Stream"));
    Release(*area, {5, 5}, MouseButton::kRight);
}

// ---------------------------------------------------------------------------------------------
// Units known without identity, and missing pictures

TEST_F(HexInfoAreaTest, UnitsKnownWithoutIdentityShowTheUnknownBox) {
    Place(oob::kRedcoats, kHex);
    m_battle.m_fog[1] = true;
    // Level 2 in side 0's table, with side 1 under fog, means units are suspected but not
    // identified. Level 1, used in the other tests, shows the units themselves.
    m_battle.m_seen[0].Set(kHex.m_column, kHex.m_row, 2);
    ASSERT_TRUE(m_battle.HasSuspectedUnits(kHex.m_column, kHex.m_row));
    auto area = MakeArea(kInfoLeft, 188, 400);
    Show(*area, kHex);
    EXPECT_EQ(Texts(*area)[0], "Unknown");
    EXPECT_EQ(Texts(*area)[1], "Unknown");
    EXPECT_EQ(area->GetSelectionList().GetCount(), 0);
    bool cell = false;
    for (const CSurfaceWindow::BlitRecord& r : area->GetBlitLog()) {
        if (std::filesystem::path(r.source).filename() == "Unknown.bmp") {
            // The second cell across, at x 66. The flag is overwritten at each blit from this
            // sheet, so the last one decides.
            cell = r.sourceRect == Rect::FromSize(66, 0, 66, 74);
        }
    }
    EXPECT_TRUE(cell);
    // The terrain box follows one unit box.
    EXPECT_EQ(FindText(*area, "Elevation").rect.top, 120 + 7 + 13);
    // Inside the unknown box, yet the selection list is empty, so there is no entry to select.
    Click(*area, {50, 50});
    EXPECT_EQ(area->GetSelectionList().GetSelCount(), 0);
}

TEST_F(HexInfoAreaTest, WithEveryPictureMissingTheAreaDrawsAndReportsEachFileOnce) {
    std::filesystem::remove_all(PicturePath("Info"));
    PlaceUnits(3);
    Place(oob::kBrigadeLeader, kHex);
    // Has to exist before the area is made, or the message boxes raised while the pictures load
    // would not be collected.
    platform::DialogDriver driver;
    auto area = MakeArea(kInfoLeft, 188, 400);
    Show(*area, kHex);
    Click(*area, {5, 5});
    Press(*area, {5, 5}, MouseButton::kRight);
    Release(*area, {5, 5}, MouseButton::kRight);
    area->SetPosition(kInfoTop);
    area->Redraw();
    area->LoadLeaderFaces();
    // A multiset keeps repeats, so a file reported again by a later click, redraw or reload makes
    // the comparison fail; a plain set would hide that.
    std::multiset<std::string> reported;
    for (const auto& box : driver.GetMessageBoxes()) {
        reported.insert(box.text);
    }
    std::multiset<std::string> expected;
    for (int i = 0; i < CHexInfoArea::kPictureCount; ++i) {
        expected.insert(std::string("Failure to create bitmap surface: ") +
                        CHexInfoArea::GetPictureFile(i));
    }
    expected.insert("Failure to create bitmap surface: Info/Leaders.bmp");
    EXPECT_EQ(reported, expected);
    EXPECT_TRUE(area->GetBlitLog().empty());
}

}  // namespace
