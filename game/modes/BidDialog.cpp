/*
 * Offers the victory levels under a "No Bid" line and turns the selected line back into a bid when
 * the window is destroyed.
 */
#include "game/modes/BidDialog.h"

#include "game/app/VictoryLevel.h"
#include "game/modes/VictoryLevelText.h"
#include "platform/ui/ComboBox.h"

CBidDialog::CBidDialog(int side, int currentLevel, int bid)
    : platform::Dialog(kTemplate), m_side(side), m_currentLevel(currentLevel), m_bid(bid) {}

CBidDialog::~CBidDialog() = default;

bool CBidDialog::OnInitDialog() {
    SetControlText(kCurrentLevel, FormatVictoryLevel(m_side, m_currentLevel).str());
    if (platform::ComboBox* list = GetCombo(kProposedLevel)) {
        list->AddString("No Bid");
        for (int level = kMajorDefeat; level <= kMajorVictory; ++level) {
            list->AddString(FormatVictoryLevel(m_side, level).str());
        }
        // Line 0 stands for no bid; a bid outside the levels shows none.
        list->SetCurSel(m_bid >= -1 && m_bid <= kMajorVictory ? m_bid + 1 : 0);
    }
    return true;
}

void CBidDialog::OnDestroy() {
    if (const platform::ComboBox* list = GetCombo(kProposedLevel)) {
        // Nothing selected reads as "No Bid".
        m_bid = list->GetCurSel() >= 0 ? list->GetCurSel() - 1 : -1;
    }
    platform::Dialog::OnDestroy();
}
