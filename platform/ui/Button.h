// Button: push buttons, check boxes, radio buttons and group boxes.
#pragma once

#include <optional>

#include "platform/draw/Surface.h"
#include "platform/ui/Control.h"

namespace platform {

enum class ButtonKind { kPush, kCheckBox, kRadio, kGroupBox };

// A click (mouse, Space, or Click()) notifies the parent with kNoticeClicked. An automatic
// check box (kControlAuto) toggles itself first and an automatic radio button checks itself
// and clears the others of its group; a manual one only notifies.
class Button : public Control {
public:
    explicit Button(ButtonKind kind = ButtonKind::kPush) : m_kind(kind) {}

    ButtonKind GetKind() const { return m_kind; }
    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);
    // The default push button: drawn with a dark outline, pressed by Enter.
    bool IsDefault() const { return HasStyle(kControlDefault); }
    void SetDefault(bool isDefault);
    // Pictures for a picture button: normal, pressed, and shown while it has the focus.
    void SetPictures(Surface up, Surface down, Surface focused);
    // Acts as a click by the person.
    void Click();
    // The buttons of this radio button's group, in creation order.
    std::vector<Button*> GetGroup();

    void Activate() override { Click(); }

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLeftDown(const MouseEvent& e) override;
    void OnLeftUp(const MouseEvent& e) override;
    void OnMouseMove(const MouseEvent& e) override;
    void OnKeyDown(const KeyEvent& e) override;
    void OnSetFocus() override { Invalidate(); }
    void OnKillFocus() override { Invalidate(); }
    void OnCaptureLost() override;

private:
    void PaintPush(DrawContext& dc, const Rect& r);
    void PaintCheck(DrawContext& dc, const Rect& r);
    void PaintGroup(DrawContext& dc, const Rect& r);

    ButtonKind m_kind;
    bool m_checked = false;
    bool m_pressed = false;
    bool m_tracking = false;
    std::optional<Surface> m_pictureUp;
    std::optional<Surface> m_pictureDown;
    std::optional<Surface> m_pictureFocused;
};

// The controls of `control`'s parent that share its group (from the group's first control,
// marked kControlGroup, up to the next one), in creation order.
std::vector<Control*> GetControlGroup(Control& control);
// The parent's controls in creation order.
std::vector<Control*> GetSiblingControls(Window& parent);

}  // namespace platform
