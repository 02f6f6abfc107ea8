// Window: a top-level or child window, named by a handle, with its handlers as virtual calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Cursor.h"
#include "platform/core/Event.h"
#include "platform/core/ScrollBar.h"
#include "platform/draw/Color.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"

namespace platform {

class Application;
class WindowManager;
class Window;

// Window styles, or-ed.
enum WindowStyle : unsigned {
    kStyleChild = 1u << 0,        // lies inside its parent's client area
    kStyleVisible = 1u << 1,      // shown at creation
    kStyleDisabled = 1u << 2,     // disabled at creation
    kStyleCaption = 1u << 3,      // a caption bar with the window's text
    kStyleCloseBox = 1u << 4,     // a close box in the caption bar
    kStyleBorder = 1u << 5,       // a thin black border
    kStyleFrame = 1u << 6,        // a raised frame, as dialogs and main windows have
    kStyleClientEdge = 1u << 7,   // a sunken edge around the client area
    kStyleHScroll = 1u << 8,      // a horizontal scroll bar (shown while its range is not empty)
    kStyleVScroll = 1u << 9,      // a vertical scroll bar (likewise)
    kStyleNoActivate = 1u << 10,  // a popup (menu, list, tooltip) that never takes activation
};

// What lies under a point of a window.
enum class HitArea {
    kNowhere,
    kClient,
    kCaption,
    kCloseBox,
    kBorder,
    kMenuBar,
    kHScroll,
    kVScroll
};

struct WindowSpec {
    std::string text;
    // In the parent's client coordinates for a child, in screen coordinates otherwise (outer
    // size, frame included).
    Rect rect;
    unsigned style = 0;
    // The parent of a child window; the owner of a top-level window (it stays above its owner).
    Window* parent = nullptr;
    // A child's number among its parent's children (dialog controls are found by it).
    int id = 0;
};

// The object may outlive its window: after Destroy (or the destruction of its parent) it is
// simply not created any more. Destroy windows before deleting their objects: the destructor
// destroys a window that still exists, but its derived handlers are gone by then.
class Window {
public:
    Window();
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Makes the window; false when there is no application, the parent does not exist, or
    // OnCreate refuses (the window is destroyed again). OnSize follows a successful OnCreate.
    bool Create(const WindowSpec& spec);
    // Destroys the window and its children (each gets OnDestroy first); nothing when none.
    void Destroy();
    bool IsCreated() const { return static_cast<bool>(m_handle); }
    WindowHandle GetHandle() const { return m_handle; }
    // The window of a handle, or none when it has been destroyed.
    static Window* FromHandle(WindowHandle handle);

    int GetId() const { return m_id; }
    unsigned GetStyle() const { return m_style; }
    bool IsChild() const { return (m_style & kStyleChild) != 0; }
    // The parent of a child, the owner of a top-level window (none once the owner is
    // destroyed); none otherwise.
    Window* GetParent() const { return m_parent; }
    // This window, or its top-level ancestor.
    Window* GetTopLevel();
    // Child windows, front first.
    const std::vector<Window*>& GetChildren() const { return m_children; }
    // The child with the given id, or none.
    Window* FindChild(int id) const;

    void SetText(std::string_view text);
    const std::string& GetText() const { return m_text; }
    // The pictures a frame shows for itself: the large one as the screen window's icon while it
    // is the main window, the small one in its caption. None for other windows.
    virtual const Surface* GetLargeIcon() const { return nullptr; }
    virtual const Surface* GetSmallIcon() const { return nullptr; }

    // Geometry.
    Rect GetRect() const { return m_rect; }
    Rect GetWindowRect() const;
    // (0, 0, client width, client height).
    Rect GetClientRect() const;
    Rect GetClientScreenRect() const;
    // Where the menu bar lies on the screen (empty without one).
    Rect GetMenuBarScreenRect() const;
    Point ClientToScreen(Point p) const;
    Point ScreenToClient(Point p) const;
    // Moves and sizes the window (same coordinates as WindowSpec::rect).
    void Move(const Rect& rect);
    // Keeps the size and puts the top-left corner at `p`.
    void MoveTo(Point p) { Move(Rect::FromSize(p, m_rect.GetSize())); }

