// CArtilleryListBox: the artillery of the side to move that can fire, one line per gun.
#pragma once

#include <vector>

#include "engine/HexLocation.h"
#include "game/shared/UnitListBox.h"

class CBattleBase;

// One gun of the list: where it stands and whether some spotted enemy is within its reach.
struct CArtEntry {
    int m_position = 0;  // in its hex's stack, from 1
    CHexLocation m_hex;
    bool m_hasTarget = false;
};

// The entries belong to the list; line i shows entry i.
class CArtilleryListBox : public CUnitListBox {
public:
    // The battle is not owned and must outlive the list.
    explicit CArtilleryListBox(const CBattleBase& battle) : m_battle(battle) {}

    std::vector<CArtEntry>& GetEntries() { return m_entries; }
    const std::vector<CArtEntry>& GetEntries() const { return m_entries; }

    // The stack entry the line's gun stands at, or none: the line does not exist, or the
    // position is past its hex's stack (the stack changed since the list was filled).
    const CStackEntry* GetEntry(int index) const override;
    // A gun without a target.
    bool IsGreyed(int index) const override;
    // The gun's hex is Water.
    bool GunsAtSea(int index) const override;

private:
    const CArtEntry* Line(int index) const;

    const CBattleBase& m_battle;
    std::vector<CArtEntry> m_entries;
};
