/*
 * Lists the artillery and guns of the side to move that can fire, and tells its owner through two
 * callbacks when the choice changes or an entry is activated. The window must be created before
 * Fill, because MakeControl sets the list pointer the other methods test. The entries live in the
 * list box, index for index with its lines. Closing by OK or Cancel only hides the window, so a
 * later Fill can show it again. Callbacks carry no data: the owner asks GetCurrentEntry, so the
 * state is set before each report.
 */
#include "game/dialogs/ArtDialog.h"

#include "engine/HexMap.h"
#include "engine/battle/BattleFire.h"
#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/DialogPlacement.h"
#include "platform/ui/Resources.h"

CArtDialog::CArtDialog(CBattleFire& battle, std::unique_ptr<CMemberCallback> onSelect,
                       std::unique_ptr<CMemberCallback> onDoubleClick)
    : Dialog(kTemplateName),
      m_battle(battle),
      m_onSelect(std::move(onSelect)),
      m_onDoubleClick(std::move(onDoubleClick)) {}

CArtDialog::~CArtDialog() {
    // The callbacks' owner may be going too: nothing is reported from here on.
    m_onSelect.reset();
    m_onDoubleClick.reset();
    // Destroying here, not in the base destructor, lets virtual calls still reach this class's
    // OnDestroy.
    Destroy();
}

void CArtDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 180;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Artillery Dialog", kWidth, 140);
    // OnInitDialog places the window itself, so the template must not centre it.
    t.centered = false;
    // The list starts one margin down and is two margins shorter than the button row's top, which
    // leaves one margin above the buttons.
    t.controls = {
        {platform::ControlKind::kListBox, kList, "",
         platform::Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - 2 * kMargin),
         platform::kControlOwnerDraw | platform::kControlVScroll | platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {kFind, "Find"}}, true);
    platform::Resources::Get().AddDialog(std::move(t));
}

bool CArtDialog::Create(platform::Window* owner) {
    return CreateModeless(owner, false);
}

// Rebuilds the list from the whole map, column by column. False means there is no list box yet or
// nothing can fire; the select callback is not run in either case.
bool CArtDialog::Fill() {
    if (m_list == nullptr) {
        return false;
    }
    m_list->ResetContent();
    std::vector<CArtEntry>& entries = m_list->GetEntries();
    entries.clear();
    const int side = m_battle.m_clock.m_side;
    const int columns = m_battle.m_map.GetWidth();
    const int rows = m_battle.m_map.GetHeight();
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (m_battle.GetOccupyingSide(column, row) != side) {
                continue;
            }
            int position = 0;
            for (const CStackEntry& entry : *m_battle.GetStackList(column, row)) {
                // Counts the skipped entries too, so the number stays the unit's 1-based place in
                // the stack: guns second and fourth in a hex get 2 and 4.
                ++position;
                if (!entry.IsArtilleryOrGun() || !m_battle.CanUnitFire(entry, false)) {
                    continue;
                }
                // The entry and its line are added as a pair, since GetCurrentEntry uses the
                // line's index to find the entry.
                entries.push_back({position, CHexLocation(column, row), false});
                m_list->AddString((entry.GetName() + FormatHexPosition(column, row)).str());
            }
        }
    }
    MarkTargets();
    m_battle.m_lastResultHex = CHexLocation::None();
    if (entries.empty()) {
        Hide();
        return false;
    }
    // Must be set before the report, because GetCurrentEntry answers null while this is false.
    m_shown = true;
    Show(true);
    Select(0);
    Report(m_onSelect);
    return true;
}

