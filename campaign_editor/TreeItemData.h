// CTreeItemData: what a campaign tree item stands for.
#pragma once

class CCampaignChoice;
class CCampaignOutcome;
class CSituation;

class CTreeItemData {
public:
    enum Kind : int {
        kBranch = 0,
        kTerminal = 1,
        kChoice = 2,
        kOutcome = 3,
        kResult = 4,  // a follow-up row of an outcome
    };

    Kind m_kind = kBranch;
    CSituation* m_situation = nullptr;      // kinds 0 and 1
    CCampaignChoice* m_choice = nullptr;    // kind 2
    CCampaignOutcome* m_outcome = nullptr;  // kinds 3 and 4
    int m_index = 0;      // the choice's place (2), the outcome's column (3), the result (4)
    int m_side = 0;       // the choice's side (2)
    double m_weight = 0;  // the choice's weight in its side's mixed strategy (2)
};
