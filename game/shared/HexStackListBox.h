// CHexStackListBox: a unit list over the stack of one hex of the battle.
#pragma once

#include "engine/HexLocation.h"
#include "game/shared/UnitListBox.h"

class CBattleBase;

// The owner fills the lines; line i shows the hex's i-th entry from the top.
class CHexStackListBox : public CUnitListBox {
public:
    // The battle is not owned and must outlive the list; no hex at first.
    explicit CHexStackListBox(const CBattleBase& battle) : m_battle(battle) {}

    void SetHex(CHexLocation hex) { m_hex = hex; }
    CHexLocation GetHex() const { return m_hex; }

    // The hex's entry on a line (-1: the bottom one), or none.
    const CStackEntry* GetEntry(int index) const override;
    // Guns in a Water hex are on boats.
    bool GunsAtSea(int index) const override;

private:
    const CBattleBase& m_battle;
    CHexLocation m_hex;
};
