/*
 * Hands the campaign flag and side to CMainFrameCommand and returns that layer's answers to
 * commands and state queries.
 */
#include "game/MainFrameMelee.h"

CMainFrameMelee::CMainFrameMelee(bool campaign, int campaignSide)
    : CMainFrameCommand(campaign, campaignSide) {}

bool CMainFrameMelee::OnCommand(int id, int code) {
    return CMainFrameCommand::OnCommand(id, code);
}

bool CMainFrameMelee::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameCommand::OnUpdateCommand(state);
}
