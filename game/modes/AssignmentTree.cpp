#include "game/modes/AssignmentTree.h"

#include "net/PlayerList.h"

CAssignmentTree::CAssignmentTree(const CLinkedList<COobNode>* topLevel, const CPlayerList& side0,
                                 const CPlayerList& side1)
    : COrgTreeCtrl(kRootTitle, topLevel), m_players{&side0, &side1} {}

int CAssignmentTree::GetImage(const COobNode&) const {
    return -1;
}
