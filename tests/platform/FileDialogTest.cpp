/*
 * Runs the open and save file dialogs on a headless application and checks the names they return,
 * the lists they show and the message boxes they raise. The fixture builds a small scratch folder
 * and a frame window to own the dialogs. Each test first gives a DialogDriver its answers or a
 * callback, then calls ChooseOpenFile or ChooseSaveFile, whose result already reflects them. An
 * empty result stands for a cancelled dialog.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "tests/engine/ScratchFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Copies the rows in list order, so comparing the result with a vector checks order and count as
// well as content.
std::vector<std::string> Lines(ListBox* list) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(list->GetCount()));
    for (int i = 0; i < list->GetCount(); ++i) {
        out.push_back(list->GetString(i));
    }
    return out;
}

}  // namespace

class FileDialogTest : public HeadlessTest {
protected:
    // The base SetUp must run first, because it starts the application that the frame is created
    // under.
    void SetUp() override {
        HeadlessTest::SetUp();
        m_folder = fixture::ScratchFolder("platform-files");
        // Leftovers of an interrupted run would show up in the exact list comparisons, so the
        // folder starts empty.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "saves");
        for (const char* name : {"battle.btl", "Other.BTL", "notes.txt", "saves/old.btl"}) {
            std::ofstream(m_folder / name) << "x";
        }
        m_cwd = fs::current_path();
        ASSERT_TRUE(m_frame.Create(
            {"Frame", {0, 0, 640, 480}, kStyleCaption | kStyleFrame | kStyleVisible}));
    }
    void TearDown() override {
        EXPECT_EQ(fs::current_path(), m_cwd);  // the working directory never changes
        fs::remove_all(m_folder);
    }
    FileDialogOptions Options(bool save, unsigned flags) {
        FileDialogOptions o;
        o.save = save;
        // Labels and patterns alternate, separated by bars. The first pair is the one in effect
        // when the dialog opens, so only the .btl files are listed at first.
        o.filter = "Battle Files (*.btl)|*.btl|All Files (*.*)|*.*|";
        o.defaultExtension = "btl";
        o.folder = m_folder.string();
        o.flags = flags;
        return o;
    }
    std::string In(const std::string& name) { return (m_folder / name).string(); }

    fs::path m_folder;
    fs::path m_cwd;
    // As a member of the derived fixture it is destroyed before the application held by the base
    // class.
    Window m_frame;
};

TEST_F(FileDialogTest, FilterDefaultExtensionAndFolders) {
    DialogDriver driver;
    driver.OnceDialog(FileDialog::kOpenName, [&](Dialog& d) {
        auto& f = dynamic_cast<FileDialog&>(d);
        // The pattern matches whatever the case of the extension, and capitals sort before small
        // letters, so "Other.BTL" precedes "battle.btl". The file inside "saves" is not listed,
        // since only the current folder is read.
        EXPECT_EQ(Lines(d.GetList(FileDialog::kFileList)),
                  (std::vector<std::string>{"Other.BTL", "battle.btl"}));
        EXPECT_EQ(Lines(d.GetList(FileDialog::kFolderList)),
                  (std::vector<std::string>{"..", "saves"}));
        // A typed pattern filters; a folder's name enters it.
        EXPECT_FALSE(f.Accept("*.txt"));
        EXPECT_EQ(Lines(d.GetList(FileDialog::kFileList)), (std::vector<std::string>{"notes.txt"}));
        // Accept answers false when the text only changes the view, as a pattern or folder does,
        // and the dialog stays open. It answers true once a file name is settled.
        EXPECT_FALSE(f.Accept("saves"));
        EXPECT_EQ(f.GetFolder(), In("saves"));
        EXPECT_FALSE(f.Accept(".."));
        EXPECT_EQ(fs::path(f.GetFolder()), m_folder);
        EXPECT_TRUE(f.Accept("battle"));  // the default extension is added
    });
    EXPECT_EQ(ChooseOpenFile(&m_frame, Options(false, kFileMustExist)), In("battle.btl"));
    // A name that has an extension keeps it; Cancel answers nothing.
    driver.AnswerFileDialog({"notes.txt"});
    // The .btl filter is still in effect here, yet a typed "notes.txt" is accepted: the filter
    // limits the list, not the name.
    EXPECT_EQ(ChooseOpenFile(&m_frame, Options(false, 0)), In("notes.txt"));
    driver.CancelFileDialog();
    EXPECT_EQ(ChooseOpenFile(&m_frame, Options(false, 0)), "");
    // An initial pattern filters instead of being offered as the name.
    FileDialogOptions all = Options(false, 0);
    all.fileName = "*.txt";
    driver.OnceDialog(FileDialog::kOpenName, [&](Dialog& d) {
        EXPECT_EQ(Lines(d.GetList(FileDialog::kFileList)), (std::vector<std::string>{"notes.txt"}));
        EXPECT_EQ(d.GetControlText(FileDialog::kNameEdit), "");
        // Nothing was accepted in this callback, so it has to end the dialog itself.
        d.EndDialog(kIdCancel);
    });
    EXPECT_EQ(ChooseOpenFile(&m_frame, all), "");
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(FileDialogTest, MustExistAndOverwriteChecks) {
    DialogDriver driver;
    driver.AnswerMessageBox(kIdOk);
    // "missing" becomes "missing.btl", which does not exist, so the box appears and takes the
    // queued OK. The dialog stays open for the second name, "battle".
    driver.AnswerFileDialog({"missing", "battle"});
    EXPECT_EQ(ChooseOpenFile(&m_frame, Options(false, kFileMustExist)), In("battle.btl"));
    // This is an ASSERT because the next check indexes the first box.
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text,
              "missing.btl\nFile not found.\nPlease verify the correct file name was given.");
    // Saving over an existing file asks first; No keeps the dialog open (here: then cancelled).
    driver.AnswerMessageBox(kIdNo);
    driver.AnswerFileDialog({"battle"});
    EXPECT_EQ(ChooseSaveFile(&m_frame, Options(true, kFileOverwritePrompt)), "");
    // The driver keeps earlier boxes too, so the newest one is at the back.
    EXPECT_EQ(driver.GetMessageBoxes().back().text,
              "battle.btl already exists.\nDo you want to replace it?");
    EXPECT_EQ(driver.GetMessageBoxes().back().type, kMessageYesNo | kMessageIconWarning);
    driver.AnswerMessageBox(kIdYes);
    driver.AnswerFileDialog({"battle"});
    EXPECT_EQ(ChooseSaveFile(&m_frame, Options(true, kFileOverwritePrompt)), In("battle.btl"));
    // A new name is not asked about; without the flag nothing is asked at all.
    std::size_t boxes = driver.GetMessageBoxes().size();
    driver.AnswerFileDialog({"fresh"});
    EXPECT_EQ(ChooseSaveFile(&m_frame, Options(true, kFileOverwritePrompt)), In("fresh.btl"));
    driver.AnswerFileDialog({"battle.btl"});
    EXPECT_EQ(ChooseSaveFile(&m_frame, Options(true, 0)), In("battle.btl"));
    // Neither of the last two saves may add to the count taken before them.
    EXPECT_EQ(driver.GetMessageBoxes().size(), boxes);
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

// With "." as the folder the result is "scenario.btl", with no folder part in front, while the
// default extension is still added.
TEST_F(FileDialogTest, TheStartingFolderDotGivesBareNames) {
    DialogDriver driver;
    FileDialogOptions o = Options(true, 0);
    o.folder = ".";
    driver.AnswerFileDialog({"scenario"});
    EXPECT_EQ(ChooseSaveFile(&m_frame, o), "scenario.btl");
}
