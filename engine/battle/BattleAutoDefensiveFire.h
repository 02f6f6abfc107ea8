// CBattleAutoDefensiveFire: layer 14 of the battle object: in unphased play the side not to move
// fires by itself at a hex where the moving side has just acted, each further shot at the same
// place less likely than the one before.
#pragma once

#include "engine/Random.h"
#include "engine/battle/BattleMelee.h"

class CBattleAutoDefensiveFire : public CBattleMelee {
public:
    // No shot pending; the choices among candidates come from a generator seeded from the
    // clock.
    CBattleAutoDefensiveFire();
    ~CBattleAutoDefensiveFire() override;

    // Looks for a shot at hex (column, row) from the enemy within 20 hexes: true when a firing
    // hex, a firer, a target unit and the line of fire were chosen. Never in phased play, and
    // never at a hex the enemy has not spotted. A search that finds nothing makes the next shot
    // likely again and lets the units around fire again: the hexes whose marks it cleared are
    // then in GetClearedMarks, for a peer to learn of.
    bool CheckAutoFire(int column, int row);
    // A shot was chosen and not yet resolved.
    bool HasPendingFire() const { return !m_autoFiringHex.IsNone(); }
    // Resolves the chosen shot: its report (empty when none is pending), the ammunition lines
    // going to `ammunition`; the target hex's units marked for a check then take the disruption
    // roll.
    CText ResolveAutoFire(CText& ammunition);
    // The distance out to which the unit fires by itself, by its side's setting for its kind.
    int GetAutoFireRange(const CStackEntry& unit) const;

    // The chosen shot: the firing hex (none when no shot is pending), the target hex, the
    // firer's stack position in its hex and the target's position among the target hex's
    // non-leaders.
    CHexLocation GetAutoFiringHex() const { return m_autoFiringHex; }
    CHexLocation GetAutoTargetHex() const { return m_autoTargetHex; }
    int GetAutoFirer() const { return m_autoFirer; }
    int GetAutoTargetIndex() const { return m_autoTargetIndex; }
    // Forgets the chosen shot without resolving it.
    void DropPendingFire() { m_autoFiringHex = CHexLocation::None(); }
    // The hexes whose marks the last search cleared, in map order.
    const CHexList& GetClearedMarks() const { return m_clearedMarks; }

    int m_repeatDivisor = 1;
    CRandomPtr m_choiceRandom;  // the reservoir choices

private:
    // A unit in `from` that may fire by itself at the target at `distance`.
    bool IsAutoFirer(const CStackEntry& entry, CHexLocation from, CHexLocation target,
                     int distance);
    // The unit's weapon reaches `distance`, as the fire check asks last; most units around are
    // out of reach, and this look-up is far cheaper than the rest of the check.
    bool WeaponReaches(const CStackEntry& entry, int distance) const;
    // The search of CheckAutoFire: the enemy's hexes in the box, in map order, each that may fire
    // accepted by chance; one of the accepted is answered, none when no hex was. `spotted`
    // becomes true once some hex could fire at the target, `marked` once some unit in the box
    // is found to have fired by itself.
    CHexLocation FindFiringHex(CHexLocation target, int enemy, CHexBox box, bool& spotted,
                               bool& marked);
    // Some unit of the stack under `top` may fire by itself at the target at `distance`, its
    // hex passing the hex-level test; `spotted` becomes true once the hex passes it.
    bool HexMayFire(const CStackEntry& top, CHexLocation from, CHexLocation target, int distance,
                    bool& spotted);
    // Clears the fired-by-itself marks in the box; the hexes that held one go to the cleared
    // marks.
    void ClearFiredMarks(const CHexBox& box);
    // The firer of the accepted hex and the target unit; false when there is none.
    bool ChooseFirer(CHexLocation from, CHexLocation target);

    // What the last search chose and cleared.
    CHexLocation m_autoFiringHex;
    CHexLocation m_autoTargetHex;
    int m_autoFirer = 0;
    int m_autoTargetIndex = 0;
    CHexList m_clearedMarks;
};
