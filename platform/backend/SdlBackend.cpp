/*
 * Drives one SDL2 window as the program's screen, mouse and keyboard. Start opens the window
 * hidden, RestoreScreenPlacement may still change its size then, and the first Present shows it.
 * Poll empties SDL's queue and turns what it knows into InputEvents for the sink; Wait sleeps
 * until something is queued or time is up and then polls, and Wake ends that sleep with an event
 * of its own. State holds what these share: the window, the modifiers, the last surface presented,
 * the cursors and the size to return to after maximising.
 */
#include "platform/backend/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <map>
#include <optional>
#include <string_view>

#include "platform/core/Cursor.h"
#include "platform/draw/Surface.h"
#include "platform/draw/TextEncoding.h"

namespace platform {

struct SdlBackend::State {
    // Null until Start has opened the window; the destructor, Wake and the setters do nothing
    // while it is.
    SDL_Window* window = nullptr;
    Uint32 wakeEvent = 0;
    // True while a wake event waits in SDL's queue. Wake sets it and Poll clears it, so a burst of
    // wakes from several threads queues one event.
    std::atomic<bool> wakePending{false};
    // Borrowed from the last Present, and read again when Poll has to repaint. The caller's
    // surface must therefore stay alive until another one is presented.
    const Surface* lastScreen = nullptr;
    SDL_Cursor* arrow = nullptr;
    SDL_Cursor* wait = nullptr;
    // Picture cursors by the picture they were made from; kept while the backend lives.
    std::map<const Surface*, SDL_Cursor*> pictures;
    // Filled together with `pictures` and under the same keys.
    std::map<const Surface*, Cursor> keep;
    // Alt, Ctrl and Shift as the key events read so far left them: SDL's own state is already
    // that of the last event pumped, which for a quick Ctrl + click is after Ctrl's release.
    Modifiers modifiers = 0;
    // Shown at the first present, so that a restored placement is the first the person sees.
    bool shown = false;
    // The window's size unmaximised, the one before it and when it was taken (SDL's ticks): a
    // window manager may announce the maximised size just before it says that the window is
    // maximised, or say so first.
    Size restored;
    Size restoredBefore;
    Uint32 restoredAt = 0;
    // Empty until a Present has got hold of the window's surface, then left as it is.
    std::string presentPath;
};

namespace {

// Letters and digits become their upper-case character codes, so SDLK_c gives 'A' + 2 = 'C'. A key
// without a counterpart gives kNone, which Poll does not pass on.
Key MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) {
        return static_cast<Key>('A' + (k - SDLK_a));
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<Key>('0' + (k - SDLK_0));
    }
    // SDL numbers the keypad from 1 to 9 with 0 after them, while Key counts from kNumpad0: keypad
    // 3 gives kNumpad0 + 1 + 2. Zero needs the test of its own below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::kNumpad0) + 1 + (k - SDLK_KP_1));
    }
    if (k == SDLK_KP_0) {
        return Key::kNumpad0;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::kF1) + (k - SDLK_F1));
    }
    switch (k) {
        case SDLK_BACKSPACE:
            return Key::kBack;
        case SDLK_TAB:
            return Key::kTab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::kReturn;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::kShift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::kControl;
        case SDLK_LALT:
        case SDLK_RALT:
            return Key::kAlt;
        case SDLK_PAUSE:
            return Key::kPause;
        case SDLK_ESCAPE:
            return Key::kEscape;
        case SDLK_SPACE:
            return Key::kSpace;
        case SDLK_PAGEUP:
            return Key::kPageUp;
        case SDLK_PAGEDOWN:
            return Key::kPageDown;
        case SDLK_END:
            return Key::kEnd;
        case SDLK_HOME:
            return Key::kHome;
        case SDLK_LEFT:
            return Key::kLeft;
        case SDLK_UP:
            return Key::kUp;
        case SDLK_RIGHT:
            return Key::kRight;
        case SDLK_DOWN:
            return Key::kDown;
        case SDLK_INSERT:
            return Key::kInsert;
        case SDLK_DELETE:
            return Key::kDelete;
        // The keycode names the key and not the character typed: on a US layout the plus sign
        // comes as SDLK_EQUALS with Shift held.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return Key::kPlus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return Key::kMinus;
        case SDLK_COMMA:
            return Key::kComma;
        case SDLK_PERIOD:
            return Key::kPeriod;
        default:
            return Key::kNone;
    }
}

