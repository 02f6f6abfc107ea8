// COrgDialog: the order of battle as a tree, split by side; choosing an organisation or unit
// reports it to the frame while the dialog stays open.
#pragma once

#include <memory>
#include <string>

#include "display/windows/MemberCallback.h"
#include "platform/ui/Dialog.h"

class CBattleBase;
class COobNode;
class COrgTreeCtrl;

class COrgDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "OrgDialog";
    static constexpr const char* kGameImages = "Sides1";
    static constexpr int kTree = 101;
    static constexpr int kImageWidth = 18;

    // The battle is not owned and must outlive the dialog; the callback is owned (none reports
    // nothing). `images` names the bitmap resource of the tree's image strip.
    COrgDialog(platform::Window* parent, const CBattleBase& battle,
               std::unique_ptr<CMemberCallback> onSelect, std::string images = kGameImages);
    ~COrgDialog() override;

    // Registers the "OrgDialog" template.
    static void RegisterTemplate();

    // The node chosen last (read again when the dialog closes), or none.
    COobNode* GetSelectedUnit() const { return m_selected; }
    // The tree while the dialog is open, else none.
    COrgTreeCtrl* GetTreeCtrl() const { return m_tree; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    platform::Window* m_parent;   // not owned
    const CBattleBase& m_battle;  // not owned
    std::unique_ptr<CMemberCallback> m_onSelect;
    std::string m_images;
    COrgTreeCtrl* m_tree = nullptr;  // owned by the dialog's controls
    COobNode* m_selected = nullptr;  // not owned
    bool m_filling = false;          // the tree's own changes report nothing
};
