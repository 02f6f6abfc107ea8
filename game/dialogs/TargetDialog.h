// CTargetDialog: the choice of the unit in the target hex that fire is aimed at.
#pragma once

#include <memory>
#include <string>

#include "engine/HexLocation.h"
#include "engine/battle/BattleBase.h"
#include "platform/ui/Dialog.h"

class CBattleZoneOfControl;
class CTargetListBox;

class CTargetDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "TargetDialog";
    static constexpr int kList = 901;

    // The battle is not owned and must outlive the dialog.
    CTargetDialog(platform::Window* parent, const CBattleZoneOfControl& battle,
                  const CSelection& firers, CHexLocation firing, CHexLocation target);
    ~CTargetDialog() override;

    // Registers the "TargetDialog" template.
    static void RegisterTemplate();

    // The chosen target, 1-based among the target hex's non-leader entries; 0 when the dialog
    // closed with nothing chosen (it then ends as Cancel).
    int GetTarget() const { return m_target; }
    CHexLocation GetFiringHex() const { return m_firingHex; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnDestroy() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    platform::Window* m_parent;            // not owned
    const CBattleZoneOfControl& m_battle;  // not owned
    CSelection m_firers;
    CHexLocation m_firingHex;
    CHexLocation m_targetHex;
    CTargetListBox* m_list = nullptr;  // owned by the dialog's controls
    int m_target = 1;
};
