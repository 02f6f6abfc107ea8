/*
 * Hands out per-sender records that last one phase.
 */
#include "net/PeerActions.h"

CPeerActions::CRecord& CPeerActions::Of(std::uint32_t sender, const CGameClock& clock) {
    const CPhase now{clock.m_turn, clock.m_side, clock.m_phase};
    if (m_phase != now) {
        m_records.clear();
        m_phase = now;
    }
    // An unknown sender gets a default record; the next clear invalidates the reference.
    return m_records[sender];
}

void CPeerActions::Clear() {
    m_records.clear();
    m_phase.reset();
}
