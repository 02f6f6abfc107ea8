/*
 * The combo box owns the items and the chosen index, while the open list is a separate popup that
 * keeps its hot line and scrolling and reads the rest through its owner. The popup holds the mouse
 * capture and the key grab while it is open. A choice closes it first and then goes to
 * PersonChooses, the one place that notifies the parent; changes made by the program only repaint.
 * Closing destroys the popup's window but keeps its object, which the next opening replaces.
 */
#include "platform/ui/ComboBox.h"

#include <algorithm>
#include <optional>

#include "platform/core/Application.h"
#include "platform/core/ScrollBar.h"
#include "platform/draw/Bevel.h"

namespace platform {

// The open list: a popup below the field that takes the mouse and the keys until it closes.
class ComboDropDown : public Window {
public:
    explicit ComboDropDown(ComboBox& owner) : m_owner(owner) {}

    bool Open() {
        Rect field = m_owner.GetWindowRect();
        int lineHeight = LineHeight();
        // An empty list still opens one line high, and a long one stops at kDropLines.
        int lines = std::clamp(m_owner.GetCount(), 1, ComboBox::kDropLines);
        // The 2 extra pixels make room for the border: 5 lines of 15 pixels give a popup 77 pixels
        // tall.
        Rect r{field.left, field.bottom, field.right, field.bottom + lines * lineHeight + 2};
        Size screen = Application::Current()->GetScreenSize();
        if (r.bottom > screen.height) {
            // Moves the list so that its bottom meets the field's top. A field from 700 to 720
            // with a 77 pixel list would reach 797 on a 768 pixel screen, so the list goes to 623
            // to 700.
            r = r.Offset(0, field.top - r.bottom);
        }
        m_hot = m_owner.GetCurSel();
        m_lines = lines;
        const int last = std::max(0, m_owner.GetCount() - lines);
        m_top = std::clamp(m_hot - lines + 1, 0, last);
        // A list longer than the lines shown gets a scroll bar.
        const unsigned style = kStyleBorder | kStyleNoActivate | (last > 0 ? kStyleVScroll : 0u);
        if (!Create({"", r, style, nullptr, 0})) {
            return false;
        }
        if (last > 0) {
            // The scroll position is the first line shown, so the range ends at the largest
            // possible top and not at the item count.
            SetScrollRange(ScrollBarKind::kVertical, 0, last);
            SetScrollPos(ScrollBarKind::kVertical, m_top);
        }
        Show(true);
        // The capture lets the list see presses outside itself, which close it, and the grab
        // brings it the keys.
        SetCapture();
        Application::Current()->GetWindowManager().SetKeyGrab(this);
        return true;
    }

    void Close() {
        // A second call finds no window and merely repaints the owner. The grab and the capture
        // are given up while the window still exists.
        if (IsCreated()) {
            Application::Current()->GetWindowManager().SetKeyGrab(nullptr);
            ReleaseCapture();
            Destroy();
        }
        // The field's highlight and its arrow depend on whether the list is open, so the owner has
        // to repaint.
        m_owner.Invalidate();
    }

protected:
    void OnPaint(DrawContext& dc) override {
        Rect client = GetClientRect();
        dc.FillRect(client, GetSystemColor(SystemColor::kWindow));
        dc.SetFont(m_owner.GetFont());
        dc.SetBackgroundMode(BackgroundMode::kTransparent);
        int h = LineHeight();
        for (int i = m_top; i < m_owner.GetCount(); ++i) {
            Rect line{0, (i - m_top) * h, client.right, (i - m_top + 1) * h};
            if (line.top >= client.bottom) {
                break;
            }
            bool hot = i == m_hot;
            dc.FillRect(line, GetSystemColor(hot ? SystemColor::kSelection : SystemColor::kWindow));
            dc.SetTextColor(
                GetSystemColor(hot ? SystemColor::kSelectionText : SystemColor::kWindowText));
            dc.DrawText({line.left + 2, line.top, line.right, line.bottom}, m_owner.GetString(i),
                        kTextLeft | kTextVCenter | kTextSingleLine);
        }
    }

    void OnMouseMove(const MouseEvent& e) override {
        int index = IndexAt(e.point);
        // Outside the lines the last hot line stays lit.
        if (index != ComboBox::kNone && index != m_hot) {
            m_hot = index;
            Invalidate();
        }
    }

