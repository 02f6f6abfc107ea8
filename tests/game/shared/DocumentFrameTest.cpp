/*
 * Checks how CDocumentFrame handles new, open, save, save as and exit, with no person at the
 * screen. FakeDocumentFrame keeps its document in a string and logs which hooks the frame calls,
 * while a DialogDriver is given its answers before each operation and records the message boxes
 * that appear. The fixture gives each test a shown frame and an empty scratch folder. The tests
 * then compare the frame's file name, its modified flag, the hook log and the bytes on disk.
 */
#include "game/shared/DocumentFrame.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/shared/FileDialogParams.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "tests/engine/ScratchFolder.h"
#include "tests/platform/HeadlessFixture.h"

using platform::DialogDriver;
using platform::FileDialog;
namespace fs = std::filesystem;

namespace {

// A document of one text; a file starting with "bad" fails to read after resetting it.
class FakeDocumentFrame : public CDocumentFrame {
public:
    // The call is logged before the contents are judged, so the log shows that a read was tried
    // even when it fails. The prefix test needs "bad" at position 0; the word further on does no
    // harm.
    bool ReadFile(std::istream& in) override {
        calls.push_back("read");
        std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (read.rfind("bad", 0) == 0) {
            text.clear();
            return false;
        }
        text = read;
        return true;
    }
    // The text goes to the stream before the answer is given, so a false answer means a failure
    // after output has begun. That is the case in which the target file must still keep its old
    // contents.
    bool WriteFile(std::ostream& out) override {
        calls.push_back("write");
        out << text;
        return writeAnswer;
    }
    void OnNewFile() override {
        calls.push_back("new");
        text.clear();
    }
    // Open asks for text mode and save for binary, so IsBinary tells afterwards which of the two
    // records was applied last. The flags come from a field so that a test can let a missing file
    // through the dialog.
    void GetOpenParams(CFileDialogParams& params) override {
        params.SetFilter("Battle Files (*.btl)|*.btl|");
        params.SetDefaultExt("btl");
        params.flags = openFlags;
        params.binary = false;
    }
    void GetSaveParams(CFileDialogParams& params) override {
        params.SetFilter("Battle Files (*.btl)|*.btl|");
        params.SetDefaultExt("btl");
        params.SetFileName("battle.btl");
        params.flags = platform::kFileOverwritePrompt | platform::kFileHideReadOnly;
        params.binary = true;
    }

    std::string text = "the document";
    bool writeAnswer = true;
    unsigned openFlags = platform::kFileMustExist;
    std::vector<std::string> calls;
};

// Reads in binary so that the comparison is byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

class DocumentFrameTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        m_folder = fixture::ScratchFolder("document");
        // Clears what an interrupted run may have left, since Files() is compared with exact
        // lists.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
        ASSERT_TRUE(m_frame.CreateFrame("Vondra", {20, 10, 620, 450}));
        m_frame.Show(true);
    }
    void TearDown() override {
        m_frame.Destroy();
        fs::remove_all(m_folder);
    }
    std::string In(const std::string& name) const { return (m_folder / name).string(); }
    void Seed(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any test reads it.
        std::ofstream(m_folder / name, std::ios::binary) << text;
    }
    // Every file of the scratch folder (no temporary file may stay behind).
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no set order, so the names are sorted to compare with a fixed
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Gives an empty record when no box has appeared, so a check on its text fails with a message
    // where back() on an empty list would be undefined. The record is static because a reference
    // to it is returned.
    const DialogDriver::MessageBoxRecord& LastBox(const DialogDriver& driver) {
        static const DialogDriver::MessageBoxRecord none;
        return driver.GetMessageBoxes().empty() ? none : driver.GetMessageBoxes().back();
    }

    fs::path m_folder;
    FakeDocumentFrame m_frame;
};

