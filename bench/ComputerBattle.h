// The generated battle of the computer opponent's benchmarks (and of the test that keeps its
// turn as it was): armies of divisions, brigades and regiments facing each other across the
// middle of the map (each side's within 12 columns of an 8-column gap), one objective for every
// 500 hexes, held by the side on whose 40 per cent of the columns it lies; side 0 attacks, side
// 1 defends, both under Automatic control, unphased, by day.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "bench/GeneratedBattle.h"
#include "engine/Random.h"

namespace bench {

// Each side: an army leader over divisions of three brigades; a brigade is a leader, three
// regiments of a colonel and three line infantry units, a battery and a train; the side's army
// wagons last.
inline std::string ArmyOrderOfBattle(int unitsPerSide) {
    std::ostringstream text;
    text << "1 generated divisions\n";
    int number = 0;
    for (const char* side : {"American", "British"}) {
        text << side << " A Army\n\tBegin\n\tL 4 4 1 General\n";
        int placed = 0;
        for (int division = 0; placed < unitsPerSide; ++division) {
            text << "\tD Division " << division << "\n\t\tBegin\n\t\tL 3 3 2 Major General "
                 << division << "\n";
            for (int b = 0; b < 3 && placed < unitsPerSide; ++b) {
                const int brigade = division * 3 + b;
                text << "\t\tB Brigade " << brigade << "\n\t\t\tBegin\n\t\t\tL 3 3 3 Brigadier "
                     << brigade << "\n";
                for (int r = 0; r < 3 && placed < unitsPerSide; ++r) {
                    text << "\t\t\tR Regiment " << brigade * 3 + r
                         << "\n\t\t\t\tBegin\n\t\t\t\tL 2 2 4 Colonel " << brigade * 3 + r << "\n";
                    for (int u = 0; u < 3 && placed < unitsPerSide; ++u, ++placed) {
                        text << "\t\t\t\tU 400 3 I M " << ++number << " 3 1 Unit " << placed
                             << "\n";
                    }
                    text << "\t\t\t\tEnd\n";
                }
                if (placed < unitsPerSide) {
                    text << "\t\t\tU 6 3 A S " << ++number << " 3 2 Battery " << placed++ << "\n";
                }
                text << "\t\t\tS 20 " << ++number << " Train " << brigade << "\n\t\t\tEnd\n";
            }
            text << "\t\tEnd\n";
        }
        text << "\tEnd\n";
    }
    text << "American S 40 1 Wagons\nBritish S 40 2 Wagons\n";
    return text.str();
}

// One objective for every 500 hexes at random places; a side holds those on its 40 per cent.
inline void PlaceObjectives(CBattle& battle, int width, int height, CRandom& random) {
    for (int i = 0; i < width * height / 500; ++i) {
        const int column = std::min(width - 1, static_cast<int>(random.Next() * width));
        const int row = std::min(height - 1, static_cast<int>(random.Next() * height));
        CObjective& objective = battle.m_objectives.At(column, row);
        objective.m_value = 10;
        objective.m_owner = column < width * 2 / 5 ? 0 : column >= width - width * 2 / 5 ? 1 : -1;
    }
}

// Loads and places the battle of that size, with `units` a side.
inline void SetUpComputerBattle(CBattle& battle, int width, int height, int units) {
    CRandom random(width * 1000 + units);
    LoadGeneratedBattle(battle, "ai-" + std::to_string(width) + "-" + std::to_string(units), width,
                        height, ArmyOrderOfBattle(units), random);
    battle.m_clock.m_lastTurn = 1000000;
    battle.m_optionalRules = 0x84;
    battle.m_artilleryAmmunition = {1000, 1000};
    battle.m_aiValues = {kAttack, kDefend};
    PlaceBrigades(battle, width, height, random, 12);
    PlaceObjectives(battle, width, height, random);
    battle.SetAutomaticControl(0, false);
    battle.SetAutomaticControl(1, false);
}

}  // namespace bench
