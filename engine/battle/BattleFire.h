// CBattleFire: layer 11 of the battle object: whether units may fire at a hex, and the direct,
// leader and indirect fire that follows: losses, fatigue, leader casualties and ammunition, and
// the line of fire the map draws.
#pragma once

#include "engine/battle/BattleSpotting.h"

// The checks answer a flag; with the report flag set a refusal leaves its text in
// GetFireRefusal, otherwise they fail silently (the computer opponent's and the automated fire's
// tests). A selection names positions of the firing hex; one that does not name distinct entries
// of the hex is refused as naming no valid firing unit.
class CBattleFire : public CBattleSpotting {
public:
    CBattleFire() = default;
    ~CBattleFire() override;

    // The refusal of the last reporting check.
    const CText& GetFireRefusal() const { return m_fireRefusal; }

    // The whole order: the selection, the phase, the side, the target hex and each firing unit.
    bool CanFire(CHexLocation firing, CHexLocation target, const CSelection& selection,
                 bool indirect, bool report);
    // CanFire with reporting, direct or indirect: the empty text, or the refusal.
    CText CheckDirectFire(CHexLocation firing, CHexLocation target, const CSelection& selection);
    CText CheckIndirectFire(CHexLocation firing, CHexLocation target, const CSelection& selection);
    // Every selected entry has an indirect-fire weapon and the firing hex cannot see the target.
    bool CanFireIndirect(const CSelection& selection, CHexLocation firing, CHexLocation target);
    // The hex-level part of direct fire: the target hex shows units, the firing hex is not
    // over-stacked, and it sees the target; no phase or side test.
    bool CanFireFromHex(CHexLocation firing, CHexLocation target, bool report);
    // One unit's test: its weapon, the night, CanUnitFire, its facing and its range.
    bool CanUnitFireAt(const CStackEntry& entry, CHexLocation firing, CHexLocation target,
                       bool indirect, bool report);
    // Whether the unit may fire at all now (phase, ammunition, what it did, its formation).
    bool CanUnitFire(const CStackEntry& entry, bool report);
    // The same test without a report, for those who only show the answer.
    bool CanUnitFire(const CStackEntry& entry) const {
        return GetUnitFireRefusal(entry) == nullptr;
    }

    // Direct fire of the selected combat units and guns at the target index's non-leader (at
    // the hex's leaders when there is none). Answers the report; the ammunition lines go to
    // `ammunition`.
    CText ResolveFire(CHexLocation firing, CHexLocation target, const CSelection& selection,
                      int targetIndex, CText& ammunition);
    // Indirect fire at a random combat unit of the target hex: fatigue only.
    CText ResolveIndirectFire(CHexLocation firing, CHexLocation target, const CSelection& selection,
                              CText& ammunition);
    // Two random steps of the target hex, each to a neighbour on the map.
    void ScatterTarget(CHexLocation& target);
    // The line of fire: hexes, the target's counter and (unless it is hidden from the enemy
    // under fog of war) the firer's counter.
    void SetFireDisplay(const CSelection& selection, CHexLocation firing, CHexLocation target,
                        int targetIndex);
    // The line of fire between two counters, as another program reported it.
    void SetFireLine(CHexDirection firingPosition, CHexLocation firing,
                     CHexDirection targetPosition, CHexLocation target);
    // No line of fire: both hexes and both counter positions none.
    void ClearFireLine();
    // The map stops drawing the line of fire (both hexes none); the counter positions stay.
    void HideFireLine();

    // The largest range with a table value, 0 when none; the smallest, 100 when none.
    int GetMaxRange(char weapon) const;
    int GetMinRange(char weapon) const;
    // The firer's fire value at the range; `target` null gives the value without target
    // factors.
    int GetFireValue(const CStackEntry& firer, const CStackEntry* target, int range) const;
    // The target's terrain and formation modifier in percent; may mark the target flanked.
    int GetFireModifier(CHexLocation firing, CHexLocation target, CStackEntry& entry);
    // The firer's fatigue and quality modifier in percent.
    int GetFirerModifier(const CStackEntry& firer) const;
    // The loss a fire value causes under a modifier (twice and averaged with the optional fire
    // results).
    int GetFireLoss(int value, int modifier) const;

    // The line of fire; a counter position of none is not drawn.
    CHexDirection m_firingPosition = CHexDirection::kNone;
    CHexLocation m_firingHex;
    CHexDirection m_targetPosition = CHexDirection::kNone;
    CHexLocation m_targetHex;

protected:
    // Why the unit may not fire at all now; null when it may.
    const char* GetUnitFireRefusal(const CStackEntry& entry) const;
    // Keeps the refusal when reporting and answers false. A fixed text is made into a CText
    // only when it is kept: the computer's and the automatic fire's silent checks refuse far
    // more often than they pass.
    bool RefuseFire(const CText& text);
    bool RefuseFire(const char* text);
    // The leader loss check of every leader in the hex; answers the casualty lines.
    CText CheckLeaderLoss(CHexLocation hex, bool rifle);
    // Each selected firer uses ammunition; the report lines go to `ammunition`.
    void UseAmmunition(const std::vector<CStackEntry*>& firers, CText& ammunition);

private:
    // The terrain part of the target modifier.
    int GetTerrainModifier(CHexLocation firing, CHexLocation target,
                           const CStackEntry& entry) const;
    // The fired-on mark in the Offensive Fire Phase once the hex shows no units.
    void MarkFiredOnWhenEmpty(CHexLocation hex);
    // Fire at a hex whose target index names no unit: only the leaders may be hit.
    CText ResolveFireAtLeaders(CHexLocation firing, CHexLocation target,
                               const std::vector<CStackEntry*>& firers, CText& ammunition);
    // One ammunition check of a firer: a step worse on a low roll; counts what became low or
    // ran out.
    void CheckAmmunition(CStackEntry& firer, int& low, int& out);
    // What the firers of one fire do to the target unit, summed over them in order.
    struct CFireLosses {
        CText m_values = "Fire = ";  // the report's line of fire values
        long long m_lost = 0;        // men, or guns for an artillery target
        long long m_fatigue = 0;
        bool m_rifle = false;     // a rifle firer under the rifle rule
        bool m_stripped = false;  // the target loses its leaders
    };
    // Each firer's value, loss roll and fatigue against `unit` at `range`; the first firer's
    // counter position becomes the firing position.
    CFireLosses SumFirerLosses(const std::vector<CStackEntry*>& firers, const CStackEntry& unit,
                               int range, int modifier);
    // Removes the target that fire destroyed; its fatigue passes to a random unit left in the
    // hex, never to guns in action. Answers the report line.
    CText EliminateTarget(CHexLocation target, CStackEntry* unit, int fatigue);

    CText m_fireRefusal;
    bool m_fireReport = false;
};
