// CMainFrameCommand: layer 9 of the game's main frame, the command layer: orders to the selected
// units of the hot-spot hex, the map's move and fire orders, and the kept artillery dialog.
#pragma once

#include <memory>
#include <string>

#include "engine/HexLocation.h"
#include "engine/battle/BattleBase.h"
#include "game/frame/MainFrameTurn.h"

class CArtDialog;
struct CArtEntry;

// Every order takes one road: the local-control check, the previous results cleared, the
// selected positions read from the information area (at most 128, made 1-based), the ownership
// check, one battle operation answering a refusal text, then the refusal in the status bar or
// the order's follow-up.
class CMainFrameCommand : public CMainFrameTurn {
public:
    CMainFrameCommand(bool campaign, int campaignSide);
    ~CMainFrameCommand() override;

    // The lower layers' tool dialogs, then the artillery dialog and the map's target highlight.
    void HideToolDialogs() override;
    // Builds the artillery dialog with its two callbacks after the layers below built theirs.
    void CreateDialogs() override;
    void DestroyDialogs() override;
    // The map's icons, then the artillery list's.
    void ToggleUnitIcons() override;

    // The move of the selected units to the hex; Alt makes it a move by column. False when the
    // move was refused or automatic defensive fire followed it (a path move stops there).
    bool MoveSelectedTo(int column, int row);
    // The move by column to the hex, the following stacks drawn after the head; false as above.
    bool MoveColumnTo(int column, int row);
    // A right-button drag ended on the hex: a path move, by column while Alt is held.
    void OnMapRightDrag(int column, int row);
    void MoveAlongPath(int column, int row);
    void MoveColumnAlongPath(int column, int row);
    // Fire of the selected units of the hot-spot hex at the hex; indirect while Alt is held and
    // the units can fire so.
    void FireAt(int column, int row);
    // Fire of the gun chosen in the artillery dialog at the hex.
    void FireArtilleryAt(const CArtEntry& entry, int column, int row);
    // Direct fire; true when the target dialog was cancelled or automatic defensive fire at the
    // firer's hex followed.
    bool DirectFireAt(const CSelection& positions, CHexLocation firer, CHexLocation target);
    // Indirect fire; true when it was carried out. `automaticFire` tells whether automatic
    // defensive fire at the firer's hex followed.
    bool IndirectFireAt(const CSelection& positions, CHexLocation firer, CHexLocation target,
                        bool& automaticFire);

    // The artillery dialog; none before CreateDialogs and after DestroyDialogs.
    CArtDialog* GetArtDialog() const { return m_artDialog.get(); }

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    // After the lower layers: the artillery dialog's window, hidden.
    bool OnCreate() override;

    // The selected stack positions of the hot-spot hex, 1-based, at most 128.
    CSelection GetSelectedPositions();
    // The ownership check; false after showing "Units are not under your command".
    bool CheckOwned(const CSelection& positions, CHexLocation hex);
    // Whether Alt is held at this moment.
    bool IsAltHeld() const;

private:
    // How a fire order goes on once its checks are made.
    enum class FireChoice { kRefused, kDirect, kIndirect };

    // The order road of the stack, facing, formation and in-hex move commands.
    void RunOrder(int id);
    // After the order `id` of the order road was carried out at the hex: the document modified,
    // and the hex, the information area, the selection, the peers and automatic fire as the
    // order's kind asks.
    void FollowUpOrder(int id, int c, int r, CSelection& positions);
    void OnRemove();
    // The artillery list shows the icons the map shows.
    void MatchArtilleryIcons();
    void OnArtillery();
    void OnUndo();
    void OnSelectionDialog();
    void OnKeypadMove(int id);
    // After a move or column step: the capture's box, with the undo cleared first.
    void ShowCapture(const CText& capture);
    // After a carried-out move or column step from `from` to `to`: the document modified, the
    // same units (1-based `positions`) selected at `to`, both hexes' neighbours redrawn, the
    // peer told and the capture's box.
    void FollowMove(CHexLocation from, CHexLocation to, CSelection positions, const CText& capture);
    // The path from the hot spot to the hex for the positions, each hex but the start handed to
    // `step` until one answers false; "There is no direct path to specified hex" without one.
    void WalkPath(CSelection positions, int column, int row,
                  bool (CMainFrameCommand::*step)(int, int));
    // The checks both fire orders share: ownership, then indirect fire while Alt is held and
    // the units can fire so, else the direct fire check (a refusal shown).
    FireChoice ChooseFire(const CSelection& positions, CHexLocation firer, CHexLocation target);
    // A refused fire: the refusal shown and the last result's hex redrawn.
    void RefuseFire(const CText& refusal);
    // The shot on the screen and to the peer: the animation from the 1-based position (0: none,
    // so neither animation nor notice), the fire line cleared. The target hexside is read
    // before the line is cleared.
    void ShowShot(int position, CHexLocation firer, CHexLocation target);
    // The report to the peer at the target, without the additional text under fog of war for
    // the side not to move; answers whether that fog is in effect.
    bool TellPeerReport(const CText& report, const CText& additional, CHexLocation target);
    // After the artillery dialog's gun fired: the list built again, or the gun taken out.
    void UpdateArtilleryList(bool refill);
    // Fog of war for the side not to move: the peer sees no additional text.
    bool IsEnemyFogOfWar() const;
    // The artillery dialog's callbacks.
    void OnArtSelect();
    void OnArtDoubleClick();

    std::unique_ptr<CArtDialog> m_artDialog;
};
