// CUnitDialog: the palette of the units not yet in the scenario, beside the map.
#pragma once

#include <memory>

#include "platform/ui/Dialog.h"

class CBattle;
class COobNode;
class COrgTreeCtrl;

namespace platform {
class TreeItem;
}

// A modeless dialog over the battle's order of battle: only units can be picked. Closing it only
// hides it. The battle is not owned and must outlive the palette.
class CUnitDialog : public platform::Dialog {
public:
    explicit CUnitDialog(CBattle* battle);
    ~CUnitDialog() override;

    // Fills the tree with the whole order of battle and takes out every unit already on the map
    // or in a reinforcement (wagons stay); one box per unit found twice. Keeps the selection.
    void Refill();
    // Deletes the selected unit's item, prunes organisations left empty and selects the next
    // available unit.
    void RemoveSelected();
    // The unit of the selected item, or none.
    COobNode* GetSelectedUnit() const;
    // The tree once the window exists, else none.
    COrgTreeCtrl* GetTree() const { return m_tree; }

protected:
    bool OnInitDialog() override;
    void OnCancel() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    // Deletes an item and the organisations it leaves empty; answers the item to select.
    platform::TreeItem* DeleteItem(platform::TreeItem* item);

    CBattle* m_battle;               // not owned
    COrgTreeCtrl* m_tree = nullptr;  // owned by the dialog's window as its control 101
};
