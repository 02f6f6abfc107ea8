/*
 * Carries a window through its life: Create registers it with the window manager and gets a
 * handle, Destroy takes it out again, and a non-empty handle is what counts as created. Geometry,
 * visibility and enabled state are kept here, while stacking, focus, capture and painting are
 * passed on to the manager. Changes do not paint at once: they collect in m_update and
 * m_frameDirty until the manager paints. Handlers run in the middle of several methods and may
 * destroy the window, so Create checks its handle again after them.
 */
#include "platform/core/Window.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/FramePainter.h"
#include "platform/core/WindowManager.h"

namespace platform {

namespace {

constexpr int kMaxWindowSide = 32768;

// Left and top are limited first because the ranges of right and bottom start from them. An
// inverted rectangle becomes empty instead of negative: left 10 and right 5 give right 10, width
// 0. With left limited to 32768, right is at most 65536, so the sums cannot overflow an int.
Rect NormalizeRect(const Rect& r) {
    Rect out = r;
    out.left = std::clamp(out.left, -kMaxWindowSide, kMaxWindowSide);
    out.top = std::clamp(out.top, -kMaxWindowSide, kMaxWindowSide);
    out.right = std::clamp(out.right, out.left, out.left + kMaxWindowSide);
    out.bottom = std::clamp(out.bottom, out.top, out.top + kMaxWindowSide);
    return out;
}

// Null until an application exists and has started, which callers take as a reason to do nothing.
WindowManager* Manager() {
    Application* app = Application::Current();
    return app != nullptr && app->IsStarted() ? &app->GetWindowManager() : nullptr;
}

}  // namespace

Window::Window() = default;

Window::~Window() {
    Destroy();
}

bool Window::Create(const WindowSpec& spec) {
    WindowManager* manager = Manager();
    if (manager == nullptr || IsCreated()) {
        return false;
    }
    bool child = (spec.style & kStyleChild) != 0;
    // A child must have a parent. A top-level window may go without an owner, but an owner that is
    // given must itself be created.
    if ((child && spec.parent == nullptr) ||
        (spec.parent != nullptr && !spec.parent->IsCreated())) {
        return false;
    }
    m_style = spec.style;
    m_text = spec.text;
    m_rect = NormalizeRect(spec.rect);
    m_id = spec.id;
    m_parent = spec.parent;
    m_shown = false;
    m_maximized = false;
    m_captionHosted = false;
    m_enabled = (spec.style & kStyleDisabled) == 0;
    m_background = GetSystemColor(child ? SystemColor::kWindow : SystemColor::kFace);
    m_hBar = ScrollBar();
    m_vBar = ScrollBar();
    m_hBar.SetPresent((spec.style & kStyleHScroll) != 0);
    m_vBar.SetPresent((spec.style & kStyleVScroll) != 0);
    m_update = Region();
    m_frameDirty = true;
    m_screenRect = {};
    m_visibleWindow = Region();
    m_visibleClient = Region();
    // From here on the window counts as created, so OnCreate can already use its handle, add
    // children or set timers.
    m_handle = manager->Add(*this);
    m_clientSize = FramePainter::Layout(*this, m_rect.GetSize()).client.GetSize();
    m_laidClientSize = m_clientSize;
    // OnCreate and OnSize may destroy this window, or even create it anew on the same object.
    // Comparing with the handle taken here tells whether the window being made is still the
    // current one.
    WindowHandle handle = m_handle;
    if (!OnCreate()) {
        Destroy();
        return false;
    }
    if (m_handle != handle) {
        return false;
    }
    OnSize(m_clientSize);
    if (m_handle == handle && (spec.style & kStyleVisible) != 0) {
        Show(true);
    }
    return m_handle == handle;
}

void Window::Destroy() {
    if (!IsCreated() || m_destroying) {
        return;
    }
    // Stops a nested Destroy, for example one called from OnDestroy, from running the teardown
    // twice.
    m_destroying = true;
    OnDestroy();
    while (!m_children.empty()) {
        Window* c = m_children.front();
        c->Destroy();
        // A child still in front after its Destroy is dropped by hand. That happens when the child
        // is already being destroyed further up the call stack and its Destroy returns at once;
        // without this the loop would not end.
        if (!m_children.empty() && m_children.front() == c) {
            m_children.erase(m_children.begin());
        }
    }
    Application* app = Application::Current();
    WindowHandle handle = m_handle;
    bool wasMain = false;
    if (app != nullptr && app->IsStarted()) {
        // Asked before the manager removes the window, and acted on only at the end, when this
        // object's state has been reset.
        wasMain = app->GetMainWindow() == this;
        app->GetTimers().KillAll(handle);
        app->GetWindowManager().Remove(*this);
    }
    m_handle = {};
    m_parent = nullptr;
    m_shown = false;
    m_update = Region();
    m_visibleWindow = Region();
    m_visibleClient = Region();
    m_destroying = false;
    if (wasMain) {
        app->Quit(0);
    }
}

Window* Window::FromHandle(WindowHandle handle) {
    WindowManager* manager = Manager();
    return manager != nullptr ? manager->Find(handle) : nullptr;
}

Window* Window::GetTopLevel() {
    Window* w = this;
    // Only child links are followed: for a top-level window m_parent is its owner, and the walk
    // stops before it.
    while (w->IsChild() && w->m_parent != nullptr) {
        w = w->m_parent;
    }
    return w;
}

Window* Window::FindChild(int id) const {
    // Looks at direct children only, not deeper. With duplicate ids the frontmost child wins.
    for (Window* c : m_children) {
        if (c->m_id == id) {
            return c;
        }
    }
    return nullptr;
}

void Window::SetText(std::string_view text) {
    if (m_text == text) {
        return;
    }
    m_text = std::string(text);
    m_frameDirty = true;
    if (IsChild()) {
        // A child's text is its contents (a label, a button's caption).
        Invalidate();
    }
    OnTextChanged();
    Application* app = Application::Current();
    if (app != nullptr && IsCreated() && app->GetMainWindow() == this) {
        app->GetBackend().SetTitle(m_text);
    }
}

Rect Window::GetWindowRect() const {
    // A child's rectangle is relative to its parent's client area, so this and GetClientScreenRect
    // call each other up to the top-level window. With the parent's client area at (100, 120), a
    // child at (10, 5) lies at (110, 125) on the screen.
    if (IsChild() && m_parent != nullptr) {
        return m_rect.Offset(m_parent->GetClientScreenRect().TopLeft());
    }
    return m_rect;
}

Rect Window::GetClientRect() const {
    return {0, 0, m_clientSize.width, m_clientSize.height};
}

Rect Window::GetClientScreenRect() const {
    Rect outer = GetWindowRect();
    return FramePainter::Layout(*this, outer.GetSize()).client.Offset(outer.TopLeft());
}

Point Window::ClientToScreen(Point p) const {
    Point origin = GetClientScreenRect().TopLeft();
    return {SaturatingAdd(p.x, origin.x), SaturatingAdd(p.y, origin.y)};
}

Point Window::ScreenToClient(Point p) const {
    Point origin = GetClientScreenRect().TopLeft();
    return {SaturatingAdd(p.x, -origin.x), SaturatingAdd(p.y, -origin.y)};
}

void Window::Move(const Rect& rect) {
    Rect r = NormalizeRect(rect);
    // A maximised window that is moved gets its frame back, even in the same place.
    const bool wasMaximized = m_maximized || m_captionHosted;
    m_maximized = false;
    m_captionHosted = false;
    if (r == m_rect && !wasMaximized) {
        return;
    }
    m_rect = r;
    if (WindowManager* manager = Manager(); manager != nullptr && IsCreated()) {
        manager->LayoutChanged();
    }
    FrameChanged();
}

void Window::FrameChanged() {
    m_frameDirty = true;
    WindowManager* manager = Manager();
    if (manager == nullptr || !IsCreated()) {
        return;
    }
    manager->LayoutChanged();
    Size client = FramePainter::Layout(*this, m_rect.GetSize()).client.GetSize();
    // A plain move leaves the client size alone and so sends no OnSize. When the size differs it
    // is stored first, because GetClientRect reads it to cut the invalid region down to the new
    // area.
    if (client != m_clientSize) {
        m_clientSize = client;
        m_update = m_update.Intersect(GetClientRect());
        OnSize(client);
    }
}

void Window::Show(bool show) {
    WindowManager* manager = Manager();
    if (manager == nullptr || !IsCreated() || m_shown == show) {
        return;
    }
    // Set before the manager is called, so that IsVisible already gives the new state during
    // activation and the layout change.
    m_shown = show;
    manager->LayoutChanged();
    if (show) {
        if (!IsChild()) {
            manager->BringToTop(*this);
            if (m_enabled && (m_style & kStyleNoActivate) == 0) {
                manager->Activate(this);
            }
        }
        return;
    }
    // A hidden window must not keep input. Focus held anywhere inside it goes to the parent for a
    // child and to no window for a top-level one; capture held inside it is released.
    if (WindowManager::IsWithin(manager->GetFocus(), this)) {
        manager->SetFocus(IsChild() ? m_parent : nullptr);
    }
    if (Window* capture = manager->GetCapture(); WindowManager::IsWithin(capture, this)) {
        manager->ReleaseCapture(*capture);
    }
    if (!IsChild() && manager->GetActive() == this) {
        Window* next = nullptr;
        // Activation goes to a visible owner first, otherwise to the first visible and enabled
        // window in the manager's top-level list. If there is none, null is passed and no window
        // is made active.
        if (m_parent != nullptr && m_parent->IsVisible()) {
            next = m_parent;
        } else {
            for (Window* w : manager->GetTopLevels()) {
                if (w != this && w->IsVisible() && w->m_enabled) {
                    next = w;
                    break;
                }
            }
        }
        manager->Activate(next);
    }
}

void Window::FlashCaption(bool on) {
    if ((m_style & kStyleCaption) == 0 || m_captionFlashed == on) {
        return;
    }
    m_captionFlashed = on;
    m_frameDirty = true;
}

void Window::ShowMaximized() {
    Application* app = Application::Current();
    if (app == nullptr || !IsCreated() || IsChild()) {
        return;
    }
    // Must be set before RefitMaximized, which returns early for windows that are not maximised.
    m_maximized = true;
    RefitMaximized();
    Show(true);
}

void Window::RefitMaximized() {
    Application* app = Application::Current();
    if (app == nullptr || !app->IsStarted() || !IsCreated() || IsChild() || !m_maximized) {
        return;
    }
    const Size screen = app->GetScreenSize();
    // Worked out afresh on each refit, as the main window or the kind of screen may have changed
    // since the last one.
    m_captionHosted = app->IsDesktopWindow() && app->GetMainWindow() == this;
    m_rect = NormalizeRect({0, 0, screen.width, screen.height});
    FrameChanged();
}

void Window::FitScreen(Size old) {
    Application* app = Application::Current();
    if (app == nullptr || !app->IsStarted() || !IsCreated() || IsChild()) {
        return;
    }
    if (m_maximized) {
        RefitMaximized();
        return;
    }
    const Rect before{0, 0, old.width, old.height};
    // A window that already reached beyond the old screen was placed so, and stays where it is.
    if (!before.Contains(m_rect)) {
        return;
    }
    // Right and bottom edges first, so that a window larger than the screen keeps its top left.
    const Size screen = app->GetScreenSize();
    Point at = m_rect.TopLeft();
    // A window 200 wide at x 700 on a screen that shrinks to 800 moves to min(700, 600) = 600. One
    // 1000 wide gets min(x, -200), which the outer max raises to 0.
    at.x = std::max(0, std::min(at.x, screen.width - m_rect.Width()));
    at.y = std::max(0, std::min(at.y, screen.height - m_rect.Height()));
    if (at != m_rect.TopLeft()) {
        MoveTo(at);
    }
}

bool Window::IsVisible() const {
    // The walk ends at the top-level window, so a hidden owner does not make the windows it owns
    // invisible. IsEnabled walks the same way.
    for (const Window* w = this; w != nullptr; w = w->IsChild() ? w->m_parent : nullptr) {
        if (!w->m_shown || !w->IsCreated()) {
            return false;
        }
    }
    return true;
}

void Window::Enable(bool enable) {
    if (!IsCreated() || m_enabled == enable) {
        return;
    }
    m_enabled = enable;
    // Children are drawn grey while any window above them is disabled: they are all drawn
    // again, not only this window's own part.
    std::vector<Window*> pending{this};
    while (!pending.empty()) {
        Window* w = pending.back();
        pending.pop_back();
        w->m_frameDirty = true;
        w->Invalidate();
        pending.insert(pending.end(), w->m_children.begin(), w->m_children.end());
    }
    OnEnable(enable);
}

bool Window::IsEnabled() const {
    for (const Window* w = this; w != nullptr; w = w->IsChild() ? w->m_parent : nullptr) {
        if (!w->m_enabled) {
            return false;
        }
    }
    return IsCreated();
}

void Window::SetFocus() {
    if (WindowManager* manager = Manager(); manager != nullptr && IsCreated()) {
        manager->SetFocus(this);
    }
}

bool Window::HasFocus() const {
    WindowManager* manager = Manager();
    return manager != nullptr && IsCreated() && manager->GetFocus() == this;
}

void Window::SetCapture() {
    if (WindowManager* manager = Manager(); manager != nullptr && IsCreated()) {
        manager->SetCapture(this);
    }
}

void Window::ReleaseCapture() {
    if (WindowManager* manager = Manager(); manager != nullptr && IsCreated()) {
        manager->ReleaseCapture(*this);
    }
}

bool Window::HasCapture() const {
    WindowManager* manager = Manager();
    return manager != nullptr && IsCreated() && manager->GetCapture() == this;
}

void Window::BringToTop() {
    if (WindowManager* manager = Manager(); manager != nullptr && IsCreated()) {
        manager->BringToTop(*this);
    }
}

void Window::SendToBack() {
    if (WindowManager* manager = Manager(); manager != nullptr && IsCreated()) {
        manager->SendToBack(*this);
    }
}

void Window::SetBackground(std::optional<Color> color) {
    // Only stores the colour. What is on the screen stays until the window is next erased.
    m_background = color;
}

void Window::Invalidate(bool erase) {
    InvalidateRect(GetClientRect(), erase);
}

void Window::InvalidateRect(const Rect& r, bool erase) {
    InvalidateRegion(Region(r), erase);
}

void Window::InvalidateRegion(const Region& r, bool erase) {
    // Hidden windows collect no invalid area, so requests made while hidden are dropped, not kept
    // for later.
    if (!IsCreated() || !IsVisible()) {
        return;
    }
    Region part = r.Intersect(GetClientRect());
    if (part.IsEmpty()) {
        return;
    }
    m_update = m_update.Union(part);
    // One request with erase is enough to have the whole update erased. The flag lasts at least
    // until ValidateRect empties the region.
    m_erase = m_erase || erase;
}

void Window::ValidateRect(const Rect& r) {
    m_update = m_update.Subtract(r);
    if (m_update.IsEmpty()) {
        m_erase = false;
    }
}

void Window::UpdateNow() {
    Application* app = Application::Current();
    if (app == nullptr || !app->IsStarted() || !IsCreated()) {
        return;
    }
    app->GetWindowManager().PaintTree(*this);
    // PaintTree alone is not enough for the result to show at once, hence the flush.
    app->FlushScreen();
}

DrawContext Window::GetDrawContext() {
    WindowManager* manager = Manager();
    if (manager == nullptr || !IsCreated()) {
        return DrawContext(std::unique_ptr<DrawTarget>());
    }
    return manager->MakeContext(*this, WindowManager::ContextKind::kClient);
}

ScrollBar& Window::Bar(ScrollBarKind bar) {
    return bar == ScrollBarKind::kVertical ? m_vBar : m_hBar;
}

const ScrollBar& Window::GetScrollBar(ScrollBarKind bar) const {
    return bar == ScrollBarKind::kVertical ? m_vBar : m_hBar;
}

void Window::SetScrollRange(ScrollBarKind bar, int min, int max) {
    ScrollBar& b = Bar(bar);
    bool wasVisible = b.IsVisible();
    b.SetRange(min, max);
    m_frameDirty = true;
    // A bar that appears or disappears takes or gives back client space, so the layout is worked
    // out again. Otherwise repainting the frame is enough.
    if (b.IsVisible() != wasVisible) {
        FrameChanged();
    }
}

void Window::SetScrollPos(ScrollBarKind bar, int pos) {
    Bar(bar).SetPos(pos);
    m_frameDirty = true;
}

int Window::GetScrollPos(ScrollBarKind bar) const {
    return GetScrollBar(bar).GetPos();
}

void Window::ShowScrollBar(ScrollBarKind bar, bool show) {
    ScrollBar& b = Bar(bar);
    bool wasVisible = b.IsVisible();
    b.SetHidden(!show);
    if (b.IsVisible() != wasVisible) {
        FrameChanged();
    }
}

void Window::ScrollClient(int dx, int dy) {
    WindowManager* manager = Manager();
    if (manager == nullptr || !IsCreated() || (dx == 0 && dy == 0)) {
        return;
    }
    manager->ScrollClient(*this, dx, dy);
}

bool Window::SetTimer(int id, std::uint32_t period) {
    Application* app = Application::Current();
    // Negative ids belong to the layer's own timers, which share the same table under the same
    // window handle. Refusing them here and in KillTimer keeps a derived class from replacing or
    // stopping those; SetTimerInternal and KillTimerInternal skip the check.
    if (app == nullptr || !app->IsStarted() || !IsCreated() || id < 0) {
        return false;
    }
    app->GetTimers().Set(m_handle, id, period, app->Now());
    return true;
}

void Window::KillTimer(int id) {
    Application* app = Application::Current();
    if (app != nullptr && IsCreated() && id >= 0) {
        app->GetTimers().Kill(m_handle, id);
    }
}

void Window::SetTimerInternal(int id, std::uint32_t period) {
    Application* app = Application::Current();
    if (app != nullptr && app->IsStarted() && IsCreated()) {
        app->GetTimers().Set(m_handle, id, period, app->Now());
    }
}

void Window::KillTimerInternal(int id) {
    Application* app = Application::Current();
    if (app != nullptr && IsCreated()) {
        app->GetTimers().Kill(m_handle, id);
    }
}

bool Window::Post(const Message& message) {
    Application* app = Application::Current();
    return app != nullptr && app->Post(m_handle, message);
}

std::int64_t Window::Send(const Message& message) {
    Application* app = Application::Current();
    return app != nullptr ? app->Send(m_handle, message) : 0;
}

std::int64_t Window::HandleMessage(const Message& message) {
    // Close and command messages go to their own handlers and do not reach OnMessage. For a
    // command, `first` is the id and `second` the code, both narrowed to int, and Send gets back 1
    // when it was handled and 0 when not.
    if (message.id == kMessageClose) {
        OnClose();
        return 0;
    }
    if (message.id == kMessageCommand) {
        return OnCommand(static_cast<int>(message.first), static_cast<int>(message.second)) ? 1 : 0;
    }
    return OnMessage(message);
}

Rect Window::GetMenuBarScreenRect() const {
    Rect outer = GetWindowRect();
    return FramePainter::Layout(*this, outer.GetSize()).menuBar.Offset(outer.TopLeft());
}

bool Window::OnEraseBackground(DrawContext& dc) {
    // Without a background colour nothing is filled and the answer is false, leaving the area to
    // OnPaint.
    if (!m_background) {
        return false;
    }
    dc.FillRect(dc.GetClipBox(), *m_background);
    return true;
}

bool Window::OnSetCursor(HitArea area) {
    Application* app = Application::Current();
    if (app == nullptr) {
        return false;
    }
    app->SetCursor(area == HitArea::kClient ? m_cursor : Cursor::Arrow());
    return true;
}

void Window::SetMenuBarHeight(int height) {
    // A negative height counts as no menu bar. The bar takes its room from the client area, so
    // FrameChanged follows and may call OnSize.
    m_menuBarHeight = std::max(0, height);
    FrameChanged();
}

void Window::PaintMenuBar(DrawContext& dc, const Rect& r) {
    dc.FillRect(r, GetSystemColor(SystemColor::kFace));
}

}  // namespace platform
