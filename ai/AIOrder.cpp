/*
 * Builds orders from planning summaries and moves them, singly or as lists, to and from a text
 * stream. An order made or retargeted here gets its direction from SetTarget, which measures from
 * the centre of the order's area, so the area must be filled first. Read takes the stored
 * direction as it stands and only checks its range. The list functions put a count in front of the
 * single orders, and Read and Write must agree on the order of fields.
 */
#include "ai/AIOrder.h"

#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "ai/AIOrgSummary.h"
#include "engine/HexMap.h"
#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"

namespace {

// Paths are read as words of at most this many characters.
constexpr std::size_t kMaxPathLength = 255;
constexpr int kOctantCount = 8;

bool IsHexOrNone(const CHexMap& map, CHexLocation hex) {
    return hex.IsNone() || map.IsOnMap(hex);
}

}  // namespace

// A difference of 0 counts as left or up. From (10, 10) to (12, 5), dc is 2 and dr is -5, so 2 < 5
// gives 1; a hex toward itself gives 4.
int GetOctant(int fromColumn, int fromRow, int toColumn, int toRow) {
    const int dc = toColumn - fromColumn;
    const int dr = toRow - fromRow;
    if (dc > 0) {
        if (dr > 0) {
            return dc < dr ? 3 : 7;
        }
        return dc < -dr ? 1 : 5;
    }
    if (dr > 0) {
        return -dc < dr ? 2 : 6;
    }
    return -dc < -dr ? 0 : 4;
}

CAIOrder::CAIOrder(COobNode* unit, const CAIOrgSummary* summary, int type, CHexLocation target)
    : m_unit(unit) {
    if (summary) {
        m_area = summary->m_area;
        m_leaderEntry = summary->m_leaderEntry;
        m_leaderHex = summary->m_leaderHex;
        m_weakened = summary->IsWeakened();
    }
    // Comes last because the direction is measured from m_area, copied just above.
    SetTarget(type, target);
}

// Copy construction and assignment both rely on this list, so a new field must be added here too.
void CAIOrder::CopyValues(const CAIOrder& other) {
    m_unit = other.m_unit;
    m_type = other.m_type;
    m_target = other.m_target;
    m_area = other.m_area;
    m_leaderEntry = other.m_leaderEntry;
    m_leaderHex = other.m_leaderHex;
    m_direction = other.m_direction;
    m_weakened = other.m_weakened;
}

void CAIOrder::SetTarget(int type, int column, int row) {
    m_type = type;
    m_target = CHexLocation(column, row);
    m_direction = GetOctant(m_area.GetCentre(), m_target);
}

bool CAIOrder::Read(std::istream& in, const COrderOfBattle& oob, const CHexMap& map) {
    std::string path;
    int weakened = 0;
    // Extraction goes straight into the members, so a false return can leave the order partly
    // overwritten.
    if (!ReadWord(in, path, kMaxPathLength) || !(in >> m_type) || !m_target.Read(in) ||
        !m_area.Read(in) || !m_leaderEntry.Read(in, oob) || !(in >> m_direction) ||
        !m_leaderHex.Read(in) || !(in >> weakened)) {
        return false;
    }
    if (m_type < kDefendExtreme || m_type > kAttackExtreme || m_direction < 0 ||
        m_direction >= kOctantCount || !IsHexOrNone(map, m_target) ||
        !IsHexOrNone(map, m_leaderHex) || !m_area.IsValidOn(map)) {
        // The values parsed, so the stream has not failed by itself; setting failbit makes a bad
        // value look like a failed extraction to callers.
        in.setstate(std::ios::failbit);
        return false;
    }
    m_unit = oob.FindByPath(CText(path));
    m_weakened = weakened != 0;
    return true;
}

void CAIOrder::Write(std::ostream& out, const COrderOfBattle& oob) const {
    out << oob.GetPath(m_unit) << ' ' << m_type << ' ' << m_target.m_column << ' ' << m_target.m_row
        << ' ';
    m_area.Write(out);
    out << ' ';
    m_leaderEntry.Write(out, oob);
    out << ' ' << m_direction << ' ' << m_leaderHex.m_column << ' ' << m_leaderHex.m_row << ' '
        << (m_weakened ? 1 : 0);
}

CAIOrder* AppendOrder(CAIOrderList& list, const CAIOrder& order) {
    return list.Append(std::make_unique<CAIOrder>(order));
}

void AppendOrderList(CAIOrderList& destination, const CAIOrderList& source) {
    for (const CAIOrder& order : source) {
        AppendOrder(destination, order);
    }
}

// Orders appended before a failure stay in `list`.
bool ReadOrderList(std::istream& in, const COrderOfBattle& oob, const CHexMap& map, int side,
                   CAIOrderList& list) {
    int count = 0;
    if (!(in >> count) || count < 0) {
        in.setstate(std::ios::failbit);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        CAIOrder order;
        if (!order.Read(in, oob, map)) {
            return false;
        }
        // The order of battle may have changed since the save: an order for nothing is dropped.
        if (!order.m_unit) {
            // The whole order has been read by now, so the stream stands at the next one; a
            // dropped order still uses up one of `count`.
            continue;
        }
        if ((side == 0 || side == 1) && order.m_unit->m_side != side) {
            in.setstate(std::ios::failbit);
            return false;
        }
        AppendOrder(list, order);
    }
    return true;
}

void WriteOrderList(std::ostream& out, const CAIOrderList& list, const COrderOfBattle& oob) {
    out << list.GetCount() << '\n';
    for (const CAIOrder& order : list) {
        order.Write(out, oob);
        out << '\n';
    }
}
