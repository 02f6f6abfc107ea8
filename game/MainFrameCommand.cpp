/*
 * A layer over CMainFrameTurn that hands it each command, state query and creation, and returns
 * its answer unchanged.
 */
#include "game/MainFrameCommand.h"

CMainFrameCommand::CMainFrameCommand(bool campaign, int campaignSide)
    : CMainFrameTurn(campaign, campaignSide) {}

bool CMainFrameCommand::OnCommand(int id, int code) {
    return CMainFrameTurn::OnCommand(id, code);
}

bool CMainFrameCommand::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameTurn::OnUpdateCommand(state);
}

bool CMainFrameCommand::OnCreate() {
    return CMainFrameTurn::OnCreate();
}
