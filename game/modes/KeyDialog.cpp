/*
 * Asks for a key, naming the side when there is one, and keeps it when the window is destroyed.
 */
#include "game/modes/KeyDialog.h"

#include <string>

#include "engine/GameClock.h"
#include "platform/ui/EditBox.h"

CKeyDialog::CKeyDialog(int side) : platform::Dialog(kTemplate), m_side(side) {}

CKeyDialog::~CKeyDialog() = default;

bool CKeyDialog::OnInitDialog() {
    if (platform::EditBox* edit = GetEdit(kKey)) {
        edit->SetLimit(kMaxKey);
    }
    std::string prompt = "Encryption key:";
    if (m_side == 0 || m_side == 1) {
        prompt = std::string(GetSideName(m_side)) + " encryption key:";
    }
    SetControlText(kPrompt, prompt);
    return true;
}

void CKeyDialog::OnDestroy() {
    const std::string key = GetControlText(kKey);
    // Cut here as well as by the field's limit, so the bound holds even where no edit box was
    // found.
    m_key = CText(std::string_view(key).substr(0, kMaxKey));
    platform::Dialog::OnDestroy();
}
