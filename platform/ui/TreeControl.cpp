/*
 * Keeps a tree of owned items and flattens its expanded part into a list of rows, from which
 * scrolling, hit testing, keyboard moves and painting work. A change of structure marks that list
 * stale and asks for a repaint; Rows() rebuilds it on the next use, and at the same time clamps
 * the scroll positions and sets the scroll bar ranges. The selection changes through Select(),
 * except when the whole tree is emptied. A notice's handler may change the tree, so the state is
 * brought up to date before a notice goes out.
 */
#include "platform/ui/TreeControl.h"

#include <algorithm>

namespace platform {

namespace {

// Counts the item itself and everything below it, expanded or not: an item with two leaf children
// gives 3.
std::size_t CountSubtree(const TreeItem& item) {
    std::size_t n = 1;
    for (const auto& c : item.GetChildren()) {
        n += CountSubtree(*c);
    }
    return n;
}

// Climbs the parent links from `item`, so the cost is its depth. An item counts as its own
// ancestor, and a null `item` gives false.
bool Contains(const TreeItem* ancestor, const TreeItem* item) {
    for (; item != nullptr; item = item->GetParent()) {
        if (item == ancestor) {
            return true;
        }
    }
    return false;
}

// Draws a vertical or horizontal line without its end point. Pixels are set where x + y is even,
// so pieces drawn by neighbouring rows join in one pattern: from (9, 10) to (19, 10) sets x = 10,
// 12, 14, 16 and 18. `to` must lie below or right of `from`, or nothing is drawn.
void DottedLine(DrawContext& dc, Point from, Point to, Color c) {
    if (from.x == to.x) {
        for (int y = from.y; y < to.y; ++y) {
            if (((from.x + y) & 1) == 0) {
                dc.SetPixel({from.x, y}, c);
            }
        }
    } else {
        for (int x = from.x; x < to.x; ++x) {
            if (((x + from.y) & 1) == 0) {
                dc.SetPixel({x, from.y}, c);
            }
        }
    }
}

}  // namespace

TreeControl::TreeControl() = default;
TreeControl::~TreeControl() = default;

unsigned TreeControl::GetWindowStyle() const {
    return kStyleClientEdge | (HasStyle(kControlVScroll) ? kStyleVScroll : 0u) |
           (HasStyle(kControlHScroll) ? kStyleHScroll : 0u);
}

// Until the rebuild, m_rows may still point to deleted items, so it must be read through Rows() or
// right after a call to it.
void TreeControl::Changed() {
    m_rowsValid = false;
    Invalidate();
}

// The list that owns the item: its parent's children, or the top level when it has no parent.
// `item` must not be null.
std::vector<std::unique_ptr<TreeItem>>& TreeControl::SiblingsOf(const TreeItem* item) {
    return item->m_parent != nullptr ? item->m_parent->m_children : m_roots;
}

TreeItem* TreeControl::InsertItem(TreeItem* parent, std::string_view text, std::int64_t data,
                                  int image, int selectedImage) {
    auto& siblings = parent != nullptr ? parent->m_children : m_roots;
    return Place(parent, siblings.end(), text, data, image, selectedImage);
}

TreeItem* TreeControl::InsertItemAfter(TreeItem* parent, const TreeItem* after,
                                       std::string_view text, std::int64_t data, int image,
                                       int selectedImage) {
    auto& siblings = parent != nullptr ? parent->m_children : m_roots;
    auto place = siblings.begin();
    if (after != nullptr) {
        place = std::find_if(siblings.begin(), siblings.end(),
                             [&](const std::unique_ptr<TreeItem>& p) { return p.get() == after; });
        if (place == siblings.end()) {
            return nullptr;
        }
        // The vector inserts in front of an iterator, so this steps past `after`; when `after` is
        // the last child, the new item is appended.
        ++place;
    }
    return Place(parent, place, text, data, image, selectedImage);
}

// `place` must point into the list that `parent` selects here, and nothing may change that list
// between finding the place and this call.
TreeItem* TreeControl::Place(TreeItem* parent,
                             std::vector<std::unique_ptr<TreeItem>>::iterator place,
                             std::string_view text, std::int64_t data, int image,
                             int selectedImage) {
    auto item = std::make_unique<TreeItem>();
    item->m_parent = parent;
    item->m_text = std::string(text);
    item->m_data = data;
    item->m_image = image;
    // A negative selected image falls back to the normal one: image 4 with -1 stores 4 for both.
    // SetItemImage() has no such fallback and stores what it is given.
    item->m_selectedImage = selectedImage < 0 ? image : selectedImage;
    // Taken before the move, which leaves `item` null. The object stays where it is when the
    // vector grows, so the pointer remains good.
    TreeItem* raw = item.get();
    auto& siblings = parent != nullptr ? parent->m_children : m_roots;
    siblings.insert(place, std::move(item));
    ++m_count;
    // A child of a collapsed item changes no row; anything else is laid out again lazily.
    if (parent == nullptr || parent->m_expanded || parent->m_children.size() == 1) {
        Changed();
    }
    return raw;
}

void TreeControl::DeleteItem(TreeItem* item) {
    if (item == nullptr) {
        return;
    }
    auto& siblings = SiblingsOf(item);
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const std::unique_ptr<TreeItem>& p) { return p.get() == item; });
    if (found == siblings.end()) {
        return;  // not an item of this tree
    }
    // Taken out before the selection notice, whose handler may change the tree again.
    std::unique_ptr<TreeItem> doomed = std::move(*found);
    siblings.erase(found);
    // Counted while the removed subtree is still alive; it is freed when `doomed` goes out of
    // scope, after the notice.
    m_count -= CountSubtree(*doomed);
    Changed();
    // The subtree still has its parent links, so the climb from the selection works. A deleted
    // top-level item has a null parent, which clears the selection.
    if (Contains(doomed.get(), m_selected)) {
        Select(doomed->m_parent);
    }
}

