// CAIScriptEntry: one timed order of a computer-opponent script.
#pragma once

#include "engine/GameTime.h"
#include "engine/HexLocation.h"
#include "engine/LinkedList.h"

class COobNode;

// Order types, as the computer opponent's orders number them.
enum AIOrderType : int {
    kDefendExtreme = 0,
    kDefend = 1,
    kNoOrder = 2,
    kAttack = 3,
    kAttackExtreme = 4,
};

struct CAIScriptEntry : CListLinks<CAIScriptEntry> {
    COobNode* m_node = nullptr;  // the organisation or unit it is for; not owned
    CGameTime m_time;            // due at or after this time
    CHexLocation m_hex;          // its objective, (-1, -1) for none
    int m_type = kNoOrder;
};
