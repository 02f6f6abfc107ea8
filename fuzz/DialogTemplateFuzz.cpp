// Builds a dialog from a template of arbitrary place, size, font and controls, as the programs
// register them in dialog units, shows it on a headless screen, paints it, sends it a few keys
// and a click, and closes it. Message boxes (the Help button's) are answered by a driver.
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
    while (!f.AtEnd() && t.controls.size() < 40) {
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
    for (Key key : {Key::kTab, Key::kDown, Key::kSpace, Key::kF4, Key::kRight, Key::kTab}) {
        s.backend->PressKey(key);
        s.app.ProcessPending();
    }
    s.backend->Type("7a");
    Rect r = dialog.GetClientScreenRect();
    s.backend->Click({r.left + r.Width() / 2, r.top + r.Height() / 2});
    s.backend->PressKey(Key::kReturn);
    s.app.ProcessPending();
    dialog.Destroy();
    s.app.ProcessPending();
    return 0;
}
