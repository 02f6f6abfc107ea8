/*
 * Connects the script dialog with the map and the battle. CreateDialogs builds the dialog object
 * with four callbacks, OnCreate gives it a hidden window, and the menu command fills and shows it.
 * From then on the dialog reports back: a shown script or a chosen order is drawn on the map,
 * closing removes the drawing, and a change marks the scenario modified.
 */
#include "scenario_editor/frame/ScenarioFrameScripts.h"

#include "ai/Battle.h"
#include "display/surfaces/BusyCursor.h"
#include "display/windows/MapWindow.h"
#include "scenario_editor/dialogs/ScriptDialog.h"
#include "scenario_editor/lines/ScriptEntryOrder.h"

CScenarioFrameScripts::CScenarioFrameScripts() = default;

CScenarioFrameScripts::~CScenarioFrameScripts() = default;

void CScenarioFrameScripts::HideDialogs() {
    CScenarioFrameSettings::HideDialogs();
    // The object exists before its window does, so both are checked.
    if (m_scriptDialog && m_scriptDialog->IsCreated()) {
        m_scriptDialog->Show(false);
    }
}

void CScenarioFrameScripts::CreateDialogs() {
    CScenarioFrameSettings::CreateDialogs();
    m_scriptDialog = std::make_unique<CScriptDialog>(
        GetBattle(), GetMapWindow(),
        NewMemberCallback(this, &CScenarioFrameScripts::OnScriptClosed),
        NewMemberCallback(this, &CScenarioFrameScripts::OnScriptShown),
        NewMemberCallback(this, &CScenarioFrameScripts::OnOrderChosen),
        NewMemberCallback(this, &CScenarioFrameScripts::OnScriptChanged));
}

void CScenarioFrameScripts::DeleteDialogs() {
    m_scriptDialog.reset();
    CScenarioFrameSettings::DeleteDialogs();
}

bool CScenarioFrameScripts::OnCreate() {
    if (!CScenarioFrameSettings::OnCreate()) {
        return false;
    }
    // The window can be made here only if CreateDialogs has already run; otherwise the step is
    // passed over and creation still succeeds.
    if (m_scriptDialog) {
        m_scriptDialog->CreateModeless(this, false);
    }
    return true;
}

bool CScenarioFrameScripts::OnUpdateCommand(platform::CommandState& state) {
    // The script dialog is always available.
    if (state.id == kCommandViewEditScripts) {
        state.enabled = true;
        return true;
    }
    return CScenarioFrameSettings::OnUpdateCommand(state);
}

bool CScenarioFrameScripts::OnCommand(int id, int code) {
    // Without a window to show, the command falls through to the lower layers.
    if (id == kCommandViewEditScripts && m_scriptDialog && m_scriptDialog->IsCreated()) {
        // Filled on each showing, so that changes made to the battle while the dialog was hidden
        // appear in it.
        m_scriptDialog->Fill();
        m_scriptDialog->Show(true);
        return true;
    }
    return CScenarioFrameSettings::OnCommand(id, code);
}

void CScenarioFrameScripts::OnScriptClosed() {
    // A script number of -1 means that none is drawn.
    GetMapWindow().ShowScript(-1);
}

void CScenarioFrameScripts::OnScriptShown() {
    CBusyCursor wait;
    GetMapWindow().ShowScript(m_scriptDialog ? m_scriptDialog->GetSelectedScript() : -1);
}

void CScenarioFrameScripts::OnOrderChosen() {
    if (!m_scriptDialog) {
        return;
    }
    const int script = m_scriptDialog->GetSelectedScript();
    const int order = m_scriptDialog->GetSelectedOrder();
    // The sign is tested before the cast, because -1 turned into an unsigned index would lie far
    // beyond the scripts.
    const CAIScriptEntry* entry =
        script >= 0 ? GetScriptEntry(GetBattle().m_scripts[static_cast<std::size_t>(script)], order)
                    : nullptr;
    if (entry == nullptr) {
        GetMapWindow().ShowScriptOrder(0, nullptr);
        return;
    }
    // Orders are counted from 0 in the dialog but passed on from 1, so the first goes out as 1 and
    // 0 remains for no order, as in the call above.
    GetMapWindow().ShowScriptOrder(order + 1, entry->m_node);
    // An order without a hex leaves the view where it is.
    if (!entry->m_hex.IsNone()) {
        JumpToHex(entry->m_hex.m_column, entry->m_hex.m_row, false);
    }
}

void CScenarioFrameScripts::OnScriptChanged() {
    SetModified(true);
}
