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
    CSituation* m_situation = nullptr;      // kBranch and kTerminal
    CCampaignChoice* m_choice = nullptr;    // kChoice
    CCampaignOutcome* m_outcome = nullptr;  // kOutcome and kResult
    // The choice's place (kChoice), the outcome's column (kOutcome), the result (kResult).
    int m_index = 0;
    int m_side = 0;       // the choice's side (kChoice)
    double m_weight = 0;  // the choice's weight in its side's mixed strategy (kChoice)
};