Modifiers MapModifiers(Uint16 mod) {
    Modifiers m = 0;
    // Each KMOD mask covers the left and the right key, so either one sets the flag.
    if ((mod & KMOD_SHIFT) != 0) {
        m |= kModShift;
    }
    if ((mod & KMOD_CTRL) != 0) {
        m |= kModCtrl;
    }
    if ((mod & KMOD_ALT) != 0) {
        m |= kModAlt;
    }
    return m;
}

MouseButton MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_RIGHT:
            return MouseButton::kRight;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::kMiddle;
        default:
            return MouseButton::kLeft;
    }
}

}  // namespace

namespace {

// How long after a size change a window manager's word that the window is maximised may come
// for the size to be the maximised one, in milliseconds: a person's own resize and maximise
// lie farther apart.
constexpr Uint32 kMaximizeLag = 250;

// The X11 framebuffer path unless the person's SDL_FRAMEBUFFER_ACCELERATION says otherwise (SDL
// reads the variable itself, before any hint set here). Other video drivers keep SDL's choice.
void ChooseFramebufferPath() {
    // SDL knows its video driver only once SDL_Init has run, so Start calls this after it and
    // before the window has a surface.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION) == nullptr && driver != nullptr &&
        std::string_view(driver) == "x11") {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
}

std::string PresentPathOf(SDL_Window* window) {
    // SDL may create a renderer of its own behind the window surface. It can be found only after
    // SDL_GetWindowSurface, which is why Present asks here after that call.
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_RendererInfo info{};
    if (renderer == nullptr) {
        return "framebuffer";
    }
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr) {
        return "renderer";
    }
    return std::string("renderer ") + info.name;
}

}  // namespace

SdlBackend::SdlBackend(Size screen, bool sizeGiven)
    : m_screen(screen), m_sizeGiven(sizeGiven), m_state(std::make_unique<State>()) {}

SdlBackend::~SdlBackend() {
    // Without a window there is nothing to free, and a Start that could not open one has already
    // called SDL_Quit itself.
    if (m_state->window == nullptr) {
        return;
    }
    for (auto& [picture, cursor] : m_state->pictures) {
        SDL_FreeCursor(cursor);
    }
    if (m_state->arrow != nullptr) {
        SDL_FreeCursor(m_state->arrow);
    }
    if (m_state->wait != nullptr) {
        SDL_FreeCursor(m_state->wait);
    }
    SDL_DestroyWindow(m_state->window);
    SDL_Quit();
}

bool SdlBackend::Start(std::string* error) {
    // Adds SDL's own error text, so it has to be called before another SDL call can replace that
    // text.
    auto fail = [&](const std::string& what) {
        if (error != nullptr) {
            *error = what + ": " + SDL_GetError();
        }
        return false;
    };
    // Checked before SDL_Init, so that a refused size leaves nothing to undo.
    if (m_screen.width < 1 || m_screen.height < 1 || m_screen.width > Surface::kMaxSide ||
        m_screen.height > Surface::kMaxSide) {
        if (error != nullptr) {
            *error = "Unusable screen size";
        }
        return false;
    }
    // The program takes the termination signals itself (TerminationSignals); SDL's own
    // handlers would make them a close request, which a question can hold up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // SDL installs its signal handlers during this call, so the hint against them must be set by
    // now.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return fail("Cannot start the display");
    }
    ChooseFramebufferPath();
    m_state->window =
        SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_screen.width,
                         m_screen.height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (m_state->window == nullptr) {
        // Copied first, because SDL_Quit may clear the text that SDL_GetError points to.
        std::string reason = SDL_GetError();
        SDL_Quit();
        if (error != nullptr) {
            *error = "Cannot open the screen window: " + reason;
        }
        return false;
    }
    // The minimum is not above the starting size: 1024 x 768 gets 640 x 480, but a start at 320 x
    // 200 gets 320 x 200. A larger minimum would make SDL enlarge the window at once.
    SDL_SetWindowMinimumSize(m_state->window, std::min(m_screen.width, kMinimumScreen.width),
                             std::min(m_screen.height, kMinimumScreen.height));
    m_state->restored = m_screen;
    m_state->restoredBefore = m_screen;
    m_state->wakeEvent = SDL_RegisterEvents(1);
    m_state->arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    m_state->wait = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    // SDL sends SDL_TEXTINPUT only while text input is on; Poll takes typed characters from those
    // events and not from the keys.
    SDL_StartTextInput();
    return true;
}

