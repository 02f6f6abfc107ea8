// CReleaseRecord: a scheduled release of units fixed in place.
#pragma once

#include <iosfwd>

#include "engine/GameTime.h"
#include "engine/LinkedList.h"

class COobNode;
class COrderOfBattle;

class CReleaseRecord : public CListLinks<CReleaseRecord> {
public:
    // The time, the probability and a path word; a path that names nothing fails.
    [[nodiscard]] bool Read(std::istream& in, const COrderOfBattle& oob);
    // The time, a blank, the probability, a blank, the path and a line end.
    void Write(std::ostream& out, const COrderOfBattle& oob) const;

    CGameTime m_time;
    int m_probability = 100;     // percent
    COobNode* m_node = nullptr;  // a unit or an organisation; not owned
};

using CReleaseList = CLinkedList<CReleaseRecord>;
