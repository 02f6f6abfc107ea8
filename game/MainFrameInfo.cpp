/*
 * Hands the campaign flag and side to CMainFrameUnits and returns that layer's answers to commands
 * and state queries.
 */
#include "game/MainFrameInfo.h"

CMainFrameInfo::CMainFrameInfo(bool campaign, int campaignSide)
    : CMainFrameUnits(campaign, campaignSide) {}

bool CMainFrameInfo::OnCommand(int id, int code) {
    return CMainFrameUnits::OnCommand(id, code);
}

bool CMainFrameInfo::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameUnits::OnUpdateCommand(state);
}
