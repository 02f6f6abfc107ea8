// CSessionDialog: the choice among the sessions found at an address.
#pragma once

#include <vector>

#include "game/modes/NameListDialog.h"
#include "net/NetSessionInfo.h"

class CSessionDialog : public CNameListDialog {
public:
    static constexpr const char* kTemplate = "SessionDialog";

    // Lists the sessions' names in order.
    explicit CSessionDialog(const std::vector<CNetSessionInfo>& sessions);
    ~CSessionDialog() override;

    // Registers the "SessionDialog" template; registering again replaces it.
    static void RegisterTemplate();
};
