/*
 * Paints windows straight into one screen surface and keeps, for each window, the regions of the
 * screen that show it. Changes of place, size or z-order just set m_layoutDirty; EnsureLayout
 * later walks the windows front to back, recomputes the regions, raises m_generation and marks
 * what came into view as invalid. Drawing contexts compare that generation with the one they
 * cached, so a context held across a move picks up the new origin and clip. Focus, activation and
 * capture are held as handles and looked up through Find, because handlers called in between may
 * destroy windows.
 */
#include "platform/core/WindowManager.h"

#include <algorithm>

#include "platform/core/Window.h"

namespace platform {

namespace {

// A drawing context's view of a window: the screen, inside what the window shows. It holds
// the handle, not the window, so a context kept past the window's end draws nothing.
class WindowTarget : public DrawTarget {
public:
    WindowTarget(WindowManager& manager, WindowHandle window, WindowManager::ContextKind kind,
                 std::optional<Region> paint)
        : m_manager(manager), m_window(window), m_kind(kind), m_paint(std::move(paint)) {}

    // A context made inside Paint ends while m_painting is still above zero, so it presents
    // nothing by itself.
    ~WindowTarget() override {
        // Drawing outside a paint (animations, helpers) reaches the person when it is done.
        if (!m_manager.IsPainting()) {
            m_manager.Present();
        }
    }

    Surface* GetSurface() override {
        // Null once the handle no longer resolves; DrawContext then has an empty clip and draws
        // nothing.
        return m_manager.Find(m_window) != nullptr ? &m_manager.GetScreen() : nullptr;
    }

    Point GetDeviceOrigin() override {
        Refresh();
        return m_origin;
    }

    const Region& GetBaseClip() override {
        Refresh();
        return m_clip;
    }

    std::uint64_t GetGeneration() override { return m_manager.GetGeneration(); }

    void OnDamaged(const Rect& r) override { m_manager.AddDirty(r); }

private:
    // Recomputes origin and clip when the layout generation differs from the cached one. The cache
    // starts at 0 and the manager's counter at 1, so the first call computes.
    void Refresh() {
        std::uint64_t generation = m_manager.GetGeneration();
        if (generation == m_generation) {
            return;
        }
        // Stored before the lookup, so the empty result for a vanished window is cached as well.
        m_generation = generation;
        Window* w = m_manager.Find(m_window);
        if (w == nullptr) {
            m_clip = Region();
            m_origin = {};
            return;
        }
        Rect client = w->GetClientScreenRect();
        Region clientVisible = WindowManager::VisibleClientOf(*w);
        switch (m_kind) {
            case WindowManager::ContextKind::kClient:
                m_origin = client.TopLeft();
                // The paint region was fixed when the paint began; cutting it with the current
                // visible client keeps drawing off areas that have been covered since.
                m_clip = m_paint ? m_paint->Intersect(clientVisible) : clientVisible;
                break;
            case WindowManager::ContextKind::kFrame:
                m_origin = w->GetWindowRect().TopLeft();
                // The whole client rectangle is taken out, children included. A window at 0,0 to
                // 100,80 with its client at 4,24 to 96,76 leaves just the ring around it.
                m_clip = WindowManager::VisibleWindowOf(*w).Subtract(client);
                break;
        }
    }

