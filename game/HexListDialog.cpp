#include "game/HexListDialog.h"

CHexListDialog::CHexListDialog(std::string templateName, platform::Window* parent,
                               std::unique_ptr<CMemberCallback> onSelect)
    : Dialog(std::move(templateName)), m_parent(parent), m_onSelect(std::move(onSelect)) {}

bool CHexListDialog::OnInitDialog() {
    return true;
}

bool CHexListDialog::OnCommand(int id, int code) {
    return Dialog::OnCommand(id, code);
}