void TreeControl::DeleteAllItems() {
    bool hadSelection = m_selected != nullptr;
    // Cleared before the items are freed, so the pointer never dangles; the notice waits until the
    // tree is empty and the count is 0.
    m_selected = nullptr;
    m_roots.clear();
    m_count = 0;
    m_top = 0;
    Changed();
    if (hadSelection) {
        Notify(kNoticeSelectionChanged);
    }
}

void TreeControl::SetItemText(TreeItem* item, std::string_view text) {
    if (item != nullptr) {
        item->m_text = std::string(text);
        if (HasStyle(kControlHScroll)) {
            m_rowsValid = false;  // the widest row may have changed
        }
        Invalidate();
    }
}

void TreeControl::SetItemData(TreeItem* item, std::int64_t data) {
    if (item != nullptr) {
        item->m_data = data;
    }
}

void TreeControl::SetItemImage(TreeItem* item, int image, int selectedImage) {
    if (item != nullptr) {
        item->m_image = image;
        item->m_selectedImage = selectedImage;
        Invalidate();
    }
}

void TreeControl::SetItemBold(TreeItem* item, bool bold) {
    if (item != nullptr) {
        item->m_bold = bold;
        // Bold text is measured with another font, so this row may become the widest or stop being
        // it.
        if (HasStyle(kControlHScroll)) {
            m_rowsValid = false;
        }
        Invalidate();
    }
}

void TreeControl::Expand(TreeItem* item, bool expand) {
    if (item == nullptr || item->m_expanded == expand) {
        return;
    }
    item->m_expanded = expand;
    Changed();
    // Collapsing hides everything below the item, so a selection down there moves up to the item,
    // which still has a row.
    if (!expand && m_selected != item && Contains(item, m_selected)) {
        Select(item);
    }
}

// Selecting the same item again sends no notice. This does not scroll; SelectItem() does that
// first and then comes here.
void TreeControl::Select(TreeItem* item) {
    if (item == m_selected) {
        return;
    }
    m_selected = item;
    Invalidate();
    Notify(kNoticeSelectionChanged);
}

