// The Units layer of the game's main frame, headless on the unphased demo battle: the schedule
// and the releases as a player under fog of war may see them, and the placement of arrived
// groups from the Arrived dialog.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/GameClock.h"
#include "engine/OobNode.h"
#include "engine/ReinforcementGroup.h"
#include "engine/ReleaseRecord.h"
#include "game/dialogs/ArrivedDialog.h"
#include "game/dialogs/ReleaseDialog.h"
#include "game/dialogs/ScheduleDialog.h"
#include "game/dialogs/UnitListDialog.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/ListBox.h"
#include "tests/game/CommandFixture.h"

namespace {

using platform::Dialog;
using platform::DialogDriver;

// The demo battle's own schedule: British cavalry (path 3.3) due at 6:00 PM with 80 % at
// (22, 5), and Dunmore's brigade (1.2.3, American) released from 6:30 PM with 50 %. The
// scenario starts at 5:00 PM.
constexpr CHexLocation kCavalryEntry{22, 5};

class UnitsTest : public CommandTest {
protected:
    void MakeUnitsFrame(std::array<bool, 2> fog = {false, false}) {
        // The phase box that greets the loaded battle.
        m_driver.OnDialog("PhaseDialog", [](Dialog& d) { d.EndDialog(platform::kIdOk); });
        MakeCommandFrame("tarrow", fog);
        m_frame->SetModified(false);
    }

    // A record as the scenario file writes it, read into the battle's list.
    CReinforcementGroup& AddGroup(const std::string& record) {
        auto group = std::make_unique<CReinforcementGroup>();
        std::istringstream in(record);
        EXPECT_TRUE(group->Read(in, Battle().m_oob)) << record;
        return *Battle().m_reinforcements.Append(std::move(group));
    }
    CReleaseRecord& AddRelease(const std::string& record) {
        auto release = std::make_unique<CReleaseRecord>();
        std::istringstream in(record);
        EXPECT_TRUE(release->Read(in, Battle().m_oob)) << record;
        return *Battle().m_releases.Append(std::move(release));
    }
    // An arrived group of the side to move: protection, hex, count and the entries.
    void AddArrived(const std::string& group) {
        CUnitGroup arrived;
        std::istringstream in(group);
        ASSERT_TRUE(arrived.Read(in, Battle().m_oob)) << group;
        Battle().GetArrivedList(-1).Append(std::make_unique<CUnitGroupNode>(arrived));
    }

    // The open dialog as a person sees it, to look at.
    void Shoot(const Dialog& d, const std::string& name) {
        std::string error;
        EXPECT_TRUE(platform::SaveWindowShot(App(), d, ScreenshotPath(name), &error)) << error;
    }

    std::vector<std::string> Lines(Dialog& d) {
        std::vector<std::string> lines;
        const platform::ListBox* list = d.GetList(101);
        lines.reserve(static_cast<std::size_t>(list->GetCount()));
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
        }
        return lines;
    }
    // A person's click on a line; a second one at once makes it a double click.
    void ClickLine(Dialog& d, int index) {
        const platform::ListBox* list = d.GetList(101);
        const platform::Rect line = list->GetItemRect(index);
        Backend().Click(list->ClientToScreen({line.left + 4, line.top + 2}));
        Pump();
    }
    void DoubleClickLine(Dialog& d, int index) {
        ClickLine(d, index);
        ClickLine(d, index);
    }

    int EntriesAt(CHexLocation hex) {
        const CStackList* stack = Battle().GetStackList(hex.m_column, hex.m_row);
        return stack == nullptr ? 0 : static_cast<int>(stack->GetCount());
    }

    DialogDriver m_driver;
};

// The demo's British cavalry, an empty group (it has no side to show), an American group
// overdue since 4:00 PM and another of two units, under each side's fog of war.
struct ScheduleCase {
    std::array<bool, 2> fog;
    std::vector<std::string> lines;
};

class ScheduleFogTest : public UnitsTest, public testing::WithParamInterface<ScheduleCase> {};

