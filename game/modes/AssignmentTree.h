// CAssignmentTree: one side's organisations in the multi-player dialog, each marked with the
// number of the player who holds it.
#pragma once

#include "game/shared/OrgTreeCtrl.h"

class CPlayerList;

// The player lists are borrowed and must outlive the tree.
class CAssignmentTree : public COrgTreeCtrl {
public:
    static constexpr const char* kRootTitle = "Available Organizations";

    CAssignmentTree(const CLinkedList<COobNode>* topLevel, const CPlayerList& side0,
                    const CPlayerList& side1);

    // The 1-based position, in the node's side's list, of the first player who holds the node
    // itself; -1 (no picture) when nobody does.
    int GetImage(const COobNode& node) const override;

protected:
    // Taking the focus reports the selection, as a selection change does, so that the owner
    // shows the organisation of the tree the person turns to.
    void OnSetFocus() override;

private:
    const CPlayerList* m_players[2];
};
