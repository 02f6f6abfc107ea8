/*
 * Shows the values it was built with and, through CReadBackDialog, reads them back whichever
 * button closes it. The date and time lists are reached through the id of the year list for
 * filling and reading alike. A probability or protection that does not parse keeps its former
 * value, whereas a bad location becomes (-1, -1), so the caller has to check the hex. Numbers are
 * not range-checked here.
 */
#include "scenario_editor/dialogs/ReinforceDialog.h"

#include <string>

#include "scenario_editor/dialogs/DateTimeLists.h"
#include "scenario_editor/dialogs/EditNumberReading.h"

namespace {

constexpr int kYearList = 101;
constexpr int kProbabilityEdit = 106;
constexpr int kProtectionEdit = 107;
constexpr int kLocationEdit = 108;

}  // namespace

CReinforceDialog::CReinforceDialog(const CGameTime& time, int probability, CHexLocation hex,
                                   int protection)
    : CReadBackDialog(kTemplateName),
      m_time(time),
      m_probability(probability),
      m_hex(hex),
      m_protection(protection) {}

bool CReinforceDialog::OnInitDialog() {
    FillDateTimeLists(DateTimeListsAt(*this, kYearList), m_time);
    SetControlText(kProbabilityEdit, std::to_string(m_probability));
    SetControlText(kLocationEdit,
                   std::to_string(m_hex.m_column) + " " + std::to_string(m_hex.m_row));
    SetControlText(kProtectionEdit, std::to_string(m_protection));
    CenterOver(GetParent());
    return true;
}

void CReinforceDialog::ReadControls() {
    m_time = ReadDateTimeLists(DateTimeListsAt(*this, kYearList), m_time);
    if (const std::optional<int> probability =
            TryParseEditNumber(GetControlText(kProbabilityEdit))) {
        m_probability = *probability;
    }
    if (const std::optional<int> protection = TryParseEditNumber(GetControlText(kProtectionEdit))) {
        m_protection = *protection;
    }
    // A location that is not two numbers names no hex, so that it is refused.
    const std::string location = GetControlText(kLocationEdit);
    // Receives the place where the column number ended, so the row is parsed from the rest of the
    // text: "12 7" gives column 12 and row 7.
    std::size_t used = 0;
    const std::optional<int> column = TryParseEditNumber(location, 0, &used);
    const std::optional<int> row =
        column ? TryParseEditNumber(std::string_view(location).substr(used)) : std::nullopt;
    m_hex = column && row ? CHexLocation(*column, *row) : CHexLocation(-1, -1);
}
