/*
 * Keeps lines of text with their selection marks, and scrolls, paints and selects them. The lines
 * live in m_items, while m_caret and m_top refer to them by index, so code that adds or removes
 * lines has to correct the caret and let UpdateScrollBar clamp the top. Mouse presses and keys go
 * through PersonSelects, whose answer tells the handler whether to notify the parent; calls by the
 * program change the same state without a notice. Painting starts at m_top and hands each line to
 * DrawItem.
 */
#include "platform/ui/ListBox.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // The casts matter because tolower is undefined for negative char values other than EOF.
        // Bytes are compared singly, so a character of several bytes is not folded as a whole.
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

unsigned ListBox::GetWindowStyle() const {
    return kStyleClientEdge | (HasStyle(kControlVScroll) ? kStyleVScroll : 0u);
}

int ListBox::AddString(std::string_view text, std::int64_t data) {
    return InsertString(m_items.PlaceFor(text, HasStyle(kControlSort)), text, data);
}

int ListBox::InsertString(int index, std::string_view text, std::int64_t data) {
    // Insert turns kNone into the real position, which the caret test below relies on.
    index = m_items.Insert(index, text, data);
    if (index == kNone) {
        return kNone;
    }
    // The caret stays with its line: with the caret on 2, an insertion at 1 moves it to 3. A caret
    // of kNone is below any valid index and stays put.
    if (m_caret >= index) {
        ++m_caret;
    }
    LinesChanged();
    return index;
}

bool ListBox::DeleteString(int index) {
    if (!m_items.Erase(index)) {
        return false;
    }
    // Deleting the caret's line leaves no caret rather than moving it to a neighbour. The
    // selection mark goes with the line, so a single selection may become empty.
    if (m_caret == index) {
        m_caret = kNone;
    } else if (m_caret > index) {
        --m_caret;
    }
    LinesChanged();
    return true;
}

void ListBox::ResetContent() {
    m_items.Clear();
    m_caret = kNone;
    m_top = 0;
    LinesChanged();
}

void ListBox::SetRedraw(bool redraw) {
    m_redraw = redraw;
    LinesChanged();
}

// With redrawing off, m_top may point past the last line until SetRedraw(true) brings the clamp in
// UpdateScrollBar.
void ListBox::LinesChanged() {
    if (m_redraw) {
        UpdateScrollBar();
        Invalidate();
    }
}

std::string ListBox::GetString(int index) const {
    return m_items.Text(index);
}

bool ListBox::SetString(int index, std::string_view text) {
    if (!m_items.SetText(index, text)) {
        return false;
    }
    Invalidate();
    return true;
}

std::int64_t ListBox::GetItemData(int index) const {
    return m_items.Data(index);
}

bool ListBox::SetItemData(int index, std::int64_t data) {
    return m_items.SetData(index, data);
}

int ListBox::FindString(std::string_view prefix, int after) const {
    if (after >= GetCount()) {
        return kNone;
    }
    for (int i = std::max(0, after + 1); i < GetCount(); ++i) {
        if (StartsWithNoCase(m_items.At(i).text, prefix)) {
            return i;
        }
    }
    return kNone;
}

// With several lines selected, this answers the lowest index.
int ListBox::GetCurSel() const {
    for (int i = 0; i < GetCount(); ++i) {
        if (m_items.At(i).selected) {
            return i;
        }
    }
    return kNone;
}

void ListBox::SetCurSel(int index) {
    for (ListItem& item : m_items) {
        item.selected = false;
    }
    // An index outside the list only clears the selection; the caret and the scroll position stay
    // as they were.
    if (index >= 0 && index < GetCount()) {
        m_items.At(index).selected = true;
        m_caret = index;
        EnsureVisible(index);
    }
    Invalidate();
}

bool ListBox::IsSelected(int index) const {
    return index >= 0 && index < GetCount() && m_items.At(index).selected;
}

void ListBox::SetSelected(int index, bool selected) {
    if (index >= 0 && index < GetCount()) {
        // In a single-selection list, selecting must clear the other lines, so it goes through
        // SetCurSel. Clearing touches just the given line.
        if (!HasStyle(kControlMultiSelect) && selected) {
            SetCurSel(index);
            return;
        }
        m_items.At(index).selected = selected;
        Invalidate();
    }
}

void ListBox::SelectAll(bool selected) {
    for (ListItem& item : m_items) {
        item.selected = selected;
    }
    Invalidate();
}

