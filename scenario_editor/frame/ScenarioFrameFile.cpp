/*
 * Reads and writes the editor's scenarios and carries out the commands that act on a scenario as a
 * whole. ReadFile and OpenScenario both go through ReadScenario, which fills the battle from the
 * body of the stream and then takes the author and the description from what follows; WriteFile
 * sends them out in the same order. The battle is reached through GetBattle, while the author and
 * the description live in this class, so whatever empties the battle must empty them too.
 * OnCommand turns menu ids into calls of the handlers and leaves other ids to the view layer.
 */
#include "scenario_editor/frame/ScenarioFrameFile.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>

#include "ai/Battle.h"
#include "display/surfaces/BusyCursor.h"
#include "display/windows/HighlightWindow.h"
#include "display/windows/MapWindow.h"
#include "engine/DataFileName.h"
#include "engine/ReadStop.h"
#include "game/shared/OpenFileDialog.h"
#include "game/shared/SaveFileDialog.h"
#include "platform/ui/Command.h"
#include "platform/ui/MessageBox.h"
#include "scenario_editor/dialogs/DescDialog.h"
#include "scenario_editor/dialogs/HeaderDialog.h"
#include "scenario_editor/lines/EditorBattleOperations.h"
#include "scenario_editor/lines/ObIdExport.h"
#include "scenario_editor/lines/ReadFailureText.h"
#include "scenario_editor/lines/ScenarioTrailer.h"

namespace {

// The text shown to the user and the file pattern alternate, each closed by a bar.
constexpr const char* kScenarioFilter = "Scenario Files (*.scn)|*.scn|";
constexpr const char* kDuplicateCaption = "Duplicate Leader Check";
// The no-change-directory flag matters because relative paths, such as the "." in IsInFolder, are
// resolved against the current directory, which browsing should not move.
constexpr unsigned kOpenFlags =
    platform::kFileMustExist | platform::kFileHideReadOnly | platform::kFileNoChangeDir;
// The overwrite question belongs to the dialog: OnFileWriteObIdsToFile asks nothing more before it
// exports.
constexpr unsigned kSaveFlags =
    platform::kFileOverwritePrompt | platform::kFileHideReadOnly | platform::kFileNoChangeDir;

// True when the chosen file lies in `folder`: module files are looked up there by bare name.
bool IsInFolder(const std::filesystem::path& file, const std::string& folder) {
    // A bare name such as "main.map" has an empty parent path, which names no directory, so the
    // current directory stands in for it.
    std::filesystem::path parent = file.parent_path();
    if (parent.empty()) {
        parent = ".";
    }
    // The comparison is by the directory itself and not by its spelling, so a relative and an
    // absolute path to one folder agree. With the error code passed in, a folder that cannot be
    // found gives false and no exception.
    std::error_code error;
    return std::filesystem::equivalent(parent, folder, error) && !error;
}

}  // namespace

// Only a reference is kept, so a temporary must not be passed: StartUp reads the text long after
// the constructor returns.
CScenarioFrameFile::CScenarioFrameFile(const CText& fileName) : m_commandLineFile(fileName) {}

CScenarioFrameFile::~CScenarioFrameFile() = default;

// The data comes from the stream alone; the file name goes along just for the text of a failure.
bool CScenarioFrameFile::ReadFile(std::istream& in) {
    return ReadScenario(in, GetFileName());
}

bool CScenarioFrameFile::ReadScenario(std::istream& in, const std::string& path) {
    // The wait cursor, and no old description.
    UpdateNow();
    CBusyCursor busy;
    m_description.clear();
    // The body, without the computer opponent's appendices, in the current version.
    CBattle& battle = GetBattle();
    if (!battle.ReadScenarioBody(in)) {
        // Composed before ResetAI, because it draws on the battle's record of the failed data file
        // as well as on the place where the stream stopped.
        const std::string failure = DescribeReadFailure(in, path);
        // A half-read scenario is not kept: the editor shows an empty one, under no file's
        // name, so that a Save asks for one.
        battle.ResetAI();
        // The description was already emptied before the read, so of the two texts just the author
        // is left to reset.
        m_author = CText();
        SetModified(false);
        SetFileName("");
        RefreshAll();
        // Set after RefreshAll, so that no status text written during the refresh can replace the
        // message.
        GetStatus().SetPaneText(0, failure);
        return false;
    }
    // The author and the description.
    ReadScenarioTrailer(in, m_author, m_description);
    // Shown everywhere, then checked for leaders of one organisation.
    RefreshAll();
    ShowDuplicateLeaders(nullptr);
    // The body alone decides the answer: the trailer's reading is not tested.
    return true;
}

std::string CScenarioFrameFile::DescribeReadFailure(std::istream& in, const std::string& path) {
    const CBattle& battle = GetBattle();
    const CText& failed = battle.GetFailedDataFile();
    bool missing = false;
    // An empty name means that no data file was to blame. The file is then not looked for,
    // `missing` stays false, and the text rests on where the scenario stream stopped.
    if (!failed.IsEmpty()) {
        std::ifstream file;
        // The file is opened again just to tell one that cannot be found from one that is there
        // but did not load. An empty answer counts as missing, and the stream closes at the end of
        // the block.
        missing = OpenDataFile(battle.GetDataFolder(), failed.str(), file).empty();
    }
    return DescribeScenarioReadFailure(path, failed.str(), missing, FindReadStop(in));
}

