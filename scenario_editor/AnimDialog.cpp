/*
 * Sets up a dialog from its template name with a map window and a parent window, and leaves
 * destruction, timer ticks and commands to the base Dialog, whose answer to a command is passed
 * back unchanged.
 */
#include "scenario_editor/AnimDialog.h"

#include "display/HighlightWindow.h"

CAnimDialog::CAnimDialog(CHighlightWindow& map, platform::Window* parent)
    : Dialog(kTemplateName), m_map(map), m_parent(parent) {}

bool CAnimDialog::OnInitDialog() {
    return true;
}
void CAnimDialog::OnDestroy() {
    Dialog::OnDestroy();
}
void CAnimDialog::OnTimer(int id) {
    Dialog::OnTimer(id);
}
bool CAnimDialog::OnCommand(int id, int code) {
    return Dialog::OnCommand(id, code);
}
void CAnimDialog::ShowTime() {}
bool CAnimDialog::Step() {
    return false;
}
void CAnimDialog::StartTimer(bool) {}
void CAnimDialog::StopTimer() {}