TEST_P(ScheduleFogTest, ListsOnlyTheSidesNotUnderFogOfWarAndHidesTheOtherSidesChances) {
    MakeUnitsFrame(GetParam().fog);
    AddGroup("1778 6 14 17 0 100 0 12 12 0\n");
    AddGroup("1778 6 14 16 0 40 0 10 10 1\n    1.3.1 2 2 3 0 0 131072\n");
    AddGroup(
        "1778 6 14 18 30 60 0 11 12 2\n    1.3.2 2 1 180 0 0 131072\n"
        "    1.3.3 2 4 160 0 0 131072\n");
    std::vector<std::string> lines;
    m_driver.OnceDialog(CScheduleDialog::kTemplateName, [&](Dialog& d) {
        lines = Lines(d);
        if (!GetParam().fog[0] && !GetParam().fog[1]) {
            Shoot(d, "schedule-dialog.png");
        }
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(501));
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Fog, ScheduleFogTest,
    testing::Values(
        ScheduleCase{{false, false},
                     {" 6:00PM June 14 1778 (80%) at (22, 5) British Col. Edmund Tarleigh, ...",
                      "*  4:00PM June 14 1778 (40%) at (10, 10) American Col. Rufus Reed",
                      " 6:30PM June 14 1778 (60%) at (11, 12) American 1st Light Dragoons, ..."}},
        ScheduleCase{{false, true},
                     {"*  4:00PM June 14 1778 (?"
                      "?) at (10, 10) American Col. Rufus Reed",
                      " 6:30PM June 14 1778 (?"
                      "?) at (11, 12) American 1st Light Dragoons, ..."}},
        ScheduleCase{{true, false},
                     {" 6:00PM June 14 1778 (?"
                      "?) at (22, 5) British Col. Edmund Tarleigh, ..."}}));

TEST_F(UnitsTest, LineNOfTheScheduleIsTheNthListedGroup) {
    // Under the British fog of war the British cavalry is not listed, so the second line is the
    // second American group.
    MakeUnitsFrame({false, true});
    AddGroup("1778 6 14 16 0 40 0 10 10 1\n    1.3.1 2 2 3 0 0 131072\n");
    AddGroup("1778 6 14 17 0 100 0 12 12 0\n");
    AddGroup(
        "1778 6 14 18 30 60 0 11 12 2\n    1.3.2 2 1 180 0 0 131072\n"
        "    1.3.3 2 4 160 0 0 131072\n");
    std::vector<std::string> units;
    m_driver.OnDialog(CUnitListDialog::kTemplateName, [&](Dialog& d) {
        units = Lines(d);
        d.PressButton(platform::kIdOk);
    });
    m_driver.OnceDialog(CScheduleDialog::kTemplateName, [&](Dialog& d) {
        ASSERT_EQ(d.GetList(101)->GetCount(), 2);
        // With no line, or none any more, a double click opens nothing.
        d.Send({platform::kMessageCommand, 101, platform::kNoticeDoubleClicked});
        EXPECT_TRUE(units.empty());
        ClickLine(d, 1);
        EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), CHexLocation(11, 12));
        ClickLine(d, 1);
        EXPECT_EQ(units, (std::vector<std::string>{"1st Light Dragoons", "Mounted Rangers"}));
        units.clear();
        ClickLine(d, 0);
        EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), CHexLocation(10, 10));
        Battle().m_reinforcements.RemoveAll();
        d.Send({platform::kMessageCommand, 101, platform::kNoticeDoubleClicked});
        EXPECT_TRUE(units.empty());
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(m_frame->ExecuteCommand(501));
    EXPECT_FALSE(m_frame->IsModified());
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

TEST_F(UnitsTest, AReleaseLineShowsItsUnitAndCancelClearsTheHighlight) {
    // Under the American fog of war Dunmore's brigade is not listed; the British division's
    // release, overdue, is, with its chance hidden.
    MakeUnitsFrame({true, false});
    const CReleaseRecord& pell = AddRelease("1778 6 14 16 0 100 3.2");
    const CHexLocation centre = Battle().GetUnitsCentre(pell.m_node);
    ASSERT_TRUE(Battle().m_map.IsOnMap(centre));
    m_frame->MoveHotSpot(0, 0);
    for (const int button : {platform::kIdOk, platform::kIdCancel}) {
        SCOPED_TRACE(button);
        m_driver.OnceDialog(CReleaseDialog::kTemplateName, [&](Dialog& d) {
            EXPECT_EQ(Lines(d), (std::vector<std::string>{"*  4:00PM June 14 1778 (?"
                                                          "?) British Pell's Division"}));
            ClickLine(d, 0);
            if (button == platform::kIdOk) {
                Shoot(d, "release-dialog.png");
            }
            EXPECT_EQ(m_frame->GetMapWindow().GetHighlightedNode(), pell.m_node);
            EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), centre);
            d.PressButton(button);
        });
        ASSERT_TRUE(m_frame->ExecuteCommand(503));
        EXPECT_EQ(m_frame->GetMapWindow().GetHighlightedNode(),
                  button == platform::kIdOk ? pell.m_node : nullptr);
    }
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

TEST_F(UnitsTest, WithoutControlReleasesAndArrivalsAreRefused) {
    MakeUnitsFrame();
    AddArrived("0 22 5 1\n    3.3.3 16 16 120 0 0 131072\n");
    Command().m_local = false;
    ASSERT_TRUE(m_frame->ExecuteCommand(503));
    EXPECT_EQ(StatusText(), "Cannot show releases while under remote control");
    EXPECT_FALSE(m_frame->ShowArrived());
    EXPECT_EQ(StatusText(), "Cannot show arrived units while under remote control");
    // The schedule only shows what is planned, so anyone may look.
    m_driver.OnceDialog(CScheduleDialog::kTemplateName,
                        [](Dialog& d) { d.PressButton(platform::kIdOk); });
    ASSERT_TRUE(m_frame->ExecuteCommand(501));
    EXPECT_EQ(m_driver.GetOpened(), (std::vector<std::string>{"PhaseDialog", "ScheduleDialog"}));
    EXPECT_EQ(Battle().GetArrivedList(-1).GetCount(), 1u);
}

