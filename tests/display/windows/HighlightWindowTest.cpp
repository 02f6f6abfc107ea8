/*
 * Checks which units and script arrows a map window marks, and which changes make it draw again. A
 * typical test loads a small battle, builds a Probe on it, changes battle data or calls a setter,
 * then asks IsHighlighted or IsArrowShown directly or counts renders. The window reads the same
 * battle the test edits, so changed flags, fog, spotting or clock show in the next query without a
 * call to the window. Line-of-sight answers are kept instead, and a new drawing pass asks for them
 * afresh. Two smaller groups test free functions without a window.
 */
#include "display/windows/HighlightWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "display/info/LeaderFaceSheet.h"
#include "display/sheets/PictureFolder.h"
#include "display/surfaces/BitmapSurface.h"
#include "display/windows/CounterWindow.h"
#include "engine/GameClock.h"
#include "tests/display/BattleDisplayFixture.h"

namespace {

// The top of this layer's chain, counting its renders.
class Probe : public CCounterWindow {
public:
    using CCounterWindow::CCounterWindow;
    using CHighlightWindow::IsArrowShown;

    // Counts the call before passing it on unchanged, so the picture is drawn as usual and a
    // setter that needs no redraw leaves the count as it was.
    void DrawRect(const platform::Rect& rect, bool rebuildTerrain) override {
        ++m_renders;
        CCounterWindow::DrawRect(rect, rebuildTerrain);
    }
    // Reading also clears the count, so an expectation covers just the redraws since the previous
    // call. Calls whose result is ignored are there to drop redraws made while setting up.
    int TakeRenders() {
        const int n = m_renders;
        m_renders = 0;
        return n;
    }

