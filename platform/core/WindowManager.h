// WindowManager: the windows on the screen: handles, z-order, what each shows, focus and paint.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/FramePainter.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"

namespace platform {

class Window;

// The screen is the one truth: windows paint straight into it, each inside the part of it
// that shows the window. When windows move, appear or vanish, the parts of others that come
// into view become invalid and are painted again; the bare screen shows the desktop colour.
class WindowManager {
public:
    enum class ContextKind {
        kClient,  // the visible client area
        kFrame,   // the visible frame only
    };

    // `present` is called when drawing outside a paint should reach the person at once.
    WindowManager(Size screen, std::function<void()> present);

    Surface& GetScreen() { return m_screen; }
    const Surface& GetScreen() const { return m_screen; }
    // A screen of a new size, the desktop colour where no window is; every window shown is
    // painted again, frame and client, at the next layout.
    void ResizeScreen(Size size);
    // The screen area changed since the last call, then forgotten.
    Rect TakeDirty();
    void AddDirty(const Rect& r) { m_dirty = m_dirty.Union(r); }

    // Gives the window its handle and puts it in front of its siblings.
    WindowHandle Add(Window& window);
    // Takes a destroyed window out; focus, activation and capture move on, and the windows it
    // owned have no owner from then on.
    void Remove(Window& window);
    Window* Find(WindowHandle handle) const;
    // Top-level windows, front first.
    const std::vector<Window*>& GetTopLevels() const { return m_topLevels; }

    void BringToTop(Window& window);
    void SendToBack(Window& window);
    // Something changed the place or the visibility of a window.
    void LayoutChanged() { m_layoutDirty = true; }
    // Recomputes what every window shows when something changed; marks what came into view.
    void EnsureLayout();
    // Changes whenever the layout was recomputed.
    std::uint64_t GetGeneration();

    Window* GetFocus() const { return Find(m_focus); }
    void SetFocus(Window* window);
    Window* GetActive() const { return Find(m_active); }
    // Makes a top-level window the active one (its caption lit, keys go to it).
    void Activate(Window* window);
    Window* GetCapture() const { return Find(m_capture); }
    void SetCapture(Window* window);
    void ReleaseCapture(Window& window);

    // While set, keys and characters go to this window first (an open menu or list).
    void SetKeyGrab(Window* window);
    Window* GetKeyGrab() const { return Find(m_keyGrab); }

    // The deepest shown window under a screen point, and what part of it is there.
    Window* WindowAt(Point screen, HitArea* area);

    // A window waiting to be painted, or none.
    Window* NextToPaint();
    // Paints the window's frame and invalid client part now.
    void Paint(Window& window);
    // Paints the window and its descendants where they need it.
    void PaintTree(Window& window);
    bool IsPainting() const { return m_painting > 0; }
    // Moves what the window's client area shows (see Window::ScrollClient).
    void ScrollClient(Window& window, int dx, int dy);
    DrawContext MakeContext(Window& window, ContextKind kind);

    // What a window shows on the screen, as last laid out (screen coordinates): the whole
    // window, and its client area less its children.
    static const Region& VisibleWindowOf(const Window& window);
    static const Region& VisibleClientOf(const Window& window);
    // True when `w` is `ancestor` or one of its descendants (child windows, not owned ones).
    static bool IsWithin(const Window* w, const Window* ancestor);

    // The frame part the person is pressing, drawn pushed in.
    void SetPress(WindowHandle window, const FramePress& press);
    void Present() {
        if (m_present) {
            m_present();
        }
    }

private:
    void LayoutWindow(Window& window, const Region& available);
    void PaintFrame(Window& window);

    Surface m_screen;
    std::function<void()> m_present;
    Rect m_dirty;
    std::map<std::uint64_t, Window*> m_windows;
    std::uint64_t m_nextHandle = 1;
    std::vector<Window*> m_topLevels;
    WindowHandle m_focus;
    WindowHandle m_active;
    WindowHandle m_capture;
    WindowHandle m_keyGrab;
    bool m_layoutDirty = true;
    std::uint64_t m_generation = 1;
    Region m_desktop;
    int m_painting = 0;
    WindowHandle m_pressWindow;
    FramePress m_press;
};

}  // namespace platform
