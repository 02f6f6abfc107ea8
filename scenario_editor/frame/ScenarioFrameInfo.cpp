#include "scenario_editor/frame/ScenarioFrameInfo.h"

#include "ai/Battle.h"
#include "game/dialogs/ObjectiveDialog.h"
#include "game/dialogs/SourceDialog.h"
#include "game/dialogs/StrengthDialog.h"
#include "scenario_editor/lines/EditorListLines.h"

namespace {

constexpr int kStrengthCommand = 701;
constexpr int kObjectivesCommand = 702;
constexpr int kSupplySourcesCommand = 703;
// The editor's strength template titles side 0 at 103 and side 1 at 104.
constexpr int kSide0Title = 103;
constexpr int kSide1Title = 104;

using InfoCallback = CMemberCallbackOf<CScenarioFrameInfo, void>;

}  // namespace

CScenarioFrameInfo::CScenarioFrameInfo() = default;

CScenarioFrameInfo::~CScenarioFrameInfo() = default;

void CScenarioFrameInfo::CreateDialogs() {
    CScenarioFrameUnits::CreateDialogs();
    m_objectiveDialog = std::make_unique<CObjectiveDialog>(
        this, GetBattle(),
        std::make_unique<InfoCallback>(this, &CScenarioFrameInfo::OnObjectivePicked));
    // The editor always shows what an exit objective is worth.
    m_objectiveDialog->SetLineSource([this] { return BuildEditorObjectiveLines(GetBattle()); });
    m_sourceDialog = std::make_unique<CSourceDialog>(
        this, GetBattle(),
        std::make_unique<InfoCallback>(this, &CScenarioFrameInfo::OnSourcePicked));
}

void CScenarioFrameInfo::DeleteDialogs() {
    m_objectiveDialog.reset();
    m_sourceDialog.reset();
    CScenarioFrameUnits::DeleteDialogs();
}

void CScenarioFrameInfo::OnStrength() {
    CStrengthDialog dialog(this, GetBattle(), kSide0Title, kSide1Title);
    dialog.DoModal(this);
}

void CScenarioFrameInfo::OnObjectives() {
    if (m_objectiveDialog) {
        m_objectiveDialog->DoModal(this);
    }
}

void CScenarioFrameInfo::OnSupplySources() {
    if (m_sourceDialog) {
        m_sourceDialog->DoModal(this);
    }
}

void CScenarioFrameInfo::OnObjectivePicked() {
    const CHexLocation hex = m_objectiveDialog->GetSelectedHex();
    JumpToHex(hex.m_column, hex.m_row, false);
}

void CScenarioFrameInfo::OnSourcePicked() {
    const CHexLocation hex = m_sourceDialog->GetSelectedHex();
    JumpToHex(hex.m_column, hex.m_row, false);
}

bool CScenarioFrameInfo::OnCommand(int id, int code) {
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
        default:
            return CScenarioFrameUnits::OnCommand(id, code);
    }
}
