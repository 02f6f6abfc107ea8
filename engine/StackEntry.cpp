/*
 * Builds the entries that stand for order-of-battle units in play, carries them to and from battle
 * text, and answers questions about them. Much of an entry's state is one flag word: the toggles,
 * Disrupt, Rout and RallyFromRout change it, and queries such as limbered or mounted combine its
 * formation bit with the unit's arm. The kind queries rest on GetUnitType, which also answers for
 * an entry without a unit. Questions of command first establish that the entry is a leader and
 * then compare organisations through one shared helper.
 */
#include "engine/StackEntry.h"

#include <istream>
#include <ostream>

#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "engine/Organisation.h"
#include "engine/ReadNumber.h"
#include "engine/TextWriter.h"

namespace {

// The organisation a leader commands: its own, or the one above it when it is its
// organisation's first child and commands the level above.
const COobNode* CommandOrganisation(const CStackEntry& entry) {
    // The unit is dereferenced at once, so callers must test IsLeader first, which is false
    // without a unit.
    const COobNode* unit = entry.m_unit;
    const COobNode* own = unit->m_parent;
    if (own && unit->IsFirstChild() && entry.HasFlags(kCommandsAboveFlag) && own->m_parent) {
        return own->m_parent;
    }
    return own;
}

}  // namespace

CStackEntry::CStackEntry(COobNode* unit) : m_unit(unit) {
    if (!unit) {
        return;
    }
    m_strength = unit->GetStrength();
    const int type = unit->GetType();
    if (type == kOobLeader || type == kOobSupplyWagon) {
        m_flags |= kFormationFlag;
    }
    // A leader of native troops is native too, but leaders are always in formation, and
    // extended order is for those out of it (as the reader has it).
    if (unit->IsNative() && !HasFlags(kFormationFlag)) {
        m_flags |= kExtendedOrderFlag;
    }
}

void CStackEntry::CopyValues(const CStackEntry& other) {
    m_unit = other.m_unit;
    m_facing = other.m_facing;
    m_counterPosition = other.m_counterPosition;
    m_strength = other.m_strength;
    m_fatigue = other.m_fatigue;
    m_movementUsed = other.m_movementUsed;
    m_flags = other.m_flags;
}

bool CStackEntry::Read(std::istream& in, const COrderOfBattle& oob, bool exactPath) {
    CText path;
    if (!(in >> path)) {
        return false;
    }
    COobNode* unit = exactPath ? oob.FindByExactPath(path) : oob.FindByPath(path);
    if ((unit && unit->GetType() < kOobLeader) || (exactPath && !unit)) {
        // The path itself was extracted, so the stream has to be failed by hand for callers that
        // test the stream and not the result.
        in.setstate(std::ios::failbit);
        return false;
    }
    // These three go through locals because they are sanitised or masked before being stored; the
    // other numbers are read straight into the entry.
    int facing = 0;
    int counter = 0;
    long long flags = 0;
    if (!ReadNumbers(in, facing, counter, m_strength, m_fatigue, m_movementUsed, flags)) {
        return false;
    }
    m_unit = unit;
    m_facing = SanitiseDirection(facing);
    m_counterPosition = SanitiseDirection(counter);
    // The order matters: a facing of none with counter position 1 gives 1 for both, and the second
    // test then finds nothing to do. When both are none, both stay none.
    if (!m_facing.IsValid()) {
        m_facing = m_counterPosition;
    }
    if (!m_counterPosition.IsValid()) {
        m_counterPosition = m_facing;
    }
    // Bits outside the known flags are dropped, so 0x8000001 is kept as 0x1.
    m_flags = static_cast<std::uint32_t>(flags) & kAllStackFlags;
    if (!unit) {
        return true;
    }
    const int type = unit->GetType();
    // An entry cannot be stronger than its unit: 500 in the text for a unit of 400 becomes 400.
    // Leaders keep the number read.
    if (type != kOobLeader && unit->GetStrength() < m_strength) {
        m_strength = unit->GetStrength();
    }
    // This has to precede the native test, which looks at the formation bit; otherwise a native
    // leader or wagon whose text lacks that bit would gain extended order.
    if (type == kOobLeader || type == kOobSupplyWagon) {
        m_flags |= kFormationFlag;
    }
    if (unit->IsNative() && !HasFlags(kFormationFlag)) {
        m_flags |= kExtendedOrderFlag;
    }
    return true;
}

void CStackEntry::Write(std::ostream& out, const COrderOfBattle& oob) const {
    CTextWriter writer(out);
    Write(writer, oob);
}

void CStackEntry::Write(CTextWriter& out, const COrderOfBattle& oob) const {
    oob.WritePath(m_unit, out);
    out << ' ';
    // The mask is applied to the value written, so the entry itself remains a melee attacker after
    // a write.
    out.Fields(m_facing.Get(), m_counterPosition.Get(), m_strength, m_fatigue, m_movementUsed,
               m_flags & ~static_cast<std::uint32_t>(kMeleeAttackerFlag));
}

