// CBackdropDialog: the empty black screen that lies behind the introduction.
#pragma once

#include "platform/ui/Dialog.h"

class CBackdropDialog : public platform::Dialog {
public:
    // Registers "BlankDialog", from which the backdrop and both picture dialogs are built.
    static void RegisterTemplate();

    CBackdropDialog();
    // Opens it modeless, without an owner, over the whole screen; false when it cannot.
    bool Create();

protected:
    bool OnInitDialog() override;
};
