// Builds a dialog from a template of arbitrary place, size, font and controls, as the programs
// register them in dialog units, shows it on a headless screen, paints it, plays the rest of the
// input to it as mouse and key events, and closes it. Message boxes (the Help button's) are
// answered by a driver.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"

namespace {

using namespace platform;

class Fields {
public:
    Fields(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool AtEnd() const { return m_pos >= m_size; }
    std::uint32_t Take(int bytes) {
        std::uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) {
            v |= static_cast<std::uint32_t>(m_pos < m_size ? m_data[m_pos] : 0) << (8 * i);
            ++m_pos;
        }
        return v;
    }
    // A value of 2 bytes, or of 4 when the flag byte before it is odd (ends of int included).
    int Number() {
        bool wide = (Take(1) & 1) != 0;
        std::uint32_t v = Take(wide ? 4 : 2);
        return wide ? static_cast<int>(v) : static_cast<std::int16_t>(v);
    }
    std::string Text() {
        std::string s;
        for (std::uint32_t n = Take(1) % 24; n > 0 && !AtEnd(); --n) {
            s.push_back(static_cast<char>(Take(1)));
        }
        return s;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

struct Session {
    Application app;
    HeadlessBackend* backend = nullptr;
    DialogDriver driver;

    Session() {
        auto made = std::make_unique<HeadlessBackend>(Size{640, 480});
        backend = made.get();
        std::string error;
        if (!app.Start(std::move(made), &error)) {
            __builtin_trap();
        }
    }
};

Session& TheSession() {
    static Session* session = new Session();
    return *session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Session& s = TheSession();
    Fields f(data, size);
    DialogTemplate t;
    t.name = "Fuzzed";
    t.caption = f.Text();
    t.rect = {f.Number(), f.Number(), f.Number(), f.Number()};
    t.fontPoints = f.Number();
    unsigned flags = f.Take(1);
    t.centered = (flags & 1) != 0;
    t.closeBox = (flags & 2) != 0;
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
    auto place = [&] {
        int x = static_cast<int>(f.Take(2) % static_cast<std::uint32_t>(r.Width() + 40)) - 20;
        int y = static_cast<int>(f.Take(2) % static_cast<std::uint32_t>(r.Height() + 40)) - 20;
        return Point{r.left + x, r.top + y};
    };
    for (int events = 0; !f.AtEnd() && events < 64; ++events) {
        std::uint32_t what = f.Take(1);
        Modifiers modifiers = (what >> 4) & 7;
        switch (what % 8) {
            case 0:
                s.backend->Click(place(), MouseButton::kLeft, modifiers);
                break;
            case 1:
                s.backend->PressKey(kKeys[f.Take(1) % 16], modifiers);
                break;
            case 2: {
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
    s.app.ProcessPending();
    return 0;
}
