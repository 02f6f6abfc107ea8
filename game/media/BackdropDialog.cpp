/*
 * Registers a small blank dialog template and opens it as a modeless black window, maximised so
 * that the template's 160 by 100 size does not matter.
 */
#include "game/media/BackdropDialog.h"

#include "platform/ui/Resources.h"

void CBackdropDialog::RegisterTemplate() {
    platform::DialogTemplate t;
    t.name = "BlankDialog";
    t.rect = {0, 0, 160, 100};
    t.centered = false;
    t.closeBox = false;
    t.popup = true;
    t.controls.push_back(
        {platform::ControlKind::kStatic, -1, "", {0, 0, 20, 8}, platform::kControlHidden});
    platform::Resources::Get().AddDialog(std::move(t));
}

// The template is given by name, so RegisterTemplate should run first.
CBackdropDialog::CBackdropDialog() : platform::Dialog("BlankDialog") {}

bool CBackdropDialog::Create() {
    return CreateModeless(nullptr);
}

bool CBackdropDialog::OnInitDialog() {
    SetBackground(platform::kBlack);
    ShowMaximized();
    return false;
}