bool CScenarioFrameFile::WriteFile(std::ostream& out) {
    {
        // The inner block ends the wait cursor as soon as the data is written, before the title is
        // updated.
        CBusyCursor busy;
        GetBattle().WriteScenarioBody(out);
        WriteScenarioTrailer(out, m_author, m_description);
    }
    UpdateTitle();
    // One test at the end covers both parts, since a stream's failure state stays set until it is
    // cleared.
    return !out.fail();
}

// The old scenario is given up before the first dialog, so Cancel does not bring it back. Choosing
// a.map and then cancelling the second dialog leaves the names a.map, main.oob and main.pdt, with
// LoadDataFiles not called.
void CScenarioFrameFile::OnNewFile() {
    // An empty scenario with the default module names.
    CBattle& battle = GetBattle();
    battle.ResetAI();
    CText map("main.map");
    CText oob("main.oob");
    CText parameters("main.pdt");
    battle.SetDataFileNames(map, oob, parameters);
    m_author = CText();
    m_description.clear();
    // The module's files, each taken as it is chosen; Cancel stops.
    const auto choose = [&](const char* extension, const char* filter, CText& name) {
        // `name` is one of the three captured texts, so the call that follows already sees the new
        // choice, while files not yet chosen keep their default names. A refusal by
        // SetDataFileNames stops the sequence just as Cancel does.
        return ChooseModuleFile(extension, filter, name) &&
               battle.SetDataFileNames(map, oob, parameters);
    };
    if (!choose("map", "Map Files (*.map)|*.map|", map) ||
        !choose("oob", "Oob Files (*.oob)|*.oob|", oob) ||
        !choose("pdt", "Pdt Files (*.pdt)|*.pdt|", parameters)) {
        return;
    }
    // The module loaded; a failure is reported and the scenario goes on from there.
    if (!battle.LoadDataFiles()) {
        platform::ShowMessageBox(this, "Error reading module data", "Startup Error",
                                 platform::kMessageOk);
    }
    // Has to follow LoadDataFiles, because the first side is taken from the battle's parameters.
    battle.SetSideToMove(battle.m_parameters.GetFirstSide());
    // Shown, then the header and the description asked for.
    RefreshAll();
    // The two dialogs are independent: cancelling the header still brings up the description, and
    // each marks the scenario modified when it is accepted.
    OnScenarioHeader();
    OnScenarioDescription();
}

// `name` is both the dialog's first suggestion and its result, and it keeps its old value whenever
// the answer is false.
bool CScenarioFrameFile::ChooseModuleFile(const char* extension, const char* filter, CText& name) {
    COpenFileDialog dialog(extension, name.str(), kOpenFlags, filter, this);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return false;
    }
    const std::filesystem::path chosen(dialog.GetPath());
    if (!IsInFolder(chosen, GetBattle().GetDataFolder())) {
        platform::ShowMessageBox(this, "Module files must be in the game folder", "Startup Error",
                                 platform::kMessageOk);
        return false;
    }
    // The folder is dropped here, which is why the check above comes first: a file from elsewhere
    // would leave a bare name that points into the game folder.
    name = CText(chosen.filename().string());
    UpdateNow();
    return true;
}

void CScenarioFrameFile::GetOpenParams(CFileDialogParams& params) {
    params = CFileDialogParams(kOpenFlags, kScenarioFilter, "scn", false);
}

void CScenarioFrameFile::GetSaveParams(CFileDialogParams& params) {
    params = CFileDialogParams(kSaveFlags, kScenarioFilter, "scn", false);
    // Must follow the assignment, which replaces the whole parameter object.
    params.SetFileName("scenario.scn");
}

// A command-line scenario takes precedence over the prompt, and a failure to read it makes the
// start-up itself fail. The result of the Open dialog is not looked at, so the editor starts even
// when no file is chosen.
bool CScenarioFrameFile::StartUp() {
    if (!CScenarioFrameView::StartUp()) {
        return false;
    }
    UpdateNow();
    if (!m_commandLineFile.IsEmpty()) {
        return OpenScenario(m_commandLineFile.str());
    }
    if (IsPromptForScenario()) {
        OpenFile();
    }
    return true;
}

bool CScenarioFrameFile::OpenScenario(const std::string& fileName) {
    // The file.
    std::ifstream in(fileName);
    if (!in.is_open()) {
        platform::ShowMessageBox(this, "Unable to open scenario file", "File Read Error",
                                 platform::kMessageOk | platform::kMessageIconWarning);
        return false;
    }
    // Read as Open reads it.
    SetFileName("");
    if (!ReadScenario(in, fileName)) {
        platform::ShowMessageBox(this, "Error reading scenario file", "File Read Error",
                                 platform::kMessageOk | platform::kMessageIconWarning);
        return false;
    }
    // Another name may be wanted for it: a Save asks, and until then it counts as changed.
    SetModified(true);
    return true;
}

