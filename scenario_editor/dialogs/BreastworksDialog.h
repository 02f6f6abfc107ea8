// CBreastworksDialog: the fortified sides of one hex, a check box per direction.
#pragma once

#include "engine/HexDirection.h"
#include "scenario_editor/dialogs/ReadBackDialog.h"

class CBreastworksDialog : public CReadBackDialog {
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

private:
    void ReadControls() override;
};
