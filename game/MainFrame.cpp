/*
 * Tops the frame's layers: commands, command states and creation pass unchanged to CMainFrameFile,
 * whose result is returned.
 */
#include "game/MainFrame.h"

CMainFrame::CMainFrame(std::string_view fileName, int startMode, bool open, bool campaign,
                       int campaignSide)
    : CMainFrameFile(fileName, startMode, open, campaign, campaignSide) {}

CMainFrame::~CMainFrame() {
    // Once this destructor ends, virtual calls no longer reach this class's overrides.
    Destroy();
}

bool CMainFrame::OnCommand(int id, int code) {
    return CMainFrameFile::OnCommand(id, code);
}

bool CMainFrame::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameFile::OnUpdateCommand(state);
}

bool CMainFrame::OnCreate() {
    return CMainFrameFile::OnCreate();
}