    void OnLeftDown(const MouseEvent& e) override {
        if (!GetClientRect().Contains(e.point)) {
            // A press outside the open list closes it without a choice.
            Close();
        }
    }

    void OnLeftUp(const MouseEvent& e) override {
        int index = IndexAt(e.point);
        // A release away from the lines is ignored, so letting go over the field after the press
        // that opened the list leaves it open. Dragging on to a line and releasing there chooses
        // it.
        if (index == ComboBox::kNone) {
            return;
        }
        // The owner is held in a local so that no member is read after Close. The list is closed
        // before the notice, so a handler that opens it again replaces this object.
        ComboBox& owner = m_owner;
        Close();
        owner.PersonChooses(index);
    }

    void OnKeyDown(const KeyEvent& e) override {
        int count = m_owner.GetCount();
        switch (e.key) {
            case Key::kUp:
                m_hot = std::max(0, m_hot - 1);
                break;
            case Key::kDown:
                m_hot = std::min(count - 1, m_hot + 1);
                break;
            case Key::kReturn: {
                ComboBox& owner = m_owner;
                // Copied before Close for the same reason as the owner. Return with no hot line
                // closes the list without a choice.
                int index = m_hot;
                Close();
                if (index != ComboBox::kNone) {
                    owner.PersonChooses(index);
                }
                return;
            }
            case Key::kEscape:
            case Key::kF4:
                Close();
                return;
            default:
                return;
        }
        if (m_hot < m_top) {
            SetTop(m_hot);
        } else if (m_hot >= m_top + m_lines) {
            SetTop(m_hot - m_lines + 1);
        }
        Invalidate();
    }

    void OnVScroll(ScrollCode code, int pos) override {
        if (const std::optional<int> line = FirstLineAfterScroll(code, m_top, m_lines, pos)) {
            SetTop(*line);
        }
    }

    // A positive wheel step moves 3 lines towards the start, and SetTop keeps the result in range.
    void OnMouseWheel(const MouseEvent& e) override { SetTop(m_top - 3 * e.wheel); }

    // Without the capture a press elsewhere would no longer reach the list, so it closes.
    void OnCaptureLost() override { Close(); }

private:
    // At least 1, because IndexAt divides by it.
    int LineHeight() const { return std::max(1, m_owner.GetFont().Metrics().height + 2); }
    // The first line shown, kept within the list; the hot line stays where it is.
    void SetTop(int line) {
        // The largest top leaves the last page full: 20 items with 8 lines stop at 12.
        const int top = std::clamp(line, 0, std::max(0, m_owner.GetCount() - m_lines));
        if (top == m_top) {
            return;
        }
        m_top = top;
        SetScrollPos(ScrollBarKind::kVertical, m_top);
        Invalidate();
    }
    int IndexAt(Point p) const {
        if (!GetClientRect().Contains(p)) {
            return ComboBox::kNone;
        }
        // With top 3 and 15 pixel lines, a point at y 40 gives 3 + 2 = 5. The space below the last
        // item gives kNone.
        int index = m_top + p.y / LineHeight();
        return index < m_owner.GetCount() ? index : ComboBox::kNone;
    }

    ComboBox& m_owner;
    int m_hot = ComboBox::kNone;
    int m_top = 0;
    int m_lines = 1;  // lines shown at once
};

ComboBox::ComboBox() = default;

ComboBox::~ComboBox() {
    if (m_dropDown) {
        // Done in the destructor body, while the combo box is still whole, because Close calls
        // back into it.
        m_dropDown->Close();
    }
}

void ComboBox::OnDestroy() {
    // The popup is created without a parent, so it has to be closed explicitly when the field's
    // window goes.
    if (m_dropDown) {
        m_dropDown->Close();
    }
}

int ComboBox::AddString(std::string_view text, std::int64_t data) {
    // The sort style matters only here; InsertString uses the index it is given.
    return InsertString(m_items.PlaceFor(text, HasStyle(kControlSort)), text, data);
}

int ComboBox::InsertString(int index, std::string_view text, std::int64_t data) {
    index = m_items.Insert(index, text, data);
    if (index == kNone) {
        return kNone;
    }
    if (m_selected >= index) {
        ++m_selected;
    }
    Invalidate();
    return index;
}

bool ComboBox::DeleteString(int index) {
    if (!m_items.Erase(index)) {
        return false;
    }
    if (m_selected == index) {
        m_selected = kNone;
    } else if (m_selected > index) {
        --m_selected;
    }
    Invalidate();
    return true;
}

void ComboBox::ResetContent() {
    m_items.Clear();
    m_selected = kNone;
    Invalidate();
}

std::string ComboBox::GetString(int index) const {
    return m_items.Text(index);
}

std::int64_t ComboBox::GetItemData(int index) const {
    return m_items.Data(index);
}

bool ComboBox::SetItemData(int index, std::int64_t data) {
    return m_items.SetData(index, data);
}

int ComboBox::FindStringExact(std::string_view text) const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_items.At(i).text == text) {
            return i;
        }
    }
    return kNone;
}

