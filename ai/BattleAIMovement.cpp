#include "ai/BattleAIMovement.h"

#include <istream>
#include <ostream>

CBattleAIMovement::~CBattleAIMovement() = default;

void CBattleAIMovement::DoMovementStep(CText& narrative, CHexList& hexes) {
    narrative = CText();
    hexes.RemoveAll();
    m_movementNarrative = narrative;
}

void CBattleAIMovement::ClearMovementTried() {
    m_movementTried.clear();
    m_movementSteps = 0;
    m_movementStepCap = 0;
}

void CBattleAIMovement::ResetMovementState() {
    m_goalHex = CHexLocation::None();
    m_alternateHex = CHexLocation::None();
    m_alternationState = 0;
    ClearMovementTried();
}

bool CBattleAIMovement::ReadBattle(std::istream& in, bool newScenario) {
    m_reinforcementsPending = true;
    ClearMovementTried();
    if (!CBattleAIOrders::ReadBattle(in, newScenario)) {
        return false;
    }
    if (newScenario) {
        return true;
    }
    CHexLocation goal;
    CHexLocation alternate;
    int state = 0;
    if (!goal.Read(in) || !alternate.Read(in) || !(in >> state)) {
        return false;
    }
    const auto isHexOrNone = [this](CHexLocation hex) {
        return hex.IsNone() || m_map.IsOnMap(hex);
    };
    if (!isHexOrNone(goal) || !isHexOrNone(alternate) || state < 0 || state > 2) {
        in.setstate(std::ios::failbit);
        return false;
    }
    m_goalHex = goal;
    m_alternateHex = alternate;
    m_alternationState = state;
    return true;
}

bool CBattleAIMovement::WriteBattle(std::ostream& out) const {
    if (!CBattleAIOrders::WriteBattle(out)) {
        return false;
    }
    out << m_goalHex.m_column << ' ' << m_goalHex.m_row << ' ' << m_alternateHex.m_column << ' '
        << m_alternateHex.m_row << ' ' << m_alternationState << '\n';
    return !out.fail();
}

bool CBattleAIMovement::IsSafeFacing(CHexLocation, CHexDirection) const {
    return true;
}

CHexDirection CBattleAIMovement::ChooseSafeFacing(CHexLocation, CHexDirection) const {
    return CHexDirection::kNone;
}
