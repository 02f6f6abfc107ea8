// CBattleAIMelee: layer 22 of the battle object: the computer opponent's melee.
#pragma once

#include <utility>
#include <vector>

#include "ai/BattleAIOrders.h"
#include "engine/HexDirection.h"
#include "engine/HexLocation.h"
#include "engine/Text.h"

// Chooses the computer's melee attacks one at a time along the current-order cursor and its
// sweep, declares each through the melee rules and resolves it on request. The same melee test
// keeps stacks that could melee from firing in the Offensive Fire phase.
class CBattleAIMelee : public CBattleAIOrders {
public:
    CBattleAIMelee() = default;
    ~CBattleAIMelee() override;

    // The melee rules' own resolution stays callable on the battle.
    using CBattleMelee::ResolveMelee;

    // Walks the orders from the cursor until a stack of an order's organisation can attack an
    // adjacent enemy hex with enough strength: declares that melee and answers true with its
    // narrative and defender hex. False with an empty narrative and no hex when nothing is left
    // for this phase. A declaration of this layer still standing is taken back first.
    bool FindMelee(CText& narrative, CHexLocation& defender);
    // The melee test of the organisation's stack at the sweep hex toward one direction; true
    // when a melee has been declared. `anyPhase` sets aside only the declaration's phase rule
    // (the fire search asks whether a stack could melee in the Melee phase to come).
    [[nodiscard]] bool TryMeleeFrom(const COobNode* organisation, CHexDirection direction,
                                    bool anyPhase = false);
    // Resolves the melee FindMelee declared and answers its report and hex; then the side to
    // move's orders take in the melee hex when it holds it, and the other side's orders the
    // hexes it holds around it. A declaration that no longer stands or is no longer ready
    // resolves nothing: the report is empty. Either way the choice is not made again this phase.
    void ResolveMelee(CText& report, CHexLocation& meleeHex);
    // Offers each neighbour of the hex that the side not to move holds to that side's orders
    // (their areas and leader hexes).
    void RegisterNeighbourUnits(CHexLocation hex);
    // Clears the melee this layer declared, giving back the fire that joining it cost its
    // artillery; the melee target becomes none and the narrative empty. A declaration made
    // elsewhere is left standing.
    void ClearMeleeChoice();
    // Forgets the melees tried in this phase and any choice still standing, without touching
    // the units (at every phase advance, whose flag clearing covers its marks, and new data).
    void ResetMeleeTried();

    // The narrative of the last choice.
    const CText& GetMeleeNarrative() const { return m_meleeNarrative; }
    // The defender hex of the standing choice; none when there is none.
    CHexLocation GetMeleeTarget() const { return m_meleeTarget; }
    // The hex the standing choice attacks from; none when there is none.
    CHexLocation GetMeleeOrigin() const { return m_meleeOrigin; }

protected:
    // The stack test: the organisation's entries at the sweep hex try their facing and the
    // hexsides either side of it; true when a melee has been declared.
    [[nodiscard]] bool TryMeleeFromStack(const COobNode* organisation, bool anyPhase);
    // The entry belongs to the organisation (or is the order's own unit).
    static bool BelongsTo(const CStackEntry& entry, const COobNode* organisation);

private:
    // The artillery marked as fired by joining this layer's declaration gets its fire back.
    void ReturnFireMarks();
    // The melee from `from` against `defender` was made (or went stale) in this phase.
    bool WasTried(CHexLocation from, CHexLocation defender) const;
    // The stack at `from` has friends beside it, and no other friend touches the defender hex,
    // which holds something other than leaders and artillery.
    bool LacksSupport(CHexLocation from, CHexLocation defender) const;
    // Adds to the declared melee every entry around the defender hex that belongs to the
    // organisation or its superiors and may join, noting the artillery that joining marked as
    // fired; starts the narrative with the combat units' names (none under fog of war) and
    // answers their strength.
    long long JoinAttackers(const COobNode* organisation, CHexLocation defender);

    CText m_meleeNarrative;
    CHexLocation m_meleeTarget;  // the declared defender hex; none without a choice
    CHexLocation m_meleeOrigin;  // the sweep hex the choice was made from
    // The artillery this layer's declaration marked as fired: its hex and unit.
    std::vector<std::pair<CHexLocation, const COobNode*>> m_fireMarks;
    // The melees made in this phase, as (attacking hex, defender hex).
    std::vector<std::pair<CHexLocation, CHexLocation>> m_meleeTried;
};
