/*
 * Each timer tick compares the control under the pointer with the one remembered from before: a
 * different one restarts the delay, the same one lets it run on. m_spent allows one tip per visit,
 * and a press uses up the visit as well. The owner and the hovered control are kept as handles, so
 * a window that has gone is noticed at the next lookup. Stop resets the visit but leaves the table
 * of tips alone.
 */
#include "platform/ui/ControlTips.h"

#include "platform/core/Application.h"
#include "platform/core/WindowManager.h"

namespace platform {

namespace {

constexpr int kPollTimer = 1;
// Below the pointer, clear of the cursor's picture.
constexpr int kTipOffset = 20;

}  // namespace

ControlTips::~ControlTips() {
    Stop();
}

bool ControlTips::Watch(Window& owner) {
    Stop();
    if (!owner.IsCreated() ||
        !Create({"ControlTips", {0, 0, 1, 1}, kStyleNoActivate, nullptr, 0})) {
        return false;
    }
    m_owner = owner.GetHandle();
    if (!SetTimer(kPollTimer, kPollPeriod)) {
        // Without its timer the window is useless, and destroying it makes IsWatching report
        // false.
        Stop();
        return false;
    }
    return true;
}

void ControlTips::Stop() {
    m_tooltip.Destroy();
    Destroy();
    m_owner = {};
    m_hover = {};
    m_spent = false;
}

void ControlTips::SetTip(int id, std::string text) {
    if (text.empty()) {
        m_tips.erase(id);
    } else {
        m_tips[id] = std::move(text);
    }
}

std::string ControlTips::GetTip(int id) const {
    auto found = m_tips.find(id);
    return found != m_tips.end() ? found->second : std::string();
}

std::string ControlTips::GetShownTip() const {
    return m_tooltip.IsShown() ? m_tooltip.GetText() : std::string();
}

void ControlTips::OnDestroy() {
    KillTimer(kPollTimer);
}

Window* ControlTips::ControlUnderPointer(Point cursor) const {
    Window* owner = FromHandle(m_owner);
    Application* app = Application::Current();
    if (owner == nullptr || app == nullptr || !owner->IsVisible()) {
        return nullptr;
    }
    HitArea area = HitArea::kNowhere;
    Window* hit = app->GetWindowManager().WindowAt(cursor, &area);
    // A part of a control (an inner window) counts as the control.
    while (hit != nullptr && hit->GetParent() != owner) {
        // A window that is not a child ends the climb with null, so a popup lying over the owner
        // gives no tip. A hit on the owner's bare surface also ends in null.
        hit = hit->IsChild() ? hit->GetParent() : nullptr;
    }
    return hit;
}

void ControlTips::OnTimer(int id) {
    if (id != kPollTimer) {
        return;
    }
    if (FromHandle(m_owner) == nullptr) {
        Stop();
        return;
    }
    Application* app = Application::Current();
    const Point cursor = app->GetCursorPos();
    Window* control = ControlUnderPointer(cursor);
    const WindowHandle under = control != nullptr ? control->GetHandle() : WindowHandle{};
    // No control compares as an empty handle, so leaving for bare ground also hides the tip and
    // starts a new visit.
    if (!(under == m_hover)) {
        m_tooltip.Hide();
        m_hover = under;
        m_since = app->Now();
        m_spent = false;
        return;
    }
    if (control == nullptr) {
        return;
    }
    if (app->GetWindowManager().GetCapture() == control) {
        m_tooltip.Hide();
        m_spent = true;
        return;
    }
    const std::string tip = GetTip(control->GetId());
    // The delay is checked once per tick, so a tip can appear about one poll period later than
    // kDelay.
    if (!m_spent && !tip.empty() && app->Now() - m_since >= Tooltip::kDelay) {
        m_tooltip.ShowAt(tip, {cursor.x, cursor.y + kTipOffset});
        m_spent = true;
    }
}

}  // namespace platform
