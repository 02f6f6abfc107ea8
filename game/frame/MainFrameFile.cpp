#include "game/frame/MainFrameFile.h"

#include <fstream>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>

#include "ai/Battle.h"
#include "display/surfaces/BusyCursor.h"
#include "display/windows/MapWindow.h"
#include "engine/GameClock.h"
#include "game/app/GameContext.h"
#include "game/app/GameLog.h"
#include "game/app/GameOptions.h"
#include "game/app/PlayerTexts.h"
#include "game/dialogs/CampaignDialog.h"
#include "game/dialogs/ChooseDialog.h"
#include "game/dialogs/FileSelDialog.h"
#include "game/dialogs/RuleDialog1.h"
#include "game/frame/GameStatusBar.h"
#include "game/shared/FrameMapView.h"
#include "game/shared/OpenFileDialog.h"
#include "game/shared/SaveFileDialog.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr unsigned kOpenFlags =
    platform::kFileMustExist | platform::kFileHideReadOnly | platform::kFileNoChangeDir;
constexpr unsigned kSaveFlags =
    platform::kFileOverwritePrompt | platform::kFileHideReadOnly | platform::kFileNoChangeDir;

constexpr const char* kCallerSaves = "Modem host is responsible for saving battle file";
constexpr const char* kWaiting = "Waiting for connection from Modem Caller";

// Runs a file dialog between repaints of the frame; the chosen path, or empty on Cancel.
std::string ChooseFile(platform::FileDialog& dialog, platform::Window& frame) {
    frame.UpdateNow();
    const int result = dialog.DoModal(&frame);
    frame.UpdateNow();
    return result == platform::kIdOk ? dialog.GetPath() : std::string();
}

}  // namespace

CFileDialogParams GetBattleFileParams(int playMode, bool save) {
    CFileDialogParams params(save ? kSaveFlags : kOpenFlags);
    const char* extension = "btl";
    switch (playMode) {
        case 3:
            params.SetFilter("PBEM Battle Files (*.bte)|*.bte|");
            extension = "bte";
            break;
        case 5:
            params.SetFilter("Hot Seat Battle Files (*.btt)|*.btt|");
            extension = "btt";
            break;
        case 1:
        case 2:
            params.SetFilter("Encrypted Battle Files (*.btx)|*.btx|");
            extension = "btx";
            params.binary = true;
            break;
        default:
            params.SetFilter("Battle Files (*.btl)|*.btl|");
            break;
    }
    params.SetDefaultExt(extension);
    if (save) {
        params.SetFileName(std::string("battle.") + extension);
    }
    return params;
}

CMainFrameFile::CMainFrameFile(std::string_view fileName, int startMode, bool open, bool campaign,
                               int campaignSide)
    : CMainFrameView(campaign, campaignSide),
      m_startFile(fileName),
      m_startMode(startMode),
      m_open(open) {
    // The campaign battle lives in a file of its own beside the launcher's name.
    if (campaign && !m_startFile.empty()) {
        m_startFile += ".btc";
    }
    if (startMode == 1) {
        SetWaitingForKey(true);
    }
    if (startMode == 3 && campaign) {
        GetGameContext().campaignState = 1;
    }
}

// Commands.

bool CMainFrameFile::OnCommand(int id, int code) {
    switch (id) {
        case kCommandNew:
            OnNew();
            return true;
        case kCommandOpen:
            OnOpen();
            return true;
        case kCommandSave:
            SaveFile();
            return true;
        case kCommandSaveAs:
            SaveFileAs();
            return true;
        case kCommandFileSelection:
            OnFileSelection();
            return true;
        case kCommandSnapshot:
            OnSnapshot();
            return true;
        case kCommandReplay:
            OnReplay();
            return true;
        case kCommandExit:
            OnExit();
            return true;
        default:
            return CMainFrameView::OnCommand(id, code);
    }
}

bool CMainFrameFile::OnUpdateCommand(platform::CommandState& state) {
    // Refusals come as messages, so the File menu's items stay available.
    if (state.id >= kCommandNew && state.id <= kCommandExit) {
        state.enabled = true;
        return true;
    }
    return CMainFrameView::OnUpdateCommand(state);
}

