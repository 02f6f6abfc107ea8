// CBattleRetreat: layer 8 of the battle object: groups of units moving away from the enemy,
// after a lost melee and when routed.
#pragma once

#include <vector>

#include "engine/battle/BattleMovement.h"

class CBattleRetreat : public CBattleMovement {
public:
    CBattleRetreat() = default;
    ~CBattleRetreat() override;

    // Retreats the group (positions in the hex) up to `steps` hexes. Unlimbered artillery is
    // eliminated first; a group that finds no way out of an enemy zone of control is eliminated;
    // with partial retreats a group buys its way out one strength point at a time. The group
    // comes back naming the units that are left, in the hex where they ended (the melee has
    // discarded the movement undo before). Answers the report.
    CText RetreatAfterMelee(int column, int row, CSelection& group, int steps,
                            bool ignoreEmbankment);
    // The hex the group retreats into next: away from the nearest visible enemy if it can, else
    // toward the rear of its front; none when there is no visible enemy within 6 hexes or no way.
    CHexLocation FindRetreatHex(int column, int row, const CSelection& group,
                                bool ignoreEmbankment);
    // The group of `side` may retreat from (column, row) across `direction`.
    bool CanRetreatInto(int column, int row, CHexDirection direction, const CSelection& group,
                        int side, bool ignoreEmbankment) const;
    // A visible enemy stands within 6 hexes of the hex (of the side holding it).
    bool IsRetreatNeeded(int column, int row) const;

private:
    // The directions of the retreat front: behind each combat unit of the group, and beside it.
    CHexDirection GetRetreatFront(int column, int row, const CSelection& group) const;
    // Eliminates one member of the group (its strength counts as a loss) and drops it.
    void EliminateMember(CHexLocation hex, std::vector<CStackEntry*>& members, CStackEntry* member);
    // Every member left is eliminated; captured leaders get a loss record. Names go to `list`.
    void EliminateGroup(CHexLocation hex, std::vector<CStackEntry*>& members, CText& list);
    // The hex the group's next retreat step from `hex` goes into, with `group` set to the
    // members' positions; none when there is no way. With partial retreats a group that needs
    // a way and has none loses one strength point of a combat unit chosen by chance at a time
    // (counted in `losses`; an eliminated unit's name goes to `trapped`) until it finds one.
    CHexLocation NextRetreatStep(CHexLocation hex, std::vector<CStackEntry*>& members,
                                 CSelection& group, bool ignoreEmbankment, CText& trapped,
                                 int& losses);
};

// The positions of `members` in the stack of the hex, in the order of `members`.
CSelection PositionsOf(const CStackList& stack, const std::vector<CStackEntry*>& members);