    WindowManager& m_manager;
    WindowHandle m_window;
    WindowManager::ContextKind m_kind;
    // Set for the context of a paint; without it the whole visible client may be drawn.
    std::optional<Region> m_paint;  // screen coordinates
    std::uint64_t m_generation = 0;
    Region m_clip;
    Point m_origin;
};

}  // namespace

// Climbs through parents while the window is a child. A top-level window's m_parent is its owner,
// so the climb stops there. A null `w` gives false.
bool WindowManager::IsWithin(const Window* w, const Window* ancestor) {
    for (; w != nullptr; w = w->IsChild() ? w->GetParent() : nullptr) {
        if (w == ancestor) {
            return true;
        }
    }
    return false;
}

// m_desktop starts empty, so the first layout fills the uncovered desktop and reports it as dirty.
WindowManager::WindowManager(Size screen, std::function<void()> present)
    : m_screen(screen.width, screen.height, GetSystemColor(SystemColor::kDesktop)),
      m_present(std::move(present)) {}

void WindowManager::ResizeScreen(Size size) {
    m_screen = Surface(size.width, size.height, GetSystemColor(SystemColor::kDesktop));
    // Nothing of the old pictures is on the new screen: each window comes into view afresh.
    m_desktop = Region(m_screen.Bounds());
    for (const auto& [id, w] : m_windows) {
        w->m_visibleWindow = Region();
        w->m_visibleClient = Region();
    }
    m_layoutDirty = true;
    m_dirty = m_screen.Bounds();
}

Rect WindowManager::TakeDirty() {
    // m_dirty is one bounding rectangle: two small changes far apart come back as everything
    // between them.
    Rect r = m_dirty.Intersect(m_screen.Bounds());
    m_dirty = {};
    return r;
}

// Handle numbers count up and are not reused, so a stale handle cannot resolve to a later window.
// A child must have its parent set before this call.
WindowHandle WindowManager::Add(Window& window) {
    WindowHandle handle{m_nextHandle++};
    m_windows[handle.value] = &window;
    if (window.IsChild()) {
        auto& siblings = window.m_parent->m_children;
        siblings.insert(siblings.begin(), &window);
    } else {
        m_topLevels.insert(m_topLevels.begin(), &window);
    }
    m_layoutDirty = true;
    return handle;
}

void WindowManager::Remove(Window& window) {
    WindowHandle handle = window.m_handle;
    if (window.IsChild() && window.m_parent != nullptr) {
        std::erase(window.m_parent->m_children, &window);
    } else {
        std::erase(m_topLevels, &window);
    }
    // Erased before activation moves on and runs handlers: from here Find fails for this window,
    // and contexts still holding its handle draw nothing.
    m_windows.erase(handle.value);
    m_layoutDirty = true;
    // Windows it owned stay, without an owner: its object may be deleted next.
    for (Window* w : m_topLevels) {
        if (w->m_parent == &window) {
            w->m_parent = nullptr;
        }
    }
    if (m_capture == handle) {
        m_capture = {};
    }
    if (m_pressWindow == handle) {
        m_pressWindow = {};
        m_press = {};
    }
    if (m_focus == handle) {
        // The focus falls back to the nearest ancestor that is not going too; no handlers run
        // for the window that is gone.
        m_focus = {};
        for (Window* p = window.IsChild() ? window.m_parent : nullptr; p != nullptr;
             p = p->IsChild() ? p->m_parent : nullptr) {
            if (!p->m_destroying && p->IsCreated()) {
                m_focus = p->m_handle;
                break;
            }
        }
    }
    // Activation goes to a visible owner that is not being destroyed, else to the frontmost
    // visible, enabled top-level window. m_active is cleared first, so Activate finds no old
    // window and sends the removed one no OnActivate.
    if (m_active == handle) {
        m_active = {};
        Window* next = nullptr;
        Window* owner = window.IsChild() ? nullptr : window.m_parent;
        if (owner != nullptr && owner->IsCreated() && !owner->m_destroying && owner->IsVisible()) {
            next = owner;
        } else {
            for (Window* w : m_topLevels) {
                if (w->IsVisible() && w->m_enabled && !w->m_destroying) {
                    next = w;
                    break;
                }
            }
        }
        if (next != nullptr) {
            Activate(next);
        }
    }
}

Window* WindowManager::Find(WindowHandle handle) const {
    auto it = m_windows.find(handle.value);
    return it == m_windows.end() ? nullptr : it->second;
}

void WindowManager::BringToTop(Window& window) {
    auto& list = window.IsChild() ? window.m_parent->m_children : m_topLevels;
    std::erase(list, &window);
    list.insert(list.begin(), &window);
    if (!window.IsChild()) {
        // Windows it owns stay in front of it.
        std::vector<Window*> owned;
        for (Window* w : m_topLevels) {
            // Matches top-level windows whose owner is this window or a child inside it.
            if (w != &window && IsWithin(w->m_parent, &window) && !w->IsChild()) {
                owned.push_back(w);
            }
        }
        // Goes backwards because each insertion lands in front. With A before B in the list, B is
        // inserted and then A, which gives A, B, window: their own order is kept.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it) {
            std::erase(m_topLevels, *it);
            m_topLevels.insert(m_topLevels.begin(), *it);
        }
    }
    m_layoutDirty = true;
}