    int m_renders = 0;
};

class HighlightWindowTest : public BattleDisplayTest {
protected:
    // Drops the renders made while the window was being built, so a test's count starts at 0.
    std::unique_ptr<Probe> Window(int mode = kView2DNormal) {
        auto w = MakeWindow<Probe>(mode);
        w->TakeRenders();
        return w;
    }
};

// Flag-driven types: the entry's flag, kind and whether fog of war on its side hides it.
struct FlagCase {
    int type;
    const char* path;
    std::uint32_t flags;
    // Becomes the first of the two fog flags; the second stays false in this table. Some types
    // give up a unit under fog and some do not: a disrupted kLineFoot stays highlighted, a
    // disrupted kMajorDelta does not.
    bool hidden;
    bool expected;
};

TEST_F(HighlightWindowTest, FlagTypesAndNotHidden) {
    LoadBattle();
    auto w = Window();
    // The first two rows run with highlighting off, where kMeleeAttackerFlag still counts but
    // kFiredFlag does not. The last row uses a type one past the highest, which must match nothing
    // even with kAllStackFlags set.
    const std::vector<FlagCase> cases = {
        {kHighlightNone, oob::kLineFoot, kMeleeAttackerFlag, false, true},
        {kHighlightNone, oob::kLineFoot, kFiredFlag, false, false},
        {kHighlightFiredFought, oob::kLineFoot, kFiredFlag, false, true},  // Movement phase
        {kHighlightFiredFought, oob::kLineFoot, kMeleedFlag, false, false},
        {kHighlightDisrupted, oob::kLineFoot, kDisruptedFlag, true, true},
        {kHighlightDisrupted, oob::kMajorDelta, kDisruptedFlag, true, false},
        {kHighlightDisrupted, oob::kMajorDelta, kDisruptedFlag, false, true},
        {kHighlightSupplyWagons, oob::kWagons0, 0, true, true},
        {kHighlightSupplyWagons, oob::kLineFoot, 0, false, false},
        {kHighlightFixed, oob::kLineFoot, kFixedFlag, false, true},
        {kHighlightFixed, oob::kLineFoot, kFixedFlag, true, false},
        {kHighlightIsolated, oob::kLineFoot, kIsolatedFlag, true, true},
        {kHighlightLowAmmo, oob::kLineFoot, kLowAmmoFlag, false, true},
        {kHighlightLowAmmo, oob::kLineFoot, kNoAmmoFlag, false, true},
        {kHighlightLowAmmo, oob::kLineFoot, kNoAmmoFlag, true, false},
        {kHighlightDetached, oob::kLineFoot, kOutOfCommandFlag, true, true},
        {kHighlightDetached, oob::kMajorDelta, kOutOfCommandFlag, true, false},
        {kHighlightHasBoats, oob::kLineFoot, kAboardFlag, false, true},
        {kHighlightHasBoats, oob::kLineFoot, kAboardFlag, true, false},
        {kHighlightCommandedUnits + 1, oob::kLineFoot, kAllStackFlags, false, false},
    };
    for (const FlagCase& c : cases) {
        CStackEntry entry = fixture::Entry(m_battle.m_oob, c.path, 1, c.flags);
        m_battle.m_fog = {c.hidden, false};
        // Needed between rows of the same type: setting a type that is already on switches it off,
        // so the second kHighlightDisrupted row would otherwise run with no highlighting.
        w->SetHighlightType(kHighlightNone);
        if (c.type != kHighlightNone) {
            w->SetHighlightType(c.type);
        }
        EXPECT_EQ(w->IsHighlighted(entry, 1, 1), c.expected)
            << "type " << c.type << " " << c.path << " flags " << c.flags << " hidden " << c.hidden;
    }
}

TEST_F(HighlightWindowTest, ValueTypes) {
    LoadBattle();
    auto w = Window();
    // Points at the entry in the battle's own stack, so the edits below are seen by the next
    // IsHighlighted call.
    CStackEntry* foot = Place(oob::kLineFoot, {1, 1});
    // Melee phase: meleed, not fired.
    w->SetHighlightType(kHighlightFiredFought);
    // The fired-or-fought type depends on the phase: in the movement phase kFiredFlag matches and
    // kMeleedFlag does not, and in the melee phase it is the other way round.
    m_battle.m_clock.m_phase = kMeleePhase;
    foot->m_flags = kMeleedFlag;
    EXPECT_TRUE(w->IsHighlighted(*foot, 1, 1));
    foot->m_flags = kFiredFlag;
    EXPECT_FALSE(w->IsHighlighted(*foot, 1, 1));
    // Moved.
    w->SetHighlightType(kHighlightMoved);
    EXPECT_FALSE(w->IsHighlighted(*foot, 1, 1));
    foot->m_movementUsed = 2;
    EXPECT_TRUE(w->IsHighlighted(*foot, 1, 1));
    // Strength below the unit's, unless hidden.
    w->SetHighlightType(kHighlightNonFullStrength);
    EXPECT_FALSE(w->IsHighlighted(*foot, 1, 1));
    // The comparison is with the strength in the unit's own record, so the freshly placed entry is
    // at full strength and 100 fewer is enough to mark it.
    foot->m_strength -= 100;
    EXPECT_TRUE(w->IsHighlighted(*foot, 1, 1));
    m_battle.m_fog = {true, false};
    EXPECT_FALSE(w->IsHighlighted(*foot, 1, 1));
    m_battle.m_fog = {false, false};
    // High fatigue is level 2.
    w->SetHighlightType(kHighlightHighFatigue);
    // Tests both sides of the limit: 59 is still below level 2, 60 reaches it.
    foot->m_fatigue = 59;
    EXPECT_FALSE(w->IsHighlighted(*foot, 1, 1));
    foot->m_fatigue = 60;
    EXPECT_TRUE(w->IsHighlighted(*foot, 1, 1));
    // Spotted: the enemy's spotting level of the hex is 1.
    w->SetHighlightType(kHighlightSpotted);
    EXPECT_FALSE(w->IsHighlighted(*foot, 1, 1));
    // A level of 2 does not count as spotted, so the test is for exactly 1 and not for any value
    // above zero.
    m_battle.m_seen[1].Set(1, 1, 2);
    EXPECT_FALSE(w->IsHighlighted(*foot, 1, 1));
    m_battle.m_seen[1].Set(1, 1, 1);
    EXPECT_TRUE(w->IsHighlighted(*foot, 1, 1));
}

TEST_F(HighlightWindowTest, OrganisationAndCommandedUnits) {
    LoadBattle();
    auto w = Window();
    const CStackEntry militia = fixture::Entry(m_battle.m_oob, oob::kMilitia);
    const CStackEntry rifles = fixture::Entry(m_battle.m_oob, oob::kLightRifles);
    const CStackEntry redcoats = fixture::Entry(m_battle.m_oob, oob::kRedcoats);
    // Sets the type as well as the node. The militia belong to this regiment; the rifles belong to
    // the brigade above it but not to the regiment, so they stay unmarked.
    w->HighlightUnit(Node(oob::kRegiment));
    EXPECT_EQ(w->GetHighlightType(), kHighlightOrganisation);
    EXPECT_TRUE(w->IsHighlighted(militia, 1, 1));
    EXPECT_FALSE(w->IsHighlighted(rifles, 1, 1));
    EXPECT_FALSE(w->IsHighlighted(redcoats, 1, 1));

    // The local player commands the brigade, another player the regiment below it.
    CUnitList local;
    CUnitList others;
    local.Append(Node("1"));
    local.Append(Node(oob::kBrigade));
    others.Append(Node(oob::kRegiment));
    // A unit counts as the local player's when the deepest organisation above it in the local list
    // lies deeper than the one in the other list. For the militia that is brigade against
    // regiment, so the other player has them. The call also drops the node highlighted before.
    w->SetPlayerUnitLists(local, others);
    EXPECT_EQ(w->GetHighlightType(), kHighlightCommandedUnits);
    EXPECT_EQ(w->GetHighlightedNode(), nullptr);
    EXPECT_TRUE(w->IsHighlighted(rifles, 1, 1));     // the brigade's, nobody else's
    EXPECT_FALSE(w->IsHighlighted(militia, 1, 1));   // the other player's regiment
    EXPECT_FALSE(w->IsHighlighted(redcoats, 1, 1));  // nobody's here
    // The other player's organisation above the local one leaves the unit local.
    CUnitList above;
    // Now the militia compare brigade against the army at "1". The brigade is deeper, so the unit
    // goes back to the local player.
    above.Append(Node("1"));
    w->SetPlayerUnitLists(local, above);
    EXPECT_TRUE(w->IsHighlighted(militia, 1, 1));
}

TEST(FindCommandingOrganisationTest, DeepestSuperiorLaterReplacesEqual) {
    CDisplayBattle battle;
    ASSERT_TRUE(fixture::LoadBattle(battle, "commanding", {"  "}));
    const COobNode* army = battle.m_oob.FindByPath("1");
    const COobNode* brigade = battle.m_oob.FindByPath(oob::kBrigade);
    const COobNode* regiment = battle.m_oob.FindByPath(oob::kRegiment);
    const COobNode* militia = battle.m_oob.FindByPath(oob::kMilitia);
    CUnitList list;
    // An empty list gives null, as do a node with no superior in the list and a null node further
    // down.
    EXPECT_EQ(FindCommandingOrganisation(list, militia), nullptr);
    list.Append(const_cast<COobNode*>(brigade));
    list.Append(const_cast<COobNode*>(army));  // shallower and later: does not replace
    EXPECT_EQ(FindCommandingOrganisation(list, militia), brigade);
    EXPECT_EQ(FindCommandingOrganisation(list, brigade), brigade);  // the node itself
    // Deeper than the brigade, so it takes over for the militia, which lie below both.
    list.Append(const_cast<COobNode*>(regiment));
    EXPECT_EQ(FindCommandingOrganisation(list, militia), regiment);
    EXPECT_EQ(FindCommandingOrganisation(list, battle.m_oob.FindByPath(oob::kRedcoats)), nullptr);
    EXPECT_EQ(FindCommandingOrganisation(list, nullptr), nullptr);
}

class TargetHighlightTest : public HighlightWindowTest {
protected:
    void SetUp() override {
        HighlightWindowTest::SetUp();
        LoadBattle();
        // Side 0 to move with a gun at (0, 2); side 1 in front of it, spotted.
        Place(oob::kFootBattery, kFiring);
        // Two units go into each target hex so that a test can tell one line-of-sight query per
        // hex from one per unit. Level 1 in m_seen[0] makes the hex spotted for side 0.
        for (CHexLocation hex : {kNear, kFar, kBehind}) {
            Place(oob::kRedcoats, hex);
            Place(oob::kChiefGamma, hex);
            m_battle.m_seen[0].Set(hex.m_column, hex.m_row, 1);
        }
        // A marker value: the window changes the battle's blocking hex while it queries, and the
        // tests check that this one is back afterwards.
        m_battle.m_blockingHex = {3, 3};
    }

