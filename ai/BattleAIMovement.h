// CBattleAIMovement: layer 24 of the battle object: the computer opponent's movement.
#pragma once

#include <iosfwd>

#include "ai/BattleAIFire.h"
#include "engine/HexLocation.h"
#include "engine/Text.h"

class CBattleAIMovement : public CBattleAIFire {
public:
    CBattleAIMovement() = default;
    ~CBattleAIMovement() override;

    // Goal and alternate hexes none, alternation state 0: a new line begins.
    void ResetMovementState();

    // Sets the reinforcements-pending flag, reads a saved battle through the layers below, then
    // (unless it is a new scenario) the goal, alternate hex and alternation state. A hex neither
    // on the map nor none, or a state outside 0-2, fails. False on any failure.
    bool ReadBattle(std::istream& in, bool newScenario);
    // Writes the battle through the layers below, then this layer's line; false when the
    // stream failed.
    bool WriteBattle(std::ostream& out) const;

    // The movement state (stored with the battle: goal, alternate hex and alternation state).
    CText m_movementNarrative;            // the text of the last step
    bool m_reinforcementsPending = true;  // arrived groups may still need placing this phase
    CHexLocation m_goalHex;               // where the current order's next stack heads
    CHexLocation m_alternateHex;          // the other end of the line being formed
    int m_alternationState = 0;           // 0 single-ended line; 1 and 2 the two ends
};
