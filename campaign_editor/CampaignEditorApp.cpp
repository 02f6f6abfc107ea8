#include "campaign_editor/CampaignEditorApp.h"

#include "campaign_editor/CampaignFrame.h"
#include "engine/GameInfo.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"

CCampaignEditorApp::CCampaignEditorApp() = default;

CCampaignEditorApp::~CCampaignEditorApp() = default;

bool CCampaignEditorApp::InitInstance() {
    // 1. The game of this folder.
    const int game = FindMainProgram();
    if (game < 0) {
        platform::ShowMessageBox(nullptr, "Cannot determine main program in this directory",
                                 "Configuration Error", platform::kMessageOk);
        return false;
    }
    // 2. Its row: the side names that the labels, dialogs and file words use, and the icon strip.
    FillGameValues(game);
    // 3. The command line without its leading blanks names the file.
    const std::string& line = GetCommandLine();
    const std::size_t start = line.find_first_not_of(' ');
    m_fileName = start == std::string::npos ? CText() : CText(line.substr(start));
    platform::HelpViewer::Get().SetHelpFile("campedit.hlp");
    // 5. The frame, maximised; its first paint opens the file or the Open dialog.
    m_frame = std::make_unique<CCampaignFrame>(m_fileName);
    if (!m_frame->Make("Tessaline Campaign Editor", {0, 0, 800, 600})) {
        return false;
    }
    SetMainWindow(m_frame.get());
    m_frame->ShowMaximized();
    m_frame->UpdateNow();
    return true;
}

int CCampaignEditorApp::OnExit() {
    m_frame.reset();
    return platform::Application::OnExit();
}