void TreeControl::SelectItem(TreeItem* item) {
    // The notice comes last: its handler may delete the item.
    if (item != nullptr) {
        EnsureVisible(item);
    }
    Select(item);
}

TreeItem* TreeControl::GetNextSibling(const TreeItem* item) const {
    if (item == nullptr) {
        return nullptr;
    }
    const auto& siblings = item->m_parent != nullptr ? item->m_parent->m_children : m_roots;
    // The last sibling is left out because nothing follows it. Writing i + 1 < size() rather than
    // i < size() - 1 keeps the unsigned bound from wrapping on an empty list.
    for (std::size_t i = 0; i + 1 < siblings.size(); ++i) {
        if (siblings[i].get() == item) {
            return siblings[i + 1].get();
        }
    }
    return nullptr;
}

TreeItem* TreeControl::GetPrevSibling(const TreeItem* item) const {
    if (item == nullptr) {
        return nullptr;
    }
    const auto& siblings = item->m_parent != nullptr ? item->m_parent->m_children : m_roots;
    for (std::size_t i = 1; i < siblings.size(); ++i) {
        if (siblings[i].get() == item) {
            return siblings[i - 1].get();
        }
    }
    return nullptr;
}

void TreeControl::SetImageList(const ImageList* images) {
    m_images = images;
    Invalidate();
}

// Lists a parent before its children, which is the order on the screen: an expanded A with child
// B, followed by C, gives A at depth 0, B at 1 and C at 0. Items below a collapsed one are skipped
// but keep their own expanded flags for when it opens again.
void TreeControl::Collect(const std::vector<std::unique_ptr<TreeItem>>& items, int depth) {
    for (const auto& item : items) {
        m_rows.push_back({item.get(), depth});
        if (item->m_expanded) {
            Collect(item->m_children, depth + 1);
        }
    }
}

// Answers the member list itself, so a reference to one of its rows must not be kept across a
// change of the tree, after which the list is refilled.
const std::vector<TreeControl::Row>& TreeControl::Rows() {
    if (!m_rowsValid) {
        m_rows.clear();
        Collect(m_roots, 0);
        m_rowsValid = true;
        // The last top row that still fills the window: 30 rows with 10 visible give 20, so a top
        // of 25 is pulled back to 20. If all rows fit, the limit is 0.
        int max = std::max(0, static_cast<int>(m_rows.size()) - VisibleRows());
        m_top = std::clamp(m_top, 0, max);
        if (IsCreated() && HasStyle(kControlVScroll)) {
            SetScrollRange(ScrollBarKind::kVertical, 0, max);
            SetScrollPos(ScrollBarKind::kVertical, m_top);
        }
        if (IsCreated() && HasStyle(kControlHScroll)) {
            UpdateHorizontalRange();
        }
    }
    return m_rows;
}

// Follows the layout in OnPaint() and must change together with it. At depth 1, with images 16
// wide and text 50 wide, the label starts at 19 + 19 + 2 + 16 + 3 = 59 and ends at 59 + 50 + 4 =
// 113.
int TreeControl::RowRight(const Row& row) const {
    int right = row.depth * kIndent + kIndent + 2;
    if (m_images != nullptr) {
        right += m_images->GetCellSize().width + 3;
    }
    const Font& font = row.item->m_bold ? m_boldFont : GetFont();
    return right + font.TextWidth(row.item->m_text) + 4;
}