    // State.
    void Show(bool show);
    // Shows a top-level window over the whole screen (without its frame), and keeps it so when
    // the screen changes its size. The application's main window on a screen that is a desktop
    // window leaves out its caption as well: the desktop's title bar stands for it.
    void ShowMaximized();
    bool IsMaximized() const { return m_maximized; }
    // A maximised window whose caption the desktop's title bar stands for.
    bool IsCaptionHosted() const { return m_captionHosted; }
    // Shown, and every ancestor shown.
    bool IsVisible() const;
    // Shown itself, whatever its ancestors.
    bool IsShown() const { return m_shown; }
    void Enable(bool enable);
    // Enabled, and every ancestor enabled: only such windows receive input.
    bool IsEnabled() const;
    void SetFocus();
    bool HasFocus() const;
    // All mouse input goes to this window until ReleaseCapture.
    void SetCapture();
    void ReleaseCapture();
    bool HasCapture() const;
    void BringToTop();
    void SendToBack();
    // Flashing the caption: while on, the caption is drawn in the state opposite to the
    // window's activation (lit when inactive, dimmed when active), so that it catches the eye;
    // off restores its usual look. Nothing for windows without a caption.
    void FlashCaption(bool on);
    bool IsCaptionFlashed() const { return m_captionFlashed; }
    // The colour that erases the background before painting; none leaves it to OnPaint.
    void SetBackground(std::optional<Color> color);

    // Painting. Invalid parts are painted when the queue is empty, one paint per window.
    void Invalidate(bool erase = true);
    void InvalidateRect(const Rect& r, bool erase = true);
    void InvalidateRegion(const Region& r, bool erase = true);
    void ValidateRect(const Rect& r);
    // The invalid part of the client area.
    const Region& GetUpdateRegion() const { return m_update; }
    // Paints this window and its descendants at once where they are invalid.
    void UpdateNow();
    // A context on the visible part of the client area (client coordinates).
    DrawContext GetDrawContext();

    // Scroll bars of windows made with kStyleHScroll or kStyleVScroll.
    void SetScrollRange(ScrollBarKind bar, int min, int max);
    void SetScrollPos(ScrollBarKind bar, int pos);
    int GetScrollPos(ScrollBarKind bar) const;
    const ScrollBar& GetScrollBar(ScrollBarKind bar) const;
    void ShowScrollBar(ScrollBarKind bar, bool show);
    // Moves what the client area shows by (dx, dy) on the screen; the uncovered parts become
    // invalid, and so does the invalid area moved along.
    void ScrollClient(int dx, int dy);

    // Timers: OnTimer(id) every `period` ms; a timer that could not fire fires once afterwards.
    bool SetTimer(int id, std::uint32_t period);
    void KillTimer(int id);