void ComboBox::SetCurSel(int index) {
    m_selected = index >= 0 && index < GetCount() ? index : kNone;
    Invalidate();
}

void ComboBox::PersonChooses(int index) {
    if (index == m_selected || index < 0 || index >= GetCount()) {
        return;
    }
    m_selected = index;
    Invalidate();
    Notify(kNoticeSelectionChanged);
}

void ComboBox::ShowDropDown(bool show) {
    if (show == IsDroppedDown()) {
        return;
    }
    if (show) {
        // Replaces the object left over from an earlier opening, whose window is already gone.
        m_dropDown = std::make_unique<ComboDropDown>(*this);
        if (!m_dropDown->Open()) {
            m_dropDown.reset();
        }
    } else {
        m_dropDown->Close();
    }
}

bool ComboBox::IsDroppedDown() const {
    // The object outlives its window because Close also runs inside the popup's own handlers, so
    // both have to be checked.
    return m_dropDown && m_dropDown->IsCreated();
}

void ComboBox::OnLeftDown(const MouseEvent& e) {
    (void)e;
    SetFocus();
    ShowDropDown(!IsDroppedDown());
}

void ComboBox::OnKeyDown(const KeyEvent& e) {
    // Tested before plain Down, which would otherwise change the choice without opening the list.
    if (e.key == Key::kF4 || (e.key == Key::kDown && (e.modifiers & kModAlt) != 0)) {
        ShowDropDown(true);
        return;
    }
    if (e.key == Key::kUp) {
        PersonChooses(m_selected == kNone ? 0 : m_selected - 1);
    } else if (e.key == Key::kDown) {
        PersonChooses(m_selected == kNone ? 0 : m_selected + 1);
    } else if (e.key == Key::kHome) {
        PersonChooses(0);
    } else if (e.key == Key::kEnd) {
        PersonChooses(GetCount() - 1);
    }
}

void ComboBox::OnPaint(DrawContext& dc) {
    Rect client = GetClientRect();
    // In a very narrow control the button takes the whole width and the field shrinks to nothing,
    // never below.
    int button = std::min(ScrollBar::kThickness, client.Width());
    Rect field{client.left, client.top, client.right - button, client.bottom};
    Rect arrow{client.right - button, client.top, client.right, client.bottom};
    dc.FillRect(field, GetSystemColor(IsEnabled() ? SystemColor::kWindow : SystemColor::kFace));
    Rect text = field.Inset(1);
    // While the list is open its hot line carries the highlight, so the field drops its own.
    bool focused = HasFocus() && !IsDroppedDown();
    if (focused) {
        dc.FillRect(text, GetSystemColor(SystemColor::kSelection));
        dc.DrawFocusRect(text);
    }
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextColor(GetSystemColor(!IsEnabled() ? SystemColor::kGrayText
                                   : focused    ? SystemColor::kSelectionText
                                                : SystemColor::kWindowText));
    dc.DrawText({text.left + 2, text.top, text.right, text.bottom}, GetString(m_selected),
                kTextLeft | kTextVCenter | kTextSingleLine);
    dc.FillRect(arrow, GetSystemColor(SystemColor::kFace));
    Rect inner = DrawBevel(dc, arrow, IsDroppedDown() ? BevelKind::kPressed : BevelKind::kRaised);
    DrawArrow(dc, inner, ArrowDirection::kDown,
              GetSystemColor(IsEnabled() ? SystemColor::kWindowText : SystemColor::kGrayText));
}

}  // namespace platform