std::uint64_t SdlBackend::Now() {
    return SDL_GetTicks64();
}

void SdlBackend::Delay(std::uint32_t ms) {
    // SDL_Delay may return early; sleep again until the clock has reached the deadline.
    const std::uint64_t deadline = Now() + ms;
    for (std::uint64_t now = Now(); now < deadline; now = Now()) {
        SDL_Delay(static_cast<Uint32>(deadline - now));
    }
}

void SdlBackend::Poll(InputSink& sink) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev) == 1) {
        InputEvent e;
        // The time at which the event leaves the queue, not the one SDL recorded, so events that
        // waited together carry nearly the same time.
        e.time = Now();
        switch (ev.type) {
            case SDL_MOUSEMOTION:
                e.kind = InputEvent::Kind::kMouseMove;
                e.point = {ev.motion.x, ev.motion.y};
                e.modifiers = m_state->modifiers;
                sink.PushInput(e);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::kMouseDown
                                                        : InputEvent::Kind::kMouseUp;
                e.point = {ev.button.x, ev.button.y};
                e.button = MapButton(ev.button.button);
                e.modifiers = m_state->modifiers;
                sink.PushInput(e);
                break;
            case SDL_MOUSEWHEEL: {
                e.kind = InputEvent::Kind::kMouseWheel;
                int x = 0;
                int y = 0;
                // Motion and button events bring their own point; for the wheel the mouse's
                // present position is asked.
                SDL_GetMouseState(&x, &y);
                e.point = {x, y};
                e.wheel = ev.wheel.y;
                e.modifiers = m_state->modifiers;
                sink.PushInput(e);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                e.kind =
                    ev.type == SDL_KEYDOWN ? InputEvent::Kind::kKeyDown : InputEvent::Kind::kKeyUp;
                e.key = MapKey(ev.key.keysym.sym);
                e.repeat = ev.key.repeat != 0;
                e.modifiers = MapModifiers(ev.key.keysym.mod);
                // Kept before the test for kNone, so that a key the program has no name for still
                // updates the modifiers that later mouse and text events carry.
                m_state->modifiers = e.modifiers;
                if (e.key != Key::kNone) {
                    sink.PushInput(e);
                }
                break;
            case SDL_TEXTINPUT: {
                std::string_view text(ev.text.text);
                e.kind = InputEvent::Kind::kText;
                e.modifiers = m_state->modifiers;
                // One SDL event can hold several characters, and each is pushed as an event of its
                // own. The loop has no step: it relies on NextCodePoint moving `pos` on.
                for (std::size_t pos = 0; pos < text.size();) {
                    e.character = NextCodePoint(text, pos);
                    sink.PushInput(e);
                }
                break;
            }
            case SDL_QUIT:
                // SDL also sends this when its last window is closed. It is passed on as a
                // request, and the window stays open until the backend is destroyed.
                e.kind = InputEvent::Kind::kCloseRequest;
                sink.PushInput(e);
                break;
            case SDL_WINDOWEVENT:
                // Say 1024 x 768 grows to 1920 x 1040 at tick 5000, before SDL flags the window as
                // maximised: `restored` becomes 1920 x 1040 and `restoredBefore` 1024 x 768.
                // MAXIMIZED at tick 5100 comes within the 250 ms, so 1024 x 768 is put back. At
                // tick 5300 the large size counts as the person's own and stays.
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    OnSizeChanged({ev.window.data1, ev.window.data2}, ev.window.timestamp, sink);
                } else if (ev.window.event == SDL_WINDOWEVENT_MAXIMIZED &&
                           m_state->restored == m_screen &&
                           ev.window.timestamp - m_state->restoredAt < kMaximizeLag) {
                    // The size just taken was the maximised one.
                    m_state->restored = m_state->restoredBefore;
                }
                // The display lost what it showed: show the whole screen again (until the
                // layer has drawn one of the new size, what fits of the old one).
                if ((ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                     ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) &&
                    m_state->lastScreen != nullptr) {
                    Present(*m_state->lastScreen, m_state->lastScreen->Bounds());
                }
                break;
            default:
                // The event's number is known only at run time, so it cannot be a case label.
                // Clearing the flag lets the next Wake push again.
                if (ev.type == m_state->wakeEvent) {
                    m_state->wakePending.store(false);
                }
                break;
        }
    }
}

