// Reads arbitrary bytes as "main.ai", then fills the distance grid of the demo map around one
// enemy unit with what was read, so that no depth from a file can wrap the grid's bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "fuzz/FuzzInput.h"

namespace {

// The demo battle with one unit of side 1 in the middle of the map; side 0 plans.
CBattle& DemoBattle() {
    static CBattle* battle = [] {
        auto* made = new CBattle;
        made->SetDataFolder(DemoDataFolder());
        made->m_mapFile = "main.map";
        made->m_oobFile = "main.oob";
        if (!made->LoadDataFiles()) {
            std::abort();
        }
        CUnitList units;
        made->m_oob.CollectUnits(units);
        for (const auto& node : units) {
            if (node.m_item->m_side == 1 && node.m_item->GetType() == kOobUnit) {
                made->PlaceEntry(CStackEntry(node.m_item), made->m_map.GetWidth() / 2,
                                 made->m_map.GetHeight() / 2);
                break;
            }
        }
        return made;
    }();
    return *battle;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CBattle& battle = DemoBattle();
    battle.m_aiParameters = CAIParameters();
    battle.m_aiParameters.Read(in);
    const int depth = battle.m_aiParameters.m_distanceDepth;
    if (depth < CAIParameters::kMinDistanceDepth || depth > CAIParameters::kMaxDistanceDepth) {
        __builtin_trap();
    }
    battle.FillDistanceGrid();
    // Distances run from 0 at the enemy to the depth, and neighbours differ by at most one.
    const CHexMap& map = battle.m_map;
    for (int column = 0; column < map.GetWidth(); ++column) {
        for (int row = 0; row < map.GetHeight(); ++row) {
            const int distance = battle.GetEnemyDistance(column, row);
            if (distance < 0 || distance > depth) {
                __builtin_trap();
            }
            for (int d : kDirections) {
                CHexLocation next;
                if (map.GetNeighbour(d, column, row, next) &&
                    std::abs(battle.GetEnemyDistance(next) - distance) > 1) {
                    __builtin_trap();
                }
            }
        }
    }
    return 0;
}
