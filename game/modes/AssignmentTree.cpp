/*
 * Marks each organisation with its holder's number and turns a gain of focus into a selection
 * notice.
 */
#include "game/modes/AssignmentTree.h"

#include "engine/OobNode.h"
#include "net/PlayerList.h"

CAssignmentTree::CAssignmentTree(const CLinkedList<COobNode>* topLevel, const CPlayerList& side0,
                                 const CPlayerList& side1)
    : COrgTreeCtrl(kRootTitle, topLevel), m_players{&side0, &side1} {}

int CAssignmentTree::GetImage(const COobNode& node) const {
    // Any other side has no entry in the two-element m_players, so its node goes unmarked.
    if (node.m_side != 0 && node.m_side != 1) {
        return -1;
    }
    const int holder = m_players[node.m_side]->FindHolder(&node);
    return holder >= 0 ? holder + 1 : -1;
}

void CAssignmentTree::OnSetFocus() {
    COrgTreeCtrl::OnSetFocus();
    Notify(platform::kNoticeSelectionChanged);
}
