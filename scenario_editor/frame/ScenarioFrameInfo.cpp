/*
 * Shows the strength tallies and two lists, of objectives and of supply sources, over the frame's
 * battle. The lists are made in CreateDialogs, shown again on each command and destroyed in
 * DeleteDialogs, whereas the strength dialog exists for a single modal call. Choosing a line in a
 * list calls back into the frame to jump to the hex.
 */
#include "scenario_editor/frame/ScenarioFrameInfo.h"

#include "ai/Battle.h"
#include "game/dialogs/ObjectiveDialog.h"
#include "game/dialogs/SourceDialog.h"
#include "game/dialogs/StrengthDialog.h"
#include "scenario_editor/lines/EditorListLines.h"

namespace {

// The editor's strength template titles side 0 at 103 and side 1 at 104.
constexpr int kSide0Title = 103;
constexpr int kSide1Title = 104;

}  // namespace

CScenarioFrameInfo::CScenarioFrameInfo() = default;

CScenarioFrameInfo::~CScenarioFrameInfo() = default;

void CScenarioFrameInfo::CreateDialogs() {
    CScenarioFrameUnits::CreateDialogs();
    // The callback holds the frame's pointer, so the lists that keep it must not outlive the
    // frame.
    const auto jump = [this](int column, int row) { JumpToHex(column, row, false); };
    m_objectives.Create(this, GetBattle(), jump);
    // The editor always shows what an exit objective is worth.
    m_objectives.Get()->SetLineSource([this] { return BuildEditorObjectiveLines(GetBattle()); });
    m_sources.Create(this, GetBattle(), jump);
}

void CScenarioFrameInfo::DeleteDialogs() {
    // Taken down in the reverse of the creation order: this layer's lists first, then the lower
    // layers' dialogs.
    m_objectives.Destroy();
    m_sources.Destroy();
    CScenarioFrameUnits::DeleteDialogs();
}

void CScenarioFrameInfo::OnStrength() {
    CStrengthDialog dialog(this, GetBattle(), kSide0Title, kSide1Title);
    dialog.DoModal(this);
}

void CScenarioFrameInfo::OnObjectives() {
    m_objectives.Show(this);
}

void CScenarioFrameInfo::OnSupplySources() {
    m_sources.Show(this);
}

bool CScenarioFrameInfo::OnUpdateCommand(platform::CommandState& state) {
    // The Info menu's lists are always available.
    if (state.id >= kCommandInfoStrength && state.id <= kCommandInfoSupplySources) {
        state.enabled = true;
        return true;
    }
    return CScenarioFrameUnits::OnUpdateCommand(state);
}

bool CScenarioFrameInfo::OnCommand(int id, int code) {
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
        default:
            return CScenarioFrameUnits::OnCommand(id, code);
    }
}