void CMainFrameFile::OnNew() {
    if (MayReplaceBattle("New battle cannot be started during campaign battle",
                         "Modem host is responsible for starting scenario",
                         "Cannot start new scenario while under Remote Control")) {
        NewFile();
    }
}

void CMainFrameFile::OnOpen() {
    if (!MayReplaceBattle("New battle cannot be opened during campaign battle",
                          "Modem host is responsible for reading battle file",
                          "Cannot read battle file while under Remote Control")) {
        return;
    }
    // The prompt first, so that the name kept is the one the battle has after it.
    if (!SaveModified()) {
        return;
    }
    const std::string battleFile = GetFileName();
    const bool completed = IsCompleted();
    m_lastRead = ReadOutcome::kNone;
    OpenFile();
    // The base names the chosen file before it reads; a file that was chosen but not read
    // gives the battle on screen its own name back.
    const bool openFailed = m_lastRead == ReadOutcome::kNone && GetFileName() != battleFile;
    if (m_lastRead == ReadOutcome::kFailed || openFailed) {
        m_lastRead = ReadOutcome::kFailed;
        const std::string failed = openFailed ? GetFileName() : m_failedFile;
        KeepBattleFileName(battleFile, failed);
        SetCompleted(completed);
        ReportUnreadable(failed, GetBattleFileKind());
    }
}

bool CMainFrameFile::MayReplaceBattle(std::string_view campaign, std::string_view caller,
                                      std::string_view remote) {
    const int mode = GetPlayMode();
    if (IsCampaign()) {
        ShowError(campaign);
    } else if (IsWaitingForKey()) {
        ShowError(kWaiting);
    } else if (mode == 2) {
        ShowError(caller);
    } else if (!IsLocalControl() && mode != 1 && mode != 3) {
        // The host and the e-mail player choose the battle whoever is to move.
        ShowError(remote);
    } else {
        return !IsReplaying();
    }
    return false;
}

void CMainFrameFile::OnFileSelection() {
    if (!ShowFileSelection()) {
        return;
    }
    // The battle on hand may still be saved; Cancel there keeps it and starts nothing.
    if (!LeaveSpecialMode()) {
        return;
    }
    StartPlayMode(m_startMode);
    if (m_open && OpensFileAtStart()) {
        OfferStartAgain(OpenStartBattle());
        return;
    }
    if (!m_startFile.empty() && OpensFileAtStart()) {
        SetFileName("");
        OfferStartAgain(!OpenScenarioToPlay(m_startFile));
    }
}

void CMainFrameFile::OnSnapshot() {
    CSaveFileDialog dialog("bmp", "snapshot.bmp", kSaveFlags, "BMP Files (*.bmp)|*.bmp|", this);
    const std::string path = ChooseFile(dialog, *this);
    if (path.empty()) {
        return;
    }
    if (!GetMapWindow().SaveSnapshot(path)) {
        platform::ShowMessageBox(this, "Error writing snapshot file", "Snapshot Error",
                                 platform::kMessageOk);
        UpdateNow();
    }
}

void CMainFrameFile::OnReplay() {
    if (GetPlayMode() != 0) {
        platform::ShowMessageBox(this, "Cannot replay while using Special modes", "Replay Error",
                                 platform::kMessageOk);
        UpdateNow();
        return;
    }
    if (!SaveModified()) {
        return;
    }
    COpenFileDialog dialog("btr", "", kOpenFlags, "Replay Files (*.btr)|*.btr|", this);
    const std::string path = ChooseFile(dialog, *this);
    if (!path.empty()) {
        StartReplay(path);
    }
}

// Document operations.

bool CMainFrameFile::SaveModified() {
    if (!IsCampaign()) {
        return CMainFrameView::SaveModified();
    }
    // A campaign battle is saved without asking; one that could not be saved is not given up
    // without the player's word.
    SaveFile();
    if (!IsModified()) {
        return true;
    }
    const int answer = platform::ShowMessageBox(
        this, "The campaign battle could not be saved. Exit anyway?", "File Write Error",
        platform::kMessageYesNo | platform::kMessageIconWarning);
    UpdateNow();
    return answer == platform::kIdYes;
}

