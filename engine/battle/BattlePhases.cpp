#include "engine/battle/BattlePhases.h"

#include <istream>
#include <ostream>

CBattlePhases::~CBattlePhases() = default;

void CBattlePhases::ResetBattle() {
    CBattleBase::ResetBattle();
}

bool CBattlePhases::ReadBattle(std::istream& in, bool newScenario) {
    return CBattleBase::ReadBattle(in, newScenario);
}

bool CBattlePhases::StartBattle(std::istream& in) {
    return ReadNewScenario(in);
}
