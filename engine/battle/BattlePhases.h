// CBattlePhases: layer 18 of the battle object: the phase driver.
#pragma once

#include <iosfwd>

#include "engine/battle/BattleIsolation.h"

class CBattlePhases : public CBattleIsolation {
public:
    CBattlePhases() = default;
    ~CBattlePhases() override;

    // Back to an empty scenario (the base reset).
    void ResetBattle();
    // Reads a scenario or saved battle through the base reader.
    bool ReadBattle(std::istream& in, bool newScenario);
    // Begins a new battle from a scenario; false when the scenario cannot be read.
    bool StartBattle(std::istream& in);
};
