// CReadBackDialog: an editor dialog that reads its controls back into its values whichever
// button closes it.
#pragma once

#include "platform/ui/Dialog.h"

// The caller decides by the answer of DoModal whether to use the values; they hold what the
// controls showed last either way.
class CReadBackDialog : public platform::Dialog {
protected:
    using platform::Dialog::Dialog;

    // Copies the controls' contents into the dialog's values.
    virtual void ReadControls() = 0;

    void OnOK() override {
        ReadControls();
        platform::Dialog::OnOK();
    }
    void OnCancel() override {
        ReadControls();
        platform::Dialog::OnCancel();
    }
};