void CMainFrameFile::SaveFile() {
    if (GetPlayMode() == 2) {
        ShowError(kCallerSaves);
    } else if (!IsReplaying()) {
        CMainFrameView::SaveFile();
    }
}

void CMainFrameFile::SaveFileAs() {
    if (IsCampaign()) {
        ShowError("Battle cannot be saved during campaign battle");
    } else if (GetPlayMode() == 2) {
        ShowError(kCallerSaves);
    } else if (!IsReplaying()) {
        CMainFrameView::SaveFileAs();
    }
}

void CMainFrameFile::OnNewFile() {
    COpenFileDialog dialog("scn", "", kOpenFlags, "Scenario Files (*.scn)|*.scn|", this);
    const std::string path = ChooseFile(dialog, *this);
    if (!path.empty()) {
        OpenScenarioToPlay(path);
    }
}

bool CMainFrameFile::ReadFile(std::istream& in) {
    bool read = false;
    {
        CBusyCursor busy;
        UpdateNow();
        if (IsNormalPlay()) {
            read = ReadNormalBattle(in);
        } else if (IsFileExchangeMode()) {
            read = ReadPbemBattle(in);
        } else {
            read = ReadEncryptedBattle(in);
        }
    }
    // Every reader tries the file on a battle of its own before the live one: a file that does
    // not read leaves the battle on screen as it was, neither sent nor loaded again.
    if (!read) {
        m_lastRead = ReadOutcome::kFailed;
        m_failedFile = GetFileName();
        return false;
    }
    m_lastRead = ReadOutcome::kRead;
    m_hasBattle = true;
    if (IsSessionMaster() && !IsFileExchangeMode()) {
        SendFullState();
    }
    if (!IsFileExchangeMode()) {
        OnBattleLoaded();
    }
    return true;
}

bool CMainFrameFile::ReadNormalBattle(std::istream& in) {
    std::string text;
    CBattle& battle = GetBattle();
    if (!ReadWholeStream(in, text) || !ReadsAsBattle(text, battle.GetDataFolder(), false)) {
        return false;
    }
    std::istringstream live(std::move(text));
    live.imbue(std::locale::classic());
    if (battle.ReadBattle(live)) {
        return true;
    }
    // A text that read once reads again; should it not, nothing half read stays on screen.
    OnBattleReset();
    return false;
}

bool CMainFrameFile::WriteFile(std::ostream& out) {
    CBusyCursor busy;
    if (IsNormalPlay()) {
        return GetBattle().WriteBattle(out);
    }
    if (IsFileExchangeMode()) {
        return WritePbemBattle(out);
    }
    return WriteEncryptedBattle(out);
}

void CMainFrameFile::GetOpenParams(CFileDialogParams& params) {
    params = GetBattleFileParams(GetPlayMode(), false);
}

void CMainFrameFile::GetSaveParams(CFileDialogParams& params) {
    params = GetBattleFileParams(GetPlayMode(), true);
}

// The frame's own operations.

void CMainFrameFile::OnBattleReset() {
    CMainFrameView::OnBattleReset();
    m_hasBattle = false;
}

bool CMainFrameFile::OnBattleLoaded() {
    if (!CMainFrameView::OnBattleLoaded()) {
        return false;
    }
    // A mailed battle read on the other player's turn ends this player's turn at once.
    if (GetPlayMode() == 3 && !IsLocalControl() && !IsReplaying()) {
        EndPBEMControl();
    }
    return true;
}

bool CMainFrameFile::AdvancePhase(bool local) {
    if (!CMainFrameView::AdvancePhase(local)) {
        return false;
    }
    EndPBEMControl();
    if (GetPlayMode() == 5 && !IsLocalControl() && !IsReplaying()) {
        HandOverHotSeat();
    }
    return true;
}

void CMainFrameFile::HandOverHotSeat() {
    // The player who just gave up control saves, and the file is read again for the other one.
    const int saves = GetSaveCount();
    SaveFile();
    std::stringstream kept;
    if (GetSaveCount() == saves) {
        // No file took the turn (Save As cancelled, or the write failed): the battle as it
        // stands is kept in memory before the player is asked again, so that whatever he
        // answers the other player is called with the whole turn.
        const bool keptInMemory = WriteFile(kept);
        SaveModified();
        if (GetSaveCount() == saves && !keptInMemory) {
            return;
        }
    }
    OnBattleReset();
    if (GetSaveCount() != saves) {
        OpenBattleFile(GetFileName());
    } else if (ReadFile(kept)) {
        // Nothing on disk holds this battle.
        SetModified(true);
    }
}

