#include "game/ai/AIStepPacing.h"

bool CAIStepPacing::StartOrStep(bool stepWhenRunning) {
    if (!m_shown) {
        return false;
    }
    if (!m_running) {
        m_running = true;
        return false;
    }
    return stepWhenRunning;
}

bool CAIStepPacing::Slower() {
    if (m_delay < kSlowestDelay) {
        m_delay *= 2;
    }
    if (m_shown && !m_running) {
        m_running = true;
    }
    return false;
}

bool CAIStepPacing::NormalSpeed() {
    const int old = m_delay;
    m_delay = kNormalDelay;
    return StartOrStep(old > kNormalDelay);
}

bool CAIStepPacing::Faster() {
    if (m_delay > 1) {
        m_delay /= 2;
    }
    return StartOrStep(true);
}

bool CAIStepPacing::Hide() {
    m_delay = 0;
    const bool stepNow = StartOrStep(true);
    // Without a delay nothing would ever be shown to press Step on: the steps must run.
    m_running = true;
    return stepNow;
}

int CAIStepPacing::GetReportDelay(bool computerPlays) const {
    return computerPlays || m_delay > 0 ? m_delay : kNormalDelay;
}

bool CAIStepPacing::ToggleRun() {
    m_running = !m_running;
    return m_running;
}

bool CAIStepPacing::OnShowText() {
    m_shown = true;
    // A hidden dialog cannot be stepped by hand.
    if (m_delay == 0) {
        m_running = true;
    }
    return m_running;
}
