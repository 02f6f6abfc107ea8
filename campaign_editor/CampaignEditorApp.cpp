#include "campaign_editor/CampaignEditorApp.h"

#include "campaign_editor/CampaignFrame.h"
#include "engine/GameInfo.h"
#include "game/shared/MainFrameStart.h"
#include "platform/services/Profile.h"
#include "platform/ui/HelpViewer.h"

const char* const kCampaignEditorVersion = "Tessaline Campaign Editor, Version 1.01";

platform::ProgramInfo CampaignEditorProgramInfo() {
    return {
        "Usage: campedit [FILE]\n"
        "Builds the branching campaigns of the game whose program lies in the working\n"
        "folder and checks their payoff matrices. FILE is the campaign data file (.cpd)\n"
        "to open; without it the editor asks.\n"
        "\n"
        "  --help    show this text and end\n"
        "  --version show the version and end\n",
        std::string(kCampaignEditorVersion) + "\n"};
}

CCampaignEditorApp::CCampaignEditorApp() = default;

CCampaignEditorApp::~CCampaignEditorApp() = default;

bool CCampaignEditorApp::InitInstance() {
    // The game of this folder.
    const int game = FindFolderGame();
    if (game < 0) {
        return false;
    }
    // Its row: the side names that the labels, dialogs and file words use, and the icon strip.
    FillGameValues(game);
    // The command line names the file.
    m_fileName = FileNameOf(GetCommandLine());
    // The profile under the maker's key, named after the program file as the framework
    // names it.
    platform::Profile::Get().SetKey("Ostrevane");
    const std::string& program = GetProgramName();
    platform::Profile::Get().SetApplication(program.empty() ? "campedit" : program);
    platform::HelpViewer::Get().SetHelpFile("campedit.hlp");
    RestoreKeptScreen(*this, "campedit");
    // The frame, maximised; its first paint opens the file or the Open dialog.
    m_frame = std::make_unique<CCampaignFrame>(m_fileName);
    if (!m_frame->Make("Tessaline Campaign Editor", {0, 0, 800, 600})) {
        return false;
    }
    ShowMainFrame(*this, *m_frame);
    return true;
}

CText CCampaignEditorApp::FileNameOf(std::string_view commandLine) {
    const std::size_t start = commandLine.find_first_not_of(' ');
    return start == std::string_view::npos ? CText() : CText(commandLine.substr(start));
}

int CCampaignEditorApp::OnExit() {
    KeepScreen(*this, "campedit");
    m_frame.reset();
    return platform::Application::OnExit();
}
