// CScenarioFrameCommand: layer 9 of the scenario editor's main frame, the Command menu: placing,
// moving, removing and editing the units of the hot-spot hex, the unit palette and the selection
// dialog.
#pragma once

#include <vector>

#include "engine/HexDirection.h"
#include "engine/HexLocation.h"
#include "scenario_editor/frame/ScenarioFrameHexes.h"
#include "scenario_editor/lines/EntryEdits.h"

// Every command works on the information area's selected units of the hot-spot hex (at most
// 128), changes them without any rule of play, clears the marked hex first and sets the
// modified flag even when nothing was selected.
class CScenarioFrameCommand : public CScenarioFrameHexes {
public:
    CScenarioFrameCommand();
    ~CScenarioFrameCommand() override;

    // A right click in place mode: the palette's unit placed on the hex, facing the placement
    // facing; refusals go to ShowError.
    virtual void PlaceSelectedUnit(int column, int row);
    // A right click in move mode: the hot-spot hex's selected units moved to the hex, which
    // becomes the hot spot with them selected. No rule of movement applies.
    virtual void MoveSelectedUnits(int column, int row);

    // The facing the next placed unit takes; the turn commands turn it too.
    CHexDirection GetPlacementFacing() const { return m_placementFacing; }

    // The keypad: the selected units one hex on in `direction`; nothing toward the map's edge.
    void MoveSelectedUnitsToward(CHexDirection direction);
    // Remove From Map: the selected units freed (after the confirmation when it is asked for)
    // and back in the palette.
    void OnRemoveFromMap();
    // Display Unit Dialog: the palette shown again.
    void OnDisplayUnitDialog();
    // The selection dialog on the hot-spot hex; its choice becomes the selection.
    void OnSelectionDialog();
    // One edit on every selected entry, in steps of 10 while Alt is held.
    void OnEntryEdit(EntryEdit edit);
    // Splits the first selected leader that is not anonymous.
    void OnSplitLeader();

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCommand(int id, int code) override;

private:
    // The hot spot's selected list positions (from 0), at most 128.
    std::vector<int> GetSelectedPositions();
    // The same as stack positions (from 1), as the battle's stack operations take them.
    std::vector<int> GetSelectedStackPositions();
    CHexLocation GetHotSpot();
    // The information area and the hot-spot hex drawn again, the selection kept.
    void RedrawSelection();
    // The stack-order, facing and formation commands.
    void OnStackCommand(int id);

    CHexDirection m_placementFacing = CHexDirection::kTop;
};
