/*
 * Sits directly above CMainFrameCore, handing it the campaign flag and side and returning its
 * answers to commands and state queries.
 */
#include "game/MainFrameSettings.h"

CMainFrameSettings::CMainFrameSettings(bool campaign, int campaignSide)
    : CMainFrameCore(campaign, campaignSide) {}

bool CMainFrameSettings::OnCommand(int id, int code) {
    return CMainFrameCore::OnCommand(id, code);
}

bool CMainFrameSettings::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameCore::OnUpdateCommand(state);
}
