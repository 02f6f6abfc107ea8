/*
 * Loads the parameters by position alone: a table of member pointers decides which field each
 * number in the file fills. ReadFile opens the data file and Read takes the numbers, so a short or
 * missing file leaves the remaining defaults in force.
 */
#include "ai/AIParameters.h"

#include <algorithm>
#include <fstream>
#include <istream>

#include "engine/DataFileName.h"

namespace {

// The parameters in the order the file gives them.
constexpr int CAIParameters::*kFileOrder[] = {
    &CAIParameters::m_smallArmsRange,      &CAIParameters::m_artilleryRange,
    &CAIParameters::m_distanceDepth,       &CAIParameters::m_meleeMargin,
    &CAIParameters::m_reserved5,           &CAIParameters::m_contactDistance,
    &CAIParameters::m_objectiveRadius,     &CAIParameters::m_brigadeAttackHealth,
    &CAIParameters::m_wagonLeaderDistance, &CAIParameters::m_mountedSpentHealth,
    &CAIParameters::m_spentHealth,         &CAIParameters::m_artillerySpentHealth,
    &CAIParameters::m_reserved13,          &CAIParameters::m_reserved14,
    &CAIParameters::m_advanceDistance,     &CAIParameters::m_columnDistance,
    &CAIParameters::m_reserved17,          &CAIParameters::m_reserved18,
};

}  // namespace

void CAIParameters::Read(std::istream& in) {
    for (int CAIParameters::*parameter : kFileOrder) {
        // A failed extraction can write 0 to its target, so a local takes it and the field keeps
        // its old value.
        int value = 0;
        if (!(in >> value)) {
            break;
        }
        this->*parameter = value;
    }
    // Runs after a short read as well: "3 5 200" sets the two ranges and brings a depth of 200
    // down to 127.
    m_distanceDepth = GetDistanceDepth();
}

int CAIParameters::GetDistanceDepth() const {
    return std::clamp(m_distanceDepth, kMinDistanceDepth, kMaxDistanceDepth);
}

void CAIParameters::ReadFile(std::string_view folder) {
    std::ifstream file;
    if (!OpenDataFile(folder, "main.ai", file).empty()) {
        Read(file);
    }
}
