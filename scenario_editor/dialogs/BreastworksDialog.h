// CBreastworksDialog: the fortified sides of one hex, a check box per direction.
#pragma once

#include "engine/HexDirection.h"
#include "platform/ui/Dialog.h"

class CBreastworksDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "BreastworksDialog";
    // The box of the direction with index n (0 up to 5 up-left) is kFirstBox + n.
    static constexpr int kFirstBox = 101;

    explicit CBreastworksDialog(CHexDirection sides);

    // Registers the "BreastworksDialog" template.
    static void RegisterTemplate();

    CHexDirection m_sides;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void ReadControls();
};