TEST_F(DocumentFrameTest, SavePromptAnswers) {
    struct Case {
        const char* name;
        int answer;
        bool named;        // the document has a file name (else Save As runs)
        bool writeAnswer;  // what the writer answers
        bool expected;
        bool modifiedAfter;
    };
    // Only "no" and a completed save let the caller go on, and both clear the modified flag.
    // Cancelling either dialog, or a failing writer, answers false and keeps the flag.
    const Case cases[] = {
        {"cancel", platform::kIdCancel, true, true, false, true},
        {"no", platform::kIdNo, true, true, true, false},
        {"yes, saved", platform::kIdYes, true, true, true, false},
        {"yes, writer fails", platform::kIdYes, true, false, false, true},
        {"yes, save as cancelled", platform::kIdYes, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new driver for each case keeps recorded boxes and unused answers from reaching the
        // next one.
        DialogDriver driver;
        m_frame.SetFileName(c.named ? In("doc.btl") : "");
        m_frame.SetModified(true);
        m_frame.writeAnswer = c.writeAnswer;
        m_frame.calls.clear();
        driver.AnswerMessageBox(c.answer);
        // Queued for every case, but needed only by the one without a file name, where answering
        // yes leads to Save As.
        driver.CancelFileDialog();
        EXPECT_EQ(m_frame.SaveModified(), c.expected);
        EXPECT_EQ(m_frame.IsModified(), c.modifiedAfter);
        ASSERT_FALSE(driver.GetMessageBoxes().empty());
        // Takes the first box, not the last, because a failing writer adds an error box after the
        // prompt.
        const auto& prompt = driver.GetMessageBoxes().front();
        EXPECT_EQ(prompt.text, "Do you want to save the current file?");
        EXPECT_EQ(prompt.caption, "File Has Changed");
        EXPECT_EQ(prompt.type, platform::kMessageYesNoCancel | platform::kMessageIconQuestion);
    }
    // Nothing modified: no prompt at all.
    DialogDriver driver;
    m_frame.SetModified(false);
    EXPECT_TRUE(m_frame.SaveModified());
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
}

TEST_F(DocumentFrameTest, SaveWithoutANameIsSaveAsOfferingTheRecordsName) {
    DialogDriver driver;
    m_frame.SetFileName("");
    m_frame.SetModified(true);
    // The handler runs while the dialog is open, the only time at which its controls and position
    // can be looked at.
    driver.OnceDialog(FileDialog::kSaveName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(FileDialog::kNameEdit), "battle.btl");
        EXPECT_EQ(dynamic_cast<FileDialog&>(d).GetFolder(), ".");
        const platform::Rect frame = m_frame.GetWindowRect();
        const platform::Rect box = d.GetWindowRect();
        // The box is centred on the frame. A box 200 wide over a frame 600 wide whose left edge is
        // at 20 starts at 20 + 300 - 100 = 220.
        EXPECT_EQ(box.left, frame.left + frame.Width() / 2 - box.Width() / 2);
        EXPECT_EQ(box.top, frame.top + frame.Height() / 2 - box.Height() / 2);
        // The name is given without an extension; the default "btl" from the save record makes it
        // first.btl.
        EXPECT_TRUE(dynamic_cast<FileDialog&>(d).Accept(In("first")));
    });
    m_frame.SaveFile();
    EXPECT_EQ(m_frame.GetFileName(), In("first.btl"));
    EXPECT_FALSE(m_frame.IsModified());
    EXPECT_TRUE(m_frame.IsBinary());
    EXPECT_EQ(ReadAll(In("first.btl")), "the document");

    // Save As with a current name still offers the record's name.
    driver.OnceDialog(FileDialog::kSaveName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(FileDialog::kNameEdit), "battle.btl");
        d.EndDialog(platform::kIdCancel);
    });
    m_frame.SaveFileAs();
    EXPECT_EQ(m_frame.GetFileName(), In("first.btl"));
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

TEST_F(DocumentFrameTest, OpenReadsTheChosenFileAndCancelChangesNothing) {
    Seed("old.btl", "saved battle");
    DialogDriver driver;
    m_frame.SetFileName(In("current.btl"));
    // The document is not modified at this point, so no save prompt comes before the file dialog.
    driver.CancelFileDialog();
    m_frame.OpenFile();
    EXPECT_EQ(m_frame.GetFileName(), In("current.btl"));
    EXPECT_EQ(m_frame.text, "the document");
    EXPECT_TRUE(m_frame.calls.empty());

    m_frame.SetModified(true);
    // Now the document is modified, so the prompt comes first; answering no discards the changes
    // and lets the open go on.
    driver.AnswerMessageBox(platform::kIdNo);
    driver.AnswerFileDialog({In("missing.btl"), In("old")});  // must exist: the first is refused
    m_frame.OpenFile();
    EXPECT_EQ(m_frame.GetFileName(), In("old.btl"));
    EXPECT_EQ(m_frame.text, "saved battle");
    EXPECT_FALSE(m_frame.IsModified());
}

TEST_F(DocumentFrameTest, MissingFileIsNamedAndReported) {
    DialogDriver driver;
    // Without the must-exist flag the dialog accepts a name that has no file, so the failure falls
    // to the frame itself. The frame has taken the new name by then, and the reader is never
    // called.
    m_frame.openFlags = 0;
    driver.AnswerFileDialog({In("gone.btl")});
    m_frame.OpenFile();
    EXPECT_EQ(m_frame.GetFileName(), In("gone.btl"));
    EXPECT_EQ(LastBox(driver).text, "Unable to open file");
    EXPECT_EQ(LastBox(driver).caption, "File Read Error");
    EXPECT_EQ(LastBox(driver).type, platform::kMessageOk | platform::kMessageIconWarning);
    EXPECT_TRUE(m_frame.calls.empty());
    EXPECT_TRUE(Files().empty());  // reading never creates the file
}

