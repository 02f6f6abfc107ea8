/*
 * Puts the starting name and side choice into the controls when the dialog opens, and copies them
 * back into the members as it is destroyed.
 */
#include "game/modes/PlayerDialog.h"

#include <cstddef>
#include <string>

#include "platform/ui/EditBox.h"

CPlayerDialog::CPlayerDialog(const CText& defaultName, bool host)
    : platform::Dialog(kTemplate), m_name(defaultName), m_host(host), m_sameSide(host) {}

CPlayerDialog::~CPlayerDialog() = default;

bool CPlayerDialog::OnInitDialog() {
    if (platform::EditBox* edit = GetEdit(kName)) {
        edit->SetLimit(kMaxName);
    }
    SetControlText(kName, m_name.str());
    if (m_host) {
        // The host's side is the one the others join: the choice is not his.
        CheckButton(kSameSide, true);
        EnableControl(kSameSide, false);
    }
    return true;
}

void CPlayerDialog::OnDestroy() {
    m_sameSide = IsButtonChecked(kSameSide);
    const std::string name = GetControlText(kName);
    // The cut holds even when no edit box was found to limit: 85 bytes keep their first 79.
    m_name = CText(std::string_view(name).substr(0, static_cast<std::size_t>(kMaxName)));
    platform::Dialog::OnDestroy();
}
