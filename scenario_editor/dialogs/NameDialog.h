// CNameDialog: asks for a script's name.
#pragma once

#include "engine/Text.h"
#include "platform/ui/Dialog.h"

class CNameDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "NameDialog";
    static constexpr int kNameEdit = 101;
    static constexpr int kMaxName = 255;

    explicit CNameDialog(const CText& name);

    // The name shown; after the dialog closes, the edit's text (at most 255 characters).
    CText m_name;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ReadName();
};
