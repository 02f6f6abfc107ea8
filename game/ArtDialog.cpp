/*
 * Holds a battle and two callbacks for a modeless dialog. Commands and control creation go
 * straight to the Dialog base, while the other handlers leave all state as it is.
 */
#include "game/ArtDialog.h"

// Ownership of both callbacks passes to the dialog, so the caller's pointers are null afterwards.
CArtDialog::CArtDialog(CBattleFire& battle, std::unique_ptr<CMemberCallback> onSelect,
                       std::unique_ptr<CMemberCallback> onDoubleClick)
    : Dialog(kTemplateName),
      m_battle(battle),
      m_onSelect(std::move(onSelect)),
      m_onDoubleClick(std::move(onDoubleClick)) {}

CArtDialog::~CArtDialog() = default;

void CArtDialog::RegisterTemplate() {}

bool CArtDialog::Create(platform::Window* owner) {
    return CreateModeless(owner, false);
}

bool CArtDialog::Fill() {
    return false;
}

// The result is null, so a caller must test it before use.
const CArtEntry* CArtDialog::GetCurrentEntry() const {
    return nullptr;
}

void CArtDialog::RemoveCurrent() {}

void CArtDialog::Hide() {}

bool CArtDialog::OnInitDialog() {
    return true;
}

bool CArtDialog::OnCommand(int id, int code) {
    return Dialog::OnCommand(id, code);
}

void CArtDialog::OnOK() {}

void CArtDialog::OnCancel() {}

void CArtDialog::OnDestroy() {}

std::unique_ptr<platform::Control> CArtDialog::MakeControl(const platform::ControlTemplate& t) {
    return Dialog::MakeControl(t);
}

void CArtDialog::MarkTargets() {}

void CArtDialog::Select(int) {}

void CArtDialog::Report(const std::unique_ptr<CMemberCallback>&) {}
