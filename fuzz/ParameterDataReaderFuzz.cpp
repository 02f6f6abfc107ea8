// Reads arbitrary bytes as a parameter-data file, then asks every table and rolls losses with
// what was read, so that no value from a file can reach outside a table or overflow a roll.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/ParameterData.h"
#include "engine/Random.h"

namespace {
// Keeps the queries from being optimised away.
volatile long long g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CParameterData parameters;
    // What an input that does not read leaves behind is explored as well.
    (void)parameters.Read(in);

    // Summed in 64 bits: each value may be anything in the range of int.
    long long sum = 0;
    for (int letter = -1; letter <= 256; ++letter) {
        for (int range = -1; range <= CParameterData::kMaxRange + 1; ++range) {
            sum += parameters.GetFireValue(static_cast<char>(letter), range);
        }
    }
    for (int i = -1; i <= CParameterData::kTerrainCount; ++i) {
        sum += parameters.GetTerrainModifier(i);
        sum += parameters.GetTerrainHeight(i);
        sum += parameters.IsDisruptingTerrain(i) ? 1 : 0;
        for (int kind = -1; kind <= CParameterData::kMovementKindCount; ++kind) {
            sum += parameters.GetTerrainCost(kind, i);
            sum += parameters.GetFeatureCost(kind, i);
        }
    }
    for (int kind = 0; kind <= 8; ++kind) {
        for (int arm = -1; arm <= 4; ++arm) {
            sum += parameters.GetMovementAllowance(kind, arm, 0x800);
        }
    }

    SetRandomSeed(static_cast<std::int32_t>(size));
    sum += CParameterData::RollLoss(parameters.GetMaxStacking(), parameters.GetEnfiladeModifier(),
                                    parameters.GetLossBase(), parameters.GetAmmoBase());
    sum += CParameterData::RollFireLoss(parameters.GetStrengthPoint(), parameters.GetDayTurn());
    g_sink = sum;
    return 0;
}
