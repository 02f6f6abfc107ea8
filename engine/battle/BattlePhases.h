// CBattlePhases: layer 18 of the battle object: the phase driver: a new battle from a scenario,
// the clock with day and night turn lengths, the checks at the start of each phase with their
// report, the window caption, the next stack that can still act, the centre of a group of units
// and the objective victory points.
#pragma once

#include <iosfwd>

#include "engine/battle/BattleIsolation.h"

class CBattlePhases : public CBattleIsolation {
public:
    CBattlePhases() = default;
    ~CBattlePhases() override;

    // The clock's text, then ", " and the light: "Dawn (visibility = v hexes)", "Dusk (...)",
    // "Day" or "Night (visibility = 1 hex)".
    CText GetTurnCaption() const override;

    // No search under way and no melee, then the base reset.
    void ResetBattle();
    // No search under way and no melee, then the base reader; false when the battle is refused.
    bool ReadBattle(std::istream& in, bool newScenario);
    // The body of a scenario file: the rules' layers of the battle file, without the computer
    // opponent's appendices. The reader reads it as a new scenario (the stored version becomes
    // the current one) and leaves the computer opponent's state as it was; false when the
    // battle is refused. The writer answers false when the stream failed.
    bool ReadScenarioBody(std::istream& in);
    bool WriteScenarioBody(std::ostream& out) const;
    // Begins a new battle from a scenario: the command rolls, the ammunition the scheduled
    // artillery takes along, the arrivals and releases (their report in `report`, their
    // positions and hexes in the lists) and the spotting. False when the scenario cannot be read.
    bool StartBattle(std::istream& in, CText& report, CPositionList& arrivals,
                     CPositionList& releases, CHexList& hexes);
    // StartBattle without the collectors.
    bool StartBattle(std::istream& in);
    // One phase on with the day or night turn length; false when the battle cannot go on or its
    // last turn has ended.
    bool AdvanceClock();
    // The checks of the phase that has just begun, in their order; answers the phase report.
    // Every hex whose units, owner or status byte changed joins `redraw` once (routed units'
    // later steps also `retreatRedraw`); the arrived groups' and releases' positions go to the
    // lists.
    CText RunPhaseEnd(CHexList& redraw, CHexList& retreatRedraw, CPositionList& arrivals,
                      CPositionList& releases);
    // The scenario's title, or the parameter data's when the scenario has none.
    CText GetTitle() const;
    // The next hex of the side to move, after the last one found, whose units can still act in
    // this phase (only moves when `movementOnly`); none when there is no further one (the next
    // search starts again at the first hex).
    CHexLocation FindNextUnitToAct(bool movementOnly);
    // The mean hex of the shown hexes that hold units of the organisation (any shown units for
    // null; then a free neighbour when that hex shows units itself); none, or (0, 0) for null,
    // when there are none.
    CHexLocation GetUnitsCentre(const COobNode* organisation) const;
    // The objective points from the first side's point of view.
    int GetObjectiveVictoryPoints() const;

    CHexLocation m_nextUnitCursor;  // none when no search is under way

private:
    // The checks of RunPhaseEnd, each listing the hexes it changes as it sees them.
    CText RunPhaseChecks(CHexList& redraw, CHexList& retreatRedraw, CPositionList& arrivals,
                         CPositionList& releases);
    // The cursor's hex has a unit of the side to move that can still act.
    bool CanActFrom(CHexLocation hex, bool movementOnly);
};
