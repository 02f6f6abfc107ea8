/*
 * Drives the dialogs that start a battle or a campaign and checks what each shows, which choices
 * it hands back and what Cancel keeps. The fixture writes a scratch folder of tiny battle files,
 * one for each extension the file selection dialog tells apart, and gives each test its own
 * profile, from which the rules word is read. A test queues handlers on a DialogDriver by template
 * name, then calls DoModal; the handler presses buttons and reads controls while the dialog is
 * open, and the getters are checked after it closes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/sheets/PictureFolder.h"
#include "engine/GameClock.h"
#include "game/dialogs/CampaignDialog.h"
#include "game/dialogs/ChooseDialog.h"
#include "game/dialogs/FileSelDialog.h"
#include "game/dialogs/RuleDialog1.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Slider.h"
#include "tests/game/InfoDialogFixture.h"
#include "tests/game/MainFrameFixture.h"

namespace {

// Copies the lines in list order, so a single comparison with the expected vector covers the
// count, the texts and the sorting.
std::vector<std::string> Lines(const platform::ListBox& list) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i) {
        lines.push_back(list.GetString(i));
    }
    return lines;
}

// The start dialogs over a frame, with a profile of their own and a folder of battle files.
class StartDialogsTest : public InfoDialogTest {
protected:
    void SetUp() override {
        InfoDialogTest::SetUp();
        UseScratchProfile(std::string("start-") +
                          testing::UnitTest::GetInstance()->current_test_info()->name());
        // The process id keeps test processes that run at the same time out of each other's files.
        // Clearing the folder first removes what an earlier run with the same id may have left.
        m_folder =
            std::filesystem::path(SUITE_SCRATCH_DIR) / ("file-sel-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_folder);
        // A directory with a scenario's extension: the expected lists leave it out, so a listing
        // that went by the name alone would fail. The same call creates the parent folder.
        std::filesystem::create_directories(m_folder / "folder.scn");
        // The second line is the title and the last number of the third line is the turn count the
        // preview shows, 16 here. The shorter files follow the same pattern: "1 2 3" gives 3
        // turns.
        const std::string head = "4\nThe Mill Race\n1778 6 14 17 0 0 0 1 16\n";
        Write("b.scn", head + "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n0\n0\nA. Designer\nA story.\n");
        // Upper case extensions here and in d.BTX check that matching ignores case. A.SCN also
        // sorts before b.scn, which makes it the scenario selected at first.
        Write("A.SCN", "4\nUpper Case\n1 2 3\n");
        Write("c.btl", "4\nSaved\n1 2 7\n");
        Write("d.BTX", "4\nHosted\n1 2 7\n");
        // The two mail headers differ: PEMX marks the battle as encrypted, while PEM is followed
        // by one line of numbers and then a readable battle.
        Write("e.bte", "----- PEMX Header -----\nkey\n4\nMailed\n1 2 7\n");
        Write("f.btt", "----- PEM Header -----\n0 1 -1 -1\n4\nSeated\n1 2 9\n");
        Write("g.txt", "not a battle\n");
    }
    void TearDown() override {
        std::filesystem::remove_all(m_folder);
        InfoDialogTest::TearDown();
    }
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // dialog reads it. Binary mode keeps the line ends as written.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }

    std::filesystem::path m_folder;
};

}  // namespace

TEST_F(StartDialogsTest, FileListsByStatusAndMode) {
    struct Case {
        int status;
        int mode;
        std::vector<std::string> files;
    };
    // New battles list the same scenarios in each mode tried, while saved ones have an extension
    // of their own per mode. The caller's mode lists nothing.
    const Case cases[] = {
        {CFileSelDialog::kNew, CFileSelDialog::kNormal, {"A.SCN", "b.scn"}},
        {CFileSelDialog::kNew, CFileSelDialog::kHost, {"A.SCN", "b.scn"}},
        {CFileSelDialog::kNew, CFileSelDialog::kHotSeat, {"A.SCN", "b.scn"}},
        {CFileSelDialog::kOld, CFileSelDialog::kNormal, {"c.btl"}},
        {CFileSelDialog::kOld, CFileSelDialog::kHost, {"d.BTX"}},
        {CFileSelDialog::kOld, CFileSelDialog::kEmail, {"e.bte"}},
        {CFileSelDialog::kOld, CFileSelDialog::kHotSeat, {"f.btt"}},
        {CFileSelDialog::kOld, CFileSelDialog::kCaller, {}},
    };
    platform::DialogDriver driver;
    for (const Case& c : cases) {
        // Puts both button ids into one number, so a failure names its case: the mode is the last
        // three digits.
        SCOPED_TRACE(c.status * 1000 + c.mode);
        CFileSelDialog dialog(&m_frame, m_folder.string());
        driver.OnceDialog(CFileSelDialog::kTemplateName, [&](platform::Dialog& d) {
            // The status goes first because the caller's mode disables the status buttons, and the
            // last case needs both.
            d.PressButton(c.status);
            d.PressButton(c.mode);
            EXPECT_EQ(Lines(*d.GetList(CFileSelDialog::kFiles)), c.files);
            d.PressButton(platform::kIdCancel);
        });
        EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdCancel);
        // What was chosen is kept whatever ended the dialog.
        EXPECT_EQ(dialog.IsNewBattle(), c.status == CFileSelDialog::kNew);
        // The five mode buttons have the consecutive ids 103 to 107, so id - 103 indexes their
        // start modes. The values skip 4: button 107 gives 5.
        EXPECT_EQ(dialog.GetStartMode(), std::vector<int>({0, 1, 2, 3, 5})[c.mode - 103]);
        // No line was clicked, so the name comes from the first line, which the dialog selects by
        // itself; an empty list gives an empty name.
        EXPECT_EQ(dialog.GetFileName(), c.files.empty() ? std::string() : c.files.front());
    }
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(StartDialogsTest, FileSelectionOpensOnNewScenariosWithTheFirstPreviewed) {
    platform::DialogDriver driver;
    CFileSelDialog dialog(&m_frame, m_folder.string());
    driver.OnceDialog(CFileSelDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "File Selection Dialog");
        EXPECT_TRUE(d.IsButtonChecked(CFileSelDialog::kNew));
        EXPECT_TRUE(d.IsButtonChecked(CFileSelDialog::kNormal));
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTitle), "Upper Case");
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTurns), "3");
        platform::ListBox* files = d.GetList(CFileSelDialog::kFiles);
        // Choosing the other scenario previews it; a double click takes it.
        const platform::Rect line = files->GetItemRect(1);
        // A few pixels inside the item, turned into screen coordinates for the backend. Pump lets
        // the dialog handle the click before the preview is read.
        Backend().Click(files->ClientToScreen({line.left + 4, line.top + 2}));
        Pump();
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTitle), "The Mill Race");
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kDesigner), "A. Designer");
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kDescription), "A story.");
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTurns), "16");
        // The second click at the same spot completes the double click. The handler presses no
        // button, so the kIdOk that DoModal returns comes from here.
        Backend().Click(files->ClientToScreen({line.left + 4, line.top + 2}));
        Pump();
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(dialog.GetFileName(), "b.scn");
    EXPECT_TRUE(dialog.IsNewBattle());
}

TEST_F(StartDialogsTest, CallerModeListsNothingAndOnlyNewShowsDesignerAndDescription) {
    platform::DialogDriver driver;
    CFileSelDialog dialog(&m_frame, m_folder.string());
    driver.OnceDialog(CFileSelDialog::kTemplateName, [&](platform::Dialog& d) {
        auto enabled = [&](int id) { return d.GetControl(id)->IsEnabled(); };
        // The two checks are not plain opposites: && under EXPECT_TRUE asks for both controls
        // enabled, || under EXPECT_FALSE for both disabled. One control in the wrong state fails
        // either.
        EXPECT_TRUE(enabled(CFileSelDialog::kDesigner) && enabled(CFileSelDialog::kDescription));
        d.PressButton(CFileSelDialog::kOld);
        EXPECT_FALSE(enabled(CFileSelDialog::kDesigner) || enabled(CFileSelDialog::kDescription));
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTitle), "Saved");

        // An encrypted e-mail battle shows no turns; a host's battle nothing at all.
        d.PressButton(CFileSelDialog::kEmail);
        // The file holds the plain title "Mailed", so the PEMX header alone is enough to have it
        // withheld.
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTitle), "*** Encrypted ***");
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTurns), "");
        d.PressButton(CFileSelDialog::kHotSeat);
        // The title and turns are found behind the PEM header and its line of numbers, which must
        // not be taken for the battle's own first lines.
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTitle), "Seated");
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTurns), "9");
        d.PressButton(CFileSelDialog::kHost);
        // d.BTX is listed in this mode and has a title, yet its preview stays blank.
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTitle), "");
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTurns), "");

        d.PressButton(CFileSelDialog::kCaller);
        EXPECT_EQ(d.GetList(CFileSelDialog::kFiles)->GetCount(), 0);
        EXPECT_FALSE(enabled(CFileSelDialog::kNew) || enabled(CFileSelDialog::kOld));
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTitle), "");
        // Leaving the caller lists the files again and gives the status back.
        d.PressButton(CFileSelDialog::kNormal);
        EXPECT_TRUE(enabled(CFileSelDialog::kNew) && enabled(CFileSelDialog::kOld));
        // The old status survived the visit to the caller's mode, so the saved battle is back and
        // not the scenarios.
        EXPECT_EQ(Lines(*d.GetList(CFileSelDialog::kFiles)), std::vector<std::string>{"c.btl"});
        d.PressButton(CFileSelDialog::kCaller);
        // OK is accepted with no file selected in this mode, hence the empty name below.
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(dialog.GetStartMode(), CFileSelDialog::kModeCaller);
    EXPECT_EQ(dialog.GetFileName(), "");

    // Opened again, it starts over on new scenarios in normal play.
    driver.OnceDialog(CFileSelDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_TRUE(d.IsButtonChecked(CFileSelDialog::kNew));
        EXPECT_TRUE(d.IsButtonChecked(CFileSelDialog::kNormal));
        EXPECT_TRUE(d.GetControl(CFileSelDialog::kNew)->IsEnabled());
        EXPECT_EQ(d.GetList(CFileSelDialog::kFiles)->GetCount(), 2);
        d.PressButton(platform::kIdOk);
    });
    // The same object is shown a second time, so the caller's mode and the old status from the
    // first run must not carry over. Accepting at once gives the first scenario.
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(dialog.GetFileName(), "A.SCN");
}

TEST_F(StartDialogsTest, ChooseDialogSliderGivesTheAdvantage) {
    struct Case {
        int position;
        int advantage;
    };
    platform::DialogDriver driver;
    // The advantage is 100 - position: the middle, where the slider starts, is 0, and 130 gives
    // -30.
    for (const Case c : {Case{0, 100}, Case{100, 0}, Case{200, -100}, Case{130, -30}}) {
        CChooseDialog dialog(&m_frame);
        driver.OnceDialog(CChooseDialog::kTemplateName, [&](platform::Dialog& d) {
            platform::Slider* slider = d.GetSlider(CChooseDialog::kAdvantage);
            EXPECT_EQ(slider->GetMin(), 0);
            EXPECT_EQ(slider->GetMax(), 200);
            EXPECT_EQ(slider->GetTickFrequency(), 10);
            EXPECT_EQ(slider->GetPos(), 100);
            slider->SetPos(c.position);
            d.PressButton(platform::kIdOk);
        });
        EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
        EXPECT_EQ(dialog.GetAdvantage(), c.advantage) << c.position;
    }
}

TEST_F(StartDialogsTest, ChooseDialogModesFogOfWarAndRules) {
    // Written before the dialog is constructed, because the constructor already takes the word
    // from the profile. 0x12004 & 0xFFFF is 0x2004, bits 2 and 13.
    platform::Profile::Get().WriteInt("Options", "rules", 0x12004);  // low 16 bits kept
    platform::DialogDriver driver;
    CChooseDialog dialog(&m_frame);
    EXPECT_EQ(dialog.GetRules(), 0x2004u);
    driver.OnceDialog(CChooseDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "A/I Selection Dialog");
        EXPECT_EQ(d.GetControlText(CChooseDialog::kSide0Name), GetSideName(0));
        EXPECT_EQ(d.GetControlText(CChooseDialog::kSide1Name), GetSideName(1));
        EXPECT_EQ(d.GetControlText(CChooseDialog::kSide0Group),
                  std::string(GetSideName(0)) + " A/I");
        EXPECT_EQ(d.GetControlText(CChooseDialog::kSide1Group),
                  std::string(GetSideName(1)) + " A/I");
        EXPECT_TRUE(d.IsButtonChecked(CChooseDialog::kSide0Manual));
        EXPECT_TRUE(d.IsButtonChecked(CChooseDialog::kSide1Manual));
        d.PressButton(CChooseDialog::kSide0Manual + 3);  // "Automatic with FOW"
        d.PressButton(CChooseDialog::kSide1Manual + 1);  // "Commander Control"
        d.PressButton(CChooseDialog::kRules);            // a rules dialog ended with Cancel
        d.PressButton(CChooseDialog::kRules);
        d.PressButton(platform::kIdCancel);
    });
    // Two handlers wait under the same template name and are used in the order they were queued:
    // this one for the first press of kRules, the next for the second. Both must be queued before
    // DoModal, since the rules dialogs open from inside the outer handler.
    driver.OnceDialog(CRuleDialog1::kTemplateName, [&](platform::Dialog& d) {
        d.PressButton(101);
        d.PressButton(platform::kIdCancel);
    });
    driver.OnceDialog(CRuleDialog1::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_TRUE(d.IsButtonChecked(103));  // the word as the profile gave it
        // Box 101 is pressed again after the cancelled change. Had that change been kept, this
        // press would clear bit 0 and leave 0x0004; starting from the profile's word it sets the
        // bit, and the result is 0x0005.
        d.PressButton(101);
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdCancel);
    // Starts with values that differ from each expected one, so an element GetSettings fails to
    // write shows up.
    int modes[2] = {-1, -1};
    bool fog[2] = {false, true};
    dialog.GetSettings(modes, fog);
    // The fourth button of a side gives mode 2 with fog on, so button offset and mode are not the
    // same number. The choices are read back although the dialog ended with Cancel.
    EXPECT_EQ(modes[0], 2);
    EXPECT_EQ(modes[1], 1);
    EXPECT_TRUE(fog[0]);
    EXPECT_FALSE(fog[1]);
    // The rules dialog's OK kept its word, which has no bit 0x2000: it has no box for it.
    EXPECT_EQ(dialog.GetRules(), 0x0005u);
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(StartDialogsTest, CampaignDialogModes) {
    platform::DialogDriver driver;
    // The three mode buttons have consecutive ids from kManual, and the offset is the mode itself.
    // A new dialog per mode makes each run start from the manual default.
    for (int mode = 0; mode < 3; ++mode) {
        CCampaignDialog dialog(&m_frame);
        EXPECT_EQ(dialog.GetRules(), 132u);  // a fresh profile's word
        driver.OnceDialog(CCampaignDialog::kTemplateName, [&](platform::Dialog& d) {
            EXPECT_EQ(d.GetText(), "Campaign Dialog");
            EXPECT_TRUE(d.IsButtonChecked(CCampaignDialog::kManual));
            d.PressButton(CCampaignDialog::kManual + mode);
            d.PressButton(platform::kIdOk);
        });
        EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
        EXPECT_EQ(dialog.GetControlMode(), mode);
    }
}

TEST_F(StartDialogsTest, ScreenshotsOfTheFileSelectionAndChooseDialogs) {
    platform::DialogDriver driver;
    // Uses the suite's data folder instead of the scratch one, so the pictures show real
    // scenarios.
    CFileSelDialog files(&m_frame, SUITE_DATA_DIR);
    driver.OnceDialog(CFileSelDialog::kTemplateName, [&](platform::Dialog& d) {
        platform::ListBox* list = d.GetList(CFileSelDialog::kFiles);
        EXPECT_EQ(Lines(*list),
                  (std::vector<std::string>{"corran.scn", "tarrow.scn", "winter.scn"}));
        const platform::Rect line = list->GetItemRect(1);
        Backend().Click(list->ClientToScreen({line.left + 4, line.top + 2}));
        Pump();
        EXPECT_EQ(d.GetControlText(CFileSelDialog::kTitle), "The Bridge at Tarrow");
        // Taken inside the handler because the window exists only while DoModal runs. The picture
        // is only saved, not compared with another.
        EXPECT_TRUE(platform::SaveWindowShot(App(), d, ScreenshotPath("file-sel-dialog.png")));
        d.PressButton(platform::kIdOk);
    });
    files.DoModal(&m_frame);
    CChooseDialog choose(&m_frame);
    driver.OnceDialog(CChooseDialog::kTemplateName, [&](platform::Dialog& d) {
        d.PressButton(CChooseDialog::kSide1Manual + 3);
        // Position 70 stands for an advantage of 30.
        d.GetSlider(CChooseDialog::kAdvantage)->SetPos(70);
        EXPECT_TRUE(platform::SaveWindowShot(App(), d, ScreenshotPath("choose-dialog.png")));
        d.PressButton(platform::kIdOk);
    });
    choose.DoModal(&m_frame);
}