void TreeControl::UpdateHorizontalRange() {
    // The bold font follows the height of the control's font and is rebuilt when that differs; it
    // must be current before bold rows are measured.
    if (!(m_boldFont == Font("", GetFont().Metrics().height, 700))) {
        m_boldFont = Font("", GetFont().Metrics().height, 700);
    }
    int widest = 0;
    for (const Row& row : m_rows) {
        widest = std::max(widest, RowRight(row));
    }
    const int overhang = widest - GetClientRect().Width();
    // Rounded up so that the right edge can be reached: an overhang of 20 pixels gives (20 + 7) /
    // 8 = 3 steps, or 24 pixels.
    const int max = overhang > 0 ? (overhang + kHorizontalStep - 1) / kHorizontalStep : 0;
    m_left = std::clamp(m_left, 0, max);
    SetScrollRange(ScrollBarKind::kHorizontal, 0, max);
    SetScrollPos(ScrollBarKind::kHorizontal, m_left);
}

void TreeControl::SetLeft(int step) {
    // The limit comes from the range that UpdateHorizontalRange() last gave the bar, so the rows
    // are not measured again here.
    const ScrollBar& bar = GetScrollBar(ScrollBarKind::kHorizontal);
    const int left = std::clamp(step, 0, bar.GetMax());
    if (left == m_left) {
        return;
    }
    m_left = left;
    SetScrollPos(ScrollBarKind::kHorizontal, m_left);
    Invalidate();
}

// Gives -1 for null and for an item hidden below a collapsed ancestor. The call also refreshes
// m_rows, on which OnLeftDown() relies.
int TreeControl::RowOf(const TreeItem* item) {
    const std::vector<Row>& rows = Rows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].item == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int TreeControl::RowHeight() const {
    int image = m_images != nullptr ? m_images->GetCellSize().height : 0;
    return std::max(GetFont().Metrics().height, image) + 2;
}

// Counts whole rows, so 100 pixels at 22 per row give 4. The minimum of 1 lets paging still move
// in a window lower than one row.
int TreeControl::VisibleRows() const {
    return std::max(1, GetClientRect().Height() / RowHeight());
}

void TreeControl::SetTop(int row) {
    int max = std::max(0, static_cast<int>(Rows().size()) - VisibleRows());
    m_top = std::clamp(row, 0, max);
    if (HasStyle(kControlVScroll)) {
        SetScrollPos(ScrollBarKind::kVertical, m_top);
    }
    Invalidate();
}

void TreeControl::EnsureVisible(TreeItem* item) {
    // Ancestors are opened before the row is looked up, because a hidden item has no row.
    for (TreeItem* p = item != nullptr ? item->m_parent : nullptr; p != nullptr; p = p->m_parent) {
        if (!p->m_expanded) {
            p->m_expanded = true;
            m_rowsValid = false;
        }
    }
    int row = RowOf(item);
    if (row < 0) {
        return;
    }
    if (row < m_top) {
        SetTop(row);
    } else if (row >= m_top + VisibleRows()) {
        // Scrolls just far enough to make the item the last whole row: row 15 with 10 visible
        // gives a top of 6, showing 6 to 15.
        SetTop(row - VisibleRows() + 1);
    }
    Invalidate();
}

TreeItem* TreeControl::ItemAt(Point p) {
    // Keeps out points above the client area, whose negative y would spoil the row index.
    if (!GetClientRect().Contains(p)) {
        return nullptr;
    }
    const std::vector<Row>& rows = Rows();
    // With a top row of 5 and rows 22 high, y = 50 hits row 5 + 2 = 7. The x position plays no
    // part, and a point below the last row answers none.
    std::size_t index = static_cast<std::size_t>(m_top + p.y / RowHeight());
    return index < rows.size() ? rows[index].item : nullptr;
}

void TreeControl::OnSize(Size client) {
    (void)client;
    // The items are unchanged, but the scroll limits depend on the client size and are worked out
    // during the rebuild.
    m_rowsValid = false;
}