void CStackEntry::ToggleFormation() {
    if (HasFlags(kFormationFlag)) {
        ClearFlags(kFormationFlag);
        if (m_unit && m_unit->GetArm() == kArmCavalry) {
            SetFlags(kDismountingFlag);
        }
        if (m_unit && m_unit->IsNative()) {
            SetFlags(kExtendedOrderFlag);
        }
    } else {
        SetFlags(kFormationFlag);
        ClearFlags(kExtendedOrderFlag);
    }
}

void CStackEntry::ToggleExtendedOrder() {
    // Extended order and formation exclude each other, so formation is cleared even when extended
    // order is being switched off, which leaves the entry with neither.
    m_flags ^= kExtendedOrderFlag;
    ClearFlags(kFormationFlag);
}

void CStackEntry::Disrupt() {
    if (!HasFlags(kRoutedFlag)) {
        SetFlags(kDisruptedFlag);
        ClearFlags(kMeleeAttackerFlag);
    }
}

void CStackEntry::Rout() {
    // A second rout must not run the rest, since another about-face would turn the entry back to
    // where it faced before.
    if (HasFlags(kRoutedFlag)) {
        return;
    }
    ClearFlags(kFixedFlag | kDisruptedFlag | kExtendedOrderFlag);
    SetFlags(kRoutedFlag | kFormationFlag);
    AboutFace();
}

void CStackEntry::RallyFromRout() {
    // Formation and the reversed facing stay as Rout left them.
    ClearFlags(kRoutedFlag);
    SetFlags(kDisruptedFlag | kRolledFlag);
}

int CStackEntry::GetUnitType() const {
    return m_unit ? m_unit->GetType() : -1;
}

bool CStackEntry::IsLeader() const {
    return GetUnitType() == kOobLeader;
}

bool CStackEntry::IsSupplyWagon() const {
    return GetUnitType() == kOobSupplyWagon;
}

bool CStackEntry::IsGun() const {
    return GetUnitType() == kOobGun;
}

bool CStackEntry::IsCombatUnit() const {
    return GetUnitType() == kOobUnit;
}

int CStackEntry::GetArm() const {
    // Guns get -1 here although they are artillery, which is why IsArtilleryOrGun asks the node
    // directly.
    return IsCombatUnit() ? m_unit->GetArm() : -1;
}

bool CStackEntry::IsArtilleryOrGun() const {
    return m_unit && m_unit->IsArtillery();
}

bool CStackEntry::IsArtilleryUnit() const {
    return IsCombatUnit() && m_unit->IsArtillery();
}

bool CStackEntry::IsLimberedArtillery() const {
    return IsArtilleryUnit() && HasFlags(kFormationFlag);
}

bool CStackEntry::IsUnlimberedArtillery() const {
    return IsArtilleryUnit() && !HasFlags(kFormationFlag);
}

bool CStackEntry::IsInfantry() const {
    return GetArm() == kArmInfantry;
}

bool CStackEntry::IsCavalry() const {
    return GetArm() == kArmCavalry;
}

bool CStackEntry::IsMountedCavalry() const {
    return IsCavalry() && HasFlags(kFormationFlag);
}

bool CStackEntry::IsDismountedCavalry() const {
    return IsCavalry() && !HasFlags(kFormationFlag);
}

CText CStackEntry::GetName() const {
    if (IsLeader() && HasFlags(kAnonymousFlag)) {
        return CText("Maj. Anonymous");
    }
    return m_unit ? m_unit->GetName() : CText("None");
}

int CStackEntry::GetLeadership() const {
    if (!m_unit || (IsLeader() && HasFlags(kAnonymousFlag))) {
        return 1;
    }
    return m_unit->GetQuality();
}

bool CStackEntry::IsCommandingLeader() const {
    // IsLeader comes first because it is false without a unit, which guards the dereference that
    // follows.
    return IsLeader() &&
           (m_unit->IsFirstChild() || HasFlags(kAnonymousFlag) || HasFlags(kCommandsAboveFlag));
}

bool CStackEntry::CommandsOrganisation(const COobNode* organisation) const {
    if (!IsCommandingLeader()) {
        return false;
    }
    const COobNode* commanded = organisation;
    // An organisation with no leader of its own passes the question upwards: if its parent has
    // one, the parent's commanding leader commands it too. Running out of parents leaves null, and
    // the answer is false.
    while (commanded && !commanded->HasLeader()) {
        commanded = commanded->m_parent;
    }
    return commanded && commanded == CommandOrganisation(*this);
}

bool CStackEntry::CommandsUnit(const COobNode* unit) const {
    return unit && CommandsOrganisation(unit->m_parent);
}

bool CStackEntry::IsSuperiorOf(const COobNode* unit) const {
    if (!IsLeader() || !unit || !unit->m_parent) {
        return false;
    }
    // Any leader may be superior, not just a commanding one. The command is null for a leader
    // without a parent, and the unit's own parent organisation is ruled out before the node is
    // asked.
    const COobNode* command = CommandOrganisation(*this);
    return command && command != unit->m_parent && command->IsSuperiorOf(unit->m_parent);
}

CStackEntry* AppendStackEntry(CStackList& stack, const CStackEntry& entry) {
    return stack.Append(std::make_unique<CStackEntry>(entry));
}

void CopyStackEntries(const CStackList& from, CStackList& to) {
    for (const CStackEntry& entry : from) {
        AppendStackEntry(to, entry);
    }
}
