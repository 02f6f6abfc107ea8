/*
 * Keeps the start file, start mode and open flag for the getters, copying the name into its own
 * string, and passes commands to CMainFrameView.
 */
#include "game/MainFrameFile.h"

CMainFrameFile::CMainFrameFile(std::string_view fileName, int startMode, bool open, bool campaign,
                               int campaignSide)
    : CMainFrameView(campaign, campaignSide),
      m_startFile(fileName),
      m_startMode(startMode),
      m_open(open) {}

bool CMainFrameFile::OnCommand(int id, int code) {
    return CMainFrameView::OnCommand(id, code);
}

bool CMainFrameFile::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameView::OnUpdateCommand(state);
}
