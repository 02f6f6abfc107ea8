#include "ai/BattleAIMelee.h"

CBattleAIMelee::~CBattleAIMelee() = default;

bool CBattleAIMelee::FindMelee(CText& narrative, CHexLocation& defender) {
    narrative = CText();
    defender = CHexLocation::None();
    return false;
}

bool CBattleAIMelee::TryMeleeFrom(const COobNode*, CHexDirection, bool) {
    return false;
}

void CBattleAIMelee::ResolveMelee(CText& report, CHexLocation& meleeHex) {
    report = CText();
    meleeHex = m_meleeTarget;
}

void CBattleAIMelee::RegisterNeighbourUnits(CHexLocation) {}

void CBattleAIMelee::ClearMeleeChoice() {}

void CBattleAIMelee::ResetMeleeTried() {
    m_meleeTried.clear();
}

bool CBattleAIMelee::TryMeleeFromStack(const COobNode*, bool) {
    return false;
}

bool CBattleAIMelee::BelongsTo(const CStackEntry&, const COobNode*) {
    return false;
}

void CBattleAIMelee::ReturnFireMarks() {}

bool CBattleAIMelee::WasTried(CHexLocation, CHexLocation) const {
    return false;
}