void TreeControl::OnLeftDown(const MouseEvent& e) {
    SetFocus();
    TreeItem* item = ItemAt(e.point);
    if (item == nullptr) {
        return;
    }
    int row = RowOf(item);
    int depth = m_rows[static_cast<std::size_t>(row)].depth;
    // The button column moves with the sideways scroll: depth 2 at 3 steps starts at 38 - 24 = 14
    // and takes clicks from 14 to 32. A click there toggles the item without selecting it.
    int buttonX = depth * kIndent - m_left * kHorizontalStep;
    if (!item->m_children.empty() && e.point.x >= buttonX && e.point.x < buttonX + kIndent) {
        Expand(item, !item->m_expanded);
        return;
    }
    Select(item);
}

void TreeControl::OnLeftDoubleClick(const MouseEvent& e) {
    TreeItem* item = ItemAt(e.point);
    if (item == nullptr) {
        return;
    }
    // The item toggles before the notices, whose handlers may delete it.
    item->m_expanded = !item->m_expanded;
    Changed();
    // The handler of the selection notice may close this window, so the second notice is sent only
    // if the handle is still the same.
    WindowHandle self = GetHandle();
    Select(item);
    if (GetHandle() == self) {
        Notify(kNoticeDoubleClicked);
    }
}

void TreeControl::OnKeyDown(const KeyEvent& e) {
    const std::vector<Row>& rows = Rows();
    if (rows.empty()) {
        return;
    }
    // With no selection the row is -1, and both Up and Down then land on row 0. At either end the
    // clamping picks the same row again, which scrolls it into view without a notice.
    int row = m_selected != nullptr ? RowOf(m_selected) : -1;
    TreeItem* target = nullptr;
    switch (e.key) {
        case Key::kUp:
            target = rows[static_cast<std::size_t>(std::max(0, row - 1))].item;
            break;
        case Key::kDown:
            target =
                rows[static_cast<std::size_t>(std::min(static_cast<int>(rows.size()) - 1, row + 1))]
                    .item;
            break;
        case Key::kHome:
            target = rows.front().item;
            break;
        case Key::kEnd:
            target = rows.back().item;
            break;
        // Left first collapses an expanded item, and the next press goes to its parent. Right
        // mirrors this: it expands first, then goes to the first child.
        case Key::kLeft:
            if (m_selected != nullptr && m_selected->m_expanded) {
                Expand(m_selected, false);
                return;
            }
            target = m_selected != nullptr ? m_selected->m_parent : nullptr;
            break;
        case Key::kRight:
            if (m_selected != nullptr && !m_selected->m_children.empty()) {
                if (!m_selected->m_expanded) {
                    Expand(m_selected, true);
                    return;
                }
                target = m_selected->m_children.front().get();
            }
            break;
        default:
            return;
    }
    if (target != nullptr) {
        SelectItem(target);
    }
}

void TreeControl::OnVScroll(ScrollCode code, int pos) {
    if (const std::optional<int> line = FirstLineAfterScroll(code, m_top, VisibleRows(), pos)) {
        SetTop(*line);
    }
}

void TreeControl::OnHScroll(ScrollCode code, int pos) {
    // A page is counted in scroll steps, not pixels: a client 200 wide gives 25. A very narrow
    // window still moves by 1.
    const int page = std::max(1, GetClientRect().Width() / kHorizontalStep);
    if (const std::optional<int> step = FirstLineAfterScroll(code, m_left, page, pos)) {
        SetLeft(*step);
    }
}

void TreeControl::OnMouseWheel(const MouseEvent& e) {
    // A positive wheel value scrolls up by three rows a unit: from 10, a value of 1 goes to 7.
    // SetTop() clamps, so from 1 it stops at 0.
    SetTop(m_top - 3 * e.wheel);
}

