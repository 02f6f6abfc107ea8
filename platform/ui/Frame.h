// Frame: a main window with a menu bar, accelerators, a toolbar, a status bar and command routing.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "platform/draw/Surface.h"
#include "platform/ui/Command.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace platform {

class MenuTracker;
struct MenuTrackResult;
class StatusBar;
class Toolbar;

// Commands reach OnCommand, which each layer of a frame class overrides: it handles its own
// commands and passes the rest to its base, so the most derived layer that handles a command
// wins. OnUpdateCommand works the same way for checks and enabling: it runs for every item of
// a popup just before it opens, for every toolbar button at idle, and for an accelerator's
// command before it runs (a disabled command does not run). Accelerators and menu keys are
// translated by this frame only while no modal loop runs and only for keys that go to the frame
// or one of its children, never for keys typed into a dialog it owns.
class Frame : public Window {
public:
    static constexpr int kMenuBarHeight = 19;

    // Makes the frame as a top-level window with caption, frame and close box; while the
    // program has no main window yet, the title is the screen window's at once.
    bool CreateFrame(const std::string& title, const Rect& rect);

    // Replaces the menu bar (none removes it); a menu replaced while one of its popups is open
    // is kept until the popup has closed.
    void SetMenu(std::unique_ptr<Menu> menu);
    Menu* GetMenu() const { return m_menu.get(); }
    // Draws the menu bar again after its items changed.
    void DrawMenuBar() { InvalidateFrame(); }
    // Loads a registered table; false when there is none of that name.
    bool LoadAccelerators(std::string_view name);

    // The frame's icons; pixels of a picture's colour key are transparent. The large one goes
    // to the screen window while this frame is the main window, the small one into the caption.
    void SetIcons(const Surface& large, const Surface& small);
    const Surface* GetLargeIcon() const override;
    const Surface* GetSmallIcon() const override;

    // The bars laid out by RecalcLayout (not owned).
    void SetToolbar(Toolbar* toolbar) { m_toolbar = toolbar; }
    Toolbar* GetToolbar() const { return m_toolbar; }
    void SetStatusBar(StatusBar* statusBar) { m_statusBar = statusBar; }
    StatusBar* GetStatusBar() const { return m_statusBar; }
    // Puts the toolbar at the top and the status bar at the bottom of the client area and
    // answers the free area between them.
    Rect RecalcLayout();

    // Runs a command through the layers; false when none handled it.
    bool ExecuteCommand(int command) { return OnCommand(command, 0); }
    // Fills `state` through the layers' update handlers.
    void UpdateCommand(CommandState& state) { OnUpdateCommand(state); }
    // A context or popup menu at a screen point: update handlers run, the chosen command runs
    // and is answered (0 when none was chosen).
    int TrackPopupMenu(Menu& menu, Point screen);
    // The status bar's first pane shows the command's prompt until RestoreStatusText.
    void ShowStatusPrompt(int command);
    void RestoreStatusText();

    // Sets `state` for the commands of a layer; answers true when it did.
    virtual bool OnUpdateCommand(CommandState& state) {
        (void)state;
        return false;
    }

    bool OnPreviewKey(const KeyEvent& e, Window& target) override;
    void OnIdleUpdate() override;

protected:
    void PaintMenuBar(DrawContext& dc, const Rect& r) override;
    void OnFrameDown(HitArea area, Point screen) override;
    void OnSize(Size client) override;

private:
    // The menu-bar titles' rectangles in window coordinates.
    std::vector<Rect> TitleRects() const;
    void OpenBarMenu(int index, bool keyboard);
    void RunUpdates(Menu& menu);
    // Update handlers before each popup opens, the status prompt while the person points.
    void PrepareTracker(MenuTracker& tracker);
    // Runs the tracker; menus replaced by SetMenu meanwhile live until it has closed them.
    MenuTrackResult Track(MenuTracker& tracker, Menu& menu, Point screen, bool keyboard);

    std::unique_ptr<Menu> m_menu;
    std::vector<std::unique_ptr<Menu>> m_retired;  // replaced while a popup was open
    int m_tracking = 0;                            // menu trackers running
    std::optional<AcceleratorTable> m_accelerators;
    Surface m_largeIcon;
    Surface m_smallIcon;
    Toolbar* m_toolbar = nullptr;
    StatusBar* m_statusBar = nullptr;
    int m_openTitle = -1;
    std::optional<std::string> m_savedStatus;
};

}  // namespace platform
