/*
 * Checks the text of the casualty dialog's lines and the way its two leader lists behave together.
 * AddLoss puts hand-built loss records into the battle, so a test decides unit, hex and fate
 * itself. The dialog announces a choice through a callback without arguments, and JumpRecorder
 * then asks the dialog for the hex.
 */
#include "game/dialogs/CasualtyDialog.h"

#include <gtest/gtest.h>

#include "engine/LossRecord.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/ListBox.h"
#include "tests/game/InfoDialogFixture.h"

namespace {

// The path is looked up in the battle's own order of battle, so Load has to run first. The loss
// list takes ownership of the record.
void AddLoss(CBattleBase& battle, const char* path, CHexLocation hex, int fate) {
    auto record = std::make_unique<CLossRecord>();
    record->m_entry = fixture::Entry(battle.m_oob, path);
    record->m_hex = hex;
    record->m_fate = fate;
    battle.m_losses.Append(std::move(record));
}

// The frame's jump, reading the dialog's hex.
struct JumpRecorder {
    CCasualtyDialog* dialog = nullptr;
    std::vector<CHexLocation> jumps;
    void Jump() { jumps.push_back(dialog->GetSelectedHex()); }
};

}  // namespace

TEST_F(InfoDialogTest, CasualtyLinesShowTheFateAndTheValueUnderTheLeaderRule) {
    Load("casualty-lines");
    AddLoss(m_battle, fixture::kGeneral, {1, 1}, kKilled);
    AddLoss(m_battle, fixture::kChief, {2, 2}, kCaptured);
    // Records come back in the order they were appended: the general first, then the chief. Both
    // references point into the list.
    const CLossRecord& general = *m_battle.m_losses.GetFirst();
    const CLossRecord& chief = *CLossList::GetNext(&general);
    m_battle.SetOptionalRules(0);
    EXPECT_EQ(CCasualtyDialog::FormatLine(m_battle, general), "K-Gen. Alpha");
    EXPECT_EQ(CCasualtyDialog::FormatLine(m_battle, chief), "C-Chief Gamma");
    m_battle.SetOptionalRules(kLeaderVictoryPointsRule);
    // The number is taken from the battle, so only its place between the fate letter and the dash
    // is fixed here.
    EXPECT_EQ(CCasualtyDialog::FormatLine(m_battle, general),
              "K (" + std::to_string(m_battle.GetLeaderLossValue(general)) + "VP)-Gen. Alpha");
}

TEST_F(InfoDialogTest, CasualtyListsOmitUnknownHexesAndChoosingOneClearsTheOther) {
    Load("casualty-dialog");
    m_battle.SetOptionalRules(0);
    AddLoss(m_battle, fixture::kGeneral, {1, 1}, kWounded);
    AddLoss(m_battle, "1.2.1", CHexLocation::None(), kKilled);  // Col. Beta, hex unknown
    AddLoss(m_battle, fixture::kChief, {4, 3}, kKilled);
    JumpRecorder recorder;
    CCasualtyDialog dialog(&m_frame, m_battle, NewMemberCallback(&recorder, &JumpRecorder::Jump));
    // The callback needs the dialog's address, which exists only after construction, so it is
    // filled in before DoModal can trigger a jump.
    recorder.dialog = &dialog;
    platform::DialogDriver driver;
    driver.OnceDialog(CCasualtyDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(CCasualtyDialog::kSide0Title),
                  std::string(GetSideName(0)) + " Leaders");
        platform::ListBox* side0 = d.GetList(CCasualtyDialog::kSide0List);
        platform::ListBox* side1 = d.GetList(CCasualtyDialog::kSide1List);
        // Side 0 lost two leaders, but the one without a hex gives no line.
        ASSERT_EQ(side0->GetCount(), 1);
        EXPECT_EQ(side0->GetString(0), "W-Gen. Alpha");
        ASSERT_EQ(side1->GetCount(), 1);
        Backend().Click(side0->ClientToScreen({4, 2}));
        Pump();
        EXPECT_EQ(side0->GetCurSel(), 0);
        Backend().Click(side1->ClientToScreen({4, 2}));
        Pump();
        EXPECT_EQ(side0->GetCurSel(), platform::ListBox::kNone);
        EXPECT_EQ(side1->GetCurSel(), 0);
        d.PressButton(platform::kIdOk);
    });
    dialog.DoModal(&m_frame);
    // One jump for each click: clearing the other list's selection reports nothing.
    EXPECT_EQ(recorder.jumps, (std::vector<CHexLocation>{{1, 1}, {4, 3}}));
}
