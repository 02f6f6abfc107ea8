#include "scenario_editor/frame/ScenarioEditorApp.h"

#include "display/surfaces/BusyCursor.h"
#include "engine/GameInfo.h"
#include "game/shared/CampaignLauncher.h"
#include "game/shared/CommandLine.h"
#include "game/shared/MainFrameStart.h"
#include "platform/services/Profile.h"

const char* const kScenarioEditorVersion = "Tessaline Scenario Editor, Version 1.06";

platform::ProgramInfo ScenarioEditorProgramInfo() {
    return {
        "Usage: scenedit [-f] [FILE]\n"
        "Edits the scenarios of the game whose program lies in the working folder: units,\n"
        "objectives, reinforcements, scripts. FILE is the scenario to open; without it the\n"
        "editor asks when \"Prompt for Scenario\" is on.\n"
        "\n"
        "  -f        start the campaign launcher at exit (so does a FILE)\n"
        "  --help    show this text and end\n"
        "  --version show the version and end\n",
        std::string(kScenarioEditorVersion) + "\n"};
}

void SetUpGame(int index) {
    // The profile lies under the maker's key and the game's program code.
    platform::Profile::Get().SetKey("Ostrevane");
    platform::Profile::Get().SetApplication(GetGameInfo(index).m_programCode);
    // Years, title, side names, flags and symbol cells.
    FillGameValues(index);
}

bool StartCampaignLauncher() {
    return StartLauncher({});
}

CScenarioEditorApp::CScenarioEditorApp(FrameFactory makeFrame)
    : m_makeFrame(std::move(makeFrame)) {}

CScenarioEditorApp::~CScenarioEditorApp() = default;

bool CScenarioEditorApp::InitInstance() {
    // The game of this folder; without one nothing else happens, not even the command line.
    const int game = FindFolderGame();
    if (game < 0) {
        return false;
    }
    // The game's values, then the command line.
    SetUpGame(game);
    ParseCommandLine(GetCommandLine());
    RestoreKeptScreen(*this, "scenedit");
    // The frame and its window.
    m_frame = m_makeFrame ? m_makeFrame(m_fileName) : nullptr;
    if (!m_frame || !m_frame->CreateFrame("Tessaline Scenario Editor", {0, 0, 800, 600})) {
        return false;
    }
    // Shown maximised and painted at once: the first paint opens the file.
    ShowMainFrame(*this, *m_frame);
    return true;
}

int CScenarioEditorApp::ExitInstance() {
    KeepScreen(*this, "scenedit");
    if (m_startLauncher) {
        CBusyCursor busy;
        StartCampaignLauncher();
    }
    m_frame.reset();
    return platform::Application::OnExit();
}

void CScenarioEditorApp::ParseCommandLine(std::string_view line) {
    if (line.empty()) {
        return;
    }
    const std::size_t name = ReadSwitchGroups(line, [&](char letter, std::size_t&) {
        if (letter == 'f') {
            m_startLauncher = true;
        }
    });
    m_fileName = CommandLineFileName(line, name, true);
    if (!m_fileName.IsEmpty()) {
        m_startLauncher = true;
    }
}
