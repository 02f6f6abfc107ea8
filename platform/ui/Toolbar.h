// Toolbar: a row (or rows) of picture buttons at the top of a frame.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/Window.h"
#include "platform/draw/Surface.h"
#include "platform/ui/Tooltip.h"

namespace platform {

class Frame;

struct ToolbarButton {
    int command = 0;  // 0: a separator
    int image = 0;    // the cell of the picture strip
    bool checkable = false;
    bool checked = false;
    bool enabled = true;
    bool wrap = false;  // the next button starts a new row

    bool IsSeparator() const { return command == 0; }
};

// A click runs the button's command through the frame (a checkable button flips first). Over
// a button the frame's status bar shows the command's prompt at once and a tooltip follows
// after a rest. At idle the frame's update handlers set the buttons' checks and enabling.
class Toolbar : public Window {
public:
    static constexpr int kSeparatorWidth = 8;

    // Makes the bar at the top of the frame's client area.
    bool CreateBar(Frame& frame, Size buttonSize = {27, 26}, Size imageSize = {20, 20}, int id = 0);
    // The picture strip, its cells `imageSize` wide; pixels of `face` (white by default) take
    // the button face's colour.
    void SetImages(const Surface& strip, std::optional<Color> face = kWhite);
    // Replaces every button (the bar is rebuilt on demand).
    void SetButtons(std::vector<ToolbarButton> buttons);
    int GetButtonCount() const { return static_cast<int>(m_buttons.size()); }
    // The button at an index (none beyond the buttons).
    const ToolbarButton* GetButton(int index) const;
    // The index of the first button with the command, or -1.
    int CommandToIndex(int command) const;
    // Client-coordinate rectangle of a button or separator.
    Rect GetButtonRect(int index) const;
    void SetWrap(int index, bool wrap);
    // Gives the button a new command, keeping its picture and style.
    bool SetCommand(int index, int command);
    void SetChecked(int command, bool checked);
    // The height the bar needs for its rows.
    int GetHeight() const;
    // Runs the frame's update handlers for every button.
    void UpdateStates();

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLeftDown(const MouseEvent& e) override;
    void OnLeftUp(const MouseEvent& e) override;
    void OnMouseMove(const MouseEvent& e) override;
    void OnTimer(int id) override;
    void OnDestroy() override;

private:
    int ButtonAt(Point p) const;
    void Layout();
    void SetHover(int index);

    Frame* m_frame = nullptr;
    Size m_buttonSize;
    Size m_imageSize;
    Surface m_images;
    std::vector<ToolbarButton> m_buttons;
    std::vector<Rect> m_rects;
    int m_pressed = -1;
    int m_hover = -1;
    Tooltip m_tooltip;
};

}  // namespace platform
