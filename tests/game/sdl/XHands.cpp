/*
 * Plays the part of a user on an X display by sending fake pointer and key events through XTest,
 * and asks the server and window manager about one window. The methods share a State with the
 * connection, the window and its corner on the screen. Open must succeed first, since the others
 * hand the display to Xlib as it is; FindWindow comes next and sets the window and corner that
 * later calls rely on. Requests are flushed but not waited for, so their effect on the other
 * program may show some time later.
 */
#include "tests/game/sdl/XHands.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <functional>

namespace xhands {

struct Hands::State {
    Display* display = nullptr;
    Window window = 0;
    int originX = 0;
    int originY = 0;

    // Sends a press or release of the key that carries the symbol; a symbol no key carries gives
    // keycode 0 and sends nothing. The keycode says nothing of Shift, which callers hold
    // themselves.
    void Key(KeySym key, bool down) {
        const KeyCode code = XKeysymToKeycode(display, key);
        if (code != 0) {
            XTestFakeKeyEvent(display, code, down ? True : False, 0);
        }
        XFlush(display);
    }
};

Hands::Hands() : m_state(std::make_unique<State>()) {}

Hands::~Hands() {
    if (m_state->display != nullptr) {
        XCloseDisplay(m_state->display);
    }
}

bool Hands::Open() {
    m_state->display = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    return m_state->display != nullptr &&
           XTestQueryExtension(m_state->display, &event, &error, &major, &minor) != 0;
}

bool Hands::FindWindow(const std::string& title) {
    Display* display = m_state->display;
    const Window root = DefaultRootWindow(display);
    Window found = 0;
    // Searches depth first from the root for an exact match of the window name. It has to recurse
    // because a window manager may wrap a program's window in a frame of its own, which puts it
    // below the root's direct children. The first match sets found, which ends the loops and any
    // further descent.
    std::function<void(Window)> look = [&](Window w) {
        char* name = nullptr;
        if (XFetchName(display, w, &name) != 0 && name != nullptr) {
            if (title == name) {
                found = w;
            }
            XFree(name);
        }
        Window rootReturn = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (found == 0 && XQueryTree(display, w, &rootReturn, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count && found == 0; ++i) {
                look(children[i]);
            }
            if (children != nullptr) {
                XFree(children);
            }
        }
    };
    look(root);
    if (found == 0) {
        return false;
    }
    m_state->window = found;
    Window child = 0;
    // Maps the window's own (0, 0) to root coordinates. With the corner at (100, 50), MoveTo(5, 7)
    // points at (105, 57). The origin is read once here and does not follow a window that moves
    // later.
    XTranslateCoordinates(display, found, root, 0, 0, &m_state->originX, &m_state->originY, &child);
    return true;
}

void Hands::MoveTo(int x, int y) {
    XTestFakeMotionEvent(m_state->display, -1, m_state->originX + x, m_state->originY + y, 0);
    XFlush(m_state->display);
}

void Hands::Click(int x, int y, unsigned button, bool ctrl) {
    MoveTo(x, y);
    if (ctrl) {
        m_state->Key(XK_Control_L, true);
    }
    XTestFakeButtonEvent(m_state->display, button, True, 0);
    XTestFakeButtonEvent(m_state->display, button, False, 0);
    if (ctrl) {
        m_state->Key(XK_Control_L, false);
    }
    XFlush(m_state->display);
}

void Hands::DoubleClick(int x, int y) {
    Click(x, y);
    Click(x, y);
}

void Hands::Press(const std::string& key) {
    const KeySym sym = XStringToKeysym(key.c_str());
    m_state->Key(sym, true);
    m_state->Key(sym, false);
}

void Hands::Type(const std::string& text) {
    for (char c : text) {
        // Key names stand for unshifted keys here, so 'A' becomes the name "a" typed with Shift
        // held, while digits and small letters are their own names.
        const bool capital = c >= 'A' && c <= 'Z';
        std::string name(1, capital ? static_cast<char>(c - 'A' + 'a') : c);
        if (c == ' ') {
            name = "space";
        } else if (c == '.') {
            name = "period";
        }
        if (capital) {
            m_state->Key(XK_Shift_L, true);
        }
        Press(name);
        if (capital) {
            m_state->Key(XK_Shift_L, false);
        }
    }
}

bool Hands::IsResizable() {
    XSizeHints hints{};
    long supplied = 0;
    if (m_state->window == 0 ||
        XGetWMNormalHints(m_state->display, m_state->window, &hints, &supplied) == 0) {
        return false;
    }
    if ((hints.flags & PMaxSize) == 0) {
        return true;
    }
    const bool hasMinimum = (hints.flags & PMinSize) != 0;
    // A minimum and maximum of 640 by 480 give false; raising just the maximum width to 800 gives
    // true.
    return !hasMinimum || hints.max_width > hints.min_width || hints.max_height > hints.min_height;
}

bool Hands::GetSize(int& width, int& height) {
    XWindowAttributes attributes{};
    if (m_state->window == 0 ||
        XGetWindowAttributes(m_state->display, m_state->window, &attributes) == 0) {
        return false;
    }
    width = attributes.width;
    height = attributes.height;
    return true;
}

void Hands::Resize(int width, int height) {
    XResizeWindow(m_state->display, m_state->window, static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    XFlush(m_state->display);
}

bool Hands::HasWindowManager() {
    Display* display = m_state->display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    // An absent property still returns Success, but with type None and a count of 0, so the type
    // and count are what decide.
    const bool found =
        XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                           &type, &format, &count, &left, &data) == Success &&
        type == XA_WINDOW && count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    return found;
}

void Hands::Maximize(bool on) {
    Display* display = m_state->display;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = m_state->window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? 1 : 0;  // add or remove
    event.xclient.data.l[1] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] =
        static_cast<long>(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;  // from an application
    // The window manager listens on the root window with these masks, so the request goes there,
    // while xclient.window names the window meant.
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display);
}

bool Hands::IsMaximized() {
    Display* display = m_state->display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom vertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    int both = 0;
    if (m_state->window != 0 &&
        XGetWindowProperty(display, m_state->window, state, 0, 32, False, XA_ATOM, &type, &format,
                           &count, &left, &data) == Success &&
        data != nullptr) {
        // Xlib hands over format 32 items as an array of long, even where long has 64 bits, so
        // they can be read as Atom.
        const Atom* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            // Bit 1 marks vertical and bit 2 horizontal; a window maximised only vertically ends
            // at 1, not 3, and does not count as maximised.
            both |= atoms[i] == vertical ? 1 : atoms[i] == horizontal ? 2 : 0;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return both == 3;
}

}  // namespace xhands
