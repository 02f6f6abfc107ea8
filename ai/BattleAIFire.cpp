#include "ai/BattleAIFire.h"

CBattleAIFire::~CBattleAIFire() = default;

bool CBattleAIFire::FindFire(CText& narrative, CHexLocation& firer, CHexLocation& target,
                             int& firerPosition) {
    return SearchFire(true, narrative, firer, target, firerPosition);
}

bool CBattleAIFire::FindOffensiveFire(CText& narrative, CHexLocation& firer, CHexLocation& target,
                                      int& firerPosition) {
    return SearchFire(true, narrative, firer, target, firerPosition);
}

bool CBattleAIFire::FindDefensiveFire(CText& narrative, CHexLocation& firer, CHexLocation& target,
                                      int& firerPosition) {
    return SearchFire(false, narrative, firer, target, firerPosition);
}

void CBattleAIFire::ResolveFire(CText& report, CHexLocation& firer, CHexLocation& target,
                                CText& extra) {
    report = CText();
    extra = CText();
    firer = m_firerHex;
    target = m_fireTargetHex;
}

int CBattleAIFire::GetFireRange(const CStackEntry&, bool) {
    return 0;
}

void CBattleAIFire::ResetFireTried() {
    m_fireTried.clear();
}

bool CBattleAIFire::SearchFire(bool, CText& narrative, CHexLocation& firer, CHexLocation& target,
                               int& firerPosition) {
    narrative = CText();
    firer = CHexLocation::None();
    target = CHexLocation::None();
    firerPosition = 1;
    return false;
}

bool CBattleAIFire::TryFireAtSweepHex(const CAIOrder&, bool) {
    return false;
}

bool CBattleAIFire::TryEntryFire(CStackEntry&, int, CHexLocation) {
    return false;
}

bool CBattleAIFire::TryAreaFire(CStackEntry&, int, CHexLocation, int, CRandom&) {
    return false;
}

bool CBattleAIFire::MayLookForTarget(const CStackEntry&) {
    return false;
}

bool CBattleAIFire::IsTargetHex(const CStackEntry&, int, CHexLocation) {
    return false;
}

void CBattleAIFire::RecordChoice(const CStackEntry&, int, CHexLocation, CRandom&) {}

void CBattleAIFire::ForgetChoice() {}