void TreeControl::OnPaint(DrawContext& dc) {
    // Must come first, since a rebuild may change m_top and m_left, which the drawing below uses.
    const std::vector<Row>& rows = Rows();
    Rect client = GetClientRect();
    dc.FillRect(client, GetSystemColor(SystemColor::kWindow));
    // Checked here too, because UpdateHorizontalRange() runs only during a rebuild and only with
    // the horizontal scroll style.
    if (!(m_boldFont == Font("", GetFont().Metrics().height, 700))) {
        m_boldFont = Font("", GetFont().Metrics().height, 700);
    }
    int h = RowHeight();
    Color lineColor = GetSystemColor(SystemColor::kShadow);
    bool focused = HasFocus();
    // The rows scrolled sideways; the step keeps the dotted lines' pattern in place.
    const Point origin = dc.GetViewportOrigin();
    dc.SetViewportOrigin({origin.x - m_left * kHorizontalStep, origin.y});
    for (std::size_t i = static_cast<std::size_t>(m_top); i < rows.size(); ++i) {
        int y = (static_cast<int>(i) - m_top) * h;
        if (y >= client.bottom) {
            break;
        }
        const Row& row = rows[i];
        TreeItem* item = row.item;
        int mid = y + h / 2;
        int x0 = row.depth * kIndent;
        int cx = x0 + kIndent / 2;
        // Lines: to this item, on to its next sibling, and down the ancestors that go on.
        DottedLine(dc, {cx, mid}, {x0 + kIndent, mid}, lineColor);
        // The tree's very first item has nothing above it, so its vertical line starts at the
        // middle of the row instead of the top.
        bool first = item->m_parent == nullptr && item == m_roots.front().get();
        DottedLine(dc, {cx, first ? mid : y},
                   {cx, GetNextSibling(item) != nullptr ? y + h : mid + 1}, lineColor);
        // Steps down together with the ancestor: a row at depth 3 visits columns 2, 1 and 0. An
        // ancestor that is the last of its siblings gets no line.
        int depth = row.depth - 1;
        for (TreeItem* a = item->m_parent; a != nullptr; a = a->m_parent, --depth) {
            if (GetNextSibling(a) != nullptr) {
                int ax = depth * kIndent + kIndent / 2;
                DottedLine(dc, {ax, y}, {ax, y + h}, lineColor);
            }
        }
        if (!item->m_children.empty()) {
            // A box 9 pixels square around the crossing of the lines, filled first to cover them.
            // The horizontal bar makes a minus; a collapsed item gets the vertical bar as well,
            // making a plus.
            Rect box{cx - 4, mid - 4, cx + 5, mid + 5};
            dc.FillRect(box, GetSystemColor(SystemColor::kWindow));
            dc.Draw3dRect(box, lineColor, lineColor);
            Color black = GetSystemColor(SystemColor::kWindowText);
            dc.FillRect({cx - 2, mid, cx + 3, mid + 1}, black);
            if (!item->m_expanded) {
                dc.FillRect({cx, mid - 2, cx + 1, mid + 3}, black);
            }
        }
        int x = x0 + kIndent + 2;
        bool selected = item == m_selected;
        if (m_images != nullptr) {
            int image = selected ? item->m_selectedImage : item->m_image;
            Size cell = m_images->GetCellSize();
            m_images->Draw(dc, image, {x, y + (h - cell.height) / 2});
            x += cell.width + 3;
        }
        const Font& font = item->m_bold ? m_boldFont : GetFont();
        dc.SetFont(font);
        int width = font.TextWidth(item->m_text) + 4;
        Rect label{x, y, x + width, y + h};
        // Without focus the selection is filled in the face colour, so it stays visible but looks
        // inactive.
        if (selected) {
            dc.FillRect(label,
                        GetSystemColor(focused ? SystemColor::kSelection : SystemColor::kFace));
        }
        dc.SetBackgroundMode(BackgroundMode::kTransparent);
        dc.SetTextColor(GetSystemColor(selected && focused ? SystemColor::kSelectionText
                                                           : SystemColor::kWindowText));
        dc.DrawText({x + 2, y, x + width, y + h}, item->m_text,
                    kTextLeft | kTextVCenter | kTextSingleLine);
        if (selected && focused) {
            dc.DrawFocusRect(label);
        }
    }
    // Puts back the caller's origin, so later drawing in this context is not shifted by the
    // sideways scroll.
    dc.SetViewportOrigin(origin);
}

}  // namespace platform
