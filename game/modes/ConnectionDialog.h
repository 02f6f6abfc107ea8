// CConnectionDialog: the choice of how to reach the other players.
#pragma once

#include <vector>

#include "game/modes/NameListDialog.h"
#include "net/NetConnection.h"

class CConnectionDialog : public CNameListDialog {
public:
    static constexpr const char* kTemplate = "ConnectionDialog";

    // Lists the connections' names in order.
    explicit CConnectionDialog(const std::vector<CNetConnection>& connections);
    ~CConnectionDialog() override;

    // Registers the "ConnectionDialog" template; registering again replaces it.
    static void RegisterTemplate();
};
