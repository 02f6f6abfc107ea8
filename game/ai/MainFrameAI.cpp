#include "game/ai/MainFrameAI.h"

CMainFrameAI::CMainFrameAI(bool campaign, int campaignSide)
    : CMainFrameModes(campaign, campaignSide) {}

bool CMainFrameAI::AutomaticFireAt(int column, int row) {
    (void)column, (void)row;
    return false;
}

bool CMainFrameAI::SetOrderDialogTarget(int column, int row) {
    (void)column, (void)row;
    return false;
}

bool CMainFrameAI::OnCommand(int id, int code) {
    return CMainFrameModes::OnCommand(id, code);
}

bool CMainFrameAI::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameModes::OnUpdateCommand(state);
}
