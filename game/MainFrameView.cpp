/*
 * Hands the campaign flag and side to CMainFrameMelee and returns that layer's answers to
 * commands, state queries and window creation.
 */
#include "game/MainFrameView.h"

CMainFrameView::CMainFrameView(bool campaign, int campaignSide)
    : CMainFrameMelee(campaign, campaignSide) {}

bool CMainFrameView::OnCommand(int id, int code) {
    return CMainFrameMelee::OnCommand(id, code);
}

bool CMainFrameView::OnUpdateCommand(platform::CommandState& state) {
    return CMainFrameMelee::OnUpdateCommand(state);
}

bool CMainFrameView::OnCreate() {
    return CMainFrameMelee::OnCreate();
}
