/*
 * Drives the campaign editor's frame in a headless application: a campaign is loaded from text,
 * tree items are selected by path, commands are executed, and the tree rows, the campaign objects
 * and the message boxes are compared with what is expected. Dialogs and message boxes open inside
 * ExecuteCommand, so the answers must be given to the DialogDriver before the command runs. The
 * driver's list of message boxes grows through a test, which is why later checks index past the
 * earlier ones. After an edit, the tree as the command repaired it is held against one built
 * afresh.
 */
#include "campaign_editor/CampaignFrame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CampaignEditorFixture.h"
#include "campaign_editor/BranchSituation.h"
#include "campaign_editor/CampaignEditorResources.h"
#include "campaign_editor/CampaignIcons.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/HelpFile.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UiHooks.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/platform/CommandUpdates.h"
#include "tests/platform/HelpReferences.h"

namespace {

// Where a screenshot for people to look at goes: the tests' scratch folder in the build tree.
std::string ScratchPath(const std::string& name) {
    // The error is dropped on purpose of the call: a folder that already exists is no failure, and
    // one that cannot be made shows up when the screenshot is saved.
    std::error_code error;
    std::filesystem::create_directories(SUITE_SCRATCH_DIR, error);
    return std::string(SUITE_SCRATCH_DIR) + "/" + name;
}

// A 2 x 3 branch "Start" (rows B1 B2, columns A1 A2 A3) leading to "End", then "End".
std::string TwoByThree() {
    // The payoffs are 3 1 2 for B1 and 0 4 1 for B2. No cell is the lowest of its row and the
    // highest of its column, nor the reverse, so the matrix has no saddle point for a warning on
    // loading. Tests that load it without a DialogDriver depend on that.
    return kCampaignHeader + BranchText("Start", 2, 3, {3, 1, 2, 0, 4, 1}, "End") +
           TerminalText("End");
}

}  // namespace

TEST_F(CampaignEditorTest, DemoCampaignTreeShowsLabelsImagesAndRecords) {
    MakeFrame();
    std::ifstream in("demo.cpd");
    ASSERT_TRUE(m_frame->ReadFile(in));
    const std::vector<std::string> rows = Rows();
    // Stops the test before the fixed indexes below could run past the end of a short list.
    ASSERT_GT(rows.size(), 10u);
    EXPECT_EQ(rows[0], "0 Full Campaign [-1 bold]");
    // The first 40 characters end just after the image number "[4]", which leaves out the record
    // that Rows appends in braces. Rows 0 and 2 are compared whole, so they also show that the
    // root and the heading have no record.
    EXPECT_EQ(rows[1].substr(0, 40), "1 The Crossing at Harlen Ford (Ford) [4]");
    EXPECT_EQ(rows[2], "2 American Choices [1]");
    EXPECT_EQ(ItemAt({0, 0, 0})->GetText().substr(0, 2), "A1");
    EXPECT_EQ(ItemAt({0, 1})->GetText(), "British Choices");
    EXPECT_EQ(ItemAt({0, 2})->GetText(), "Outcomes");
    EXPECT_EQ(ItemAt({0, 2, 0})->GetText(), "B1");
    // The demo's scenarios are in the folder, so the title follows the payoff.
    EXPECT_EQ(ItemAt({0, 2, 0, 0})->GetText().rfind("A1 tarrow.scn [4] ", 0), 0u);
    // rfind with position 0 can match at the start alone, so a result of 0 means "begins with".
    // The rest of the label, which names the follow-up, is left open.
    EXPECT_EQ(ItemAt({0, 2, 0, 0, 0})->GetText().rfind("(American Maj Def) ", 0), 0u);
    EXPECT_EQ(ItemAt({0, 2, 0, 0, 2})->GetText().rfind("(Draw) ", 0), 0u);
    // The path reads: first situation, its Outcomes heading, row B1, column A1, fifth result.
    // Places count from 0, so the last step of 4 must agree with the record's m_index.
    const CTreeItemData* result = m_frame->GetRecord(ItemAt({0, 2, 0, 0, 4}));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->m_kind, CTreeItemData::kResult);
    EXPECT_EQ(result->m_index, 4);
    EXPECT_EQ(m_frame->GetRecord(ItemAt({0, 1})), nullptr);
    ExpectRepairedEqualsFresh();
}

