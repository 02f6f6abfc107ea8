// CStackEntry: one order-of-battle node placed in play, and the per-hex stack lists.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/HexDirection.h"
#include "engine/LinkedList.h"
#include "engine/OobNode.h"
#include "engine/Organisation.h"
#include "engine/Text.h"

class COrderOfBattle;
class CStackGrid;
class CTextWriter;

// The bits of an entry's flag word (the values are part of the battle text).
enum StackFlag : std::uint32_t {
    kRoutedFlag = 0x1,
    kFiredFlag = 0x2,
    kLowAmmoFlag = 0x4,
    kMeleedFlag = 0x8,
    kMoraleCheckFlag = 0x10,
    kRolledFlag = 0x20,
    kRoutedInCheckFlag = 0x40,
    kMeleeAttackerFlag = 0x80,  // never written to files
    kFixedFlag = 0x100,
    kAnonymousFlag = 0x200,
    kCommandsAboveFlag = 0x400,
    kDisruptedFlag = 0x800,
    kOutOfCommandFlag = 0x1000,
    kIsolatedFlag = 0x2000,
    kReceivedFireFlag = 0x4000,
    kFlankedFlag = 0x8000,
    kDismountingFlag = 0x10000,
    kFormationFlag = 0x20000,  // column, limbered or mounted
    kExertedFlag = 0x40000,
    kNoAmmoFlag = 0x80000,
    kLostLeadersFlag = 0x100000,
    kPlacedLeaderFlag = 0x200000,
    kExtendedOrderFlag = 0x400000,
    kHasFiredFlag = 0x800000,
    kSpottedFixedFlag = 0x1000000,
    kAboardFlag = 0x2000000,
    kFiredAutomaticallyFlag = 0x4000000,
    kAllStackFlags = 0x7FFFFFF,
};

// The unit an entry stands for, read as a plain pointer. Only the entry itself and the stack grid
// write it, so that a unit replaced on the map always goes through the grid, which notes the hex.
class CEntryUnit {
public:
    CEntryUnit() = default;
    explicit CEntryUnit(COobNode* unit) : m_unit(unit) {}
    CEntryUnit(const CEntryUnit&) = default;
    operator COobNode*() const { return m_unit; }
    COobNode* operator->() const { return m_unit; }
    COobNode* Get() const { return m_unit; }

private:
    friend class CStackEntry;
    friend class CStackGrid;
    CEntryUnit& operator=(const CEntryUnit&) = default;
    CEntryUnit& operator=(COobNode* unit) {
        m_unit = unit;
        return *this;
    }

    COobNode* m_unit = nullptr;
};

// One unit in play: on the map in a hex's stack, in a group, or in a removed or eliminated list.
// The unit is not owned and may be absent (an entry read with a path that names nothing); every
// query answers for such an entry as for no unit. Copies take the values, never the list links.
class CStackEntry : public CListLinks<CStackEntry> {
public:
    // Facing and counter position 1, everything else 0.
    CStackEntry() = default;
    // The unit's strength; leaders and wagons in formation, other native units in extended order.
    explicit CStackEntry(COobNode* unit);
    // The links start empty rather than copied; copying an entry's values onto themselves
    // changes nothing.
    // NOLINTNEXTLINE(bugprone-copy-constructor-init)
    CStackEntry(const CStackEntry& other) { CopyValues(other); }
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    CStackEntry& operator=(const CStackEntry& other) {
        CopyValues(other);
        return *this;
    }

    // Path, facing, counter position, strength, fatigue, movement used, flags. A path naming an
    // organisation fails; a path naming nothing gives an entry without a unit. A facing or
    // counter position that is not one direction reads as none; a facing of none takes the
    // counter position and then a counter position of none takes the facing. False when the
    // stream failed. With `exactPath` the path must be a unit's own (as a peer writes it).
    bool Read(std::istream& in, const COrderOfBattle& oob, bool exactPath = false);
    // The same fields after single blanks, without the melee bit 0x80; no line end.
    void Write(std::ostream& out, const COrderOfBattle& oob) const;
    void Write(CTextWriter& out, const COrderOfBattle& oob) const;

    CHexDirection GetFacing() const { return m_facing; }
    void SetFacing(CHexDirection facing) { m_facing = facing; }
    void TurnClockwise() { m_facing = m_facing.NextClockwise(); }
    void TurnCounterclockwise() { m_facing = m_facing.NextCounterClockwise(); }
    void AboutFace() { m_facing = m_facing.Opposite(); }
    void AddMovementUsed(int points) { m_movementUsed += points; }