void WindowManager::SendToBack(Window& window) {
    auto& list = window.IsChild() ? window.m_parent->m_children : m_topLevels;
    std::erase(list, &window);
    list.push_back(&window);
    m_layoutDirty = true;
}

// Lays out first when something is pending, so a comparison of generations also notices a move
// that has been flagged but not yet worked out.
std::uint64_t WindowManager::GetGeneration() {
    EnsureLayout();
    return m_generation;
}

void WindowManager::EnsureLayout() {
    if (!m_layoutDirty) {
        return;
    }
    m_layoutDirty = false;
    ++m_generation;
    Region screen(m_screen.Bounds());
    Region covered;
    for (Window* top : m_topLevels) {
        // Each top-level window gets what the shown ones in front of it leave over. With a front
        // window covering x 0 to 100 and one behind it at 50 to 150, the latter shows 100 to 150.
        // Hidden windows are laid out too, so that their regions become empty.
        LayoutWindow(*top, screen.Subtract(covered));
        if (top->m_shown) {
            covered = covered.Union(top->GetWindowRect());
        }
    }
    Region desktop = screen.Subtract(covered);
    // Only desktop that was covered at the last layout is filled; the rest still has its colour.
    Region exposed = desktop.Subtract(m_desktop);
    Color color = GetSystemColor(SystemColor::kDesktop);
    for (const Rect& r : exposed.Rects()) {
        m_screen.Fill(r, color);
        AddDirty(r);
    }
    m_desktop = desktop;
}

void WindowManager::LayoutWindow(Window& w, const Region& available) {
    Rect screenRect = w.GetWindowRect();
    // A hidden window passes an empty region down, which empties its descendants' regions as well.
    Region visible = w.m_shown ? available.Intersect(screenRect) : Region();
    Rect client = w.GetClientScreenRect();
    Region clientAvailable = visible.Intersect(client);
    Region childCovered;
    for (Window* c : w.m_children) {
        LayoutWindow(*c, clientAvailable.Subtract(childCovered));
        if (c->m_shown) {
            childCovered = childCovered.Union(c->GetWindowRect());
        }
    }
    Region visibleClient = clientAvailable.Subtract(childCovered);
    // After a move or a resize of the client the old pixels no longer fit, so all that is visible
    // counts as exposed. Otherwise it is just the gain: a window that showed x 0 to 60 and now
    // shows 0 to 100 repaints 60 to 100.
    bool moved = screenRect != w.m_screenRect || w.m_clientSize != w.m_laidClientSize;
    Region exposed = moved ? visible : visible.Subtract(w.m_visibleWindow);
    if (!exposed.IsEmpty()) {
        // Parts under children are included here; Paint cuts them off with m_visibleClient.
        Region clientPart = exposed.Intersect(client);
        if (!clientPart.IsEmpty()) {
            // m_update is kept in client coordinates, so pending parts stay right when the window
            // moves before it is painted.
            clientPart.Offset(-client.left, -client.top);
            w.m_update = w.m_update.Union(clientPart);
            w.m_erase = true;
        }
        if (!exposed.Subtract(client).IsEmpty()) {
            w.m_frameDirty = true;
        }
    }
    w.m_visibleWindow = visible;
    w.m_visibleClient = visibleClient;
    w.m_screenRect = screenRect;
    w.m_laidClientSize = w.m_clientSize;
}

void WindowManager::SetFocus(Window* window) {
    Window* old = GetFocus();
    if (old == window) {
        return;
    }
    // Set before any handler runs, so handlers see the new focus and the checks below can tell
    // whether one of them moved it again.
    m_focus = window != nullptr ? window->m_handle : WindowHandle{};
    if (old != nullptr) {
        // When the focus leaves a top-level window altogether, the window remembers which
        // descendant had it; Activate gives it back later. Moves within one top-level window are
        // not recorded.
        if (Window* top = old->GetTopLevel();
            top != old && (window == nullptr || window->GetTopLevel() != top)) {
            top->m_lostFocus = old->m_handle;
        }
        old->OnKillFocus();
    }
    if (window != nullptr && Find(m_focus) == window) {
        // m_focus already lies inside this top-level window, so Activate does not call back into
        // SetFocus unless a handler moved the focus away.
        Activate(window->GetTopLevel());
        if (Find(m_focus) == window) {
            window->OnSetFocus();
        }
    }
}

