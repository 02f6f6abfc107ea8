#include "ai/Battle.h"

#include <istream>
#include <ostream>

CBattle::CBattle() : m_objectiveRandom(NewRandom()) {}

CBattle::~CBattle() = default;

bool CBattle::LoadDataFiles() {
    m_objectiveTargets.RemoveAll();
    m_commanderLeaders[0].RemoveAll();
    m_commanderLeaders[1].RemoveAll();
    return CBattleAIMovement::LoadDataFiles();
}

bool CBattle::ReadBattle(std::istream& in, bool newScenario) {
    return CBattleAIMovement::ReadBattle(in, newScenario);
}

bool CBattle::WriteBattle(std::ostream& out) const {
    return CBattleAIMovement::WriteBattle(out);
}

bool CBattle::StartFromScenario(std::istream& in) {
    return StartBattle(in);
}
