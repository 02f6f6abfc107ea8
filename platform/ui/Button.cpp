/*
 * Mouse presses, the Space key and calls from code all end in Click, which settles the checked
 * state and then notifies the parent. A mouse press runs as a tracked sequence: the down handler
 * takes the focus and the capture, moves switch the pressed look, and the release counts as a
 * click only when it falls inside the button. Losing the capture cancels the sequence. Painting
 * reads the same flags together with the kind, style and focus. No radio group is stored: it is
 * worked out on demand from the parent's children and their style marks.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/draw/Bevel.h"

namespace platform {

// Children that are not Controls are left out. The pointers are borrowed from the parent's child
// list, so the vector should be used at once and not kept across the destruction of a control.
std::vector<Control*> GetSiblingControls(Window& parent) {
    std::vector<Control*> out;
    for (Window* w : parent.GetChildren()) {
        if (auto* c = dynamic_cast<Control*>(w)) {
            out.push_back(c);
        }
    }
    // Handles grow with creation, so they give the creation order whatever the z-order.
    std::sort(out.begin(), out.end(), [](const Control* a, const Control* b) {
        return a->GetHandle().value < b->GetHandle().value;
    });
    return out;
}

// The group is found by walking outwards from the control. With A (marked), B, C, D (marked), E,
// asking for C steps back to A and forward to D, giving A, B, C; asking for D gives D, E.
std::vector<Control*> GetControlGroup(Control& control) {
    Window* parent = control.GetParent();
    if (parent == nullptr) {
        return {&control};
    }
    std::vector<Control*> all = GetSiblingControls(*parent);
    auto self = std::find(all.begin(), all.end(), &control);
    if (self == all.end()) {
        return {&control};
    }
    // The walk also stops at the very first control, so the controls before the first mark form a
    // group of their own.
    auto first = self;
    while (first != all.begin() && !(*first)->HasStyle(kControlGroup)) {
        --first;
    }
    // The forward walk starts one past the control, or a marked control would end its own group at
    // once.
    auto last = self + 1;
    while (last != all.end() && !(*last)->HasStyle(kControlGroup)) {
        ++last;
    }
    return std::vector<Control*>(first, last);
}

// Sends no notice, so code can set the state without running the parent's click handling. Click
// relies on this too when it clears the rest of a group.
void Button::SetChecked(bool checked) {
    if (m_checked != checked) {
        m_checked = checked;
        Invalidate();
    }
}

// Changes just the one bit and leaves the other styles alone. The repaint comes from
// SetControlStyle, and any other default button in the dialog keeps its mark.
void Button::SetDefault(bool isDefault) {
    unsigned style = GetControlStyle();
    SetControlStyle(isDefault ? (style | kControlDefault) : (style & ~kControlDefault));
}

// All three optionals hold a surface after this call, so PaintPush draws a picture from then on.
// An empty pressed or focused surface falls back to the normal one.
void Button::SetPictures(Surface up, Surface down, Surface focused) {
    m_pictureUp = std::move(up);
    m_pictureDown = std::move(down);
    m_pictureFocused = std::move(focused);
    Invalidate();
}

// A group can hold other controls, such as labels between the radio buttons, so the range is
// filtered by kind.
std::vector<Button*> Button::GetGroup() {
    std::vector<Button*> out;
    for (Control* c : GetControlGroup(*this)) {
        if (auto* b = dynamic_cast<Button*>(c); b != nullptr && b->m_kind == ButtonKind::kRadio) {
            out.push_back(b);
        }
    }
    return out;
}

void Button::Click() {
    if (!IsCreated() || m_kind == ButtonKind::kGroupBox) {
        return;
    }
    if (HasStyle(kControlAuto)) {
        if (m_kind == ButtonKind::kCheckBox) {
            SetChecked(!m_checked);
        } else if (m_kind == ButtonKind::kRadio) {
            // Clicking a radio button that is already checked changes nothing here, but the parent
            // is still notified below.
            for (Button* b : GetGroup()) {
                b->SetChecked(b == this);
            }
        }
    }
    // The notice goes out last, so the parent's handler reads the new checked state, and no member
    // is touched after it.
    Notify(kNoticeClicked);
}

void Button::OnLeftDown(const MouseEvent& e) {
    (void)e;
    if (m_kind == ButtonKind::kGroupBox) {
        return;
    }
    SetFocus();
    // With the capture, moves and the release arrive here even when the pointer has left the
    // button.
    SetCapture();
    m_tracking = true;
    m_pressed = true;
    Invalidate();
}

void Button::OnMouseMove(const MouseEvent& e) {
    if (!m_tracking) {
        return;
    }
    // Dragging off the button lifts it and dragging back presses it again, with a repaint only
    // when the edge is crossed.
    bool inside = GetClientRect().Contains(e.point);
    if (inside != m_pressed) {
        m_pressed = inside;
        Invalidate();
    }
}

void Button::OnLeftUp(const MouseEvent& e) {
    if (!m_tracking) {
        return;
    }
    // The tracking and pressed flags are reset before Click runs, so whatever the parent does in
    // answer finds the button already released.
    m_tracking = false;
    ReleaseCapture();
    bool inside = GetClientRect().Contains(e.point);
    m_pressed = false;
    Invalidate();
    if (inside) {
        Click();
    }
}

void Button::OnCaptureLost() {
    // With tracking off, a later release returns early and no click follows.
    m_tracking = false;
    m_pressed = false;
    Invalidate();
}

void Button::OnKeyDown(const KeyEvent& e) {
    // Repeats are ignored, so holding Space gives one click, made when the key goes down.
    if (e.key == Key::kSpace && !e.repeat) {
        Click();
    }
}

void Button::OnPaint(DrawContext& dc) {
    Rect r = GetClientRect();
    switch (m_kind) {
        case ButtonKind::kPush:
            PaintPush(dc, r);
            break;
        case ButtonKind::kCheckBox:
        case ButtonKind::kRadio:
            PaintCheck(dc, r);
            break;
        case ButtonKind::kGroupBox:
            PaintGroup(dc, r);
            break;
    }
}

void Button::PaintPush(DrawContext& dc, const Rect& r) {
    Color face = GetSystemColor(SystemColor::kFace);
    dc.FillRect(r, face);
    bool focused = HasFocus();
    if (m_pictureUp) {
        const Surface* picture = &*m_pictureUp;
        // The pressed picture wins over the focused one. The picture stands in for the bevel,
        // label and focus rectangle, which are skipped by the return below.
        if (m_pressed && m_pictureDown && !m_pictureDown->IsEmpty()) {
            picture = &*m_pictureDown;
        } else if (focused && m_pictureFocused && !m_pictureFocused->IsEmpty()) {
            picture = &*m_pictureFocused;
        }
        // Centred in the button: a 32 by 20 picture in a 40 by 30 button lands at 4, 5.
        Point at{(r.Width() - picture->Width()) / 2, (r.Height() - picture->Height()) / 2};
        dc.BitBlt(Rect::FromSize(at, picture->GetSize()), *picture, {0, 0});
        return;
    }
    Rect inner = r;
    if (IsDefault() || focused) {
        Color dark = GetSystemColor(SystemColor::kDarkShadow);
        dc.Draw3dRect(inner, dark, dark);
        inner = inner.Inset(1);
    }
    inner = DrawBevel(dc, inner, m_pressed ? BevelKind::kPressed : BevelKind::kRaised);
    Rect text = m_pressed ? inner.Offset(1, 1) : inner;
    DrawLabel(dc, text, GetText(), kTextCenter | kTextVCenter | kTextSingleLine | kTextMnemonic);
    if (focused) {
        // Measured from the full rectangle, so the focus mark stays put while the pressed label
        // shifts by a pixel.
        dc.DrawFocusRect(r.Inset(4));
    }
}

void Button::PaintCheck(DrawContext& dc, const Rect& r) {
    Color face = GetSystemColor(SystemColor::kFace);
    dc.FillRect(r, face);
    constexpr int kBox = 13;
    int top = (r.Height() - kBox) / 2;
    Rect box = Rect::FromSize(0, top, kBox, kBox);
    Color mark = GetSystemColor(IsEnabled() ? SystemColor::kWindowText : SystemColor::kGrayText);
    Color well =
        GetSystemColor(IsEnabled() && !m_pressed ? SystemColor::kWindow : SystemColor::kFace);
    if (m_kind == ButtonKind::kCheckBox) {
        Rect inside = DrawBevel(dc, box, BevelKind::kSunken);
        dc.FillRect(inside, well);
        if (m_checked) {
            // A tick three pixels thick: down from the left, then up to the right.
            int x0 = inside.left + 1;
            int y0 = inside.top + 3;
            for (int i = 0; i < 7; ++i) {
                // The offsets from y0 run 0, 1, 2 and then 1, 0, -1, -2, so the third column is
                // the lowest point of the tick.
                int y = i < 3 ? y0 + i : y0 + 4 - i;
                dc.FillRect({x0 + i, y + 1, x0 + i + 1, y + 4}, mark);
            }
        }
    } else {
        dc.SetPen(Pen::Solid(GetSystemColor(SystemColor::kShadow)));
        dc.SetBrush(Brush::Solid(well));
        dc.Ellipse({0, top, 12, top + 12});
        dc.SetPen(Pen::None());
        if (m_checked) {
            dc.SetBrush(Brush::Solid(mark));
            // The dot covers 4 to 8 of the 12 pixel circle, leaving 4 pixels on each side.
            dc.Ellipse({4, top + 4, 8, top + 8});
        }
    }
    Rect text{kBox + 4, 0, r.right, r.bottom};
    DrawLabel(dc, text, GetText(), kTextLeft | kTextVCenter | kTextSingleLine | kTextMnemonic);
    if (HasFocus() && !GetText().empty()) {
        int width = GetFont().TextWidth(GetText());
        int height = GetFont().Metrics().height;
        // Centres the mark on the text height: a 20 pixel control with a 13 pixel font gives ty 3,
        // so the rectangle runs from 2 to 17.
        int ty = (r.Height() - height) / 2;
        dc.DrawFocusRect(
            {text.left - 1, ty - 1, std::min(text.left + width + 2, r.right), ty + height + 1});
    }
}

void Button::PaintGroup(DrawContext& dc, const Rect& r) {
    // The dialog does not paint under its children, so the box paints its own inside.
    dc.FillRect(r, GetSystemColor(SystemColor::kFace));
    // The frame starts half a text height down, so its top line passes behind the middle of the
    // caption.
    int half = GetFont().Metrics().height / 2;
    DrawBevel(dc, {r.left, r.top + half, r.right, r.bottom}, BevelKind::kEtched);
    if (!GetText().empty()) {
        int width = GetFont().TextWidth(GetText());
        Rect label{8, 0, std::min(8 + width + 4, r.right), GetFont().Metrics().height};
        // Wipes the frame line behind the caption, with 2 pixels to spare on each side: the fill
        // starts at 8 and the text at 10.
        dc.FillRect(label, GetSystemColor(SystemColor::kFace));
        DrawLabel(dc, label.Offset(2, 0), GetText(),
                  kTextLeft | kTextTop | kTextSingleLine | kTextMnemonic);
    }
}

}  // namespace platform
