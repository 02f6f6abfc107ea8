// CBattle: layer 25, the battle object itself, with the computer opponent's control modes.
#pragma once

#include <iosfwd>

#include "ai/BattleAIMovement.h"

class CBattle : public CBattleAIMovement {
public:
    CBattle() = default;
    ~CBattle() override;

    // The top of the battle-file reader chain.
    bool ReadBattle(std::istream& in, bool newScenario = false);
    // The top of the battle-file writer chain; false when the stream failed.
    bool WriteBattle(std::ostream& out) const;
    // Starts a new battle from a scenario through the phase layer.
    bool StartFromScenario(std::istream& in);
};
