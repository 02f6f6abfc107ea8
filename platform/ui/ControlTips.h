// ControlTips: hints for the controls of one window (a dialog), by control id.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "platform/core/Window.h"
#include "platform/ui/Tooltip.h"

namespace platform {

// While the pointer rests on a shown control of the watched window that has a hint (nothing
// covering it), the hint shows below the pointer after Tooltip::kDelay. Leaving the control,
// or pressing on it (the control takes the mouse capture), hides the hint; it shows again only
// after the pointer has left the control and come back. The pointer is looked at every
// kPollPeriod ms on a hidden window of its own, so the watched window's timers and handlers
// stay its own.
class ControlTips : private Window {
public:
    static constexpr std::uint32_t kPollPeriod = 100;

    ControlTips() = default;
    ~ControlTips() override;

    // Starts watching `owner`'s controls; false when the watch cannot be made. Hints set before
    // are kept. Watching ends by itself when the owner's window is destroyed.
    bool Watch(Window& owner);
    // Stops watching and hides the hint.
    void Stop();
    bool IsWatching() const { return IsCreated(); }

    // The hint of the control with that id; an empty text removes it.
    void SetTip(int id, std::string text);
    // The control's hint, empty when it has none.
    std::string GetTip(int id) const;
    // The hint on the screen now, empty when none is shown.
    std::string GetShownTip() const;

private:
    void OnTimer(int id) override;
    void OnDestroy() override;
    // The owner's child under the pointer when nothing covers it, else none.
    Window* ControlUnderPointer(Point cursor) const;

    WindowHandle m_owner;
    std::map<int, std::string> m_tips;
    Tooltip m_tooltip;
    WindowHandle m_hover;       // the control the pointer rests on
    std::uint64_t m_since = 0;  // when it came there
    bool m_spent = false;       // shown, or pressed, on this visit
};

}  // namespace platform
