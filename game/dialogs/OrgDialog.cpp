/*
 * Shows the order of battle as a tree and reports the selected unit through a callback while the
 * dialog stays open. MakeControl puts the special tree control in place of the plain one,
 * OnInitDialog fills it and places the window, and OnCommand follows the selection. OnDestroy
 * takes the final selection, so m_selected outlives the controls.
 */
#include "game/dialogs/OrgDialog.h"

#include "engine/battle/BattleBase.h"
#include "game/dialogs/DialogLayout.h"
#include "game/dialogs/DialogPlacement.h"
#include "game/shared/OrgTreeCtrl.h"
#include "platform/core/Application.h"
#include "platform/ui/Resources.h"

COrgDialog::COrgDialog(platform::Window* parent, const CBattleBase& battle,
                       std::unique_ptr<CMemberCallback> onSelect, std::string images)
    : Dialog(kTemplateName),
      m_parent(parent),
      m_battle(battle),
      m_onSelect(std::move(onSelect)),
      m_images(std::move(images)) {}

COrgDialog::~COrgDialog() = default;

void COrgDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 200;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Organization Dialog", kWidth, 220);
    t.centered = false;
    t.controls = {
        {platform::ControlKind::kTree, kTree, "",
         platform::Rect::FromSize(kMargin, kMargin, kWidth - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - 2 * kMargin),
         platform::kControlVScroll | platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

// The returned pointer passes ownership to the caller; m_tree is a borrowed view of the same
// control, valid only while the dialog's controls exist. Other controls are left to the base
// class.
std::unique_ptr<platform::Control> COrgDialog::MakeControl(const platform::ControlTemplate& t) {
    if (t.id == kTree && t.kind == platform::ControlKind::kTree) {
        auto tree = std::make_unique<COrgTreeCtrl>("Organizations", &m_battle.m_oob.GetTopLevel());
        m_tree = tree.get();
        return tree;
    }
    return Dialog::MakeControl(t);
}

bool COrgDialog::OnInitDialog() {
    if (m_tree != nullptr) {
        m_tree->LoadImages(m_images, kImageWidth, platform::kWhite);
        for (int side = 0; side < 2; ++side) {
            // A side that plays under fog of war has its units hidden in the tree.
            m_tree->SetHideSide(side, m_battle.IsFogOfWar(side));
        }
        m_tree->SetSplitBySide(true);
        // Filling can raise selection notices; the flag makes OnCommand swallow them, so the
        // callback does not report a unit that nobody chose.
        m_filling = true;
        m_tree->Fill();
        m_filling = false;
    }
    m_selected = nullptr;
    // Its centre at two thirds of the parent's width and three quarters of its height, kept
    // inside the parent.
    platform::Rect area;
    // The screen stands in when there is no created parent; with no application either, the area
    // stays as default constructed.
    if (m_parent != nullptr && m_parent->IsCreated()) {
        area = m_parent->GetWindowRect();
    } else if (platform::Application* app = platform::Application::Current()) {
        const platform::Size s = app->GetScreenSize();
        area = {0, 0, s.width, s.height};
    }
    const platform::Size size = GetRect().GetSize();
    // In an area of 900 by 800 at the origin, a dialog of 200 by 300 gets left 600 - 100 = 500 and
    // top 600 - 150 = 450.
    PlaceInside(*this,
                {area.left + area.Width() * 2 / 3 - size.width / 2,
                 area.top + area.Height() * 3 / 4 - size.height / 2},
                m_parent);
    return true;
}

bool COrgDialog::OnCommand(int id, int code) {
    if (id == kTree && code == platform::kNoticeSelectionChanged) {
        if (m_filling) {
            return true;
        }
        // Stored before the callback runs, so that a callback that reads the selection sees the
        // new one.
        m_selected = m_tree != nullptr ? m_tree->GetSelectedUnit() : nullptr;
        if (m_onSelect) {
            m_onSelect->Invoke();
        }
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void COrgDialog::OnDestroy() {
    if (m_tree != nullptr) {
        // Read while the tree still exists; the base class is called only after the borrowed
        // pointer has been dropped.
        m_selected = m_tree->GetSelectedUnit();
    }
    m_tree = nullptr;
    Dialog::OnDestroy();
}
