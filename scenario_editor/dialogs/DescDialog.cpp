/*
 * Shows a scenario's author and description in two edits and reads both back into the dialog's
 * public members. The stored description lines are joined into one text for the edit, and
 * ReadControls cuts that text into lines again.
 */
#include "scenario_editor/dialogs/DescDialog.h"

#include "scenario_editor/lines/DescriptionLines.h"

namespace {

constexpr int kDescriptionEdit = 101;
constexpr int kAuthorEdit = 102;
// The texts are read through a buffer of this size, its last place for the terminator.
constexpr std::size_t kBufferSize = 10240;

std::string ReadBounded(const platform::Dialog& dialog, int id) {
    std::string text = dialog.GetControlText(id);
    if (text.size() >= kBufferSize) {
        // At most 10239 characters are kept, so a text of 10240 loses its last one.
        text.resize(kBufferSize - 1);
    }
    return text;
}

}  // namespace

CDescDialog::CDescDialog(const CText& author, const std::vector<CText>& description)
    : CReadBackDialog("DescDialog"), m_author(author), m_description(description) {}

bool CDescDialog::OnInitDialog() {
    SetControlText(kAuthorEdit, m_author.str());
    SetControlText(kDescriptionEdit, JoinDescription(m_description));
    CenterOver(GetParent());
    return true;
}

void CDescDialog::ReadControls() {
    m_author = CText(ReadBounded(*this, kAuthorEdit));
    m_description = CutDescription(ReadBounded(*this, kDescriptionEdit));
}
