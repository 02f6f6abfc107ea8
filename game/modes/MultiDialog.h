// CMultiDialog: the players of both sides and the organisations each of them commands; the
// commander hands organisations out, the host promotes players and moves them between sides.
#pragma once

#include <memory>

#include "display/windows/MemberCallback.h"
#include "engine/OobNode.h"
#include "platform/ui/Dialog.h"

class CAssignmentTree;
class CBattle;
class CPlayerList;
class CPlayerListBox;
struct CPlayerRecord;

// Modeless, built hidden by its owner with CreateModeless(parent, false). The battle and the
// lists are borrowed and must outlive the dialog. Every operation does nothing while the dialog
// has no window.
class CMultiDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "MultiDialog";
    static constexpr int kPlayers0Id = 101;
    static constexpr int kPlayers1Id = 102;
    static constexpr int kTree0Id = 103;
    static constexpr int kTree1Id = 104;
    static constexpr int kAssignId = 105;
    static constexpr int kDeassignId = 106;
    static constexpr int kPromoteId = 107;
    static constexpr int kSwitchId = 108;
    static constexpr int kPlayers1TitleId = 109;
    static constexpr int kAssignments1TitleId = 110;
    static constexpr int kPlayers0TitleId = 111;
    static constexpr int kAssignments0TitleId = 112;
    // The trees' pictures: the players' number badges, cut 18 pixels wide.
    static constexpr const char* kImagesName = "Players";
    static constexpr int kImageWidth = 18;

    // Registers the template (idempotent).
    static void RegisterTemplate();

    CMultiDialog(const CBattle& battle, CPlayerList& side0, CPlayerList& side1);
    ~CMultiDialog() override;

    // The callbacks are owned; each runs when its button is pressed, the first when the
    // selected organisation changes.
    void SetCallbacks(std::unique_ptr<CMemberCallback> showOrganisation,
                      std::unique_ptr<CMemberCallback> assign,
                      std::unique_ptr<CMemberCallback> deassign,
                      std::unique_ptr<CMemberCallback> promote,
                      std::unique_ptr<CMemberCallback> switchSide);

    // The host state enables "Promote" and "Switch", the commander state "Assign" and
    // "Deassign".
    void SetHostState(bool host);
    void SetCommanderState(bool commander);

    // Refills both trees by the fog-of-war rule and marks every player's organisations again.
    void RefreshTrees();
    // Refills both player lists.
    void RefreshPlayers();
    // Adds the record's row (now the selection) and marks its organisations with its number,
    // the side's player count.
    void AddPlayer(const CPlayerRecord& record, int side);
    // Marks each of the record's organisations in the side's tree with the number.
    void MarkOrganisations(const CPlayerRecord& record, int number, int side);
    // Takes the marks off the organisations.
    void UnmarkOrganisations(const CUnitList& organisations, int side);
    // Called before the record leaves its list: drops its row and its marks and renumbers the
    // other players' marks by the positions they will have.
    void RemovePlayer(const CPlayerRecord& record, int row, int side);
    // Every row's item data becomes its player's flags again; both lists repaint.
    void RefreshFlags();
    // A record's organisations changed: its marks are made again.
    void UpdateRow(int row, int side);

    // The selection the callbacks read: the organisation last selected in a tree (none), the
    // selected player row and its side (-1 for none).
    const COobNode* GetSelectedOrganisation() const { return m_selectedOrganisation; }
    int GetSelectedRow() const { return m_selectedRow; }
    int GetSelectedSide() const { return m_selectedSide; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;
    void OnDestroy() override;

private:
    // Every item of the side's tree that shows a number shows none.
    void ClearMarks(int side);
    // Marks every player's organisations with the player's number.
    void MarkSide(int side);
    void FillTree(int side);
    void FillPlayers(int side);
    void EnableButtons();
    // The tree's selection becomes the selected organisation; the callback runs when it
    // changed.
    void TakeTreeSelection(int side);

    const CBattle& m_battle;
    CPlayerList* m_lists[2];
    CPlayerListBox* m_listBoxes[2] = {nullptr, nullptr};  // owned by the dialog's controls
    CAssignmentTree* m_trees[2] = {nullptr, nullptr};     // owned by the dialog's controls
    std::unique_ptr<CMemberCallback> m_showOrganisation;
    std::unique_ptr<CMemberCallback> m_assign;
    std::unique_ptr<CMemberCallback> m_deassign;
    std::unique_ptr<CMemberCallback> m_promote;
    std::unique_ptr<CMemberCallback> m_switch;
    const COobNode* m_selectedOrganisation = nullptr;
    int m_selectedRow = -1;
    int m_selectedSide = -1;
    bool m_host = false;
    bool m_commander = false;
};