void SdlBackend::OnSizeChanged(Size size, std::uint32_t timestamp, InputSink& sink) {
    // A size equal to `m_screen` is no news. This also drops SDL's event for a size that
    // RestoreScreenPlacement has already taken over, so the sink hears of no resize then.
    if (size.width < 1 || size.height < 1 || size.width > Surface::kMaxSide ||
        size.height > Surface::kMaxSide || size == m_screen) {
        return;
    }
    m_screen = size;
    // A maximised size changes the screen but not `restored`, which must stay the size the window
    // goes back to.
    if ((SDL_GetWindowFlags(m_state->window) & SDL_WINDOW_MAXIMIZED) == 0) {
        m_state->restoredBefore = m_state->restored;
        m_state->restored = size;
        // The event's own tick and not Now(), because Poll compares it with the timestamp of a
        // later MAXIMIZED event, and both may have waited in the queue.
        m_state->restoredAt = timestamp;
    }
    InputEvent e;
    e.time = Now();
    e.kind = InputEvent::Kind::kScreenResized;
    e.size = size;
    sink.PushInput(e);
}

ScreenPlacement SdlBackend::GetScreenPlacement() const {
    const bool maximized = m_state->window != nullptr &&
                           (SDL_GetWindowFlags(m_state->window) & SDL_WINDOW_MAXIMIZED) != 0;
    // The size is the unmaximised one even while the window is maximised, so that a restored
    // program has a sensible size to shrink back to.
    return {m_state->restored, maximized};
}

void SdlBackend::RestoreScreenPlacement(const ScreenPlacement& placement) {
    // Once the window has been shown it is no longer resized from here.
    if (m_state->window == nullptr || m_state->shown || m_sizeGiven) {
        return;
    }
    Size size = placement.size;
    SDL_Rect usable{};
    // The usable bounds leave out panels and task bars. If SDL cannot tell them, only the limits
    // below apply.
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(m_state->window), &usable) == 0) {
        size.width = std::min(size.width, usable.w);
        size.height = std::min(size.height, usable.h);
    }
    int minWidth = 0;
    int minHeight = 0;
    SDL_GetWindowMinimumSize(m_state->window, &minWidth, &minHeight);
    // Clamped after the display's limit, so the minimum wins on a small display. With a minimum of
    // 640 x 480 and 1920 x 1040 usable, a stored 3000 x 2000 becomes 1920 x 1040 and a stored 200
    // x 100 becomes 640 x 480.
    size.width = std::clamp(size.width, minWidth, Surface::kMaxSide);
    size.height = std::clamp(size.height, minHeight, Surface::kMaxSide);
    if (size != m_screen) {
        SDL_SetWindowSize(m_state->window, size.width, size.height);
        SDL_SetWindowPosition(m_state->window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        int w = 0;
        int h = 0;
        // Read back, since the window may not have got exactly the size asked for. `m_screen` is
        // set directly, without an event to the sink, so a caller must ask GetScreenSize
        // afterwards.
        SDL_GetWindowSize(m_state->window, &w, &h);
        if (w > 0 && h > 0 && w <= Surface::kMaxSide && h <= Surface::kMaxSide) {
            m_screen = {w, h};
        }
        m_state->restored = m_screen;
        m_state->restoredBefore = m_screen;
    }
    // Comes after the sizing, so that `restored` already holds the size to return to. The
    // maximised size itself arrives later as a size event through Poll.
    if (placement.maximized) {
        SDL_MaximizeWindow(m_state->window);
    }
}