    bool HasFlags(std::uint32_t bits) const { return (m_flags & bits) != 0; }
    void SetFlags(std::uint32_t bits) { m_flags |= bits; }
    void ClearFlags(std::uint32_t bits) { m_flags &= ~bits; }

    // Out of formation: cavalry starts dismounting, native units take extended order. Into
    // formation: extended order ends.
    void ToggleFormation();
    // Toggles extended order; the entry leaves formation either way.
    void ToggleExtendedOrder();
    // Unless routed: disrupted, no longer a melee attacker.
    void Disrupt();
    // Unless routed: routed, in formation, facing about; no longer fixed, disrupted or extended.
    void Rout();
    // No longer routed; disrupted and marked as rolled.
    void RallyFromRout();

    // The unit's kind (COobNode::GetType); -1 without a unit.
    int GetUnitType() const;
    // The unit's side; -1 without a unit.
    int GetSide() const { return m_unit ? m_unit->m_side : -1; }
    bool IsLeader() const;
    bool IsSupplyWagon() const;
    bool IsGun() const;
    // A combat unit (kind 5).
    bool IsCombatUnit() const;
    // The combat unit's arm (kArmInfantry ...); -1 for other kinds and without a unit.
    int GetArm() const;
    // An artillery or horse-artillery combat unit, or a gun.
    bool IsArtilleryOrGun() const;
    // An artillery or horse-artillery combat unit; guns are not.
    bool IsArtilleryUnit() const;
    // An artillery combat unit limbered (in formation) or unlimbered (in action).
    bool IsLimberedArtillery() const;
    bool IsUnlimberedArtillery() const;
    // An infantry combat unit.
    bool IsInfantry() const;
    // A cavalry combat unit; horse artillery is not.
    bool IsCavalry() const;
    // Cavalry in formation (mounted) or out of it (dismounted).
    bool IsMountedCavalry() const;
    bool IsDismountedCavalry() const;

    // "Maj. Anonymous" for an anonymous leader, "None" without a unit, else the unit's name.
    CText GetName() const;
    // 1 for an anonymous leader or without a unit, else the unit's quality.
    int GetLeadership() const;
    // The organisation the unit belongs to (the unit itself at the top level); for a leader
    // that commands the level above, that level. Null without a unit. Asked of every entry of
    // a side by the computer's order areas, so it stays in line.
    COobNode* GetOrganisation() const {
        if (!m_unit) {
            return nullptr;
        }
        COobNode* own = m_unit->m_parent;
        if (!own) {
            return m_unit;
        }
        if (HasFlags(kCommandsAboveFlag) && own->m_parent && m_unit->GetType() == kOobLeader &&
            m_unit->IsFirstChild()) {
            return own->m_parent;
        }
        return own;
    }
    // A leader that is the first child of its organisation, anonymous or commanding above.
    bool IsCommandingLeader() const;
    // A commanding leader whose command organisation is the first one at or above
    // `organisation` that has a leader among its children.
    bool CommandsOrganisation(const COobNode* organisation) const;
    // Commands the unit's parent organisation.
    bool CommandsUnit(const COobNode* unit) const;
    // A leader whose command organisation lies strictly above the unit's parent organisation.
    bool IsSuperiorOf(const COobNode* unit) const;

    CEntryUnit m_unit;  // not owned
    CHexDirection m_facing = CHexDirection::kTop;
    CHexDirection m_counterPosition = CHexDirection::kTop;
    int m_strength = 0;
    int m_fatigue = 0;
    int m_movementUsed = 0;
    std::uint32_t m_flags = 0;

private:
    void CopyValues(const CStackEntry& other);
};

// A stack of entries in the list discipline (top of the stack first); owns its entries.
using CStackList = CLinkedList<CStackEntry>;

// A copy of `entry` at the bottom of the stack; answers the new node.
CStackEntry* AppendStackEntry(CStackList& stack, const CStackEntry& entry);
// Frees every entry of the list.
inline void FreeStackEntryList(CStackList& stack) {
    stack.RemoveAll();
}
// A copy of every entry of `from`, in order, appended to `to`.
void CopyStackEntries(const CStackList& from, CStackList& to);
