#include "game/frame/MainFrameInfo.h"

#include "ai/Battle.h"
#include "display/windows/MemberCallback.h"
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

CMainFrameInfo::~CMainFrameInfo() = default;

void CMainFrameInfo::CreateDialogs() {
    CMainFrameUnits::CreateDialogs();
    RegisterInfoDialogTemplates();
    CBattle& battle = GetBattle();
    m_objectiveDialog = std::make_unique<CObjectiveDialog>(
        this, battle, NewMemberCallback(this, &CMainFrameInfo::JumpToObjective));
    m_casualtyDialog = std::make_unique<CCasualtyDialog>(
        this, battle, NewMemberCallback(this, &CMainFrameInfo::JumpToCasualty));
    m_sourceDialog = std::make_unique<CSourceDialog>(
        this, battle, NewMemberCallback(this, &CMainFrameInfo::JumpToSource));
}

void CMainFrameInfo::DestroyDialogs() {
    m_objectiveDialog.reset();
    m_casualtyDialog.reset();
    m_sourceDialog.reset();
    CMainFrameUnits::DestroyDialogs();
}

bool CMainFrameInfo::OnCommand(int id, int code) {
    if (code == platform::kNoticeClicked) {
        switch (id) {
            case kStrengthCommand:
                OnStrength();
                return true;
            case kObjectivesCommand:
                OnObjectives();
                return true;
            case kSupplySourcesCommand:
                OnSupplySources();
                return true;
            case kLeaderCasualtiesCommand:
                OnLeaderCasualties();
                return true;
            case kRemovedUnitsCommand:
                OnRemovedUnits();
                return true;
            case kVictoryCommand:
                OnVictory();
                return true;
            default:
                break;
        }
    }
    return CMainFrameUnits::OnCommand(id, code);
}

bool CMainFrameInfo::OnUpdateCommand(platform::CommandState& state) {
    // Always available: the six commands only show the battle's state.
    if (state.id >= kStrengthCommand && state.id <= kVictoryCommand) {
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
    if (m_objectiveDialog) {
        m_objectiveDialog->DoModal(this);
    }
}

void CMainFrameInfo::OnSupplySources() {
    if (m_sourceDialog) {
        m_sourceDialog->DoModal(this);
    }
}

void CMainFrameInfo::OnLeaderCasualties() {
    if (m_casualtyDialog) {
        m_casualtyDialog->DoModal(this);
    }
}

void CMainFrameInfo::OnRemovedUnits() {
    const CStackList& removed = GetBattle().m_removed;
    CUnitListDialog dialog(this, removed, CUnitListDialog::DisplayNames(removed));
    dialog.DoModal(this);
}

void CMainFrameInfo::OnVictory() {
    CVictoryDialog dialog(this, GetBattle());
    dialog.DoModal(this);
}

void CMainFrameInfo::JumpToObjective() {
    const CHexLocation hex = m_objectiveDialog->GetSelectedHex();
    if (!hex.IsNone()) {
        JumpToHex(hex.m_column, hex.m_row, false);
    }
}

void CMainFrameInfo::JumpToSource() {
    const CHexLocation hex = m_sourceDialog->GetSelectedHex();
    if (!hex.IsNone()) {
        JumpToHex(hex.m_column, hex.m_row, false);
    }
}

void CMainFrameInfo::JumpToCasualty() {
    const CHexLocation hex = m_casualtyDialog->GetSelectedHex();
    if (!hex.IsNone()) {
        JumpToHex(hex.m_column, hex.m_row, false);
    }
}