TEST_F(CampaignEditorTest, EveryMenuItemAndToolbarButtonIsAnsweredByTheUpdateHandlers) {
    MakeFrame();
    ASSERT_TRUE(Load(TwoByThree()));
    using command_updates::Unanswered;
    using command_updates::UnansweredInMenu;
    ASSERT_NE(m_frame->GetMenu(), nullptr);
    EXPECT_EQ(UnansweredInMenu(*m_frame, *m_frame->GetMenu()), std::vector<int>{});
    // The context menu is loaded from the resources by name, because the frame's own menu does not
    // stand for it: a command found in just one of the two is still checked.
    std::unique_ptr<platform::Menu> context = platform::Menu::Load(kContextMenuName);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(UnansweredInMenu(*m_frame, *context), std::vector<int>{});
    const platform::Toolbar* toolbar = m_frame->GetToolbar();
    ASSERT_NE(toolbar, nullptr);
    std::vector<int> buttons;
    for (int i = 0; i < toolbar->GetButtonCount(); ++i) {
        buttons.push_back(toolbar->GetButton(i)->command);
    }
    EXPECT_EQ(Unanswered(*m_frame, buttons), std::vector<int>{});
}

TEST_F(CampaignEditorTest, EveryCommandRepairsTheTreeAsARebuildWouldMakeIt) {
    MakeFrame();
    platform::DialogDriver driver;
    ASSERT_TRUE(Load(TwoByThree()));
    // The pointer is kept through the whole test and compared with the campaign's objects after
    // the moves, so the commands must change this branch in place and not replace it with a copy.
    auto* branch = dynamic_cast<CBranchSituation*>(m_frame->GetCampaign().m_situations.GetFirst());
    ASSERT_NE(branch, nullptr);

    // A side 1 choice at each place and at the heading.
    for (int place = 0; place < 2; ++place) {
        Select({0, 1, place});
        ASSERT_TRUE(Enabled(kCommandDataAdd));
        m_frame->ExecuteCommand(kCommandDataAdd);
        ExpectRepairedEqualsFresh();
    }
    Select({0, 1});
    ASSERT_TRUE(Enabled(kCommandDataAdd));
    m_frame->ExecuteCommand(kCommandDataAdd);
    ExpectRepairedEqualsFresh();
    // The branch starts with two rows; two adds at a choice and one at the heading make five. Each
    // cell of the loaded text leads to "End", so a first cell that leads to the branch itself
    // belongs to an added row.
    EXPECT_EQ(branch->GetRows(), 5);
    EXPECT_EQ(branch->GetOutcome(0, 0)->m_targets[0], branch);  // new cells lead to the branch
    EXPECT_TRUE(m_frame->IsModified());

    // The middle of three side 0 choices.
    Select({0, 0, 1});
    // Given before the command, since the delete asks its question while ExecuteCommand is still
    // running. Of A1, A2 and A3 the middle one goes, so two columns stay and A3 is still the last.
    driver.AnswerMessageBox(platform::kIdOk);
    m_frame->ExecuteCommand(kCommandDataDelete);
    ExpectRepairedEqualsFresh();
    EXPECT_EQ(branch->GetColumns(), 2);
    EXPECT_EQ(branch->GetChoices(0).GetLast()->m_name, "A3");

    // Raise and lower of a choice and of a situation.
    Select({0, 0, 1});
    // A3 now stands at place 1 and moves to place 0. The selection must move with the item, or a
    // second Raise would act on its neighbour.
    m_frame->ExecuteCommand(kCommandDataRaise);
    EXPECT_EQ(m_frame->GetTree().GetSelection(), ItemAt({0, 0, 0}));
    ExpectRepairedEqualsFresh();
    Select({0, 1, 0});
    m_frame->ExecuteCommand(kCommandDataLower);
    ExpectRepairedEqualsFresh();
    Select({1});
    m_frame->ExecuteCommand(kCommandDataRaise);
    // Raising "End" puts it before the branch. Lowering it from place 0 then restores the order,
    // which the steps below need: they reach the branch through paths that begin with 0.
    EXPECT_EQ(m_frame->GetCampaign().m_situations.GetFirst()->m_name, "End");
    ExpectRepairedEqualsFresh();
    Select({0});
    m_frame->ExecuteCommand(kCommandDataLower);
    EXPECT_EQ(m_frame->GetCampaign().m_situations.GetFirst(), branch);
    ExpectRepairedEqualsFresh();

    // A rename relabels the result rows that lead to it.
    driver.OnceDialog("SituationDialog", [](platform::Dialog& d) {
        d.SetControlText(101, "Finish");
        d.PressButton(platform::kIdOk);
    });
    // The situation at place 1 is "End". Results point to the situation itself, so its new name
    // has to appear in rows elsewhere in the tree and not just in its own.
    Select({1});
    m_frame->ExecuteCommand(kCommandDataEdit);
    int finish = 0;
    for (const std::string& row : Rows()) {
        finish += row.find("(Finish)") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(finish, 0);  // ExpectRepairedEqualsFresh shows that none was missed
    ExpectRepairedEqualsFresh();

    // A payoff relabels the weights; a target changes one row.
    driver.OnceDialog("OutcomeDialog", [](platform::Dialog& d) {
        d.SetControlText(104, "9");
        d.PressButton(platform::kIdOk);
    });
    Select({0, 2, 0, 0});
    m_frame->ExecuteCommand(kCommandDataEdit);
    EXPECT_EQ(branch->GetOutcome(0, 0)->m_payoff, 9);
    ExpectRepairedEqualsFresh();
    driver.OnceDialog("BranchDialog", [](platform::Dialog& d) {
        // List entry 0 is the first situation, here the branch itself. The selected item is the
        // second result of the first cell, so m_targets[1] is what must point to the branch.
        d.GetList(1021)->SetCurSel(0);
        d.PressButton(platform::kIdOk);
    });
    Select({0, 2, 0, 0, 1});
    m_frame->ExecuteCommand(kCommandDataEdit);
    EXPECT_EQ(branch->GetOutcome(0, 0)->m_targets[1], branch);
    ExpectRepairedEqualsFresh();

    // Goto follows the row.
    Select({0, 2, 0, 0, 1});
    m_frame->ExecuteCommand(kCommandDataGoto);
    EXPECT_EQ(m_frame->GetTree().GetSelection(), ItemAt({0}));
    // The message after << is evaluated when the check fails, thus when the list is not empty, so
    // front() is not called on an empty list.
    EXPECT_TRUE(driver.GetUnhandled().empty()) << driver.GetUnhandled().front();
}

TEST_F(CampaignEditorTest, DeleteRefusalsChangeNothing) {
    MakeFrame();
    platform::DialogDriver driver;
    ASSERT_TRUE(
        Load(kCampaignHeader + BranchText("Start", 1, 2, {1, 2}, "End") + TerminalText("End")));
    const std::vector<std::string> before = Rows();
    // The boxes from loading are counted and not assumed, so the indexes below are relative to
    // them. The two deletes add three: the refusal for "End", which comes without a question, then
    // the question and the refusal for the choice.
    const std::size_t loaded = driver.GetMessageBoxes().size();  // the matrix check's
    Select({1});                                                 // "End" is a follow-up of "Start"
    m_frame->ExecuteCommand(kCommandDataDelete);
    Select({0, 1, 0});  // side 1's only choice: asked first, then refused
    driver.AnswerMessageBox(platform::kIdOk);
    m_frame->ExecuteCommand(kCommandDataDelete);
    ASSERT_EQ(driver.GetMessageBoxes().size(), loaded + 3);
    EXPECT_EQ(driver.GetMessageBoxes()[loaded].text,
              "Situation is a branch of another Situation and cannot be deleted");
    EXPECT_EQ(driver.GetMessageBoxes()[loaded + 1].text, "OK to delete selected Choice?");
    EXPECT_EQ(driver.GetMessageBoxes()[loaded + 2].text,
              "Cannot delete last choice for a given side");
    EXPECT_EQ(Rows(), before);
    EXPECT_FALSE(m_frame->IsModified());
    // A branch that only leads to itself can go.
    Select({0});
    // "Start" leads to "End", but no result leads to "Start", so the rule that protected "End"
    // does not hold it back. One situation stays.
    driver.AnswerMessageBox(platform::kIdOk);
    m_frame->ExecuteCommand(kCommandDataDelete);
    EXPECT_EQ(m_frame->GetCampaign().m_situations.GetCount(), 1u);
    ExpectRepairedEqualsFresh();
}

TEST_F(CampaignEditorTest, DialogsRefuseWhatTheFileCouldNotReadBack) {
    MakeFrame();
    platform::DialogDriver driver;
    ASSERT_TRUE(
        Load(kCampaignHeader + BranchText("Start", 1, 1, {1}, "End") + TerminalText("End")));
    const struct {
        int control;
        const char* text;
        const char* refusal;
    } cases[] = {
        {101, "two words", "Name must not contain blanks"},
        {101, "\"\"", "Name must not be \"\""},
        {101, "End", "Situation name is already in use"},
        {102, "one\r\ntwo", "Description must be a single line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The box is refused inside the dialog, so the handler presses OK, gets the message and
        // then has to cancel to close it. The name is checked afterwards to be still "Start".
        // Capturing c by reference is sound because the handler runs within the same pass of the
        // loop.
        driver.OnceDialog("SituationDialog", [&c](platform::Dialog& d) {
            d.SetControlText(c.control, c.text);
            d.PressButton(platform::kIdOk);  // refused: the dialog stays
            d.PressButton(platform::kIdCancel);
        });
        Select({0});
        m_frame->ExecuteCommand(kCommandDataEdit);
        ASSERT_FALSE(driver.GetMessageBoxes().empty());
        EXPECT_EQ(driver.GetMessageBoxes().back().text, c.refusal);
        EXPECT_EQ(driver.GetMessageBoxes().back().caption, "Edit Message");
        EXPECT_EQ(m_frame->GetCampaign().m_situations.GetFirst()->m_name, "Start");
    }
    // Both tries happen in one dialog: the slash in the scenario makes the first OK fail, and the
    // second is accepted with corrected text. "no number" is no refusal but becomes payoff 0, and
    // the line break in the description becomes one blank, so the text fits on a line of the file.
    driver.OnceDialog("OutcomeDialog", [](platform::Dialog& d) {
        d.SetControlText(101, "a/b.scn");
        d.PressButton(platform::kIdOk);
        d.SetControlText(101, "b.scn");
        d.SetControlText(104, "no number");
        d.SetControlText(102, "line one\r\nline two");
        d.PressButton(platform::kIdOk);
    });
    Select({0, 2, 0, 0});
    m_frame->ExecuteCommand(kCommandDataEdit);
    const auto* branch =
        dynamic_cast<const CBranchSituation*>(m_frame->GetCampaign().m_situations.GetFirst());
    EXPECT_EQ(branch->GetOutcome(0, 0)->m_scenario, "b.scn");
    EXPECT_EQ(branch->GetOutcome(0, 0)->m_payoff, 0);
    EXPECT_EQ(branch->GetOutcome(0, 0)->m_descriptions[0], "line one line two");
    // Saved and read again, the edits are there.
    std::ostringstream out;
    ASSERT_TRUE(m_frame->WriteFile(out));
    ASSERT_TRUE(Load(out.str()));
    // Fetched again because reading fills the campaign anew, and the pointer taken before Load may
    // not be used for the situation just read.
    branch = dynamic_cast<const CBranchSituation*>(m_frame->GetCampaign().m_situations.GetFirst());
    EXPECT_EQ(branch->GetOutcome(0, 0)->m_descriptions[0], "line one line two");
}

TEST_F(CampaignEditorTest, AFailedReadForgetsTheFileAndWarningsFollowAGoodOne) {
    const std::string bad = fixture::ScratchFile("campaigns", "bad.cpd");
    // The temporary stream is destroyed at the end of the statement, which closes the file, so the
    // text is on disk before the frame opens it.
    std::ofstream(bad) << "CampaignData: T\n    map.bmp\n\nBranch: X broken\n";
    MakeFrame(bad);
    platform::DialogDriver driver;
    m_frame->OpenCommandLineFile();
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Error reading file");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "File Read Error");
    EXPECT_EQ(Rows(), std::vector<std::string>{"0 Full Campaign [-1 bold]"});
    // A failed read leaves neither a half-filled tree nor a file name: just the root row remains,
    // and the title goes back to the program's name alone.
    EXPECT_TRUE(m_frame->GetFileName().empty());
    EXPECT_EQ(m_frame->GetText(), "Tessaline Campaign Editor");

    // Saddle point, duplicate names and text after the last situation are each reported.
    ASSERT_TRUE(Load(kCampaignHeader + BranchText("S", 2, 2, {1, 2, 3, 4}) + TerminalText("S") +
                     "Nonsense: here\n"));
    std::vector<std::string> texts;
    for (const auto& box : driver.GetMessageBoxes()) {
        texts.push_back(box.caption + ": " + box.text);
    }
    // Box 0 is still the read error from above, so the good read adds three. The order is fixed
    // too: the matrix warning, the shared name "S", then the text that starts no situation.
    ASSERT_EQ(texts.size(), 4u) << testing::PrintToString(texts);
    EXPECT_EQ(texts[1].rfind("Campaign Data Warning: Situation has ", 0), 0u) << texts[1];
    EXPECT_NE(texts[2].find("share a name"), std::string::npos);
    EXPECT_NE(texts[3].find("no situation"), std::string::npos);
    std::remove(bad.c_str());
}

// A misspelt keyword ends the situations early: the warning says at which line, and Save asks
// for a name instead of writing the shortened campaign over the file.
TEST_F(CampaignEditorTest, AFileReadOnlyInPartIsNotWrittenOverBySave) {
    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::string path = testing::TempDir() + "/partly-" + std::to_string(getpid()) + ".cpd";
    // The header and the first situation take four lines each.
    const std::string text = kCampaignHeader + TerminalText("A") +
                             "Branhc: B About B\n    map.bmp\n    \n\n" + TerminalText("C");
    // Binary mode keeps the line ends as they are, so the bytes read back at the end can be
    // compared with this text exactly.
    std::ofstream(path, std::ios::binary) << text;
    MakeFrame();
    platform::DialogDriver driver;
    m_frame->SetFileName(path);
    ASSERT_TRUE(m_frame->ReadCurrentFile());
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text,
              "Reading stopped at line 9, at \"Branhc:\", which starts no situation: the rest "
              "of the file was not read, and Save asks for a file name");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Campaign Data Warning");
    // The read succeeds with situation "A" alone; "C" is well formed but stands after the misspelt
    // word. The file name is dropped in return, and that is what makes Save ask for one.
    EXPECT_EQ(m_frame->GetCampaign().m_situations.GetCount(), 1u);
    EXPECT_TRUE(m_frame->GetFileName().empty());
    EXPECT_EQ(m_frame->GetText(), "Tessaline Campaign Editor");

    // Save is now given something to write, and the question for a name is cancelled. The file
    // must keep its bytes, and the frame must stay modified because nothing was saved.
    m_frame->SetModified(true);
    driver.CancelFileDialog();
    m_frame->ExecuteCommand(kCommandSave);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), text);
    EXPECT_TRUE(m_frame->IsModified());
    std::remove(path.c_str());
}

