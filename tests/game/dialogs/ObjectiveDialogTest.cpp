/*
 * Checks how objectives and supply sources on the map become list lines, and how the objectives
 * dialog reports a choice. The line builders are static and need only a battle, so their texts,
 * order and hexes are tested without a window. The last test opens one dialog object twice, which
 * shows that a choice leaves it open and that its lines are rebuilt at each opening.
 */
#include "game/dialogs/ObjectiveDialog.h"

#include <gtest/gtest.h>

#include "game/dialogs/SourceDialog.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/ListBox.h"
#include "tests/game/InfoDialogFixture.h"

namespace {

// Drops the hexes, so that a list can be compared by its texts alone.
std::vector<std::string> Texts(const std::vector<CHexListLine>& lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const CHexListLine& line : lines) {
        texts.push_back(line.m_text);
    }
    return texts;
}

}  // namespace

TEST_F(InfoDialogTest, ObjectiveLinesWalkColumnsThenRowsAndHideExitsUnderFog) {
    Load("objective-lines");
    // The cells are filled out of order on purpose, so the expected order can only come from the
    // walk over the map. Each cell holds a value and a side.
    m_battle.m_objectives.At(4, 0) = {10, 1};
    // A negative value marks the exit, and the points shown are -(-6) - 1 = 5.
    m_battle.m_objectives.At(0, 3) = {-6, 0};  // an exit hex worth 5
    // Side -1 belongs to neither player and is listed as "Unknown".
    m_battle.m_objectives.At(0, 1) = {25, -1};
    const std::string side0 = GetSideName(0);
    const std::string side1 = GetSideName(1);

    std::vector<CHexListLine> lines = CObjectiveDialog::BuildObjectiveLines(m_battle);
    // Coordinates are padded to two places and values to three, with tabs between the columns; an
    // X ends the line of an exit.
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{"Unknown\t( 0,  1) \tvalue =  25",
                                                      side0 + "\t( 0,  3) \tvalue =   5 X",
                                                      side1 + "\t( 4,  0) \tvalue =  10"}));
    EXPECT_EQ(lines[1].m_hex, CHexLocation(0, 3));

    m_battle.m_fog = {true, true};
    lines = CObjectiveDialog::BuildObjectiveLines(m_battle);
    // Fog replaces the number only: the line keeps its place, side, hex and X.
    EXPECT_EQ(lines[1].m_text, side0 + "\t( 0,  3) \tvalue = ?? X");
    EXPECT_EQ(lines[2].m_text, side1 + "\t( 4,  0) \tvalue =  10");  // only exits are hidden
}

TEST_F(InfoDialogTest, SourceLinesNameTheSide) {
    Load("source-lines");
    // The cell's value is the side number. Column 5 is set before column 2, yet column 2 comes
    // first in the list.
    m_battle.m_supplySources.At(5, 4) = 1;
    m_battle.m_supplySources.At(2, 0) = 0;
    const std::vector<CHexListLine> lines = CSourceDialog::BuildSourceLines(m_battle);
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{std::string(GetSideName(0)) + "\t( 2,  0)",
                                                      std::string(GetSideName(1)) + "\t( 5,  4)"}));
}

// The frame's jump: it reads the chosen hex while the dialog is still open.
struct JumpRecorder {
    CObjectiveDialog* dialog = nullptr;
    std::vector<CHexLocation> jumps;
    void Jump() { jumps.push_back(dialog->GetSelectedHex()); }
};

TEST_F(InfoDialogTest, ChoosingAnObjectiveReportsItsHexAndKeepsTheDialogOpen) {
    Load("objective-dialog");
    m_battle.m_objectives.At(1, 1) = {10, 0};
    m_battle.m_objectives.At(3, 2) = {20, 1};
    JumpRecorder recorder;
    CObjectiveDialog dialog(&m_frame, m_battle, NewMemberCallback(&recorder, &JumpRecorder::Jump));
    recorder.dialog = &dialog;
    platform::DialogDriver driver;
    auto chooseSecond = [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "Objectives Dialog");
        // At three quarters of the frame.
        const platform::Rect r = d.GetWindowRect();
        EXPECT_EQ(r.left + r.Width() / 2, 1024 * 3 / 4);
        EXPECT_EQ(r.top + r.Height() / 2, 768 * 3 / 4);
        platform::ListBox* list = d.GetList(CHexListDialog::kList);
        ASSERT_EQ(list->GetCount(), 2);
        const platform::Rect line = list->GetItemRect(1);
        Backend().Click(list->ClientToScreen({line.left + 4, line.top + 2}));
        Pump();
        EXPECT_TRUE(d.IsCreated());
        // Checked inside the hook, so the jump must have come from the click and not from OK.
        EXPECT_EQ(recorder.jumps, (std::vector<CHexLocation>{{3, 2}}));
        d.PressButton(platform::kIdOk);
    };
    driver.OnceDialog(CObjectiveDialog::kTemplateName, chooseSecond);
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(dialog.GetSelectedHex(), CHexLocation(3, 2));

    // The lines are built afresh at the next opening; a caller's own lines replace them.
    m_battle.m_objectives.At(1, 1) = {};
    // The source is called when the dialog opens, so it has to be set before DoModal. Its single
    // line replaces the whole list, including the objective still on the map at (3, 2).
    dialog.SetLineSource([] { return std::vector<CHexListLine>{{"edited", {5, 4}}}; });
    driver.OnceDialog(CObjectiveDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetList(CHexListDialog::kList)->GetString(0), "edited");
        d.PressButton(platform::kIdOk);
    });
    dialog.DoModal(&m_frame);
    EXPECT_EQ(Texts(dialog.GetLines()), (std::vector<std::string>{"edited"}));
}