bool CMainFrameFile::StartUp() {
    // The base's start-up, then the frame painted before any dialog opens.
    CMainFrameView::StartUp();
    UpdateNow();
    // Nothing asked for on the command line: the player chooses.
    if (IsPromptOn() && m_startMode == 0 && m_startFile.empty()) {
        ShowFileSelection();
    }
    // The play mode.
    StartPlayMode(m_startMode);
    // Every save of a campaign battle writes the campaign battle file.
    if (IsCampaign() && !m_startFile.empty()) {
        SetFileName(m_startFile);
    }
    if (!OpensFileAtStart()) {
        return true;
    }
    // A saved battle, or a new battle from a scenario.
    OfferStartAgain(OpenStartFile());
    return true;
}

bool CMainFrameFile::OpenStartFile() {
    if (m_open) {
        return OpenStartBattle();
    }
    return !m_startFile.empty() && !OpenScenarioToPlay(m_startFile);
}

void CMainFrameFile::OfferStartAgain(bool failed) {
    while (failed && !m_hasBattle) {
        if (platform::Application* app = platform::Application::Current();
            app != nullptr && app->IsTerminating()) {
            return;
        }
        if (!ShowFileSelection(true) || !LeaveSpecialMode()) {
            return;
        }
        StartPlayMode(m_startMode);
        if (!OpensFileAtStart()) {
            return;
        }
        failed = OpenStartFile();
    }
}

void CMainFrameFile::OnNewKey() {
    if (IsWaitingForKey()) {
        // The caller is connected: the host's battle starts now.
        SetWaitingForKey(false);
        if (m_open) {
            OpenStartBattle();
        } else if (m_startFile.empty()) {
            OnNew();
        } else {
            OpenScenarioToPlay(m_startFile);
        }
        return;
    }
    if (GetPlayMode() == 1) {
        platform::ShowMessageBox(this, "New encryption key has been received", "Modem Message",
                                 platform::kMessageOk);
        UpdateNow();
    }
}

void CMainFrameFile::StartPlayMode(int mode) {
    switch (mode) {
        case 1:
            OnCommand(kCommandNetworkHost, 0);
            break;
        case 2:
            OnCommand(kCommandNetworkCaller, 0);
            break;
        case 3:
            StartPlayByEmail();
            break;
        case 5:
            OnCommand(kCommandHotSeat, 0);
            break;
        case 6:
            StartFromLobby();
            break;
        default:
            break;
    }
}

bool CMainFrameFile::OpenStartBattle() {
    if (!m_startFile.empty()) {
        return !OpenBattleFile(m_startFile);
    }
    m_lastRead = ReadOutcome::kNone;
    OnOpen();
    return m_lastRead == ReadOutcome::kFailed;
}

bool CMainFrameFile::ShowFileSelection(bool current) {
    CFileSelDialog dialog(this);
    if (current) {
        dialog.SetChoice(!m_open, m_startMode, m_startFile);
    }
    UpdateNow();
    const int result = dialog.DoModal(this);
    UpdateNow();
    if (result != platform::kIdOk) {
        return false;
    }
    m_startMode = dialog.GetStartMode();
    m_open = !dialog.IsNewBattle();
    m_startFile = dialog.GetFileName();
    SetWaitingForKey(m_startMode == 1);
    return true;
}

// Battles and scenarios.