// The matrix check's warning on opening a file shows over that file's tree and title, not over
// the campaign open before it.
TEST_F(CampaignEditorTest, TheOpeningWarningShowsOverTheCampaignItIsAbout) {
    const std::string path = testing::TempDir() + "/saddle-" + std::to_string(getpid()) + ".cpd";
    // The payoffs are 1 4 over 2 3. The 2 is the lowest of its row and the highest of its column,
    // which makes a saddle point; the 3 is the reverse, so the warning does not hang on which side
    // the payoffs favour.
    std::ofstream(path) << kCampaignHeader + BranchText("Saddle", 2, 2, {1, 4, 2, 3});
    MakeFrame();
    // Loaded first so that there is an older tree to be wrong about: a warning shown too early
    // would record "Start" in place of "Saddle".
    ASSERT_TRUE(Load(TwoByThree()));
    platform::DialogDriver driver;
    std::vector<std::string> seen;
    platform::UiHooks& hooks = platform::GetUiHooks();
    // The capture copies the hook in place before the assignment replaces it, so the box is still
    // recorded and answered by the driver. Captured by reference, answer would be this very
    // function and call itself without end.
    hooks.messageBox = [&, answer = hooks.messageBox](const std::string& text,
                                                      const std::string& caption, unsigned type) {
        // Row 0 is the root, so row 1 is the first situation. Cutting at " [" drops the image and
        // the record, which leaves the depth and the label.
        const std::string row = Rows().at(1);
        seen.push_back(m_frame->GetText() + " | " + row.substr(0, row.find(" [")));
        return answer(text, caption, type);
    };
    m_frame->SetFileName(path);
    ASSERT_TRUE(m_frame->ReadCurrentFile());
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Situation has saddle point: Saddle");
    EXPECT_EQ(seen, std::vector<std::string>{"Tessaline Campaign Editor - " + path +
                                             " | 1 About Saddle (Saddle)"});
    std::remove(path.c_str());
}