int ListBox::GetSelCount() const {
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const ListItem& i) { return i.selected; }));
}

std::vector<int> ListBox::GetSelectedItems(int max) const {
    std::vector<int> out;
    for (int i = 0; i < GetCount() && static_cast<int>(out.size()) < max; ++i) {
        if (m_items.At(i).selected) {
            out.push_back(i);
        }
    }
    return out;
}

int ListBox::GetItemHeight() const {
    // At least 1, since VisibleLines and ItemAt divide by it.
    return m_itemHeight > 0 ? m_itemHeight : std::max(1, GetFont().Metrics().height);
}

void ListBox::SetItemHeight(int height) {
    m_itemHeight = std::max(0, height);
    UpdateScrollBar();
    Invalidate();
}

void ListBox::SetTabStops(const std::vector<int>& dialogUnits) {
    m_tabs = TabStopsFromDialogUnits(dialogUnits, GetBaseUnits().width);
    Invalidate();
}

int ListBox::VisibleLines() const {
    // Counts whole lines: a client height of 100 with lines of 16 gives 6. The minimum of 1 keeps
    // paging moving in a very low window.
    return std::max(1, GetClientRect().Height() / GetItemHeight());
}

void ListBox::UpdateScrollBar() {
    // The last top index that still fills the view: 20 lines with 6 visible give 14. The top is
    // clamped even when the list has no scroll bar or window.
    int max = std::max(0, GetCount() - VisibleLines());
    m_top = std::clamp(m_top, 0, max);
    if (IsCreated() && HasStyle(kControlVScroll)) {
        SetScrollRange(ScrollBarKind::kVertical, 0, max);
        SetScrollPos(ScrollBarKind::kVertical, m_top);
    }
}

void ListBox::SetTopIndex(int index) {
    m_top = std::clamp(index, 0, std::max(0, GetCount() - VisibleLines()));
    if (IsCreated() && HasStyle(kControlVScroll)) {
        SetScrollPos(ScrollBarKind::kVertical, m_top);
    }
    Invalidate();
}

void ListBox::EnsureVisible(int index) {
    if (index < m_top) {
        SetTopIndex(index);
    } else if (index >= m_top + VisibleLines()) {
        // Scrolls just far enough to make the line the last whole one: with 6 visible, index 10
        // gives top 5, showing 5 to 10.
        SetTopIndex(index - VisibleLines() + 1);
    }
}

void ListBox::OnSize(Size client) {
    (void)client;
    UpdateScrollBar();
}

int ListBox::ItemAt(Point p) const {
    if (!GetClientRect().Contains(p)) {
        return kNone;
    }
    int index = m_top + p.y / GetItemHeight();
    return index < GetCount() ? index : kNone;
}

Rect ListBox::GetItemRect(int index) const {
    // In 64 bits: any index, and lines as high as int allows, give a rectangle, not an overflow.
    auto y = [&](std::int64_t line) {
        return static_cast<int>(
            std::clamp<std::int64_t>((line - m_top) * GetItemHeight(), INT_MIN, INT_MAX));
    };
    return {0, y(index), GetClientRect().Width(), y(std::int64_t{index} + 1)};
}

// Does not notify; the caller does so when the answer is true. The caret moves even when the
// answer is false. In a multiple-selection list, `toggle` separates a click or the space key from
// mere caret movement.
bool ListBox::PersonSelects(int index, bool toggle) {
    if (index < 0 || index >= GetCount()) {
        return false;
    }
    m_caret = index;
    EnsureVisible(index);
    Invalidate();
    ListItem& item = m_items.At(index);
    if (HasStyle(kControlMultiSelect)) {
        if (toggle) {
            item.selected = !item.selected;
            return true;
        }
        return false;
    }
    // SelectAll can mark several lines even in a single-selection list; picking one of them then
    // still counts as a change, as the others are cleared.
    if (item.selected && GetSelCount() == 1) {
        return false;
    }
    SetCurSel(index);
    return true;
}

void ListBox::OnLeftDown(const MouseEvent& e) {
    SetFocus();
    int index = ItemAt(e.point);
    WindowHandle self = GetHandle();
    // The notice goes out only if the selection changed and the window still has the handle it had
    // before selecting.
    if (PersonSelects(index, true) && GetHandle() == self) {
        Notify(kNoticeSelectionChanged);
    }
}