    // All four hexes lie in column 2, so the distance is the difference in rows. From row 3, kNear
    // and kBehind are 2 away and kFar is 3, which a range of 2 separates.
    static constexpr CHexLocation kFiring{2, 3};
    static constexpr CHexLocation kNear{2, 1};    // two hexes up
    static constexpr CHexLocation kFar{2, 0};     // three hexes up
    static constexpr CHexLocation kBehind{2, 5};  // two hexes down

    // Asks about the top unit of the hex. The hex must hold a stack, because the pointer is used
    // without a null check.
    bool Highlighted(Probe& w, CHexLocation hex) {
        const CStackEntry* top = m_battle.GetStack(hex.m_column, hex.m_row);
        return w.IsHighlighted(*top, hex.m_column, hex.m_row);
    }
};

TEST_F(TargetHighlightTest, RangeArcSpottingAndOneQueryPerHex) {
    auto w = Window();
    w->HighlightTarget(2, kFiring.m_column, kFiring.m_row, CHexDirection::kNone);
    // Set to zero after the call above, so that queries made by its redraw are not counted.
    m_battle.m_losQueries = 0;
    EXPECT_TRUE(Highlighted(*w, kNear));
    EXPECT_TRUE(Highlighted(*w, kBehind));  // no arc: all round
    EXPECT_FALSE(Highlighted(*w, kFar));    // out of range
    // Three hexes were asked about but two queries made: kFar fails on range before the line of
    // sight is looked up.
    EXPECT_EQ(m_battle.m_losQueries, 2);
    // An arc to the front leaves out the hex behind.
    w->HighlightTarget(2, kFiring.m_column, kFiring.m_row, CHexDirection::kTop);
    EXPECT_TRUE(Highlighted(*w, kNear));
    EXPECT_FALSE(Highlighted(*w, kBehind));
    // Both units of a hex cost one query.
    m_battle.m_losQueries = 0;
    const CStackList* stack = m_battle.GetStackList(kNear.m_column, kNear.m_row);
    for (const CStackEntry& entry : *stack) {
        EXPECT_TRUE(w->IsHighlighted(entry, kNear.m_column, kNear.m_row));
    }
    EXPECT_EQ(m_battle.m_losQueries, 0);  // still cached from the test above
    // The display puts the battle's blocking hex back.
    EXPECT_EQ(m_battle.m_blockingHex, CHexLocation(3, 3));
    // Not spotted, or our own side's hex, is no target.
    m_battle.m_seen[0].Set(kNear.m_column, kNear.m_row, 2);
    // No new HighlightTarget call was made, so spotting is read at each question and not kept with
    // the line-of-sight answer. The side to move, changed next, is read in the same way.
    EXPECT_FALSE(Highlighted(*w, kNear));
    m_battle.m_seen[0].Set(kNear.m_column, kNear.m_row, 1);
    m_battle.m_clock.m_side = 1;
    EXPECT_FALSE(Highlighted(*w, kNear));
    m_battle.m_clock.m_side = 0;
    // No line of sight.
    m_battle.m_blocked.Append(kBehind);
    // Goes back to no arc, so that only the blocked line can rule kBehind out; the same call found
    // it a target above.
    w->HighlightTarget(2, kFiring.m_column, kFiring.m_row, CHexDirection::kNone);
    EXPECT_FALSE(Highlighted(*w, kBehind));
    w->ClearTargetHighlight();
    EXPECT_EQ(w->GetHighlightType(), kHighlightNone);
}

TEST_F(TargetHighlightTest, EveryDrawingPassAsksAfresh) {
    auto w = Window();
    w->HighlightTarget(2, kFiring.m_column, kFiring.m_row, CHexDirection::kNone);
    // Gets a positive answer first, so that a kept one would show up as a wrong result after the
    // line is blocked.
    ASSERT_TRUE(Highlighted(*w, kNear));
    // The enemy's line of sight changes when units move: the next pass must ask again.
    m_battle.m_blocked.Append(kNear);
    m_battle.m_losQueries = 0;
    w->RedrawMap(false);
    EXPECT_GT(m_battle.m_losQueries, 0);
    EXPECT_FALSE(Highlighted(*w, kNear));
    EXPECT_EQ(m_battle.m_blockingHex, CHexLocation(3, 3));
}

TEST_F(HighlightWindowTest, SettersAndTheirRedraws) {
    LoadBattle();
    auto w = Window();
    // The same type twice switches highlighting off.
    w->SetHighlightType(kHighlightDisrupted);
    w->SetHighlightType(kHighlightDisrupted);
    EXPECT_EQ(w->GetHighlightType(), kHighlightNone);
    // One redraw for switching on and one for switching off.
    EXPECT_EQ(w->TakeRenders(), 2);
    // The node already highlighted changes nothing.
    w->HighlightUnit(Node(oob::kBrigade));
    EXPECT_EQ(w->TakeRenders(), 1);
    w->HighlightUnit(Node(oob::kBrigade));
    EXPECT_EQ(w->TakeRenders(), 0);
    w->HighlightUnit(nullptr);
    EXPECT_EQ(w->GetHighlightType(), kHighlightNone);
    EXPECT_EQ(w->TakeRenders(), 1);
    // Null while another type is on switches it off and shows that.
    w->SetHighlightType(kHighlightMoved);
    w->TakeRenders();
    w->HighlightUnit(nullptr);
    EXPECT_EQ(w->GetHighlightType(), kHighlightNone);
    EXPECT_EQ(w->TakeRenders(), 1);
    w->HighlightUnit(nullptr);
    EXPECT_EQ(w->TakeRenders(), 0);
    // Bases redraw only in 3D views, icons and faces only in 2D views.
    w->SetUnitBases(false);
    w->ToggleUnitIcons();
    w->ToggleLeaderFaces();
    // Three setters but two redraws: the bases do not show in this 2D view. In 3D below the same
    // three give one, for the bases alone.
    EXPECT_EQ(w->TakeRenders(), 2);
    w->ChangeViewMode(kView3DNormal, false);
    w->TakeRenders();
    w->SetUnitBases(true);
    w->ToggleUnitIcons();
    w->ToggleLeaderFaces();
    EXPECT_EQ(w->TakeRenders(), 1);
    // Each setting was changed twice and is back at its start value, so a change is stored even in
    // a view that does not redraw for it.
    EXPECT_TRUE(w->AreBasesShown());
    EXPECT_TRUE(w->AreUnitIconsShown());
    EXPECT_TRUE(w->AreLeaderFacesShown());
}

TEST_F(HighlightWindowTest, StartValuesAndPhaseRefresh) {
    LoadBattle();
    auto w = Window();
    EXPECT_TRUE(w->AreUnitsShown());
    EXPECT_TRUE(w->AreBasesShown());
    EXPECT_FALSE(w->AreLeadersOnTop());
    EXPECT_FALSE(w->AreAiOrdersShown());
    EXPECT_TRUE(w->AreSupplySourcesShown());
    EXPECT_FALSE(w->AreObjectivesShown());
    EXPECT_TRUE(w->AreUnitIconsShown());
    EXPECT_TRUE(w->AreLeaderFacesShown());
    EXPECT_FALSE(w->IsAlternativeHighlighting());
    EXPECT_EQ(w->GetHighlightType(), kHighlightNone);
    EXPECT_EQ(w->GetShownScript(), -1);

    for (int type = kHighlightNone; type <= kHighlightCommandedUnits; ++type) {
        w->SetHighlightType(kHighlightNone);
        if (type != kHighlightNone) {
            w->SetHighlightType(type);
        }
        w->TakeRenders();
        w->RefreshHighlight();
        // The types that must redraw once on a refresh; the others must not redraw at all. For
        // example, type 3 gives 1 and type 4 gives 0.
        const bool phased =
            (type >= 0 && type <= 3) || type == 6 || type == 7 || (type >= 9 && type <= 11);
        EXPECT_EQ(w->TakeRenders(), phased ? 1 : 0) << "type " << type;
    }
    w->SetHighlightType(kHighlightNone);
    // Shown AI orders are reason enough for the redraw, even with no highlight type on.
    w->SetAiOrdersShown(true);
    w->TakeRenders();
    w->RefreshHighlight();
    EXPECT_EQ(w->TakeRenders(), 1);
}

TEST(LeaderFaceSheetTest, StemIsCutInTheLastPathPart) {
    EXPECT_EQ(LeaderFaceSheetStem("main.oob"), "main");
    EXPECT_EQ(LeaderFaceSheetStem("main"), "main");
    // The cut is at the first dot, not the last, so "v2" goes as well. In the next case the only
    // dot is in the folder part and nothing is cut.
    EXPECT_EQ(LeaderFaceSheetStem("army.v2.oob"), "army");
    EXPECT_EQ(LeaderFaceSheetStem("old.data/main"), "old.data/main");
    EXPECT_EQ(LeaderFaceSheetName("main.oob", true), "main_sm.bmp");
    EXPECT_EQ(LeaderFaceSheetName("main.oob", false), "main.bmp");
}

TEST_F(HighlightWindowTest, ResetLoadsTheBattlesOwnSmallFaces) {
    LoadBattle();
    SetPictureFolder(fixture::ScratchFolder("faces"));
    // The sheets differ in width, 228 here and 19 below, so the width tells which one was loaded.
    WritePicture("main_sm.bmp", Gradient(19 * 12, 19 * 2));
    auto w = Window();
    w->HighlightUnit(Node(oob::kBrigade));
    w->ResetForScenario();
    ASSERT_NE(w->GetSmallFaceSheet(), nullptr);
    EXPECT_EQ(w->GetSmallFaceSheet()->GetWidth(), 19 * 12);
    EXPECT_EQ(w->GetHighlightedNode(), nullptr);
    EXPECT_EQ(w->GetHighlightType(), kHighlightNone);
    // A name without "." names no sheet: the faces stay as they were.
    const CBitmapSurface* kept = w->GetSmallFaceSheet();
    WritePicture("other_sm.bmp", Gradient(19, 19));
    m_battle.m_oobFile = "other";
    w->ResetForScenario();
    EXPECT_EQ(w->GetSmallFaceSheet(), kept);
    // One whose sheet does not exist has none.
    std::filesystem::remove(PicturePath("other_sm.bmp"));
    m_battle.m_oobFile = "other.oob";
    w->ResetForScenario();
    EXPECT_EQ(w->GetSmallFaceSheet(), nullptr);
    WritePicture("OTHER_SM.BMP", Gradient(19, 19));
    w->ResetForScenario();
    ASSERT_NE(w->GetSmallFaceSheet(), nullptr);  // found ignoring case
    EXPECT_EQ(w->GetSmallFaceSheet()->GetWidth(), 19);
}

TEST_F(HighlightWindowTest, ArrowWidthsByLevel) {
    LoadBattle();
    auto w = Window();
    const int h = w->GetRowPitch();
    EXPECT_EQ(w->GetArrowWidth(Node("1")), 3 * h);
    EXPECT_EQ(w->GetArrowWidth(Node(oob::kDivision)), 3 * h);
    EXPECT_EQ(w->GetArrowWidth(Node(oob::kBrigade)), 3 * h);
    EXPECT_EQ(w->GetArrowWidth(Node(oob::kRegiment)), 2 * h);
    EXPECT_EQ(w->GetArrowWidth(Node(oob::kLineFoot)), h);
    w->ChangeViewMode(kView3DNormal, false);
    // The regiment's factor is 4 here against 2 in the flat view. The pitch is read again because
    // it changes with the view mode, so h no longer applies.
    EXPECT_EQ(w->GetArrowWidth(Node(oob::kRegiment)), 4 * w->GetRowPitch());
}

class ScriptArrowTest : public HighlightWindowTest {
protected:
    void SetUp() override {
        HighlightWindowTest::SetUp();
        LoadBattle();
        Place(oob::kLineFoot, {1, 1});
        Place(oob::kRedcoats, {5, 4});
        // The order of these calls gives the arrows their numbers, starting at 1. The division is
        // on the other side from the brigade and the foot, which the fog and pen tests rely on.
        CAIScript& script = m_battle.m_scripts[0];
        AddEntry(script, oob::kBrigade, {1776, 5, 3, 8, 0}, {3, 2});
        AddEntry(script, oob::kLineFoot, {1776, 5, 3, 9, 0}, {4, 2});
        AddEntry(script, oob::kDivision, {1776, 5, 3, 8, 0}, {2, 4});
    }
    void AddEntry(CAIScript& script, const char* path, CGameTime time, CHexLocation hex) {
        auto entry = std::make_unique<CAIScriptEntry>();
        entry->m_node = Node(path);
        entry->m_time = time;
        entry->m_hex = hex;
        entry->m_type = kAttack;
        // Hands the entry over to the script; the local pointer is empty afterwards.
        script.m_entries.Append(std::move(entry));
    }
};

TEST_F(ScriptArrowTest, ArrowsStartAtTheObjectiveOrTheAreaAndFilter) {
    auto w = Window();
    w->ShowScript(0);
    ASSERT_EQ(w->GetArrows().size(), 3u);
    // These refer into the window's own arrow list. ResetForScenario empties that list at the end
    // of the test, so they must not be used after it.
    const CScriptArrow& brigade = w->GetArrows()[0];
    const CScriptArrow& foot = w->GetArrows()[1];
    EXPECT_EQ(brigade.m_number, 1);
    EXPECT_EQ(foot.m_number, 2);
    // The foot's start is its brigade's earlier objective; the brigade starts at its units.
    EXPECT_EQ(foot.m_start, CHexLocation(3, 2));
    EXPECT_EQ(brigade.m_start, CHexLocation(1, 1));
    EXPECT_TRUE(w->IsArrowShown(brigade));
    // A highlighted node shows its own arrow and its superiors'.
    w->ShowScriptOrder(2, Node(oob::kLineFoot));
    EXPECT_TRUE(w->IsArrowShown(brigade));
    EXPECT_TRUE(w->IsArrowShown(foot));
    EXPECT_FALSE(w->IsArrowShown(w->GetArrows()[2]));
    // Number 0 with no node takes the filter off again, so that the script time alone decides in
    // the next checks.
    w->ShowScriptOrder(0, nullptr);
    // The script time shows what is due: the foot's entry only from its own time on.
    w->FirstScriptTime();
    EXPECT_EQ(w->GetScriptTime(), CGameTime(1776, 5, 3, 8, 0));
    EXPECT_TRUE(w->IsArrowShown(brigade));
    EXPECT_FALSE(w->IsArrowShown(foot));
    EXPECT_TRUE(w->NextScriptTime());
    EXPECT_EQ(w->GetScriptTime(), CGameTime(1776, 5, 3, 9, 0));
    EXPECT_TRUE(w->IsArrowShown(brigade));
    EXPECT_TRUE(w->IsArrowShown(foot));
    // Three entries have only two different times, 8:00 and 9:00, so there is one step forward
    // from the first and one step back. A step past either end returns false.
    EXPECT_FALSE(w->NextScriptTime());
    EXPECT_TRUE(w->PreviousScriptTime());
    EXPECT_FALSE(w->PreviousScriptTime());
    w->ClearScriptTime();
    // Fog of war on the node's side hides its arrows.
    m_battle.m_fog = {true, false};
    EXPECT_FALSE(w->IsArrowShown(brigade));
    EXPECT_TRUE(w->IsArrowShown(w->GetArrows()[2]));
    // A new battle shows no script.
    w->ResetForScenario();
    EXPECT_EQ(w->GetShownScript(), -1);
    EXPECT_TRUE(w->GetArrows().empty());
}

// The colour found around a map point of the composed picture: the pen's, if any of the three.
platform::Color PenAround(Probe& w, platform::Point p) {
    const platform::Color pens[] = {platform::Rgb(0, 0, 255), platform::Rgb(255, 0, 0),
                                    platform::kBlack};
    for (platform::Color pen : pens) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                if ((w.GetComposedSurface()->GetPixel(p.x + dx, p.y + dy) & platform::kRgbMask) ==
                    pen) {
                    return pen;
                }
            }
        }
    }
    return platform::kWhite;
}

TEST_F(ScriptArrowTest, SidePensAndTheChosenArrow) {
    auto w = Window();
    w->ShowScript(0);
    // An arrow ends at its entry's objective, so the pen is looked for at the centre of that hex.
    const platform::Point footTip = w->GetHexCenter(4, 2);
    const platform::Point divisionTip = w->GetHexCenter(2, 4);
    EXPECT_EQ(PenAround(*w, footTip), platform::Rgb(0, 0, 255));
    EXPECT_EQ(PenAround(*w, divisionTip), platform::Rgb(255, 0, 0));
    // With an arrow chosen, the others turn black.
    w->ShowScriptOrder(2, nullptr);
    EXPECT_EQ(PenAround(*w, footTip), platform::Rgb(0, 0, 255));
    EXPECT_EQ(PenAround(*w, divisionTip), platform::kBlack);
}

}  // namespace
