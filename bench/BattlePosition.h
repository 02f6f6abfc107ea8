// The positions and totals that a turn changes, taken from a generated battle once and put
// back before each run of a benchmark, with every generator restarted, so that each run makes
// the same draws from the same state.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/GameClock.h"
#include "engine/HexGrid.h"
#include "engine/Random.h"
#include "engine/StackEntry.h"
#include "engine/battle/BattleBase.h"

namespace bench {

struct CBattlePosition {
    std::vector<CStackList> m_stacks;
    std::array<int, 8> m_tallies = {};
    std::array<int, 2> m_ammunition = {};
    CGameClock m_clock;

    std::array<CHexGrid<int>, 2> m_seen;
    std::array<CHexGrid<int>, 2> m_casualties;
    CHexGrid<CObjective> m_objectives;

    template <class Battle>
    void Take(const Battle& battle) {
        m_stacks.clear();
        m_stacks.resize(battle.m_stacks.Cells().size());
        for (std::size_t i = 0; i < m_stacks.size(); ++i) {
            CopyStackEntries(battle.m_stacks.Cells()[i], m_stacks[i]);
        }
        m_tallies = battle.m_lossTallies;
        m_ammunition = battle.m_artilleryAmmunition;
        m_clock = battle.m_clock;
        m_seen = battle.m_seen;
        m_casualties = battle.m_casualties;
        m_objectives = battle.m_objectives;
    }
    template <class Battle>
    void Restore(Battle& battle) const {
        const auto height = static_cast<std::size_t>(battle.m_stacks.GetHeight());
        for (std::size_t i = 0; i < m_stacks.size(); ++i) {
            CStackList stack;
            CopyStackEntries(m_stacks[i], stack);
            battle.m_stacks.Replace(static_cast<int>(i / height), static_cast<int>(i % height),
                                    std::move(stack));
        }
        battle.m_lossTallies = m_tallies;
        battle.m_artilleryAmmunition = m_ammunition;
        battle.m_clock = m_clock;
        battle.m_seen = m_seen;
        battle.m_casualties = m_casualties;
        battle.m_objectives = m_objectives;
        SetRandomSeed(1);
        battle.m_choiceRandom->SetSeed(1);
        battle.m_tieRandom->SetSeed(1);
        battle.m_losses.RemoveAll();
        battle.m_eliminated.RemoveAll();
        battle.m_repeatDivisor = 1;
        battle.ClearMelee();
        battle.ClearUndo();
    }
};

}  // namespace bench
