/*
 * Shows a group of stack entries in an owner-drawn list, with one text line for each. The
 * constructor keeps its own entries and lines, MakeControl hands the entries to the list box, and
 * OnInitDialog adds the texts, so row i must stand for entry i in both.
 */
#include "game/dialogs/UnitListDialog.h"

#include "game/dialogs/DialogLayout.h"
#include "game/shared/UnitEntryListBox.h"
#include "platform/ui/Resources.h"

CUnitListDialog::CUnitListDialog(platform::Window* parent, const CStackList& entries,
                                 std::vector<std::string> lines)
    : Dialog(kTemplateName), m_parent(parent), m_lines(std::move(lines)) {
    CopyStackEntries(entries, m_entries);
}

void CUnitListDialog::RegisterTemplate(bool help) {
    using dialog_layout::kMargin;
    constexpr int kWidth = 200;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Unit List Dialog", kWidth, 150);
    // Taking two margins off the height leaves one above the list and one between it and the
    // buttons.
    t.controls = {
        {platform::ControlKind::kListBox, kList, "",
         platform::Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - 2 * kMargin),
         platform::kControlOwnerDraw | platform::kControlVScroll | platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, help);
    platform::Resources::Get().AddDialog(std::move(t));
}

std::vector<std::string> CUnitListDialog::DisplayNames(const CStackList& entries) {
    std::vector<std::string> names;
    // Gives one name per entry in the same order, so the result can serve directly as the
    // constructor's lines.
    for (const CStackEntry& entry : entries) {
        names.push_back(entry.GetName().str());
    }
    return names;
}

bool CUnitListDialog::OnInitDialog() {
    if (platform::ListBox* list = GetList(kList)) {
        list->ResetContent();
        const std::size_t count = m_entries.GetCount();
        // The entries set the number of rows, not the lines: three entries with two lines give a
        // blank third row, and surplus lines are ignored.
        for (std::size_t i = 0; i < count; ++i) {
            list->AddString(i < m_lines.size() ? m_lines[i] : std::string());
        }
    }
    CenterOver(m_parent);
    return true;
}

std::unique_ptr<platform::Control> CUnitListDialog::MakeControl(
    const platform::ControlTemplate& t) {
    if (t.id == kList && t.kind == platform::ControlKind::kListBox) {
        return std::make_unique<CUnitEntryListBox>(m_entries);
    }
    return Dialog::MakeControl(t);
}
