// CSetSourceDialog: the side whose supply source a hex is, or none.
#pragma once

#include "scenario_editor/dialogs/ReadBackDialog.h"

class CSetSourceDialog : public CReadBackDialog {
public:
    static constexpr const char* kTemplateName = "SetSourceDialog";

    CSetSourceDialog(int column, int row, int side);

    // Registers the "SetSourceDialog" template.
    static void RegisterTemplate();

    int m_column;
    int m_row;
    int m_side;  // -1 none

protected:
    bool OnInitDialog() override;

private:
    void ReadControls() override;
};