std::string SdlBackend::GetPresentPath() const {
    return m_state->presentPath;
}

bool SdlBackend::Wait(std::uint64_t deadline, InputSink& sink) {
    int timeout = -1;
    if (deadline != kNoDeadline) {
        std::uint64_t now = Now();
        // A passed deadline gives 0, which only polls. A longer wait is cut to one second, which
        // also keeps the 64-bit difference within an int: with 5000 ms to go this returns after at
        // most about 1000, so the caller has to check the clock and wait again.
        timeout =
            deadline <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(deadline - now, 1000));
    }
    if (timeout < 0) {
        // With a null event SDL leaves what arrived in the queue, where Poll then finds it.
        SDL_WaitEvent(nullptr);
    } else if (timeout > 0) {
        SDL_WaitEventTimeout(nullptr, timeout);
    }
    Poll(sink);
    // The answer is the same after a timeout, so it does not tell whether input came.
    return true;
}

void SdlBackend::Wake() {
    // The exchange sets the flag and reads its old value in one step: of several threads calling
    // at once, one sees false and pushes the event. The window is tested first, so that a call
    // before Start does not leave the flag set.
    if (m_state->window == nullptr || m_state->wakePending.exchange(true)) {
        return;
    }
    SDL_Event ev{};
    ev.type = m_state->wakeEvent;
    // A wake that never reached the queue is not pending: the next one must try again.
    if (SDL_PushEvent(&ev) != 1) {
        m_state->wakePending.store(false);
    }
}

void SdlBackend::Present(const Surface& screen, const Rect& dirty) {
    // Noted before the early returns below, so that a later expose event can repaint even if this
    // call shows nothing.
    m_state->lastScreen = &screen;
    if (!m_state->shown) {
        m_state->shown = true;
        SDL_ShowWindow(m_state->window);
    }
    // Fetched for each present, because SDL replaces the window's surface when the window changes
    // size and a kept pointer would go stale.
    SDL_Surface* target = SDL_GetWindowSurface(m_state->window);
    if (target == nullptr) {
        return;
    }
    if (m_state->presentPath.empty()) {
        m_state->presentPath = PresentPathOf(m_state->window);
    }
    // Just after a resize the screen and the window can differ in size, so the rectangle is cut to
    // both: a whole 1024 x 768 screen in an 800 x 600 window leaves 800 x 600.
    Rect r = dirty.Intersect(screen.Bounds()).Intersect({0, 0, target->w, target->h});
    if (r.IsEmpty()) {
        return;
    }
    // Wraps the screen's pixels without copying them; the blit only reads them, so the const_cast
    // changes nothing. The stride counts Color elements and SDL wants bytes. Freeing this surface
    // later leaves the pixels alone.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color*>(screen.Row(0)), screen.Width(), screen.Height(), 32,
        screen.Stride() * static_cast<int>(sizeof(Color)), SDL_PIXELFORMAT_RGB888);
    if (source == nullptr) {
        return;
    }
    SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
    // SDL_BlitSurface writes the clipped rectangle back into its last argument, so it gets a copy
    // and `area` stays intact for the update.
    SDL_Rect to = area;
    SDL_BlitSurface(source, &area, target, &to);
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurfaceRects(m_state->window, &area, 1);
}

