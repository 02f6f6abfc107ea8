/*
 * Creation and painting rest on the platform's status bar; this class adds only a remembered
 * control state.
 */
#include "game/GameStatusBar.h"

bool CGameStatusBar::Create(platform::Window& parent, int id) {
    return CreateBar(parent, id);
}

void CGameStatusBar::SetPosition(int, int) {}

void CGameStatusBar::SetControlIcon(int state) {
    m_controlState = state;
}

// The answer is -1 for every state.
int CGameStatusBar::IconCell(int) {
    return -1;
}

void CGameStatusBar::OnPaint(platform::DrawContext& dc) {
    platform::StatusBar::OnPaint(dc);
}
