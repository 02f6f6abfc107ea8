// CTargetListBox: the units of a target hex that fire can be aimed at, one line each.
#pragma once

#include "engine/HexLocation.h"
#include "game/shared/UnitListBox.h"

class CBattleBase;

// Line n shows the hex's (n + 1)-th entry that is not a leader.
class CTargetListBox : public CUnitListBox {
public:
    // The battle is not owned and must outlive the list.
    CTargetListBox(const CBattleBase& battle, CHexLocation target)
        : m_battle(battle), m_target(target) {}

    const CStackEntry* GetEntry(int index) const override;
    // A low or empty ammunition mark on a unit whose side is not hidden.
    bool IsGreyed(int index) const override;
    // The target hex is Water.
    bool GunsAtSea(int index) const override;

private:
    const CBattleBase& m_battle;
    CHexLocation m_target;
};