// The British cavalry, arrived in two groups at its entry hex, with the British to move.
class ArrivedTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        MakeUnitsFrame();
        Battle().m_clock.m_side = 1;
        AddArrived("0 22 5 2\n    3.3.1 16 16 3 0 0 131072\n    3.3.2 16 16 250 0 0 131072\n");
        AddArrived("0 22 5 1\n    3.3.3 16 16 120 0 0 131072\n");
        ASSERT_EQ(EntriesAt(kCavalryEntry), 0);
    }
    std::size_t Waiting() { return Battle().GetArrivedList(-1).GetCount(); }
};

TEST_F(ArrivedTest, DoubleClicksPlaceEachGroupAndTheLastClosesTheDialog) {
    m_driver.OnceDialog(CArrivedDialog::kTemplateName, [&](Dialog& d) {
        EXPECT_EQ(Lines(d),
                  (std::vector<std::string>{"British Col. Edmund Tarleigh, ... at (22, 5)",
                                            "British Loyalist Rangers at (22, 5)"}));
        ClickLine(d, 1);
        Shoot(d, "arrived-dialog.png");
        ClickLine(d, 1);
        EXPECT_EQ(EntriesAt(kCavalryEntry), 1);
        EXPECT_EQ(Lines(d),
                  (std::vector<std::string>{"British Col. Edmund Tarleigh, ... at (22, 5)"}));
        EXPECT_TRUE(m_frame->IsModified());
        m_frame->MoveHotSpot(0, 0);
        DoubleClickLine(d, 0);
        // No button: the OK the dialog was sent ends it, and places nothing more.
    });
    EXPECT_TRUE(m_frame->ShowArrived());
    EXPECT_EQ(EntriesAt(kCavalryEntry), 3);
    EXPECT_EQ(Waiting(), 0u);
    EXPECT_EQ(m_frame->GetMapWindow().GetHotSpot(), kCavalryEntry);
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

TEST_F(ArrivedTest, OkPlacesTheChosenGroupAndCancelPlacesNothing) {
    m_driver.OnceDialog(CArrivedDialog::kTemplateName, [&](Dialog& d) {
        ClickLine(d, 0);
        d.PressButton(platform::kIdCancel);
    });
    EXPECT_FALSE(m_frame->ShowArrived());
    EXPECT_EQ(Waiting(), 2u);
    EXPECT_FALSE(m_frame->IsModified());

    m_driver.OnceDialog(CArrivedDialog::kTemplateName, [&](Dialog& d) {
        ClickLine(d, 0);
        d.PressButton(platform::kIdOk);
    });
    EXPECT_TRUE(m_frame->ShowArrived());
    EXPECT_EQ(EntriesAt(kCavalryEntry), 2);
    ASSERT_EQ(Waiting(), 1u);
    EXPECT_EQ(Battle().GetArrivedList(-1).GetFirst()->m_group.m_entries.GetCount(), 1u);
    EXPECT_TRUE(m_frame->IsModified());

    // OK with no line chosen still ends the dialog as OK, and places nothing.
    m_driver.OnceDialog(CArrivedDialog::kTemplateName,
                        [&](Dialog& d) { d.PressButton(platform::kIdOk); });
    EXPECT_TRUE(m_frame->ShowArrived());
    EXPECT_EQ(Waiting(), 1u);
    EXPECT_TRUE(m_driver.GetUnhandled().empty());
}

TEST_F(ArrivedTest, ARefusedPlacementKeepsTheGroupAndTheDialog) {
    // An American stack on the entry hex, and no protection to clear it.
    CSelection all;
    const CHexLocation american = HexesOf(0).front();
    for (int i = 1; i <= static_cast<int>(
                             Battle().GetStackList(american.m_column, american.m_row)->GetCount());
         ++i) {
        all.push_back(i);
    }
    Battle().MoveEntries(american.m_column, american.m_row, kCavalryEntry.m_column,
                         kCavalryEntry.m_row, all);
    const int held = EntriesAt(kCavalryEntry);
    m_driver.OnceDialog(CArrivedDialog::kTemplateName, [&](Dialog& d) {
        DoubleClickLine(d, 0);
        EXPECT_EQ(StatusText(), "Cannot place unit with enemy units");
        EXPECT_EQ(d.GetList(101)->GetCount(), 2);
        EXPECT_TRUE(d.IsVisible());
        d.PressButton(platform::kIdCancel);
    });
    EXPECT_FALSE(m_frame->ShowArrived());
    EXPECT_EQ(Waiting(), 2u);
    EXPECT_EQ(EntriesAt(kCavalryEntry), held);
    EXPECT_FALSE(m_frame->IsModified());
}

}  // namespace