// A campaign file that cannot be read keeps the box's text; the status bar says where.
TEST_F(CampaignEditorTest, FailedReadsSayWhereInTheStatusBar) {
    const std::string beforeTypo = kCampaignHeader + BranchText("B", 1, 1, {1}, "C");
    const auto lineAfter = [](const std::string& text) {
        return std::to_string(std::count(text.begin(), text.end(), '\n') + 1);
    };
    const struct {
        const char* name;
        std::string text;
        std::string status;
    } cases[] = {
        {"a situation cut short", kCampaignHeader + "Branch: X broken\n",
         "cut.cpd: reading stopped at line 6, the end of the file"},
        {"a branch without its outcomes",
         kCampaignHeader + "Branch: B About B\n    map.bmp\n    \n\nAmerican: A1\n    "
                           "map.bmp\n    \n\nPrussian: B1\n",
         "outcomes.cpd: reading stopped at line 13"},
        {"a follow-up that names no situation",
         kCampaignHeader + BranchText("B", 1, 1, {1}, "Nowhere"),
         "follow.cpd: a result leads to \"Nowhere\", which names no situation"},
        // The misspelt word ends the situations before the one a result names.
        {"a misspelt situation word", beforeTypo + "Terminl: C The end\n",
         "typo.cpd: reading stopped at line " + lineAfter(beforeTypo) +
             ", at \"Terminl:\", which starts no situation, so \"C\", where a result leads, was "
             "not read"},
    };
    // Paired with the cases by position. The status text begins with the file name without its
    // folder, so a new case needs its name at the same place in this list.
    const char* files[] = {"cut.cpd", "outcomes.cpd", "follow.cpd", "typo.cpd"};
    MakeFrame();
    platform::DialogDriver driver;
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = testing::TempDir() + "/" + files[index++];
        std::ofstream(path, std::ios::binary) << c.text;
        m_frame->SetFileName(path);
        EXPECT_FALSE(m_frame->ReadCurrentFile());
        ASSERT_FALSE(driver.GetMessageBoxes().empty());
        EXPECT_EQ(driver.GetMessageBoxes().back().text, "Error reading file");
        EXPECT_EQ(m_frame->GetStatusBar()->GetPaneText(0), c.status);
        std::remove(path.c_str());
    }
    // A good file read next leaves no word of the failure behind.
    ASSERT_TRUE(Load(TwoByThree()));
    EXPECT_EQ(m_frame->GetStatusBar()->GetPaneText(0), "Ready");
}

