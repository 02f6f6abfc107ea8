// CSetObjDialog: the objective of one hex: its owner (none, side 0 or side 1) and its value.
#pragma once

#include "scenario_editor/dialogs/ReadBackDialog.h"

class CSetObjDialog : public CReadBackDialog {
public:
    static constexpr const char* kTemplateName = "SetObjDialog";

    CSetObjDialog(int column, int row, int owner, int value);

    // Registers the "SetObjDialog" template.
    static void RegisterTemplate();

    int m_column;
    int m_row;
    int m_owner;  // -1 none
    int m_value;  // 0 no objective; below 0 an exit objective

protected:
    bool OnInitDialog() override;

private:
    // The owner from the radio buttons; the value only for an owner, and no value no owner.
    void ReadControls() override;
};
