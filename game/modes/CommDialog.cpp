#include "game/modes/CommDialog.h"

void CCommDialog::RegisterTemplate() {}

CCommDialog::CCommDialog(std::unique_ptr<CMemberCallback> send)
    : platform::Dialog(std::string(kTemplate)), m_send(std::move(send)) {}

CCommDialog::~CCommDialog() {
    Destroy();
}

void CCommDialog::SetSenderName(const CText& name) {
    m_senderName = name;
}

void CCommDialog::AddText(std::string_view) {}

std::string CCommDialog::GetHistory() const {
    return {};
}

bool CCommDialog::OnInitDialog() {
    return platform::Dialog::OnInitDialog();
}

void CCommDialog::OnOK() {}

void CCommDialog::OnTimer(int) {}