// The context menu acts on what was clicked: a right click selects the item first.
TEST_F(CampaignEditorTest, ARightClickSelectsTheItemItOpensTheMenuFor) {
    MakeFrame();
    ASSERT_TRUE(Load(kCampaignHeader + TerminalText("A") + TerminalText("B")));
    m_frame->Show(true);
    m_app.ProcessPending();
    platform::TreeControl& tree = m_frame->GetTree();
    // Finds a point on an item by trying the client area downwards at x 40. The first hit is the
    // row's upper edge; the click goes 2 pixels lower, and in screen coordinates, which the
    // backend's Click is given. ADD_FAILURE is used because the ASSERT macros cannot return from a
    // function that yields a value.
    const auto pointAt = [&](const platform::TreeItem* item) {
        for (int y = 0; y < tree.GetClientRect().Height(); ++y) {
            if (tree.ItemAt({40, y}) == item) {
                return tree.ClientToScreen({40, y + 2});
            }
        }
        ADD_FAILURE() << "no row for " << item->GetText();
        return platform::Point{};
    };
    // The cast holds because SetUp starts the application with a HeadlessBackend.
    auto& backend = static_cast<platform::HeadlessBackend&>(m_app.GetBackend());
    for (const platform::TreeItem* target : {ItemAt({1}), ItemAt({0})}) {
        SCOPED_TRACE(target->GetText());
        // Queued ahead of the click, so that Escape is ready for the menu which the click opens
        // while ProcessPending runs. The second pass goes from "B" back to "A", so the selection
        // has to change there.
        backend.AddStep([&] { backend.PressKey(platform::Key::kEscape); });
        backend.Click(pointAt(target), platform::MouseButton::kRight);
        m_app.ProcessPending();
        EXPECT_EQ(tree.GetSelection(), target);
    }
}