// The battle is written by Store, which is reached on OK alone, so Cancel leaves the header as it
// was.
void CScenarioFrameFile::OnScenarioHeader() {
    CBattle& battle = GetBattle();
    CHeaderDialog dialog;
    dialog.Load(battle);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    dialog.Store(battle);
    UpdateTitle();
    // The status text shows the header's turns.
    SetStatusText();
    RefreshHotSpot();
    SetModified(true);
}

void CScenarioFrameFile::OnScenarioDescription() {
    CDescDialog dialog(m_author, m_description);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    m_author = dialog.m_author;
    m_description = dialog.m_description;
    // An accepted dialog counts as a change even when both texts are the same as before.
    SetModified(true);
}

void CScenarioFrameFile::OnScenarioRestoreUnits() {
    // Done before the question, so the marked hex is cleared even when the answer is No.
    ClearMarkedHex();
    if (platform::ShowMessageBox(
            this, "Are you sure you want to restore all units?", "Restore Units Dialog",
            platform::kMessageYesNo | platform::kMessageIconQuestion) != platform::kIdYes) {
        return;
    }
    RestoreUnits(GetBattle());
    SetModified(true);
    RefreshHotSpot();
    // This highlight depends on the strengths that were just restored, so the whole map is drawn
    // again; with other highlights the hot spot's refresh is enough.
    if (GetMapWindow().GetHighlightType() == kHighlightNonFullStrength) {
        GetMapWindow().Redraw();
    }
}

void CScenarioFrameFile::OnScenarioDuplicateLeaders() {
    ShowDuplicateLeaders("*** No duplicate leaders ***");
}

// A null `none` keeps a clean result silent, as ReadScenario wants after a load. The menu command
// passes a text, so the user gets an answer either way.
void CScenarioFrameFile::ShowDuplicateLeaders(const char* none) {
    CText report = ReportDuplicateLeaders(GetBattle());
    if (report.IsEmpty()) {
        if (!none) {
            return;
        }
        report = none;
    }
    platform::ShowMessageBox(this, report.str(), kDuplicateCaption, platform::kMessageOk);
}

void CScenarioFrameFile::OnConditions(bool snow) {
    GetBattle().m_winter = snow;
    SetModified(true);
    RefreshAll();
}

void CScenarioFrameFile::OnFileWriteObIdsToFile() {
    CSaveFileDialog dialog("txt", "org.txt", kSaveFlags, "Text Files (*.txt)|*.txt|", this);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    UpdateNow();
    // A finished export shows no box, and the scenario is not marked modified because it was only
    // read. With no default case, a compiler that checks enum switches can point out a result
    // added later.
    switch (ExportObIds(dialog.GetPath(), GetBattle().m_oob)) {
        case ExportResult::kOpenFailed:
            platform::ShowMessageBox(this, "Error opening output file", "Write Error",
                                     platform::kMessageOk);
            break;
        case ExportResult::kWriteFailed:
            platform::ShowMessageBox(this, "Error writing output file", "Write Error",
                                     platform::kMessageOk);
            break;
        case ExportResult::kWritten:
            break;
    }
}

bool CScenarioFrameFile::OnUpdateCommand(platform::CommandState& state) {
    if (state.id == kCommandNormal || state.id == kCommandSnow) {
        // With the winter flag false, Normal compares false with false and is checked, while Snow
        // compares false with true and is not.
        state.checked = GetBattle().m_winter == (state.id == kCommandSnow);
        return true;
    }
    // Refusals come as messages, so the File and Scenario menus' items stay available.
    if ((state.id >= kCommandNew && state.id <= kCommandExit) ||
        (state.id >= kCommandHeader && state.id <= kCommandDuplicateLeaders)) {
        // Both tests are ranges, so an id placed between the ends of either one is enabled here as
        // well.
        state.enabled = true;
        return true;
    }
    return CScenarioFrameView::OnUpdateCommand(state);
}

// True means that the id was dealt with, not that the action succeeded: a cancelled dialog or a
// failed save still answers true.
bool CScenarioFrameFile::OnCommand(int id, int code) {
    switch (id) {
        case kCommandNew:
            NewFile();
            return true;
        case kCommandOpen:
            OpenFile();
            return true;
        case kCommandSave:
            SaveFile();
            return true;
        case kCommandSaveAs:
            SaveFileAs();
            return true;
        case kCommandWriteObIds:
            OnFileWriteObIdsToFile();
            return true;
        case kCommandExit:
            OnExit();
            return true;
        case kCommandHeader:
            OnScenarioHeader();
            return true;
        case kCommandDescription:
            OnScenarioDescription();
            return true;
        case kCommandRestoreUnits:
            OnScenarioRestoreUnits();
            return true;
        case kCommandDuplicateLeaders:
            OnScenarioDuplicateLeaders();
            return true;
        case kCommandNormal:
            OnConditions(false);
            return true;
        case kCommandSnow:
            OnConditions(true);
            return true;
        default:
            return CScenarioFrameView::OnCommand(id, code);
    }
}