void SdlBackend::SetIcon(const Surface& icon) {
    if (m_state->window == nullptr || icon.IsEmpty()) {
        return;
    }
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, icon.Width(), icon.Height(), 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) {
        return;
    }
    const std::optional<Color> key = icon.GetColorKey();
    for (int y = 0; y < icon.Height(); ++y) {
        // A row's start is found through the pitch in bytes, which can be larger than the width
        // times four.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) +
                                              static_cast<std::ptrdiff_t>(y) * picture->pitch);
        for (int x = 0; x < icon.Width(); ++x) {
            const Color c = icon.GetPixel(x, y) & kRgbMask;
            // Pixels of the colour key become fully transparent; the others get full alpha, so
            // 0x112233 becomes 0xFF112233. Without a key the whole icon is opaque.
            row[x] = key && c == *key ? 0 : (0xFF000000u | c);
        }
    }
    // SDL keeps its own copy.
    SDL_SetWindowIcon(m_state->window, picture);
    SDL_FreeSurface(picture);
}

void SdlBackend::SetTitle(const std::string& title) {
    if (m_state->window != nullptr) {
        SDL_SetWindowTitle(m_state->window, title.c_str());
    }
}

void SdlBackend::SetCursor(const Cursor& cursor) {
    if (m_state->window == nullptr) {
        return;
    }
    switch (cursor.GetKind()) {
        case Cursor::Kind::kArrow:
            SDL_SetCursor(m_state->arrow);
            return;
        case Cursor::Kind::kWait:
            SDL_SetCursor(m_state->wait);
            return;
        case Cursor::Kind::kPicture:
            break;
    }
    const Surface* picture = &cursor.GetPicture();
    // Found by the picture's address and not by its pixels: a picture redrawn after its first use
    // keeps the cursor made then.
    auto found = m_state->pictures.find(picture);
    if (found == m_state->pictures.end()) {
        SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, picture->Width(), picture->Height(),
                                                           32, SDL_PIXELFORMAT_ARGB8888);
        // When a picture cursor cannot be made, the cursor shown before stays, and nothing is
        // stored, so the next call tries again.
        if (rgba == nullptr) {
            return;
        }
        for (int y = 0; y < picture->Height(); ++y) {
            auto* row =
                reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
            for (int x = 0; x < picture->Width(); ++x) {
                Color c = picture->Row(y)[x] & kRgbMask;
                // The mask leaves the colour alone for the comparison; a match turns transparent,
                // and other pixels are made opaque.
                row[x] = c == cursor.GetTransparent() ? 0 : (0xFF000000u | c);
            }
        }
        SDL_Cursor* made =
            SDL_CreateColorCursor(rgba, cursor.GetHotSpot().x, cursor.GetHotSpot().y);
        // SDL has taken its own copy of the pixels for the cursor, so the surface can go whether
        // or not that worked.
        SDL_FreeSurface(rgba);
        if (made == nullptr) {
            return;
        }
        found = m_state->pictures.emplace(picture, made).first;
        m_state->keep.emplace(picture, cursor);
    }
    SDL_SetCursor(found->second);
}

Point SdlBackend::GetCursorPos() {
    int x = 0;
    int y = 0;
    // Relative to the window, as of the events SDL has pumped so far.
    SDL_GetMouseState(&x, &y);
    return {x, y};
}

bool SdlBackend::CaptureScreen(Surface& out) {
    // Captures the window's surface, to which Present copies, and not the surface the program
    // draws on. The result therefore has the window's size.
    SDL_Surface* shown =
        m_state->window != nullptr ? SDL_GetWindowSurface(m_state->window) : nullptr;
    if (shown == nullptr) {
        return false;
    }
    Surface copy(shown->w, shown->h, kBlack);
    if (copy.IsEmpty()) {
        return false;
    }
    // The window's pixel format is the display's choice, so the pixels are converted to the layout
    // that Present also uses for a Surface.
    if (SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch,
                          SDL_PIXELFORMAT_RGB888, copy.Row(0),
                          copy.Stride() * static_cast<int>(sizeof(Color))) != 0) {
        return false;
    }
    // Handed over only after the conversion has succeeded, so a failed capture leaves `out`
    // untouched.
    out = std::move(copy);
    return true;
}

}  // namespace platform
