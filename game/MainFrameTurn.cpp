/*
 * Hands the campaign flag and side to CMainFrameInfo and returns that layer's answers to commands
 * and state queries.
 */
#include "game/MainFrameTurn.h"

CMainFrameTurn::CMainFrameTurn(bool campaign, int campaignSide)
    : CMainFrameInfo(campaign, campaignSide) {}

bool CMainFrameTurn::OnCommand(int id, int code) {
    return CMainFrameInfo::OnCommand(id, code);
}

bool CMainFrameTurn::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameInfo::OnUpdateCommand(state);
}
