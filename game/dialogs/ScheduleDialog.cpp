/*
 * Lists the scheduled reinforcement groups and answers clicks on them. OnInitDialog fills the list
 * box and m_hexes in step, so that one index serves both. A new selection only invokes the
 * callback, which passes no data; its receiver can ask GetSelectedHex for the place. A double
 * click opens the units of the chosen group.
 */
#include "game/dialogs/ScheduleDialog.h"

#include "engine/ReinforcementGroup.h"
#include "engine/battle/BattleBase.h"
#include "game/dialogs/UnitListDialog.h"
#include "game/shared/ReinforcementLines.h"
#include "platform/ui/ListBox.h"

CScheduleDialog::CScheduleDialog(platform::Window* parent, const CBattleBase& battle,
                                 std::unique_ptr<CMemberCallback> onSelect)
    : platform::Dialog(kTemplateName),
      m_parent(parent),
      m_battle(battle),
      m_onSelect(std::move(onSelect)) {}

CScheduleDialog::~CScheduleDialog() = default;

CHexLocation CScheduleDialog::GetSelectedHex() const {
    const platform::ListBox* list = GetList(kList);
    const int index = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
    // A missing list or an index outside m_hexes gives a default-constructed hex, so callers must
    // expect one.
    if (index < 0 || index >= static_cast<int>(m_hexes.size())) {
        return CHexLocation();
    }
    return m_hexes[static_cast<std::size_t>(index)];
}

bool CScheduleDialog::OnInitDialog() {
    m_hexes.clear();
    platform::ListBox* list = GetList(kList);
    if (list != nullptr) {
        list->ResetContent();
    }
    for (const CReinforcementGroup* group : ListScheduledGroups(m_battle)) {
        if (list != nullptr) {
            list->AddString(FormatScheduledGroup(*group, m_battle));
        }
        // Pushed for each group, even without a list box. Line n matches m_hexes[n] only while the
        // list box keeps the order of insertion.
        m_hexes.push_back(group->m_hex);
    }
    CenterOver(m_parent);
    return true;
}

bool CScheduleDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        if (m_onSelect) {
            m_onSelect->Invoke();
        }
        return true;
    }
    if (id == kList && code == platform::kNoticeDoubleClicked) {
        ShowGroupUnits();
        return true;
    }
    return platform::Dialog::OnCommand(id, code);
}

void CScheduleDialog::ShowGroupUnits() {
    const platform::ListBox* list = GetList(kList);
    const int line = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
    // The same walk as the lines, so that line n is the n-th listed group.
    const std::vector<const CReinforcementGroup*> groups = ListScheduledGroups(m_battle);
    if (line < 0 || line >= static_cast<int>(groups.size())) {
        return;
    }
    // A reference into the group, not a copy; the modal call below keeps this frame, and so the
    // group vector, alive while the units are shown.
    const CStackList& entries = groups[static_cast<std::size_t>(line)]->m_entries;
    CUnitListDialog units(this, entries, CUnitListDialog::DisplayNames(entries));
    units.DoModal(this);
}
