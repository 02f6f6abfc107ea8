/*
 * Fills the address field when the dialog opens and takes its text back, trimmed, when the window
 * is destroyed.
 */
#include "game/modes/AddressDialog.h"

#include <string_view>

CAddressDialog::CAddressDialog(const std::string& address)
    : platform::Dialog(kTemplate), m_address(address) {}

CAddressDialog::~CAddressDialog() = default;

bool CAddressDialog::OnInitDialog() {
    SetControlText(kAddress, m_address);
    return true;
}

void CAddressDialog::OnDestroy() {
    const std::string text = GetControlText(kAddress);
    std::string_view address = text;
    const std::size_t first = address.find_first_not_of(" \t");
    address = first == std::string_view::npos ? std::string_view() : address.substr(first);
    // For text of blanks alone the view is already empty, and npos + 1 wraps to 0, so the address
    // ends empty.
    address = address.substr(0, address.find_last_not_of(" \t") + 1);
    m_address = std::string(address);
    platform::Dialog::OnDestroy();
}
