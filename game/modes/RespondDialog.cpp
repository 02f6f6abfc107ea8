/*
 * Shows the current level and the bid, both worded for the same side so they compare directly; the
 * dialog itself stores no answer.
 */
#include "game/modes/RespondDialog.h"

#include "game/modes/VictoryLevelText.h"

CRespondDialog::CRespondDialog(int side, int currentLevel, int bid)
    : platform::Dialog(kTemplate), m_side(side), m_currentLevel(currentLevel), m_bid(bid) {}

CRespondDialog::~CRespondDialog() = default;

bool CRespondDialog::OnInitDialog() {
    SetControlText(kCurrentLevel, FormatVictoryLevel(m_side, m_currentLevel).str());
    SetControlText(kProposedLevel, FormatVictoryLevel(m_side, m_bid).str());
    return true;
}