TEST_F(CampaignEditorTest, BranchingWindowShowsPathsAndLoops) {
    MakeFrame();
    struct Case {
        std::string campaign;
        std::vector<std::string> rows;
    };
    const std::string A = "About A (A)", B = "About B (B)";
    // In the third case both outcomes lead to "B", which is listed once. In the last, "B" is
    // missing from the rows because no path from the first situation reaches it.
    const std::vector<Case> cases = {
        {kCampaignHeader + BranchText("A", 1, 1, {1}), {"Title", "  " + A, "    *** LOOP ***"}},
        {kCampaignHeader + BranchText("A", 1, 1, {1}, "B") + BranchText("B", 1, 1, {1}, "A"),
         {"Title", "  " + A, "    " + B, "      *** LOOP ***"}},
        {kCampaignHeader + BranchText("A", 1, 2, {1, 2}, "B") + TerminalText("B"),
         {"Title", "  " + A, "    The end (B)"}},
        {kCampaignHeader + BranchText("A", 1, 2, {1, 2}, "C") + BranchText("B", 1, 1, {1}, "C") +
             TerminalText("C"),
         {"Title", "  " + A, "    The end (C)"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Load(c.campaign));
        m_frame->ExecuteCommand(kCommandDataBranching);
        std::vector<std::string> rows;
        // A stack in place of recursion: children are pushed last to first, so they are popped in
        // tree order and the rows come out depth first.
        std::vector<std::pair<const platform::TreeItem*, int>> pending;
        pending.push_back({m_frame->GetBranchingWindow().GetTree().GetRoots().front().get(), 0});
        while (!pending.empty()) {
            auto [item, depth] = pending.back();
            pending.pop_back();
            rows.push_back(std::string(2 * depth, ' ') + item->GetText());
            for (auto it = item->GetChildren().rbegin(); it != item->GetChildren().rend(); ++it) {
                pending.push_back({it->get(), depth + 1});
            }
        }
        EXPECT_EQ(rows, c.rows);
    }
    // Closing the window and asking again brings it back.
    m_frame->GetBranchingWindow().Destroy();
    m_frame->ExecuteCommand(kCommandDataBranching);
    EXPECT_TRUE(m_frame->GetBranchingWindow().IsCreated());
}

TEST_F(CampaignEditorTest, ALadderOfBranchesStopsAtTheItemLimit) {
    MakeFrame();
    // Branch k leads to k + 1 and k + 2: the paths double with every rung.
    std::string text = kCampaignHeader;
    // The text is built by hand because BranchText gives all results the same target. Rung 0 gets
    // R1, R2 and then R0 three times. Rung 24 leads to R25 and R26, so both must follow as
    // terminals, or a result would name no situation and the read would fail.
    for (int k = 0; k < 25; ++k) {
        const std::string name = "R" + std::to_string(k);
        text += "Branch: " + name +
                " Rung\n    map.bmp\n    \n\nAmerican: A\n    map.bmp\n    \n\n"
                "British: B\n    map.bmp\n    \n\nOutcome:\ns.scn/ 0 R" +
                std::to_string(k + 1) + " R" + std::to_string(k + 2) + " " + name + " " + name +
                " " + name + "\n    \n\n    \n\n";
    }
    text += TerminalText("R25") + TerminalText("R26");
    ASSERT_TRUE(Load(text));
    m_frame->ExecuteCommand(kCommandDataBranching);
    platform::TreeControl& tree = m_frame->GetBranchingWindow().GetTree();
    // The one item above the limit is the marker, which hangs last under the root and not at the
    // depth where the listing broke off.
    EXPECT_EQ(tree.GetCount(), CSituationWindow::kItemLimit + 1);
    EXPECT_EQ(tree.GetRoots().front()->GetChildren().back()->GetText(), "*** TRUNCATED ***");
    EXPECT_EQ(tree.GetRoots().front()->GetChildren().back()->GetImage(), kIconLoop);
}

TEST_F(CampaignEditorTest, TheDemoCampaignOnScreen) {
    MakeFrame();
    std::ifstream in("demo.cpd");
    ASSERT_TRUE(m_frame->ReadFile(in));
    m_frame->ShowMaximized();
    // Opens the first three situations, so the demo campaign must have at least three children
    // under its root; ItemAt throws for a missing place.
    for (int place = 0; place < 3; ++place) {
        m_frame->GetTree().Expand(ItemAt({place}), true);
    }
    // Lets the pending work finish first, so the picture shows the expanded tree in the maximized
    // frame.
    m_app.ProcessPending();
    std::string error;
    ASSERT_TRUE(platform::SaveScreenshot(m_app, ScratchPath("campedit-tree.png"), &error)) << error;
    m_frame->ExecuteCommand(kCommandDataBranching);
    m_app.ProcessPending();
    ASSERT_TRUE(platform::SaveScreenshot(m_app, ScratchPath("campedit-branching.png"), &error))
        << error;
}

namespace {

// The indexes of the buttons that carry the wrap flag. An empty list means that the toolbar stands
// in one row.
std::vector<int> WrapMarks(const platform::Toolbar& toolbar) {
    std::vector<int> marks;
    for (int i = 0; i < toolbar.GetButtonCount(); ++i) {
        if (toolbar.GetButton(i)->wrap) {
            marks.push_back(i);
        }
    }
    return marks;
}

TEST_F(CampaignEditorTest, TheFrameWearsTheProgramIconsAndWrapsItsToolbarWhenNarrow) {
    CCampaignFrame& frame = MakeFrame();
    ASSERT_NE(frame.GetLargeIcon(), nullptr);
    ASSERT_NE(frame.GetSmallIcon(), nullptr);
    EXPECT_EQ(frame.GetLargeIcon()->GetSize(), (platform::Size{32, 32}));
    EXPECT_EQ(frame.GetSmallIcon()->GetSize(), (platform::Size{16, 16}));
    // Asserted and not just expected, because the next check dereferences the optional. The
    // transparent colour must be that of the top left pixel, compared without the bits outside the
    // RGB mask.
    ASSERT_TRUE(frame.GetSmallIcon()->GetColorKey().has_value());
    EXPECT_EQ(*frame.GetSmallIcon()->GetColorKey(),
              frame.GetSmallIcon()->GetPixel(0, 0) & platform::kRgbMask);

    platform::Toolbar& toolbar = *frame.GetToolbar();
    EXPECT_TRUE(WrapMarks(toolbar).empty());
    // Measured while the frame is wide, as the height to exceed when narrow and to return to at
    // the end. The last check equates it with the tree's top edge, so the tree must start right
    // below a single row again.
    const int oneRow = toolbar.GetHeight();
    // Narrow: the Data group and the help button each start a row, and the tree moves down.
    frame.Move({0, 0, 220, 400});
    EXPECT_EQ(WrapMarks(toolbar), (std::vector<int>{3, 11}));
    EXPECT_GT(toolbar.GetHeight(), oneRow);
    EXPECT_EQ(frame.GetTree().GetRect().top, toolbar.GetRect().bottom);
    frame.Move({0, 0, 780, 560});
    EXPECT_TRUE(WrapMarks(toolbar).empty());
    EXPECT_EQ(frame.GetTree().GetRect().top, oneRow);
}

TEST_F(CampaignEditorTest, TheHelpFileHasContentsAndASectionForEveryDialog) {
    MakeFrame();
    platform::HelpFile help;
    ASSERT_TRUE(help.Load("campedit.hlp"));
    ASSERT_NE(help.GetContents(), nullptr);
    EXPECT_EQ(help.GetContents()->title, "Contents");
    for (const char* name : {"CampaignDialog", "NewSituationDialog", "OutcomeDialog",
                             "ChoiceDialog", "BranchDialog", "SituationDialog"}) {
        const platform::DialogTemplate* dialog = platform::Resources::Get().FindDialog(name);
        ASSERT_NE(dialog, nullptr) << name;
        // Sections are looked up by the dialog's caption, not by its resource name, so changing a
        // caption means changing the title in the help file as well.
        const platform::HelpFile::Section* section = help.Find(dialog->caption);
        ASSERT_NE(section, nullptr) << dialog->caption;
        EXPECT_EQ(section->title, dialog->caption);
        EXPECT_FALSE(section->text.empty()) << dialog->caption;
    }
    // It names the menus and their items as the menu bar shows them.
    const platform::MenuTemplate* bar = platform::Resources::Get().FindMenu("FileMenu");
    ASSERT_NE(bar, nullptr);
    // The file is read a second time as plain text, because the check for menu references works on
    // the whole text and not on sections. An empty list means that each reference it found matches
    // the menu bar's template.
    std::ifstream in("campedit.hlp");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(help_references::UnknownMenuReferences(text.str(), bar->items),
              std::vector<std::string>{});
}

}  // namespace
