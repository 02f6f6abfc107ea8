#include "game/dialogs/ArtDialog.h"

#include <gtest/gtest.h>

#include "game/dialogs/TargetDialog.h"
#include "game/shared/TargetListBox.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/ListBox.h"
#include "tests/game/InfoDialogFixture.h"

using fixture::Place;

namespace {

// fire.oob: side 0's guns and side 1's units.
constexpr const char* kBattery = "1.2.6";
constexpr const char* kHowitzers = "1.2.7";
constexpr const char* kFoot = "1.2.2";
constexpr const char* kGeneral = "1.1";
constexpr const char* kTargetGeneral = "2.1";
constexpr const char* kTargetFoot = "2.2";
constexpr const char* kTargetBattery = "2.4";

// What the frame hears from the dialog.
struct Listener {
    CArtDialog* dialog = nullptr;
    std::vector<std::string> heard;
    void Selected() {
        const CArtEntry* entry = dialog->GetCurrentEntry();
        heard.push_back(entry ? "select " + std::to_string(entry->m_hex.m_column) : "select none");
    }
    void Find() { heard.emplace_back("find"); }
};

}  // namespace

class ArtDialogTest : public InfoDialogTest {
protected:
    void SetUp() override {
        InfoDialogTest::SetUp();
        const char* row = "          ";
        ASSERT_TRUE(fixture::LoadBattle(m_battle, "art-dialog",
                                        {row, row, row, row, row, row, row, row, row, row},
                                        "fire.pdt", "fire.oob"));
        m_battle.m_optionalRules = 0;
        m_battle.m_artilleryAmmunition = {5, 5};
        m_dialog = std::make_unique<CArtDialog>(m_battle,
                                                NewMemberCallback(&m_listener, &Listener::Selected),
                                                NewMemberCallback(&m_listener, &Listener::Find));
        m_listener.dialog = m_dialog.get();
        ASSERT_TRUE(m_dialog->Create(&m_frame));
    }
    void TearDown() override {
        m_dialog.reset();
        InfoDialogTest::TearDown();
    }

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        const CArtilleryListBox* list = m_dialog->GetListBox();
        lines.reserve(static_cast<std::size_t>(list->GetCount()));
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
        }
        return lines;
    }

    Listener m_listener;
    std::unique_ptr<CArtDialog> m_dialog;
};

TEST_F(ArtDialogTest, FillListsTheGunsThatCanFireAndMarksThoseWithASpottedTarget) {
    EXPECT_FALSE(m_dialog->IsVisible());
    Place(m_battle, kHowitzers, {0, 0});                // facing away from the enemy
    Place(m_battle, kBattery, {4, 6});                  // two hexes below it
    Place(m_battle, kBattery, {7, 7}, kFormationFlag);  // limbered
    Place(m_battle, kTargetBattery, {8, 2});            // the other side's
    Place(m_battle, kTargetFoot, {4, 4}, 0, 8);
    m_battle.m_seen[0].At(4, 4) = 1;
    m_battle.m_lastResultHex = {4, 4};

    ASSERT_TRUE(m_dialog->Fill());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Howitzers at (0, 0)", "Battery at (4, 6)"}));
    const CArtilleryListBox& list = *m_dialog->GetListBox();
    EXPECT_TRUE(list.IsGreyed(0));   // nothing in its front
    EXPECT_FALSE(list.IsGreyed(1));  // the foot is in reach
    EXPECT_TRUE(m_battle.m_lastResultHex.IsNone());
    EXPECT_TRUE(m_dialog->IsShowing());
    EXPECT_TRUE(m_dialog->IsVisible());
    EXPECT_EQ(m_listener.heard, (std::vector<std::string>{"select 0"}));
    // Opened at three quarters of the screen.
    const platform::Rect r = m_dialog->GetWindowRect();
    EXPECT_EQ(r.left + r.Width() / 2, 1024 * 3 / 4);

    // An enemy that the side to move has not spotted is no target.
    m_battle.m_seen[0].At(4, 4) = 2;
    ASSERT_TRUE(m_dialog->Fill());
    EXPECT_TRUE(m_dialog->GetListBox()->IsGreyed(1));

    // Nothing that can fire: hidden.
    m_battle.m_artilleryAmmunition = {0, 5};
    m_listener.heard.clear();
    EXPECT_FALSE(m_dialog->Fill());
    EXPECT_FALSE(m_dialog->IsVisible());
    EXPECT_FALSE(m_dialog->IsShowing());
    EXPECT_EQ(m_dialog->GetCurrentEntry(), nullptr);
    EXPECT_TRUE(m_listener.heard.empty());
}

TEST_F(ArtDialogTest, RemovingTheCurrentGunMovesOnAndTheLastOneHidesTheDialog) {
    Place(m_battle, kHowitzers, {0, 0});
    Place(m_battle, kBattery, {4, 6});
    Place(m_battle, kBattery, {6, 6});
    ASSERT_TRUE(m_dialog->Fill());
    m_listener.heard.clear();

    m_dialog->GetListBox()->SetCurSel(1);
    m_dialog->RemoveCurrent();  // the line now in its place
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Howitzers at (0, 0)", "Battery at (6, 6)"}));
    ASSERT_NE(m_dialog->GetCurrentEntry(), nullptr);
    EXPECT_EQ(m_dialog->GetCurrentEntry()->m_hex, CHexLocation(6, 6));
    m_dialog->RemoveCurrent();  // the last line: the one before it
    EXPECT_EQ(m_dialog->GetCurrentEntry()->m_hex, CHexLocation(0, 0));
    m_dialog->RemoveCurrent();
    EXPECT_FALSE(m_dialog->IsVisible());
    EXPECT_EQ(m_dialog->GetCurrentEntry(), nullptr);
    EXPECT_EQ(m_listener.heard, (std::vector<std::string>{"select 6", "select 0", "select none"}));
}

