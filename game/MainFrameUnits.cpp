/*
 * Hands the campaign flag and side to CMainFrameAI and returns that layer's answers to commands
 * and state queries.
 */
#include "game/MainFrameUnits.h"

CMainFrameUnits::CMainFrameUnits(bool campaign, int campaignSide)
    : CMainFrameAI(campaign, campaignSide) {}

bool CMainFrameUnits::OnCommand(int id, int code) {
    return CMainFrameAI::OnCommand(id, code);
}

bool CMainFrameUnits::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameAI::OnUpdateCommand(state);
}
