// CBridgeDialog: the bridge of a Water hex: its direction (or none) and its strength.
#pragma once

#include "engine/battle/BattleBase.h"
#include "scenario_editor/dialogs/ReadBackDialog.h"

class CBridgeDialog : public CReadBackDialog {
public:
    static constexpr const char* kTemplateName = "BridgeDialog";

    explicit CBridgeDialog(const CHexBridge& bridge);

    // Registers the "BridgeDialog" template.
    static void RegisterTemplate();

    // A stored direction of the far side (8, 16, 32) shows as its partner (1, 2, 4); the
    // dialog gives back only 1, 2, 4 or none, and no bridge has no strength.
    CHexBridge m_bridge;

protected:
    bool OnInitDialog() override;

private:
    void ReadControls() override;
};
