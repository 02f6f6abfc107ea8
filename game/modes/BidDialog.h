// CBidDialog: the e-mail player proposes a victory level at which the battle ends.
#pragma once

#include "platform/ui/Dialog.h"

class CBidDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "BidDialog";
    static constexpr int kCurrentLevel = 101;   // read-only
    static constexpr int kProposedLevel = 102;  // drop-down list: "No Bid", then levels 0-4

    // The levels are measured for `side`; `currentLevel` is the battle's level now (0-4) and
    // `bid` the level proposed so far (0-4, -1 none).
    CBidDialog(int side, int currentLevel, int bid);
    ~CBidDialog() override;

    // Registers the "BidDialog" template; registering again replaces it.
    static void RegisterTemplate();

    // Once the dialog has closed, whatever ended it: the proposed level, -1 for none. Before
    // that, the bid it was given.
    int GetBid() const { return m_bid; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    int m_side;
    int m_currentLevel;
    int m_bid;
};