void WindowManager::Activate(Window* window) {
    Window* old = GetActive();
    if (old == window) {
        return;
    }
    m_active = window != nullptr ? window->m_handle : WindowHandle{};
    if (old != nullptr) {
        old->m_frameDirty = true;
        old->OnActivate(false);
    }
    // The deactivation handler may have activated another window or destroyed this one; then the
    // rest must not run.
    if (window == nullptr || Find(m_active) != window) {
        return;
    }
    window->m_frameDirty = true;
    window->OnActivate(true);
    // Keys go to the window inside that had them when the active window lost the focus, else
    // to the active window, unless its handler put the focus inside it.
    Window* focus = GetFocus();
    if (Find(m_active) == window && (focus == nullptr || focus->GetTopLevel() != window)) {
        Window* lost = Find(window->m_lostFocus);
        // Used once: the handle is forgotten whether or not its window can still take the focus.
        window->m_lostFocus = {};
        const bool usable = lost != nullptr && lost->GetTopLevel() == window && lost->IsVisible() &&
                            lost->IsEnabled();
        SetFocus(usable ? lost : window);
    }
}

void WindowManager::SetCapture(Window* window) {
    Window* old = GetCapture();
    if (old == window) {
        return;
    }
    // Changed before the old holder is told, so a handler that asks for the capture sees the new
    // state.
    m_capture = window != nullptr ? window->m_handle : WindowHandle{};
    if (old != nullptr) {
        old->OnCaptureLost();
    }
}

void WindowManager::SetKeyGrab(Window* window) {
    // Not cleared by Remove; once the window is gone, GetKeyGrab gives null through Find.
    m_keyGrab = window != nullptr ? window->m_handle : WindowHandle{};
}

// Does nothing unless this window holds the capture, and calls no OnCaptureLost.
void WindowManager::ReleaseCapture(Window& window) {
    if (m_capture == window.m_handle) {
        m_capture = {};
    }
}

// Works from the laid-out regions, so a point on a covered part goes to the window in front.
// `area` is written on both paths and must not be null.
Window* WindowManager::WindowAt(Point screen, HitArea* area) {
    EnsureLayout();
    Window* found = nullptr;
    for (Window* top : m_topLevels) {
        if (top->m_visibleWindow.Contains(screen)) {
            found = top;
            break;
        }
    }
    if (found == nullptr) {
        *area = HitArea::kNowhere;
        return nullptr;
    }
    // Descend through children that show at the point.
    for (bool deeper = true; deeper;) {
        deeper = false;
        // Layout subtracts the siblings in front from each child's region, so at most one child
        // contains the point.
        for (Window* c : found->m_children) {
            if (c->m_visibleWindow.Contains(screen)) {
                found = c;
                deeper = true;
                break;
            }
        }
    }
    Rect r = found->GetWindowRect();
    *area = FramePainter::HitTest(*found, {screen.x - r.left, screen.y - r.top});
    return found;
}

Window* WindowManager::NextToPaint() {
    EnsureLayout();
    // The map is ordered by handle, so windows added earlier are painted first.
    for (const auto& [id, w] : m_windows) {
        if ((w->m_frameDirty || !w->m_update.IsEmpty()) && w->IsVisible()) {
            return w;
        }
    }
    return nullptr;
}

void WindowManager::PaintFrame(Window& w) {
    // Cleared before painting, so a request made while the frame is drawn stays for the next
    // round.
    w.m_frameDirty = false;
    DrawContext dc = MakeContext(w, ContextKind::kFrame);
    FramePress press = m_pressWindow == w.m_handle ? m_press : FramePress{};
    // A flashed caption shows the other state.
    FramePainter::Paint(w, dc, (GetActive() == &w) != w.m_captionFlashed, press);
}