TEST_F(ArtDialogTest, OkCancelAndFindReportAndHideWhileTheObjectStays) {
    Place(m_battle, kBattery, {4, 6});
    for (bool escape : {false, true}) {
        ASSERT_TRUE(m_dialog->Fill());
        m_listener.heard.clear();
        m_dialog->PressButton(CArtDialog::kFind);
        if (escape) {  // Cancel
            m_dialog->GetListBox()->SetFocus();
            Backend().PressKey(platform::Key::kEscape);
            Pump();
        } else {
            m_dialog->PressButton(platform::kIdOk);
        }
        EXPECT_EQ(m_listener.heard, (std::vector<std::string>{"find", "select none"}));
        EXPECT_FALSE(m_dialog->IsVisible());
        EXPECT_TRUE(m_dialog->IsCreated());
        EXPECT_EQ(m_dialog->GetCurrentEntry(), nullptr);
    }
    // And it comes back with the next fill.
    EXPECT_TRUE(m_dialog->Fill());
    EXPECT_TRUE(m_dialog->IsVisible());
}

TEST_F(ArtDialogTest, AGunWhoseStackChangedShowsNoEntry) {
    Place(m_battle, kFoot, {4, 6});
    Place(m_battle, kBattery, {4, 6});  // position 2 under the foot
    ASSERT_TRUE(m_dialog->Fill());
    ASSERT_EQ(m_dialog->GetListBox()->GetEntries()[0].m_position, 2);
    ASSERT_NE(m_dialog->GetListBox()->GetEntry(0), nullptr);
    // Automatic fire eliminates the foot: the gun's position now lies past the stack.
    m_battle.RemoveEntries(4, 6, {1});
    m_battle.RemoveEntries(4, 6, {1});
    EXPECT_EQ(m_dialog->GetListBox()->GetEntry(0), nullptr);
    EXPECT_EQ(m_dialog->GetListBox()->GetEntry(-1), nullptr);
    EXPECT_EQ(m_dialog->GetListBox()->GetEntry(5), nullptr);
    // The list still paints, the stale line without a picture.
    m_dialog->UpdateNow();
}

TEST_F(ArtDialogTest, TargetLinesFollowTheFogAndNoChoiceEndsAsCancel) {
    const CHexLocation target{4, 4};
    Place(m_battle, kTargetGeneral, target);
    Place(m_battle, kTargetFoot, target, kLowAmmoFlag);
    Place(m_battle, kTargetBattery, target);
    Place(m_battle, kGeneral, {0, 0});

    CTargetListBox list(m_battle, target);
    EXPECT_EQ(list.GetEntry(0)->GetName(), "Target Foot");  // leaders are skipped
    EXPECT_EQ(list.GetEntry(1)->GetName(), "Target Battery");
    EXPECT_EQ(list.GetEntry(2), nullptr);
    EXPECT_TRUE(list.IsGreyed(0));
    EXPECT_FALSE(list.IsGreyed(1));
    m_battle.m_fog = {false, true};
    EXPECT_FALSE(list.IsGreyed(0));  // the mark of a hidden side is not shown

    platform::DialogDriver driver;
    driver.OnceDialog(CTargetDialog::kTemplateName, [&](platform::Dialog& d) {
        platform::ListBox* lines = d.GetList(CTargetDialog::kList);
        ASSERT_EQ(lines->GetCount(), 2);
        EXPECT_EQ(lines->GetString(0), "Unknown");  // hidden, outside any zone of control
        EXPECT_EQ(lines->GetCurSel(), 0);
        // A double click on a line chooses it.
        const platform::Rect line = lines->GetItemRect(1);
        const platform::Point at = lines->ClientToScreen({line.left + 40, line.top + 4});
        Backend().Click(at);
        Backend().Click(at);
        Pump();
    });
    CTargetDialog chosen(&m_frame, m_battle, {1}, {4, 6}, target);
    EXPECT_EQ(chosen.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(chosen.GetTarget(), 2);

    // With the enemy next to the hidden hex its units are named.
    Place(m_battle, kFoot, {4, 5});  // below, facing up toward the target
    m_battle.m_fog = {false, true};
    driver.OnceDialog(CTargetDialog::kTemplateName, [&](platform::Dialog& d) {
        platform::ListBox* lines = d.GetList(CTargetDialog::kList);
        EXPECT_EQ(lines->GetString(0), "Target Foot");
        lines->SetCurSel(platform::ListBox::kNone);
        d.PressButton(platform::kIdOk);  // nothing chosen: nothing to fire at
    });
    CTargetDialog none(&m_frame, m_battle, {1}, {4, 6}, target);
    EXPECT_EQ(none.DoModal(&m_frame), platform::kIdCancel);
    EXPECT_EQ(none.GetTarget(), 0);
}
