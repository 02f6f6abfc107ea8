#include "ai/Battle.h"

#include <istream>
#include <ostream>

CBattle::~CBattle() = default;

bool CBattle::ReadBattle(std::istream& in, bool newScenario) {
    return CBattleAIMovement::ReadBattle(in, newScenario);
}

bool CBattle::WriteBattle(std::ostream& out) const {
    return CBattleAIMovement::WriteBattle(out);
}

bool CBattle::StartFromScenario(std::istream& in) {
    return StartBattle(in);
}