    // Messages to this window (see Application::Post and Application::Send).
    bool Post(const Message& message);
    std::int64_t Send(const Message& message);

protected:
    // Handlers. The defaults do nothing unless said otherwise.
    // Answer false to refuse the creation.
    virtual bool OnCreate() { return true; }
    virtual void OnDestroy() {}
    virtual void OnPaint(DrawContext& dc) { (void)dc; }
    // Fills the invalid part with the background colour; answers whether it did.
    virtual bool OnEraseBackground(DrawContext& dc);
    virtual void OnSize(Size client) { (void)client; }
    // The default destroys the window.
    virtual void OnClose() { Destroy(); }
    virtual void OnTimer(int id) { (void)id; }
    virtual void OnLeftDown(const MouseEvent& e) { (void)e; }
    virtual void OnLeftUp(const MouseEvent& e) { (void)e; }
    // The default treats the second press as a plain press.
    virtual void OnLeftDoubleClick(const MouseEvent& e) { OnLeftDown(e); }
    virtual void OnRightDown(const MouseEvent& e) { (void)e; }
    virtual void OnRightUp(const MouseEvent& e) { (void)e; }
    virtual void OnRightDoubleClick(const MouseEvent& e) { OnRightDown(e); }
    // After a right-button release, at its screen point; unhandled (false) it goes to the parent.
    virtual bool OnContextMenu(Point screen) {
        (void)screen;
        return false;
    }
    virtual void OnMouseMove(const MouseEvent& e) { (void)e; }
    virtual void OnMouseWheel(const MouseEvent& e) { (void)e; }
    virtual void OnKeyDown(const KeyEvent& e) { (void)e; }
    virtual void OnKeyUp(const KeyEvent& e) { (void)e; }
    virtual void OnChar(const CharEvent& e) { (void)e; }
    virtual void OnSetFocus() {}
    virtual void OnKillFocus() {}
    virtual void OnCaptureLost() {}
    virtual void OnActivate(bool active) { (void)active; }
    virtual void OnEnable(bool enabled) { (void)enabled; }
    // SetText changed the window's text.
    virtual void OnTextChanged() {}
    // Shows the cursor for the mouse over `area`; the default shows the client cursor over the
    // client area and the arrow elsewhere. Answers true when a cursor was set.
    virtual bool OnSetCursor(HitArea area);
    virtual void OnHScroll(ScrollCode code, int pos) { (void)code, (void)pos; }
    virtual void OnVScroll(ScrollCode code, int pos) { (void)code, (void)pos; }
    // Every posted or sent message except close and commands; the answer goes back to Send.
    virtual std::int64_t OnMessage(const Message& message) {
        (void)message;
        return 0;
    }

public:
    // A command (menu item, accelerator, toolbar button) or a control's notice (`code`, with
    // `id` the control's id). Layers of a window class override it, handle what is theirs and
    // pass the rest to their base; answers true when handled.
    virtual bool OnCommand(int id, int code) {
        (void)id, (void)code;
        return false;
    }
    // A key press on its way to `target` inside this top-level window (or inside a window it
    // owns); answers true to take it (dialog navigation, accelerators).
    virtual bool OnPreviewKey(const KeyEvent& e, Window& target) {
        (void)e, (void)target;
        return false;
    }
    // The application has nothing else to do; the main window refreshes its bars.
    virtual void OnIdleUpdate() {}

protected:
    // A left press on a part of the frame the layer does not handle itself (the menu bar);
    // `screen` in screen coordinates.
    virtual void OnFrameDown(HitArea area, Point screen) { (void)area, (void)screen; }

    // Marks the frame parts for painting again.
    void InvalidateFrame() { m_frameDirty = true; }
    // The height of a menu bar drawn under the caption (0: none); see PaintMenuBar.
    void SetMenuBarHeight(int height);
    // Draws the menu bar into `r` (window coordinates) of the frame; the default fills it.
    virtual void PaintMenuBar(DrawContext& dc, const Rect& r);

private:
    friend class Application;
    friend class WindowManager;
    friend class InputRouter;
    friend class FramePainter;

    std::int64_t HandleMessage(const Message& message);
    // Timers of the layer itself (negative ids), which never reach OnTimer.
    void SetTimerInternal(int id, std::uint32_t period);
    void KillTimerInternal(int id);
    // Recomputes the client size after a change of frame parts; OnSize when it changed.
    void FrameChanged();
    // A maximised window fills the screen again, with or without its caption as its being the
    // main window says; nothing for other windows.
    void RefitMaximized();
    // After the screen changed from `old` to its present size: a maximised window fills it
    // again; another top-level window that lay inside the old screen moves back inside the new
    // one as far as it fits.
    void FitScreen(Size old);
    ScrollBar& Bar(ScrollBarKind bar);

    WindowHandle m_handle;
    int m_id = 0;
    unsigned m_style = 0;
    std::string m_text;
    Rect m_rect;
    Window* m_parent = nullptr;
    std::vector<Window*> m_children;  // front first
    bool m_shown = false;
    bool m_enabled = true;
    bool m_maximized = false;
    bool m_captionHosted = false;
    bool m_destroying = false;
    bool m_captionFlashed = false;
    std::optional<Color> m_background;
    Cursor m_cursor;
    int m_menuBarHeight = 0;
    ScrollBar m_hBar;
    ScrollBar m_vBar;
    Size m_clientSize;
    // A top-level window's: the window inside it that had the focus when another top-level
    // window took it, so that it gets it back when this one is active again.
    WindowHandle m_lostFocus;

    // Painting state, kept by the window manager.
    Region m_update;       // client coordinates
    bool m_erase = false;  // the update needs erasing first
    bool m_frameDirty = false;
    Rect m_screenRect;  // as last laid out
    Size m_laidClientSize;
    Region m_visibleWindow;  // screen coordinates
    Region m_visibleClient;  // screen coordinates, children left out
};

}  // namespace platform
