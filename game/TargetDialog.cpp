/*
 * Carries the firing units and both hexes into a dialog, and leaves OK and the making of controls
 * to Dialog.
 */
#include "game/TargetDialog.h"

#include "game/TargetListBox.h"

// The firing hex comes before the target; both have the same type, so the compiler accepts them
// swapped.
CTargetDialog::CTargetDialog(platform::Window* parent, const CBattleZoneOfControl& battle,
                             const CSelection& firers, CHexLocation firing, CHexLocation target)
    : Dialog(kTemplateName),
      m_parent(parent),
      m_battle(battle),
      m_firers(firers),
      m_firingHex(firing),
      m_targetHex(target) {}

CTargetDialog::~CTargetDialog() = default;

void CTargetDialog::RegisterTemplate() {}

bool CTargetDialog::OnInitDialog() {
    return true;
}

void CTargetDialog::OnOK() {
    Dialog::OnOK();
}

void CTargetDialog::OnDestroy() {}

std::unique_ptr<platform::Control> CTargetDialog::MakeControl(const platform::ControlTemplate& t) {
    return Dialog::MakeControl(t);
}
