/*
 * Sets up a report dialog from a named template and a parent, or from kOkTemplate with no parent
 * given.
 */
#include "game/ReportDialog.h"

void CReportDialog::RegisterTemplates() {}

CReportDialog::CReportDialog(std::string templateName, platform::Window* parent,
                             bool centreOnParent)
    : platform::Dialog(std::move(templateName)),
      m_parent(parent),
      m_centreOnParent(centreOnParent) {}

CReportDialog::CReportDialog(bool centreOnParent)
    : platform::Dialog(std::string(kOkTemplate)), m_centreOnParent(centreOnParent) {}

// Destroys the window while this class is still whole; once the base destructor runs, virtual
// calls no longer reach the overrides here.
CReportDialog::~CReportDialog() {
    Destroy();
}

void CReportDialog::SetReport(std::string_view, std::string_view) {}

int CReportDialog::Run() {
    return -1;
}

std::string CReportDialog::ConvertReportText(std::string_view) {
    return {};
}

bool CReportDialog::OnInitDialog() {
    return true;
}

void CReportDialog::OnTimer(int) {}

void CReportDialog::OnOK() {
    platform::Dialog::OnOK();
}

void CReportDialog::Place() {}
