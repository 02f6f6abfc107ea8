// Builds a dialog from a template of arbitrary place, size, font and controls, as the programs
// register them in dialog units, shows it on a headless screen, paints it, plays the rest of the
// input to it as mouse and key events, and closes it. Message boxes (the Help button's) are
// answered by a driver.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/FuzzInput.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"

namespace {

using namespace platform;

struct Session {
    Application app;
    // Not owned here: Start receives the backend itself, and this pointer lets the target send
    // input to it later.
    HeadlessBackend* backend = nullptr;
    DialogDriver driver;

    Session() {
        auto made = std::make_unique<HeadlessBackend>(Size{640, 480});
        // Taken before the move below, which leaves made empty.
        backend = made.get();
        std::string error;
        if (!app.Start(std::move(made), &error)) {
            __builtin_trap();
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = TheSession<Session>();
    FuzzFields f(data, size);
    DialogTemplate t;
    t.name = "Fuzzed";
    t.caption = f.Text();
    // Braces evaluate left to right, so the four numbers come off the input in a fixed order and
    // the same bytes give the same dialog.
    t.rect = {f.Number(), f.Number(), f.Number(), f.Number()};
    t.fontPoints = f.Number();
    unsigned flags = f.Take(1);
    t.centered = (flags & 1) != 0;
    t.closeBox = (flags & 2) != 0;
    // At most 23 controls: a count byte of 25 gives one. The end check stops a short input from
    // being padded with controls made of zeros.
    for (std::uint32_t n = f.Take(1) % 24; n > 0 && !f.AtEnd(); --n) {
        ControlTemplate c;
        c.kind = static_cast<ControlKind>(f.Take(1) % 10);
        c.id = f.Number();
        c.style = f.Take(4);
        c.rect = {f.Number(), f.Number(), f.Number(), f.Number()};
        c.text = f.Text();
        t.controls.push_back(std::move(c));
    }
    Dialog dialog(std::move(t));
    if (!dialog.CreateModeless(nullptr)) {
        return 0;
    }
    s.app.ProcessPending();
    static constexpr Key kKeys[] = {Key::kTab,  Key::kReturn, Key::kEscape, Key::kSpace,
                                    Key::kUp,   Key::kDown,   Key::kLeft,   Key::kRight,
                                    Key::kHome, Key::kEnd,    Key::kPageUp, Key::kPageDown,
                                    Key::kBack, Key::kDelete, Key::kF4,     Key::kA};
    Rect r = dialog.GetWindowRect();
    // Picks a point in or up to 20 pixels around the window, so that misses are tried too. For a
    // width of 100 the remainder is 0 to 139 and x runs from -20 to 119. The rectangle is the one
    // read before the first event.
    auto place = [&] {
        int x = static_cast<int>(f.Take(2) % static_cast<std::uint32_t>(r.Width() + 40)) - 20;
        int y = static_cast<int>(f.Take(2) % static_cast<std::uint32_t>(r.Height() + 40)) - 20;
        return Point{r.left + x, r.top + y};
    };
    for (int events = 0; !f.AtEnd() && events < 64; ++events) {
        std::uint32_t what = f.Take(1);
        // One byte describes the event: the low three bits choose its kind, bit 3 the button for a
        // press or release, bits 4 to 6 the modifiers. So 0x21 is a key press with modifiers 2,
        // and 0x0C a right button press.
        Modifiers modifiers = (what >> 4) & 7;
        switch (what % 8) {
            case 0:
                s.backend->Click(place(), MouseButton::kLeft, modifiers);
                break;
            case 1:
                s.backend->PressKey(kKeys[f.Take(1) % 16], modifiers);
                break;
            case 2: {
                // A zero byte makes this an empty string.
                char typed[2] = {static_cast<char>(f.Take(1)), 0};
                s.backend->Type(typed);
                break;
            }
            case 3:
                s.backend->MouseMove(place(), modifiers);
                break;
            case 4:
                s.backend->MouseDown(place(),
                                     (what & 8) != 0 ? MouseButton::kRight : MouseButton::kLeft);
                break;
            case 5:
                s.backend->MouseUp(place(),
                                   (what & 8) != 0 ? MouseButton::kRight : MouseButton::kLeft);
                break;
            case 6:
                // Steps of 4, from 0 to 1020.
                s.backend->AdvanceTime(f.Take(1) * 4);
                break;
            default:
                s.app.ProcessPending();
                break;
        }
    }
    // Buttons held at the end are let go, so that the next input starts afresh.
    s.backend->MouseUp({0, 0});
    s.backend->MouseUp({0, 0}, MouseButton::kRight);
    s.app.ProcessPending();
    dialog.Destroy();
    // The session outlives this input, so what closing left pending is handled now, while the
    // dialog object still exists, and not during the next input.
    s.app.ProcessPending();
    return 0;
}
