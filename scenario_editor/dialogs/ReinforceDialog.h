// CReinforceDialog: a reinforcement group's arrival date and time, probability, hex and
// protection.
#pragma once

#include "engine/GameTime.h"
#include "engine/HexLocation.h"
#include "scenario_editor/dialogs/ReadBackDialog.h"

class CReinforceDialog : public CReadBackDialog {
public:
    static constexpr const char* kTemplateName = "ReinforceDialog";

    CReinforceDialog(const CGameTime& time, int probability, CHexLocation hex, int protection);

    // Registers the "ReinforceDialog" template.
    static void RegisterTemplate();

    CGameTime m_time;
    int m_probability;
    // (-1, -1) when the location edit did not hold two numbers.
    CHexLocation m_hex;
    int m_protection;

protected:
    bool OnInitDialog() override;

private:
    void ReadControls() override;
};