// The settings into the battle; leaders for commander control; the hot seat's player.
void CMainFrameFile::TakeBattleSettings(const CBattleSettings& settings) {
    CBattle& battle = GetBattle();
    battle.SetAdvantage(settings.advantage);
    battle.SetOptionalRules(static_cast<int>(settings.rules));
    for (int side = 0; side < 2; ++side) {
        if (settings.modes[static_cast<std::size_t>(side)] == kCommanderControl) {
            AskCommanderLeaders(side);
        }
    }
    const int sideToMove = battle.m_clock.m_side;
    if (GetPlayMode() == 5) {
        BeepOnError(GetMapWindow());
        GetMapWindow().Invalidate();
        platform::ShowMessageBox(this, ReadyForPlayerText(GetSideName(sideToMove)), "Hot-Seat Play",
                                 platform::kMessageOk);
        UpdateNow();
        SetLocalSide(sideToMove);
        battle.SetAIFogOfWar(sideToMove, false);
        battle.SetAIFogOfWar(OtherSide(sideToMove), true);
    }
}

// The hexes the start changed, redrawn.
void CMainFrameFile::ShowAndSendStartedHexes(const CHexList& hexes) {
    for (const CHexListNode& node : hexes) {
        RedrawHex(node.m_hex.m_column, node.m_hex.m_row);
    }
    // The peers get the whole state and the changed hexes; the releases are in the state
    // already, and sending them again would delete them twice on the peer.
    if (IsSessionMaster()) {
        ResetExchange();
        SendFullState();
        NotifyHexes(hexes);
    }
}

bool CMainFrameFile::OpenScenarioToPlay(const std::string& path) {
    // The file, never created; it is read whole and tried on a battle of its own before
    // anything is asked, so that a file that is no scenario changes nothing.
    std::ifstream in(path, std::ios::in);
    if (!in.is_open()) {
        KeepBattleFileName(GetFileName(), path);
        ReportUnreadable(path, BattleFileKind::kScenario);
        ShowFileMessage("Unable to open scenario file", "File Read Error");
        return false;
    }
    std::string text;
    const bool whole = ReadWholeStream(in, text);
    in.close();
    if (!whole || !ReadsAsBattle(text, GetBattle().GetDataFolder(), true)) {
        KeepBattleFileName(GetFileName(), path);
        ReportUnreadable(path, BattleFileKind::kScenario);
        ShowFileMessage("Error reading scenario file", "File Read Error");
        return false;
    }
    // A scenario is never enciphered; the settings of the new battle.
    SetEnciphered(false);
    const CBattleSettings settings = AskBattleSettings();
    // A program told to end while the settings were asked starts no battle nobody confirmed
    // (and writes no campaign battle file for it).
    if (platform::Application* app = platform::Application::Current();
        app != nullptr && app->IsTerminating()) {
        return false;
    }
    // The battle.
    CBattle& battle = GetBattle();
    CText message;
    CPositionList arrivals;
    CPositionList releases;
    CHexList hexes;
    bool started = false;
    {
        CBusyCursor busy;
        std::istringstream scenario(std::move(text));
        scenario.imbue(std::locale::classic());
        started = battle.StartFromScenario(scenario, settings.modes, settings.fogOfWar, message,
                                           arrivals, releases, hexes);
    }
    // A text that read once reads again; should it not, what was half read is emptied and its
    // file forgotten, so that no save writes it.
    if (!started) {
        OnBattleReset();
        SetFileName("");
        ReportUnreadable(path, BattleFileKind::kScenario);
        ShowFileMessage("Error reading scenario file", "File Read Error");
        return false;
    }
    m_hasBattle = true;
    // The settings, then the hexes the start changed.
    TakeBattleSettings(settings);
    ShowAndSendStartedHexes(hexes);
    // A new battle, not yet saved; a campaign battle is saved at once.
    SetCompleted(false);
    SetModified(true);
    if (IsCampaign()) {
        SaveFile();
    }
    // The scenario's message, unless it could tell the side to move what it may not see.
    if (!message.IsEmpty() && !battle.IsFogOfWar(battle.m_clock.m_side)) {
        platform::ShowMessageBox(this, message.c_str(), "New Scenario Message",
                                 platform::kMessageOk);
        UpdateNow();
    }
    // Loaded; the computer takes its side's turn.
    OnBattleLoaded();
    RunAIIfComputerSide();
    return true;
}

