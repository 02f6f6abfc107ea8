#include "game/dialogs/ReleaseDialog.h"

#include <vector>

#include "engine/ReleaseRecord.h"
#include "engine/battle/BattleBase.h"
#include "game/dialogs/DialogPlacement.h"
#include "game/shared/ReinforcementLines.h"
#include "platform/ui/ListBox.h"

CReleaseDialog::CReleaseDialog(platform::Window* parent, const CBattleBase& battle,
                               std::unique_ptr<CMemberCallback> onSelect)
    : platform::Dialog(kTemplateName),
      m_parent(parent),
      m_battle(battle),
      m_onSelect(std::move(onSelect)) {}

CReleaseDialog::~CReleaseDialog() = default;

bool CReleaseDialog::OnInitDialog() {
    m_selectedUnit = nullptr;
    if (platform::ListBox* list = GetList(kList)) {
        list->ResetContent();
        for (const CReleaseRecord* release : ListShownReleases(m_battle)) {
            list->AddString(FormatShownRelease(*release, m_battle));
        }
    }
    CenterAtThreeQuarters(*this, m_parent);
    return true;
}

bool CReleaseDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        const platform::ListBox* list = GetList(kList);
        const int line = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
        // The same walk as the lines, so that line n is the n-th listed release.
        const std::vector<const CReleaseRecord*> releases = ListShownReleases(m_battle);
        if (line >= 0 && line < static_cast<int>(releases.size())) {
            m_selectedUnit = releases[static_cast<std::size_t>(line)]->m_node;
            if (m_onSelect) {
                m_onSelect->Invoke();
            }
        }
        return true;
    }
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}
