// CRespondDialog: the e-mail player accepts or declines the opponent's termination bid.
#pragma once

#include "platform/ui/Dialog.h"

class CRespondDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "RespondDialog";
    static constexpr int kCurrentLevel = 101;
    static constexpr int kProposedLevel = 102;  // read-only
    // The buttons: "Accept" is OK, "Decline" is Cancel, so DoModal answers platform::kIdOk
    // for an accepted bid.
    static constexpr int kAccept = 1;
    static constexpr int kDecline = 2;

    // The levels are measured for `side`; `currentLevel` is the battle's level now and `bid`
    // the opponent's proposed level (both 0-4).
    CRespondDialog(int side, int currentLevel, int bid);
    ~CRespondDialog() override;

    // Registers the "RespondDialog" template; registering again replaces it.
    static void RegisterTemplate();

protected:
    bool OnInitDialog() override;

private:
    int m_side;
    int m_currentLevel;
    int m_bid;
};
