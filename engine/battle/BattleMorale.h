// CBattleMorale: layer 12 of the battle object: what the marks of fire and melee do to a unit's
// morale: disruption, rout that spreads to its neighbours, stragglers, rally, fatigue recovery
// and the retreat of routed units.
#pragma once

#include "engine/battle/BattleFire.h"

// The checks work on the side to move; each answers its report (a count line, and for the rout
// check the routed units), or the empty text when it looked at no unit. Hexes whose units
// changed join the redraw list once.
class CBattleMorale : public CBattleFire {
public:
    CBattleMorale() = default;
    ~CBattleMorale() override;

    // The unit's quality with the modifiers of its hex, ammunition, the hour, fatigue, flanking,
    // disruption and (with the flank rule) own units on both flanks; never below 0.
    int GetMoraleValue(const CStackEntry& entry, int column, int row) const;
    // The disruption roll: a d6 above the morale value disrupts the unit (nothing more for a
    // routed one) and answers true.
    bool CheckMorale(CStackEntry& entry, int column, int row);
    // The units marked for a morale check take the disruption roll (the Offensive Fire Phase
    // start).
    CText CheckDisruption(CHexList& redraw);
    // The units marked for a morale check take the rout roll, and every rout spreads to the
    // unrolled units around it; then the units that failed are listed and routed.
    CText CheckRout(CHexList& redraw);
    // What one rout roll came to.
    enum class RoutRoll { kSkipped, kHeld, kFailed };
    // The rout roll of one unit at a spread depth: skipped for a unit rolled in this check
    // already; a unit that holds is disrupted, one that fails is marked (and a routed one loses
    // stragglers).
    RoutRoll CheckRoutUnit(CStackEntry& entry, int column, int row, int depth);
    // Routed units may rally; fixed units in an enemy zone of control are freed.
    CText CheckRally(CHexList& redraw);
    // At least 1: the unit's quality raised by the leaders that command it, in its hex and, by
    // day, in the hexes around; halved (rounded up) at night.
    int GetRallyValue(const CStackEntry& entry, int column, int row) const;
    // Rested units recover part of their fatigue.
    CText RecoverFatigue(CHexList& redraw);
    // Every routed unit that has not moved retreats once, up to six hexes away from the enemy;
    // the hexes it leaves join `redraw` (the first) and `retreatRedraw` (the later ones).
    void RetreatRoutedUnits(CHexList& redraw, CHexList& retreatRedraw);

private:
    // Runs `visit(column, row)` on every hex `side` holds, in map order, each hex asked when
    // the walk reaches it.
    template <class Visit>
    void ForEachHeldHex(int side, Visit visit);
    // The hexes of both flanks hold own units other than leaders.
    bool HasCoveredFlanks(const CStackEntry& entry, int column, int row) const;
    // Rolls the unrolled combat units of the hex at `depth`, counting them in `checked`; true
    // when one of them failed.
    bool RollHexForRout(int column, int row, int depth, int& checked);
    // The rout spreading from a hex where a unit failed at depth 0.
    void SpreadRout(CHexLocation origin, CHexList& redraw, int& checked);
    // Lists and routs every unit that failed in this check.
    CText RoutFailedUnits(int& routed);
    // One routed unit (with its hex's leaders when it stands alone) retreats step by step.
    void RetreatRoutedEntry(CStackEntry& entry, CHexLocation hex, CHexList& redraw,
                            CHexList& retreatRedraw);
};