void ListBox::OnLeftDoubleClick(const MouseEvent& e) {
    int index = ItemAt(e.point);
    if (index == kNone) {
        return;
    }
    // The second press of a double click selects as a press does (a multiple-selection line
    // keeps the state its first press gave it), then tells the parent.
    WindowHandle self = GetHandle();
    if (!HasStyle(kControlMultiSelect) && PersonSelects(index, false)) {
        Notify(kNoticeSelectionChanged);
    }
    // The parent's handling of the first notice may have closed or recreated the window; the
    // double click is then not reported.
    if (GetHandle() == self) {
        Notify(kNoticeDoubleClicked);
    }
}

void ListBox::OnKeyDown(const KeyEvent& e) {
    int target = m_caret;
    int page = VisibleLines();
    switch (e.key) {
        case Key::kUp:
            target = m_caret == kNone ? 0 : m_caret - 1;
            break;
        case Key::kDown:
            target = m_caret == kNone ? 0 : m_caret + 1;
            break;
        case Key::kPageUp:
            target = m_caret - page;
            break;
        case Key::kPageDown:
            target = m_caret + page;
            break;
        case Key::kHome:
            target = 0;
            break;
        case Key::kEnd:
            target = GetCount() - 1;
            break;
        case Key::kSpace:
            // Space toggles the caret's line; without a caret PersonSelects refuses the index and
            // no notice is sent.
            if (HasStyle(kControlMultiSelect) && PersonSelects(m_caret, true)) {
                Notify(kNoticeSelectionChanged);
            }
            return;
        default:
            return;
    }
    // An empty list would give the clamp an upper bound of -1, below its lower bound, which
    // std::clamp does not allow.
    if (GetCount() == 0) {
        return;
    }
    target = std::clamp(target, 0, GetCount() - 1);
    if (PersonSelects(target, false)) {
        Notify(kNoticeSelectionChanged);
    }
}

void ListBox::OnVScroll(ScrollCode code, int pos) {
    if (const std::optional<int> line = FirstLineAfterScroll(code, m_top, VisibleLines(), pos)) {
        SetTopIndex(*line);
    }
}

void ListBox::OnMouseWheel(const MouseEvent& e) {
    // Three lines for each wheel unit, a positive one towards the start: from top 10, a value of 1
    // gives 7. SetTopIndex clamps the result.
    SetTopIndex(m_top - 3 * e.wheel);
}

void ListBox::DrawItem(DrawContext& dc, const ListDrawItem& item) {
    // An owner-drawn list without a callback falls through to the normal text drawing.
    if (HasStyle(kControlOwnerDraw) && m_draw) {
        m_draw(dc, item);
        return;
    }
    Color back = GetSystemColor(item.selected ? SystemColor::kSelection : SystemColor::kWindow);
    dc.FillRect(item.rect, back);
    dc.SetFont(GetFont());
    // Disabled wins over selected, so a selected line in a disabled list has gray text on the
    // selection colour.
    dc.SetTextColor(GetSystemColor(!IsEnabled()    ? SystemColor::kGrayText
                                   : item.selected ? SystemColor::kSelectionText
                                                   : SystemColor::kWindowText));
    // Clipping keeps the text inside its own line; it is lifted before the focus rectangle is
    // drawn.
    Region line(item.rect);
    dc.SelectClipRegion(&line);
    DrawTabbedLine(
        dc,
        {item.rect.left + 2, item.rect.top + (item.rect.Height() - GetFont().Metrics().height) / 2},
        GetString(item.index), m_tabs);
    dc.SelectClipRegion(nullptr);
    if (item.focused) {
        dc.DrawFocusRect(item.rect);
    }
}

void ListBox::OnPaint(DrawContext& dc) {
    Rect client = GetClientRect();
    dc.FillRect(client, GetSystemColor(SystemColor::kWindow));
    bool focused = HasFocus();
    for (int i = m_top; i < GetCount(); ++i) {
        Rect r = GetItemRect(i);
        // Tests the top edge, so a last line that is only partly visible is still painted.
        if (r.top >= client.bottom) {
            break;
        }
        ListDrawItem item{i, r, m_items.At(i).selected, focused && i == m_caret,
                          m_items.At(i).data};
        // Each line starts from the same drawing state, whatever a callback or an overriding
        // DrawItem changed.
        dc.Save();
        DrawItem(dc, item);
        dc.Restore();
    }
    // An empty list with the focus shows where the caret would be.
    if (focused && GetCount() == 0) {
        dc.DrawFocusRect({0, 0, client.right, GetItemHeight()});
    }
}

}  // namespace platform