bool CMainFrameFile::OpenBattleFile(const std::string& path) {
    const std::string battleFile = GetFileName();
    const bool completed = IsCompleted();
    SetCompleted(false);
    SetFileName(path);
    const std::ios::openmode openMode =
        m_startMode == 1 ? std::ios::in | std::ios::binary : std::ios::in;
    std::ifstream in(path, openMode);
    const bool read = in.is_open() && ReadFile(in);
    if (read) {
        return true;
    }
    // The battle on screen is as it was, and keeps its own file.
    KeepBattleFileName(battleFile, path);
    SetCompleted(completed);
    ReportUnreadable(path, GetBattleFileKind());
    if (!in.is_open()) {
        ShowFileMessage("Unable to open battle file", "File Open Error");
    } else {
        ShowFileMessage("Error reading battle file", "File Read Error");
    }
    return false;
}

BattleFileKind CMainFrameFile::GetBattleFileKind() const {
    if (IsNormalPlay()) {
        return BattleFileKind::kBattle;
    }
    return IsFileExchangeMode() ? BattleFileKind::kExchange : BattleFileKind::kEncrypted;
}

void CMainFrameFile::ReportUnreadable(const std::string& path, BattleFileKind kind) {
    const std::string line = UnreadableFileLine(
        path,
        DescribeUnreadableFile(path, kind, GetBattle().GetDataFolder(), GetSessionKey().str()));
    if (GetGameStatusBar() != nullptr && GetGameStatusBar()->IsCreated()) {
        GetGameStatusBar()->SetPaneText(0, line);
    }
    WriteGameLog(line);
}

void CMainFrameFile::KeepBattleFileName(const std::string& battleFile, const std::string& failed) {
    SetFileName(m_hasBattle && !IsSameFile(battleFile, failed) ? battleFile : std::string());
}

CBattleSettings CMainFrameFile::AskBattleSettings() {
    CBattleSettings settings;
    const int mode = GetPlayMode();
    platform::Profile& profile = platform::Profile::Get();
    if (IsCampaign()) {
        // The campaign side is the player's; the other side is the computer's, or the mail
        // partner's.
        CCampaignDialog dialog(this);
        dialog.DoModal(this);
        UpdateNow();
        const std::size_t side = GetCampaignSide() == 1 ? 1 : 0;
        const std::size_t other = 1 - side;
        settings.modes[side] = dialog.GetControlMode();
        settings.fogOfWar[side] = false;
        settings.modes[other] = mode == 3 ? kManualControl : kAutomaticControl;
        settings.fogOfWar[other] = true;
        settings.rules = dialog.GetRules();
        if (mode == 3) {
            SetLocalSide(static_cast<int>(side));
        }
    } else if (IsNormalPlay()) {
        CChooseDialog dialog(this);
        dialog.DoModal(this);
        UpdateNow();
        int modes[2] = {0, 0};
        bool fog[2] = {false, false};
        dialog.GetSettings(modes, fog);
        settings.modes = {modes[0], modes[1]};
        settings.fogOfWar = {fog[0], fog[1]};
        settings.advantage = dialog.GetAdvantage();
        settings.rules = dialog.GetRules();
        SetLocalSide(fog[0] ? 1 : 0);
    } else if (mode == 5) {
        // Both players at one screen: each sees only his own side.
        settings.rules = ReadRulesWord(profile);
        CRuleDialog1 dialog(CRuleDialog1::kTemplateName, this, settings.rules, false);
        if (dialog.DoModal(this) == platform::kIdOk) {
            settings.rules = dialog.GetWord();
        }
        UpdateNow();
        settings.fogOfWar = {true, true};
    } else {
        int localSide = 0;
        bool otherFog = false;
        int rules = ReadRulesWord(profile);
        AskModemSettings(localSide, otherFog, settings.advantage, rules);
        UpdateNow();
        const std::size_t local = localSide == 1 ? 1 : 0;
        SetLocalSide(static_cast<int>(local));
        settings.fogOfWar[local] = false;
        settings.fogOfWar[1 - local] = otherFog;
        settings.rules = static_cast<std::uint32_t>(rules);
    }
    WriteRulesWord(profile, static_cast<std::uint16_t>(settings.rules));
    return settings;
}

void CMainFrameFile::ShowFileMessage(std::string_view text, std::string_view caption) {
    platform::ShowMessageBox(this, text, caption,
                             platform::kMessageOk | platform::kMessageIconWarning);
    UpdateNow();
}
