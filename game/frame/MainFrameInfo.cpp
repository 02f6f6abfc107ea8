/*
 * Answers the Info menu by showing dialogs over the current battle, and changes no battle state
 * itself. Commands arrive in OnCommand, which hands each to its own handler and passes the rest
 * down to CMainFrameUnits. Three handlers show dialogs that CreateDialogs must have built first;
 * the others build a modal dialog on the stack, which is gone when the handler returns.
 */
#include "game/frame/MainFrameInfo.h"

#include "ai/Battle.h"
#include "game/dialogs/CasualtyDialog.h"
#include "game/dialogs/InfoDialogTemplates.h"
#include "game/dialogs/ObjectiveDialog.h"
#include "game/dialogs/SourceDialog.h"
#include "game/dialogs/StrengthDialog.h"
#include "game/dialogs/UnitListDialog.h"
#include "game/dialogs/VictoryDialog.h"
#include "platform/ui/Control.h"

CMainFrameInfo::CMainFrameInfo(bool campaign, int campaignSide)
    : CMainFrameUnits(campaign, campaignSide) {}

// Defaulted here because the header only forward-declares the kept dialogs' classes, while their
// full types are included in this file.
CMainFrameInfo::~CMainFrameInfo() = default;

void CMainFrameInfo::CreateDialogs() {
    CMainFrameUnits::CreateDialogs();
    RegisterInfoDialogTemplates();
    CBattle& battle = GetBattle();
    // The callback captures this frame, so it must not be called once the frame is gone.
    const auto jump = [this](int column, int row) { JumpToHex(column, row, false); };
    m_objectives.Create(this, battle, jump);
    m_casualties.Create(this, battle, jump);
    m_sources.Create(this, battle, jump);
}

void CMainFrameInfo::DestroyDialogs() {
    m_objectives.Destroy();
    m_casualties.Destroy();
    m_sources.Destroy();
    CMainFrameUnits::DestroyDialogs();
}

bool CMainFrameInfo::OnCommand(int id, int code) {
    // A known id with another notification code is not handled here and goes to the layer below.
    if (code == platform::kNoticeClicked) {
        switch (id) {
            case kCommandInfoStrength:
                OnStrength();
                return true;
            case kCommandInfoObjectives:
                OnObjectives();
                return true;
            case kCommandInfoSupplySources:
                OnSupplySources();
                return true;
            case kCommandInfoLeaderCasualties:
                OnLeaderCasualties();
                return true;
            case kCommandInfoRemovedUnits:
                OnRemovedUnits();
                return true;
            case kCommandInfoVictory:
                OnVictory();
                return true;
            default:
                break;
        }
    }
    return CMainFrameUnits::OnCommand(id, code);
}

// The range test relies on the six ids being consecutive, from strength to victory; an id added
// between them would be enabled here too.
bool CMainFrameInfo::OnUpdateCommand(platform::CommandState& state) {
    // Always available: the six commands only show the battle's state.
    if (state.id >= kCommandInfoStrength && state.id <= kCommandInfoVictory) {
        state.enabled = true;
        return true;
    }
    return CMainFrameUnits::OnUpdateCommand(state);
}

void CMainFrameInfo::OnStrength() {
    CStrengthDialog dialog(this, GetBattle());
    dialog.DoModal(this);
}

void CMainFrameInfo::OnObjectives() {
    m_objectives.Show(this);
}

void CMainFrameInfo::OnSupplySources() {
    m_sources.Show(this);
}

void CMainFrameInfo::OnLeaderCasualties() {
    m_casualties.Show(this);
}

void CMainFrameInfo::OnRemovedUnits() {
    const CStackList& removed = GetBattle().m_removed;
    CUnitListDialog dialog(this, removed, CUnitListDialog::DisplayNames(removed));
    dialog.DoModal(this);
}

void CMainFrameInfo::OnVictory() {
    CVictoryDialog dialog(this, GetBattle());
    // The agreed level comes from the frame, not the battle, and has to be set before DoModal,
    // which returns only once the dialog is closed.
    dialog.SetAgreedLevel(GetAgreedLevel());
    dialog.DoModal(this);
}
