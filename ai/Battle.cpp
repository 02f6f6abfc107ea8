#include "ai/Battle.h"

#include <istream>
#include <ostream>
#include <string>

#include "engine/OobNode.h"

namespace {

// Leader paths are read as words of at most this many characters.
constexpr std::size_t kMaxLeaderPathLength = 255;

void CopyLeaders(const CUnitList& from, CUnitList& to) {
    if (&from == &to) {
        return;
    }
    to.RemoveAll();
    for (const auto& node : from) {
        to.Append(node.m_item);
    }
}

}  // namespace

CBattle::CBattle() : m_objectiveRandom(NewRandom()) {}

CBattle::~CBattle() = default;

bool CBattle::IsComputerSide(int side) const {
    return GetControlMode(side) != kManualControl && GetCommanderLeaders(side).IsEmpty();
}

CText CBattle::GetTurnCaption() const {
    CText caption = CBattleAIMovement::GetTurnCaption();
    if (GetControlMode(m_clock.m_side) != kManualControl) {
        caption += " A/I Control";
    }
    return caption;
}

bool CBattle::LoadDataFiles() {
    m_objectiveTargets.RemoveAll();
    m_pendingOrders.RemoveAll();
    m_commanderLeaders[0].RemoveAll();
    m_commanderLeaders[1].RemoveAll();
    ResetFireTried();
    ResetMeleeTried();
    return CBattleAIMovement::LoadDataFiles();
}

// Control modes.

int CBattle::GetControlMode(int side) const {
    return side == 0 || side == 1 ? m_controlModes[Index(side)] : kManualControl;
}

const CUnitList& CBattle::GetCommanderLeaders(int side) const {
    return m_commanderLeaders[Index(side)];
}

void CBattle::SetCommanderLeaders(int side, const CUnitList& leaders) {
    CopyLeaders(leaders, m_commanderLeaders[Index(side)]);
}

void CBattle::EmptyAndPlan(int side) {
    EmptyOrders(side);
    if (side == m_clock.m_side && GetControlMode(side) != kManualControl) {
        PlanOrders();
    }
}

void CBattle::SetManualControl(int side) {
    m_controlModes[Index(side)] = kManualControl;
    m_fogOfWar[Index(side)] = false;
    m_commanderLeaders[Index(side)].RemoveAll();
    EmptyOrders(side);
}

void CBattle::SetAutomaticControl(int side, bool fog) {
    m_controlModes[Index(side)] = kAutomaticControl;
    m_fogOfWar[Index(side)] = fog;
    m_commanderLeaders[Index(side)].RemoveAll();
    EmptyAndPlan(side);
}

void CBattle::SetCommanderControl(int side, const CUnitList& leaders) {
    m_controlModes[Index(side)] = kCommanderControl;
    m_fogOfWar[Index(side)] = false;
    CopyLeaders(leaders, m_commanderLeaders[Index(side)]);
    EmptyAndPlan(side);
}

void CBattle::SetAIFogOfWar(int side, bool fog) {
    m_fogOfWar[Index(side)] = fog;
}

void CBattle::SetBothSidesManual() {
    for (int side = 0; side < 2; ++side) {
        const bool fog = IsFogOfWar(side);
        SetManualControl(side);
        SetAIFogOfWar(side, fog);
    }
}

void CBattle::ResetAI() {
    ResetBattle();
    // Everything below points into the order of battle, which the next battle may replace.
    EmptyOrderTable();
    m_pendingOrders.RemoveAll();
    m_objectiveTargets.RemoveAll();
    m_closingStepsDue = false;
    ResetMovementState();
    EmptyTriedSets();
    m_fogOfWar = {false, false};
    m_controlModes = {kManualControl, kManualControl};
    m_commanderLeaders[0].RemoveAll();
    m_commanderLeaders[1].RemoveAll();
}

bool CBattle::StartFromScenario(std::istream& in, std::array<int, 2> modes, std::array<bool, 2> fog,
                                CText& report, CPositionList& arrivals, CPositionList& releases,
                                CHexList& hexes) {
    // The modes come first: the releases of the new battle ask which sides the computer plays.
    for (std::size_t side = 0; side < 2; ++side) {
        const bool known = modes[side] >= kManualControl && modes[side] <= kAutomaticControl;
        m_controlModes[side] = known ? modes[side] : kManualControl;
        m_fogOfWar[side] = fog[side] && m_controlModes[side] != kCommanderControl;
    }
    m_commanderLeaders[0].RemoveAll();
    m_commanderLeaders[1].RemoveAll();
    ResetMovementState();
    EmptyOrderTable();
    m_pendingOrders.RemoveAll();
    m_objectiveTargets.RemoveAll();
    m_closingStepsDue = false;
    if (!StartBattle(in, report, arrivals, releases, hexes)) {
        return false;
    }
    if (GetControlMode(m_clock.m_side) != kManualControl) {
        PlanOrders();
    }
    return true;
}