TEST_F(DocumentFrameTest, FailedReadForgetsTheFileSoSaveCannotOverwriteIt) {
    Seed("broken.btl", "bad contents");
    DialogDriver driver;
    m_frame.SetFileName(In("broken.btl"));
    m_frame.SetModified(true);
    EXPECT_FALSE(m_frame.ReadCurrentFile());
    EXPECT_EQ(LastBox(driver).text, "Error reading file");
    EXPECT_EQ(LastBox(driver).caption, "File Read Error");
    EXPECT_EQ(m_frame.GetFileName(), "");
    EXPECT_TRUE(m_frame.IsModified());  // the flag keeps its value

    // The next Save asks for a name instead of writing over the unreadable file.
    driver.CancelFileDialog();
    m_frame.SaveFile();
    // The last dialog opened is the save dialog, which proves that Save had no name left to write
    // to. Cancelling it leaves the file on disk as it was.
    EXPECT_EQ(driver.GetOpened().back(), FileDialog::kSaveName);
    EXPECT_EQ(ReadAll(In("broken.btl")), "bad contents");
}

TEST_F(DocumentFrameTest, FailedWriteLeavesThePreviousFile) {
    Seed("keep.btl", "previous battle");
    DialogDriver driver;
    m_frame.SetFileName(In("keep.btl"));
    m_frame.SetModified(true);
    m_frame.writeAnswer = false;
    EXPECT_FALSE(m_frame.WriteCurrentFile());
    EXPECT_EQ(LastBox(driver).text, "Error writing file");
    EXPECT_EQ(LastBox(driver).caption, "File Write Error");
    EXPECT_EQ(LastBox(driver).type, platform::kMessageOk | platform::kMessageIconWarning);
    EXPECT_TRUE(m_frame.IsModified());
    EXPECT_EQ(ReadAll(In("keep.btl")), "previous battle");
    // The exact list also shows that the failed write left no temporary file beside the old one.
    EXPECT_EQ(Files(), (std::vector<std::string>{"keep.btl"}));

    // The parent folder does not exist, so the failure comes at opening. The text is the same as
    // for a failed read, and the caption tells the two apart.
    m_frame.SetFileName(In("no-such-folder/x.btl"));
    EXPECT_FALSE(m_frame.WriteCurrentFile());
    EXPECT_EQ(LastBox(driver).text, "Unable to open file");
    EXPECT_EQ(LastBox(driver).caption, "File Write Error");
}

TEST_F(DocumentFrameTest, FailingCloseIsReportedAndKeepsThePreviousFile) {
    Seed("keep.btl", "previous battle");
    DialogDriver driver;
    m_frame.SetFileName(In("keep.btl"));
    m_frame.SetModified(true);
    m_frame.text = std::string(1000, 'x');  // stays in the stream's buffer until the close
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the file size limit raises SIGXFSZ, which ends the process by default. Ignoring
    // it makes the write fail with an error instead, so this must come before the limit is
    // lowered.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, as a process may raise that again up to its hard limit. With
    // 100 bytes allowed, the 1000 byte document cannot be written out.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked only after the limit and the signal handler are restored,
    // because the limit holds for the whole process, including any log file the test run writes.
    const bool written = m_frame.WriteCurrentFile();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(LastBox(driver).text, "Error closing file");
    EXPECT_EQ(LastBox(driver).caption, "File Write Error");
    EXPECT_TRUE(m_frame.IsModified());
    EXPECT_EQ(ReadAll(In("keep.btl")), "previous battle");
    EXPECT_EQ(Files(), (std::vector<std::string>{"keep.btl"}));
}

TEST_F(DocumentFrameTest, NewEmptiesTheNameAfterThePrompt) {
    DialogDriver driver;
    m_frame.SetFileName(In("doc.btl"));
    m_frame.SetModified(true);
    // Cancelling must stop NewFile before it touches anything: the name stays and the log is
    // empty. The second round answers no, and the log then holds exactly one "new".
    driver.AnswerMessageBox(platform::kIdCancel);
    m_frame.NewFile();
    EXPECT_EQ(m_frame.GetFileName(), In("doc.btl"));
    EXPECT_TRUE(m_frame.calls.empty());
    driver.AnswerMessageBox(platform::kIdNo);
    m_frame.NewFile();
    EXPECT_EQ(m_frame.GetFileName(), "");
    EXPECT_FALSE(m_frame.IsModified());
    EXPECT_EQ(m_frame.calls, (std::vector<std::string>{"new"}));
}

TEST_F(DocumentFrameTest, ExitClosesOnlyWhenThePromptAgrees) {
    DialogDriver driver;
    m_frame.SetModified(true);
    driver.AnswerMessageBox(platform::kIdCancel);
    m_frame.OnExit();
    // The messages are pumped before looking, so that a close still waiting in the queue would
    // have taken effect.
    Pump();
    EXPECT_TRUE(m_frame.IsCreated());
    driver.AnswerMessageBox(platform::kIdNo);
    m_frame.OnExit();
    Pump();
    EXPECT_FALSE(m_frame.IsCreated());
    // One box for each exit, so the agreed close did not ask a second time.
    EXPECT_EQ(driver.GetMessageBoxes().size(), 2u);
}