void WindowManager::Paint(Window& w) {
    EnsureLayout();
    WindowHandle handle = w.m_handle;
    // A counter rather than a flag, so a paint started from a handler does not end the outer one.
    ++m_painting;
    if (w.m_frameDirty) {
        PaintFrame(w);
    }
    // Painting the frame can run other code, so the window is looked up again before its client is
    // painted.
    if (Find(handle) == &w && !w.m_update.IsEmpty()) {
        Region update = w.m_update;
        bool erase = w.m_erase;
        // The invalid part is taken over before the handlers run; what they invalidate is kept for
        // the next paint.
        w.m_update = Region();
        w.m_erase = false;
        Rect client = w.GetClientScreenRect();
        // Client to screen coordinates: with the client at (10, 30), an update of 0,0 to 20,20
        // becomes 10,30 to 30,50.
        Region screenPart = update.Offsetted(client.left, client.top).Intersect(w.m_visibleClient);
        // A window whose invalid part is all under its children (a frame filled by its bars
        // and its view) still gets its paint, drawing nothing: programs act on the first one.
        DrawContext dc(
            std::make_unique<WindowTarget>(*this, handle, ContextKind::kClient, screenPart));
        if (erase && !screenPart.IsEmpty()) {
            w.OnEraseBackground(dc);
        }
        // The erase handler may have destroyed the window.
        if (Find(handle) == &w) {
            w.OnPaint(dc);
        }
    }
    --m_painting;
}

void WindowManager::PaintTree(Window& w) {
    WindowHandle handle = w.m_handle;
    EnsureLayout();
    if (w.IsVisible() && (w.m_frameDirty || !w.m_update.IsEmpty())) {
        Paint(w);
    }
    if (Find(handle) != &w) {
        return;
    }
    // Handles are copied because paint handlers may add or remove children; those gone by their
    // turn are skipped.
    std::vector<WindowHandle> children;
    for (Window* c : w.m_children) {
        children.push_back(c->m_handle);
    }
    for (WindowHandle c : children) {
        if (Window* child = Find(c)) {
            PaintTree(*child);
        }
    }
}

void WindowManager::ScrollClient(Window& w, int dx, int dy) {
    EnsureLayout();
    Rect client = w.GetClientScreenRect();
    const Region& visible = w.m_visibleClient;
    // Pixels can be reused where both their old and their new place are visible. With rows 0 to
    // 100 showing and dy of -10, rows 0 to 90 are copied and 90 to 100 become invalid.
    Region moved = visible.Offsetted(dx, dy).Intersect(visible);
    Rect bounds = visible.Bounds();
    if (!moved.IsEmpty()) {
        m_screen.Blit(bounds.Offset(dx, dy), m_screen, bounds, BlitOptions{false, &moved});
        AddDirty(moved.Bounds());
    }
    // What the screen could not supply must be painted; pending invalid parts move along.
    Rect local = w.GetClientRect();
    Region uncovered = visible.Subtract(moved);
    uncovered.Offset(-client.left, -client.top);
    w.m_update = w.m_update.Offsetted(dx, dy).Intersect(local).Union(uncovered.Intersect(local));
    if (!uncovered.IsEmpty()) {
        w.m_erase = true;
    }
}

DrawContext WindowManager::MakeContext(Window& window, ContextKind kind) {
    return DrawContext(std::make_unique<WindowTarget>(*this, window.m_handle, kind, std::nullopt));
}

const Region& WindowManager::VisibleWindowOf(const Window& window) {
    return window.m_visibleWindow;
}

const Region& WindowManager::VisibleClientOf(const Window& window) {
    return window.m_visibleClient;
}

void WindowManager::SetPress(WindowHandle window, const FramePress& press) {
    // Both the old and the new window are flagged, so the part released is drawn raised again. A
    // window removed meanwhile is simply not found.
    if (Window* old = Find(m_pressWindow)) {
        old->m_frameDirty = true;
    }
    m_pressWindow = window;
    m_press = press;
    if (Window* w = Find(window)) {
        w->m_frameDirty = true;
    }
}

}  // namespace platform