void CBattle::EmptyTriedSets() {
    ClearMovementTried();
    ResetFireTried();
    ResetMeleeTried();
}

bool CBattle::StartFromScenario(std::istream& in) {
    CText report;
    CPositionList arrivals;
    CPositionList releases;
    CHexList hexes;
    return StartFromScenario(in, {kManualControl, kManualControl}, {false, false}, report, arrivals,
                             releases, hexes);
}

CText CBattle::AdvancePhase(CHexList& redraw, CHexList& retreatRedraw, CPositionList& arrivals,
                            CPositionList& releases) {
    const int side = m_clock.m_side;
    // A side under manual control keeps no orders.
    if (GetControlMode(side) == kManualControl) {
        EmptyOrders(side);
    }
    // A new phase tries every unit again.
    ResetMovementState();
    EmptyTriedSets();
    CText report = CBattleAIMovement::AdvancePhase(redraw, retreatRedraw, arrivals, releases);
    m_closingStepsDue = true;
    // A computer side plans: afresh at its Movement phase, else when it has no orders. A
    // phase that keeps the orders still sees the side and the enemy as they now stand (the
    // closing steps work from them), just as a read of the battle at this point sees them.
    if (GetControlMode(side) != kManualControl) {
        if (m_clock.m_phase == kMovementPhase || GetOrderTable().GetOrders(side).IsEmpty()) {
            PlanOrders();
            // The cursor's sweep started on the grid of before.
            if (m_clock.m_phase == kMovementPhase) {
                MeasureCurrentOrderDistances();
            }
        } else {
            MakePlanningViews();
        }
    }
    return report;
}

// The battle file.

bool CBattle::ReadCommanderLeaders(std::istream& in, int side) {
    int mode = 0;
    int fog = 0;
    int count = 0;
    if (!(in >> mode >> fog >> count)) {
        return false;
    }
    if (mode < kManualControl || mode > kAutomaticControl || count < 0) {
        in.setstate(std::ios::failbit);
        return false;
    }
    m_controlModes[Index(side)] = mode;
    m_fogOfWar[Index(side)] = fog != 0;
    CUnitList& leaders = m_commanderLeaders[Index(side)];
    for (int i = 0; i < count; ++i) {
        std::string path;
        if (!ReadWord(in, path, kMaxLeaderPathLength)) {
            return false;
        }
        // A path that names no leader of the side (the order of battle may have changed) is
        // dropped rather than kept as an entry that matches nobody.
        COobNode* leader = m_oob.FindByPath(CText(path));
        if (leader && leader->GetType() == kOobLeader && leader->m_side == side) {
            leaders.Append(leader);
        }
    }
    return true;
}

bool CBattle::ReadBattle(std::istream& in, bool newScenario) {
    // The last battle's commander leaders and pending orders go.
    m_commanderLeaders[0].RemoveAll();
    m_commanderLeaders[1].RemoveAll();
    m_pendingOrders.RemoveAll();
    m_objectiveTargets.RemoveAll();
    EmptyTriedSets();
    // The layers below, with the movement state.
    if (!CBattleAIMovement::ReadBattle(in, newScenario)) {
        return false;
    }
    if (newScenario) {
        return true;
    }
    // Both sides' commander leaders and the pending orders.
    if (!ReadCommanderLeaders(in, 0) || !ReadCommanderLeaders(in, 1)) {
        return false;
    }
    if (!ReadOrderList(in, m_oob, m_map, -1, m_pendingOrders)) {
        return false;
    }
    m_closingStepsDue = true;
    // The planning views, for a computer side to move or orders still under review.
    if (GetControlMode(m_clock.m_side) != kManualControl || !m_pendingOrders.IsEmpty()) {
        MakePlanningViews();
    }
    return true;
}

void CBattle::MakePlanningViews() {
    const int side = m_clock.m_side;
    FillDistanceGrid();
    // The orders keep their leaders and weakened flags; only the views are made again.
    RebuildSummaries(side, false);
    BuildObjectiveTargets();
    ScoreObjectives(side);
    WeightObjectives(side);
    if (m_clock.m_phase == kMovementPhase) {
        MeasureCurrentOrderDistances();
    }
}

bool CBattle::WriteBattle(std::ostream& out) const {
    if (!CBattleAIMovement::WriteBattle(out)) {
        return false;
    }
    for (std::size_t side = 0; side < 2; ++side) {
        const CUnitList& leaders = m_commanderLeaders[side];
        out << m_controlModes[side] << ' ' << (m_fogOfWar[side] ? 1 : 0) << ' '
            << leaders.GetCount() << '\n';
        for (const auto& leader : leaders) {
            out << "    " << m_oob.GetPath(leader.m_item) << '\n';
        }
    }
    WriteOrderList(out, m_pendingOrders, m_oob);
    return !out.fail();
}
