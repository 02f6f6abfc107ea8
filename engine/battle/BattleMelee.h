// CBattleMelee: layer 13 of the battle object: the melee of one declared defending hex against
// units committed from the hexes around it: forces, odds, losses, leader casualties, and for a
// beaten defender the retreat, capture, captured wagons and the attackers' advance.
#pragma once

#include "engine/battle/BattleMorale.h"

// Why a declared melee cannot be fought once every unit committed to it has left the attack.
inline constexpr const char* kAttackersLostText =
    "The melee does not take place: its attacking units were disrupted or lost after they were "
    "committed";

// What one side of a melee adds up to.
struct CMeleeForce {
    int m_force = 0;           // the sum of the adjusted strengths
    bool m_hasLeader = false;  // a leader takes part
    int m_count = 0;           // combat units
    bool m_allMounted =
        true;  // every combat unit is mounted cavalry (and, defending, not isolated)
    int m_worstQuality = 6;
    bool m_allWeak = true;  // every combat unit has no bayonet or is in extended order
};

// Every order answers an empty text when it was done and its refusal otherwise (also left in
// GetMeleeRefusal).
class CBattleMelee : public CBattleMorale {
public:
    CBattleMelee() = default;
    ~CBattleMelee() override;

    // The last refusal.
    const CText& GetMeleeRefusal() const { return m_meleeRefusal; }

    // Declares the hex as the defending hex. A hex that cannot be a target at all (outside the
    // Melee Phase, no units, own units) leaves an earlier melee standing; otherwise the earlier
    // melee is cleared, also when every defender has meleed already. `anyPhase` sets aside the
    // phase rule alone, for the computer's test whether a stack could melee later in the turn.
    CText SetDefenderHex(int column, int row);
    bool TrySetDefenderHex(int column, int row, bool anyPhase = false);
    // Commits the selected units of a hex of the side to move, one by one; the first refusal
    // stops, the units before it stay committed.
    CText AddAttacker(int column, int row, const CSelection& selection);
    bool TryAddAttacker(int column, int row, CStackEntry& entry);
    // The readiness text, "Unknown melee odds (FOW)" under fog of war, or the forces and
    // modifiers ("Automatic victory" against no defender).
    CText GetOddsText();
    // "No defending hex has been specified", "No attacking units have been selected", the
    // attackers-lost text when every unit committed to the declared melee has left it since (a
    // disrupted attacker leaves the attack), or empty when the melee can be resolved (the forces
    // are worked out again).
    CText GetMeleeReadiness();
    // Resolves the declared melee (an overrun when nothing defends) and clears it, and the
    // movement undo with it; the report, or the readiness text when it is not ready.
    CText ResolveMelee();
    // No melee: the committed marks around the defending hex go, every field is reset.
    void ClearMelee();
    // The entry may attack at all (not fixed, routed, disrupted or dismounting; artillery only
    // by fire with the rule that allows it).
    bool CanUnitAttack(const CStackEntry& entry, bool report);
    // The same test without a report, for those who only show the answer.
    bool CanUnitAttack(const CStackEntry& entry) const {
        return GetUnitAttackRefusal(entry) == nullptr;
    }
    // The entry may attack the defending hex from (column, row) against the declared forces.
    bool CanAttackFrom(const CStackEntry& entry, int column, int row, bool report = true);

    // The melee's terrain modifier of an attack across the defending hex's side `direction`.
    int GetTerrainModifier(CHexDirection direction, int attackerElevation) const;
    int GetAttackModifier() const;
    int GetDefenceModifier() const;

    // Whether the hex could be declared now and some non-leader of (column, row) next to it
    // would be accepted as an attacker, without declaring or committing anything (the search
    // for the next unit to act).
    bool CouldAttack(int column, int row, CHexLocation defender);

    // The declared melee's forces as last worked out, and the plain strength of the committed
    // units (stacking).
    const CMeleeForce& GetDefenceForce() const { return m_defence; }
    const CMeleeForce& GetAttackForce() const { return m_attack; }
    int GetAttackingStrength() const { return m_attackingStrength; }

    CHexLocation m_defendingHex;

private:
    // Why the unit may not start a melee; null when it may (guns: the fire test's refusal).
    const char* GetUnitAttackRefusal(const CStackEntry& entry) const;
    bool RefuseMelee(const CText& text);
    // The declared hex's defenders.
    CMeleeForce AddUpDefenders(CHexLocation hex) const;
    // Both forces from the hex, the committed entries and the attacking gun.
    void RecomputeForces();
    // The attacking gun's entry, or null when it is no longer in its hex.
    CStackEntry* FindAttackingGun() const;
    // The tests of TrySetDefenderHex before an earlier melee is cleared: phase (unless
    // `anyPhase`), units, side.
    bool CanTarget(int column, int row, bool anyPhase = false);
    // The hex's defenders added up; false when every entry has meleed and it was not fired on.
    bool HasDefendersToMeet(int column, int row, CMeleeForce& defence);
    bool CanAttackFrom(const CStackEntry& entry, int column, int row, CHexLocation defender,
                       const CMeleeForce& defence, int count, int strength);
    // The committed entries around the defending hex, in direction and then stack order.
    std::vector<std::pair<CHexLocation, CStackEntry*>> Committed() const;
    // The losses a melee deals and its outcome, as the rolls and their factors leave them.
    struct MeleeLosses {
        long long m_toAttacker = 0;
        long long m_toDefender = 0;
        bool m_defeated = false;  // the defender is beaten
        bool m_wipedOut = false;  // the attackers' loss reaches their whole force
    };

    CText ResolveMeleeOdds();
    // The loss rolls, who is defeated, the factors on the losses and the advantage.
    MeleeLosses RollMeleeLosses(const CMeleeForce& attack, const CMeleeForce& defence,
                                int attackModifier, int defenceModifier);
    // Disrupts the defenders (unless the attackers were wiped out) and the committed attackers
    // (unless the hex was fired on); both are marked as meleed.
    void MarkMeleed(bool wipedOut);
    // The beaten defenders retreat, what stays is captured, the attackers advance; the report.
    CText DefeatDefender();
    CText Overrun();
    // Shares `loss` among the units (defenders or attackers) and applies it; answers the sum.
    int ShareLosses(const std::vector<std::pair<CHexLocation, CStackEntry*>>& units, int loss,
                    int count, bool defending, bool defeated);
    CText LeaderCasualties(bool defenders, bool attackers);
    // Lists, records and eliminates what is left in the beaten hex.
    CText Capture(int& captured);
    CText CaptureSupply();
    // The committed entries move into the defending hex.
    void Advance();

    CText m_meleeRefusal;
    bool m_meleeReport = true;
    // Worked out again from the hex and the committed units whenever they change.
    CMeleeForce m_defence;
    CMeleeForce m_attack;
    int m_attackingStrength = 0;
    // The artillery that joins by fire: its hex and its unit, found again whenever it is used,
    // since undo, a peer's update or a loss in its hex may replace the entry.
    CHexLocation m_gunHex;
    const COobNode* m_gunUnit = nullptr;
    // A unit has been committed to the declared melee, so that a melee left without attackers
    // can say why.
    bool m_attackersCommitted = false;
};
