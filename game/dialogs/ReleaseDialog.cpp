/*
 * Fills the list with the releases shown for the battle and turns a chosen line back into its
 * unit. The list holds only text, so TakeLine finds the record by position in a freshly made list.
 */
#include "game/dialogs/ReleaseDialog.h"

#include <vector>

#include "engine/ReleaseRecord.h"
#include "engine/battle/BattleBase.h"
#include "game/dialogs/DialogPlacement.h"
#include "game/shared/ReinforcementLines.h"
#include "platform/ui/ListBox.h"

CReleaseDialog::CReleaseDialog(platform::Window* parent, const CBattleBase& battle,
                               std::unique_ptr<CMemberCallback> onSelect)
    : CPickListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

CReleaseDialog::~CReleaseDialog() = default;

bool CReleaseDialog::OnInitDialog() {
    // Forgets the choice of an earlier opening.
    m_selectedUnit = nullptr;
    if (platform::ListBox* list = GetList(kList)) {
        list->ResetContent();
        for (const CReleaseRecord* release : ListShownReleases(m_battle)) {
            list->AddString(FormatShownRelease(*release, m_battle));
        }
    }
    CenterAtThreeQuarters(*this, GetOwnerFrame());
    return true;
}

bool CReleaseDialog::TakeLine(std::size_t line) {
    // The same walk as the lines, so that line n is the n-th listed release.
    const std::vector<const CReleaseRecord*> releases = ListShownReleases(m_battle);
    // The releases are gathered anew on each choice, so a line can lie past the end if there are
    // now fewer than when the list was filled.
    if (line >= releases.size()) {
        return false;
    }
    m_selectedUnit = releases[line]->m_node;
    return true;
}