// Marks the entries that can fire at some hex the enemy holds and the side to move sees. It uses
// the list without a test, so callers must have checked that it exists.
void CArtDialog::MarkTargets() {
    std::vector<CArtEntry>& entries = m_list->GetEntries();
    for (CArtEntry& entry : entries) {
        entry.m_hasTarget = false;
    }
    if (entries.empty()) {
        return;
    }
    const int side = m_battle.m_clock.m_side;
    const int enemy = OtherSide(side);
    // Side 1 uses the second grid and any other value the first, so the index stays within the
    // two.
    const CHexGrid<int>& seen = m_battle.m_seen[side == 1 ? 1 : 0];
    const int columns = m_battle.m_map.GetWidth();
    const int rows = m_battle.m_map.GetHeight();
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            if (m_battle.GetOccupyingSide(column, row) != enemy || seen.Get(column, row, 0) != 1) {
                continue;
            }
            const CHexLocation target(column, row);
            for (CArtEntry& entry : entries) {
                // An entry already marked is skipped: one target is enough, and CanFire is not
                // asked again for it.
                if (!entry.m_hasTarget &&
                    m_battle.CanFire(entry.m_hex, target, {entry.m_position}, false, false)) {
                    entry.m_hasTarget = true;
                }
            }
        }
    }
    // The marks belong to the entries, not to the lines' text, so the box is told to repaint.
    m_list->Invalidate();
}

// The pointer leads into the list's vector, so it must not be kept across a Fill or RemoveCurrent.
const CArtEntry* CArtDialog::GetCurrentEntry() const {
    if (!m_shown || m_list == nullptr) {
        return nullptr;
    }
    const int index = m_list->GetCurSel();
    const std::vector<CArtEntry>& entries = m_list->GetEntries();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return nullptr;
    }
    return &entries[static_cast<std::size_t>(index)];
}

void CArtDialog::RemoveCurrent() {
    if (m_list == nullptr) {
        return;
    }
    std::vector<CArtEntry>& entries = m_list->GetEntries();
    const int index = m_list->GetCurSel();
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return;
    }
    // The entry and the line go together; removing just one would shift every later line onto the
    // wrong entry.
    entries.erase(entries.begin() + index);
    m_list->DeleteString(index);
    MarkTargets();
    const int count = static_cast<int>(entries.size());
    if (count == 0) {
        Hide();
    } else {
        // The next entry moves up into the same index. Removing index 2 of three leaves two
        // entries, so index 1 is selected instead.
        Select(index < count ? index : count - 1);
    }
    // Runs for an emptied list as well: Hide has already cleared m_shown, so the owner then finds
    // no current entry.
    Report(m_onSelect);
}

void CArtDialog::Hide() {
    m_shown = false;
    // The flag is cleared even without a window, but Show is called only once one exists.
    if (IsCreated()) {
        Show(false);
    }
}

bool CArtDialog::OnInitDialog() {
    CenterAtScreenThreeQuarters(*this);
    return true;
}

bool CArtDialog::OnCommand(int id, int code) {
    if (id == kList && code == platform::kNoticeSelectionChanged) {
        Report(m_onSelect);
        return true;
    }
    // The Find button and a double click on a line do the same thing.
    if ((id == kList && code == platform::kNoticeDoubleClicked) ||
        (id == kFind && code == platform::kNoticeClicked)) {
        Report(m_onDoubleClick);
        return true;
    }
    return Dialog::OnCommand(id, code);
}

// Clears the selection before reporting, so the owner finds no current entry. The base class's
// OnOK is not called, and the window is hidden, not ended.
void CArtDialog::OnOK() {
    Select(platform::ListBox::kNone);
    Report(m_onSelect);
    Hide();
}

void CArtDialog::OnCancel() {
    OnOK();
}

void CArtDialog::OnDestroy() {
    // Cleared first so that the callback gets null from GetCurrentEntry. The list pointer is
    // dropped before the base class runs, and later calls then stop at their null tests.
    m_shown = false;
    Report(m_onSelect);
    m_list = nullptr;
    Dialog::OnDestroy();
}

std::unique_ptr<platform::Control> CArtDialog::MakeControl(const platform::ControlTemplate& t) {
    if (t.id == kList && t.kind == platform::ControlKind::kListBox) {
        auto list = std::make_unique<CArtilleryListBox>(m_battle);
        // A borrowed pointer: the returned unique_ptr hands ownership to the caller, so OnDestroy
        // has to clear this copy.
        m_list = list.get();
        return list;
    }
    return Dialog::MakeControl(t);
}

void CArtDialog::Select(int index) {
    if (m_list != nullptr) {
        m_list->SetCurSel(index);
    }
}

// Either callback may be empty, at construction or after the destructor's resets, and is then
// skipped.
void CArtDialog::Report(const std::unique_ptr<CMemberCallback>& callback) {
    if (callback) {
        callback->Invoke();
    }
}
