/*
 * Edits one UTF-8 string by means of a caret and an anchor, both byte offsets, with the selection
 * between them. Typing and deleting go through Edit, which stops at a read-only box, and on to
 * ReplaceSelection, which sets the whole text anew and puts the caret back. Broken lines are
 * cached in m_lines; changes of text, size or tab stops clear m_linesValid, and Lines() rebuilds
 * them on demand. A masked box is measured and painted as stars, so its offsets pass through
 * ToShown and FromShown. Multi-line boxes scroll by line, single-line ones by pixel.
 */
#include "platform/ui/EditBox.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/draw/TextEncoding.h"

namespace platform {

namespace {

constexpr int kMargin = 2;

// UTF-8 bytes of the form 10xxxxxx carry on a character and do not start one.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Steps over a whole character, taking "\r\n" as one, so the caret cannot stop inside either. In
// "a\r\nb" offset 1 leads to 3; at the end of the text the offset stays there.
std::size_t NextBoundary(const std::string& s, std::size_t i) {
    if (i >= s.size()) {
        return s.size();
    }
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
        return i + 2;
    }
    ++i;
    while (i < s.size() && IsContinuation(s[i])) {
        ++i;
    }
    return i;
}

// The mirror of NextBoundary: in "a\r\nb" offset 3 leads back to 1, and 0 stays 0.
std::size_t PrevBoundary(const std::string& s, std::size_t i) {
    if (i == 0) {
        return 0;
    }
    if (i >= 2 && s[i - 1] == '\n' && s[i - 2] == '\r') {
        return i - 2;
    }
    --i;
    while (i > 0 && IsContinuation(s[i])) {
        --i;
    }
    return i;
}

// Counts code points, not bytes; NextCodePoint moves pos onward, which is what ends the loop.
std::size_t CountCharacters(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n) {
        NextCodePoint(s, pos);
    }
    return n;
}

}  // namespace

unsigned EditBox::GetWindowStyle() const {
    unsigned style = kStyleClientEdge;
    if (IsMultiLine() && HasStyle(kControlVScroll)) {
        style |= kStyleVScroll;
    }
    return style;
}

// Return is asked for only with kControlWantReturn, yet OnKeyDown breaks the line on any Return
// that reaches a multi-line box.
unsigned EditBox::GetWants() const {
    unsigned wants = kWantArrows;
    if (IsMultiLine() && HasStyle(kControlWantReturn)) {
        wants |= kWantReturn;
    }
    return wants;
}

void EditBox::SetReadOnly(bool readOnly) {
    unsigned style = GetControlStyle();
    SetControlStyle(readOnly ? (style | kControlReadOnly) : (style & ~kControlReadOnly));
}

void EditBox::SetTabStops(const std::vector<int>& dialogUnits) {
    SetTabStops(TabStopsFromDialogUnits(dialogUnits, GetBaseUnits().width));
}

// Tab widths decide where lines break, so the cached lines go too.
void EditBox::SetTabStops(const TabStops& tabs) {
    m_tabs = tabs;
    m_linesValid = false;
    Invalidate();
}

// The width can fall to zero or below in a very narrow box, hence the lower limit of 1 where lines
// are broken.
Rect EditBox::TextArea() const {
    Rect r = GetClientRect();
    return {r.left + kMargin, r.top + (IsMultiLine() ? 1 : 0), r.right - kMargin, r.bottom};
}

// Never below 1, because callers divide by it.
int EditBox::LineHeight() const {
    return std::max(1, GetFont().Metrics().height);
}

// The reference is to the cache itself: a later rebuild replaces its contents, so don't hold it
// across a change of text, size or tab stops.
const std::vector<LineSpan>& EditBox::Lines() {
    if (!m_linesValid) {
        if (IsMultiLine()) {
            // At least one pixel: a box too narrow for text still breaks it, so that a
            // narrower box never has fewer lines (else its scroll bar would come and go).
            m_lines = BreakLines(GetFont(), GetText(), std::max(1, TextArea().Width()), m_tabs);
        } else {
            // A single-line box has one span over the whole text, so code that looks up lines
            // needs no special case.
            m_lines = {LineSpan{0, GetText().size()}};
        }
        m_linesValid = true;
    }
    return m_lines;
}

std::string EditBox::Shown() const {
    return IsMasked() ? std::string(CountCharacters(GetText()), '*') : GetText();
}

// Byte offset in the text to offset in what is drawn. Masked, "aé" is three bytes but two stars,
// so 3 becomes 2; unmasked, the offset is unchanged.
std::size_t EditBox::ToShown(std::size_t offset) const {
    const std::string& s = GetText();
    return IsMasked() ? CountCharacters(std::string_view(s).substr(0, std::min(offset, s.size())))
                      : offset;
}

// The way back from ToShown: walks that many characters from the start, so two stars of "aé" give
// byte 3. Stops at the end of the text if asked for more.
std::size_t EditBox::FromShown(std::size_t shown) const {
    if (!IsMasked()) {
        return shown;
    }
    const std::string& s = GetText();
    std::size_t offset = 0;
    for (std::size_t i = 0; i < shown && offset < s.size(); ++i) {
        offset = NextBoundary(s, offset);
    }
    return offset;
}

int EditBox::GetLineCount() {
    return static_cast<int>(Lines().size());
}

// A line reaches up to the beginning of the next, so an offset within a line break belongs to the
// line before it, and one equal to the next line's begin belongs to that next line. Anything
// further on falls to the last line.
int EditBox::LineOf(std::size_t offset) {
    const std::vector<LineSpan>& lines = Lines();
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (offset < lines[i + 1].begin) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(lines.size()) - 1;
}

// Old offsets mean nothing in a new text, so caret, anchor and both scroll positions return to the
// start. ReplaceSelection relies on running after this to restore its own.
void EditBox::OnTextChanged() {
    m_linesValid = false;
    m_caret = std::min(m_caret, GetText().size());
    m_anchor = m_caret = 0;
    m_firstLine = 0;
    m_scrollX = 0;
    UpdateScrollBar();
}

void EditBox::OnSize(Size client) {
    (void)client;
    m_linesValid = false;
    UpdateScrollBar();
}

// The range ends at the last line that can stand at the top with the view still full: 20 lines
// with 6 visible give 0 to 14. The first line is clamped before it is reported, as fewer lines may
// have left it too far down.
void EditBox::UpdateScrollBar() {
    if (!IsCreated() || !IsMultiLine() || !HasStyle(kControlVScroll)) {
        return;
    }
    int visible = std::max(1, TextArea().Height() / LineHeight());
    int max = std::max(0, GetLineCount() - visible);
    m_firstLine = std::clamp(m_firstLine, 0, max);
    SetScrollRange(ScrollBarKind::kVertical, 0, max);
    SetScrollPos(ScrollBarKind::kVertical, m_firstLine);
}

void EditBox::ScrollToLine(int line) {
    int visible = std::max(1, TextArea().Height() / LineHeight());
    m_firstLine = std::clamp(line, 0, std::max(0, GetLineCount() - visible));
    SetScrollPos(ScrollBarKind::kVertical, m_firstLine);
    Invalidate();
}

// No value from FirstLineAfterScroll means that the view stays where it is.
void EditBox::OnVScroll(ScrollCode code, int pos) {
    const int visible = std::max(1, TextArea().Height() / LineHeight());
    if (const std::optional<int> line = FirstLineAfterScroll(code, m_firstLine, visible, pos)) {
        ScrollToLine(*line);
    }
}

// `begin` becomes the anchor and `end` the caret, so a later Shift+arrow extends from `begin`.
// Both are limited to the text size but not moved to character boundaries; the caller must pass
// such offsets.
void EditBox::SetSelection(std::size_t begin, std::size_t end) {
    std::size_t size = GetText().size();
    m_anchor = std::min(begin, size);
    m_caret = std::min(end, size);
    EnsureCaretVisible();
    Invalidate();
}

void EditBox::EnsureCaretVisible() {
    if (!IsCreated()) {
        return;
    }
    if (IsMultiLine()) {
        int line = LineOf(m_caret);
        int visible = std::max(1, TextArea().Height() / LineHeight());
        if (line < m_firstLine) {
            ScrollToLine(line);
        } else if (line >= m_firstLine + visible) {
            ScrollToLine(line - visible + 1);
        }
        return;
    }
    int x = TabbedOffset(GetFont(), Shown(), ToShown(m_caret), m_tabs);
    int width = TextArea().Width();
    // Jumps by a third of the width rather than pixel by pixel. At width 90 and no scroll, a caret
    // at x 200 gives 200 - 90 + 30 = 140, so it shows at 60 with room ahead. Going back to x 100
    // gives 70, and it shows at 30. The 1 leaves room for the caret's own pixel.
    if (x - m_scrollX > width - 1) {
        m_scrollX = x - width + width / 3;
    } else if (x < m_scrollX) {
        m_scrollX = std::max(0, x - width / 3);
    }
}

// Checks neither read-only nor the limit and sends no kNoticeChanged; Edit and OnChar do that for
// the person's input. Replacing 1 to 3 of "hello" with "XYZ" gives "hXYZlo" and the caret at 4.
void EditBox::ReplaceSelection(std::string_view text) {
    std::string s = GetText();
    std::size_t a = GetSelectionBegin();
    std::size_t b = GetSelectionEnd();
    s.replace(a, b - a, text);
    std::size_t caret = a + text.size();
    // Saved because setting the text scrolls to the top, which would make the view jump at each
    // typed character.
    int first = m_firstLine;
    SetText(s);  // resets the caret; put it back after the insertion
    m_firstLine = first;
    m_anchor = m_caret = std::min(caret, GetText().size());
    UpdateScrollBar();
    EnsureCaretVisible();
    Invalidate();
}

void EditBox::Edit(std::string_view inserted) {
    if (IsReadOnly()) {
        return;
    }
    ReplaceSelection(inserted);
    Notify(kNoticeChanged);
}

// With `extend` the anchor stays and the selection stretches to the caret; otherwise both meet and
// the selection is empty.
void EditBox::MoveCaret(std::size_t to, bool extend) {
    m_caret = std::min(to, GetText().size());
    if (!extend) {
        m_anchor = m_caret;
    }
    EnsureCaretVisible();
    Invalidate();
}

void EditBox::OnKeyDown(const KeyEvent& e) {
    const std::string& s = GetText();
    bool shift = (e.modifiers & kModShift) != 0;
    bool ctrl = (e.modifiers & kModCtrl) != 0;
    // Copy (Ctrl+C, Ctrl+Insert) and cut (Ctrl+X, Shift+Delete) of a masked box do nothing:
    // its text must not leave it, nor be lost as if it had been taken.
    if (IsMasked() && ((ctrl && (e.key == static_cast<Key>('C') || e.key == static_cast<Key>('X') ||
                                 e.key == Key::kInsert)) ||
                       (shift && e.key == Key::kDelete))) {
        return;
    }
    // Both `s` and `lines` describe the text before the key; Edit changes it, so no case may use
    // them after that call.
    const std::vector<LineSpan>& lines = Lines();
    int line = LineOf(m_caret);
    switch (e.key) {
        case Key::kLeft:
            // Without Shift, a selection collapses to its near edge instead of moving a character:
            // with 2 to 5 selected, Left goes to 2 and Right to 5.
            MoveCaret(shift || m_anchor == m_caret ? PrevBoundary(s, m_caret) : GetSelectionBegin(),
                      shift);
            break;
        case Key::kRight:
            MoveCaret(shift || m_anchor == m_caret ? NextBoundary(s, m_caret) : GetSelectionEnd(),
                      shift);
            break;
        case Key::kHome:
            MoveCaret(
                (e.modifiers & kModCtrl) != 0 ? 0 : lines[static_cast<std::size_t>(line)].begin,
                shift);
            break;
        case Key::kEnd:
            MoveCaret((e.modifiers & kModCtrl) != 0 ? s.size()
                                                    : lines[static_cast<std::size_t>(line)].end,
                      shift);
            break;
        case Key::kUp:
        case Key::kDown: {
            int target = line + (e.key == Key::kUp ? -1 : 1);
            if (!IsMultiLine() || target < 0 || target >= static_cast<int>(lines.size())) {
                break;
            }
            const LineSpan& from = lines[static_cast<std::size_t>(line)];
            const LineSpan& to = lines[static_cast<std::size_t>(target)];
            // The column is kept in pixels, since characters differ in width. It is measured
            // afresh at each press, so a short line on the way changes the column carried further.
            int x = TabbedOffset(GetFont(),
                                 std::string_view(s).substr(from.begin, from.end - from.begin),
                                 m_caret - from.begin, m_tabs);
            std::string_view targetText = std::string_view(s).substr(to.begin, to.end - to.begin);
            MoveCaret(to.begin + TabbedIndexAt(GetFont(), targetText, x, m_tabs), shift);
            break;
        }
        case Key::kBack:
            // With nothing selected, the anchor steps back one character to make a selection for
            // Edit to remove. At the start of the text it cannot move, so nothing is edited and no
            // notice is sent.
            if (m_anchor == m_caret) {
                m_anchor = PrevBoundary(s, m_caret);
            }
            if (m_anchor != m_caret) {
                Edit("");
            }
            break;
        case Key::kDelete:
            if (m_anchor == m_caret) {
                m_anchor = NextBoundary(s, m_caret);
            }
            if (m_anchor != m_caret) {
                Edit("");
            }
            break;
        case Key::kReturn:
            if (IsMultiLine()) {
                Edit("\r\n");
            }
            break;
        case Key::kA:
            if ((e.modifiers & kModCtrl) != 0) {
                SetSelection(0, s.size());
            }
            break;
        default:
            break;
    }
}

void EditBox::OnChar(const CharEvent& e) {
    // Backspace and Return are handled as keys in OnKeyDown; dropping control characters here
    // keeps them from being inserted as text as well.
    if (IsReadOnly() || e.character < 0x20 || (e.modifiers & (kModCtrl | kModAlt)) != 0) {
        return;
    }
    if (m_filter && !m_filter(e.character)) {
        return;
    }
    // Selected characters are about to be replaced, so they don't count against the limit. With
    // limit 5 and a text of 5, typing over 2 selected gives 5 - 2 + 1 = 4 and passes; with none
    // selected it gives 6 and is refused. A limit of 0 means none.
    std::size_t selected = CountCharacters(std::string_view(GetText()).substr(
        GetSelectionBegin(), GetSelectionEnd() - GetSelectionBegin()));
    if (m_limit > 0 && CountCharacters(GetText()) - selected + 1 > m_limit) {
        return;
    }
    std::string typed;
    AppendUtf8(typed, e.character);
    Edit(typed);
}

std::size_t EditBox::OffsetAt(Point p) {
    Rect area = TextArea();
    const std::vector<LineSpan>& lines = Lines();
    int line = 0;
    if (IsMultiLine()) {
        // Points above or below the text go to the nearest line. A drag below the view names a
        // line beyond it, and MoveCaret then scrolls there.
        line = std::clamp(m_firstLine + (p.y - area.top) / LineHeight(), 0,
                          static_cast<int>(lines.size()) - 1);
    }
    if (IsMasked()) {
        const std::string shown = Shown();
        return FromShown(TabbedIndexAt(GetFont(), shown, p.x - area.left + m_scrollX, m_tabs));
    }
    const LineSpan& span = lines[static_cast<std::size_t>(line)];
    std::string_view text = std::string_view(GetText()).substr(span.begin, span.end - span.begin);
    return span.begin + TabbedIndexAt(GetFont(), text, p.x - area.left + m_scrollX, m_tabs);
}

void EditBox::OnLeftDown(const MouseEvent& e) {
    SetFocus();
    MoveCaret(OffsetAt(e.point), (e.modifiers & kModShift) != 0);
    m_dragging = true;
    // Capture keeps the moves and the release coming when the pointer leaves the box; OnLeftUp
    // gives it back.
    SetCapture();
}

void EditBox::OnMouseMove(const MouseEvent& e) {
    if (m_dragging) {
        MoveCaret(OffsetAt(e.point), true);
    }
}

void EditBox::OnLeftUp(const MouseEvent& e) {
    (void)e;
    m_dragging = false;
    ReleaseCapture();
}

bool EditBox::OnSetCursor(HitArea area) {
    // No text-cursor picture exists in the layer; the arrow serves.
    return Window::OnSetCursor(area);
}

void EditBox::OnPaint(DrawContext& dc) {
    Rect client = GetClientRect();
    bool grey = IsReadOnly() || !IsEnabled();
    dc.FillRect(client, GetSystemColor(grey ? SystemColor::kFace : SystemColor::kWindow));
    Rect area = TextArea();
    dc.SetFont(GetFont());
    // A masked box is drawn from its stars alone; offsets into the text are mapped onto them.
    const std::string s = Shown();
    const std::vector<LineSpan> maskedLines = {LineSpan{0, s.size()}};
    const std::vector<LineSpan>& lines = IsMasked() ? maskedLines : Lines();
    int height = LineHeight();
    // A single line is centred vertically: a font 14 high in an area of 20 starts 3 pixels down.
    int top = IsMultiLine() ? area.top : area.top + (area.Height() - height) / 2;
    std::size_t selBegin = ToShown(GetSelectionBegin());
    std::size_t selEnd = ToShown(GetSelectionEnd());
    std::size_t caret = ToShown(m_caret);
    bool focused = HasFocus();
    Color text = GetSystemColor(IsEnabled() ? SystemColor::kWindowText : SystemColor::kGrayText);
    int first = IsMultiLine() ? m_firstLine : 0;
    for (int i = first; i < static_cast<int>(lines.size()); ++i) {
        int y = top + (i - first) * height;
        // A line cut off by the bottom edge is still drawn, though the scrolling code counts whole
        // lines as visible.
        if (y >= area.bottom) {
            break;
        }
        const LineSpan& span = lines[static_cast<std::size_t>(i)];
        std::string_view line = std::string_view(s).substr(span.begin, span.end - span.begin);
        int x0 = area.left - m_scrollX;
        dc.SetTextColor(text);
        Region lineClip(
            Rect{area.left, std::max(y, area.top), area.right, std::min(y + height, area.bottom)});
        dc.SelectClipRegion(&lineClip);
        DrawTabbedLine(dc, {x0, y}, line, m_tabs);
        // The selected part, shown only while the box has the focus.
        std::size_t a = std::clamp(selBegin, span.begin, span.end);
        std::size_t b = std::clamp(selEnd, span.begin, span.end);
        if (focused && b > a) {
            int xa = x0 + TabbedOffset(GetFont(), line, a - span.begin, m_tabs);
            int xb = x0 + TabbedOffset(GetFont(), line, b - span.begin, m_tabs);
            // The whole line is drawn a second time, clipped to the selection, rather than the
            // selected piece alone, so that characters and tabs keep their places.
            Region selection = lineClip.Intersect(Rect{xa, y, xb, y + height});
            dc.SelectClipRegion(&selection);
            dc.FillRect({xa, y, xb, y + height}, GetSystemColor(SystemColor::kSelection));
            dc.SetTextColor(GetSystemColor(SystemColor::kSelectionText));
            DrawTabbedLine(dc, {x0, y}, line, m_tabs);
        }
        // The clip goes before the caret is drawn, as the caret may stand at area.right, one pixel
        // outside it.
        dc.SelectClipRegion(nullptr);
        // Where a wrapped line ends at the very offset at which the next begins, the caret fits
        // both; the second test gives it to the next line, as LineOf does, so it is drawn once.
        if (focused && caret >= span.begin && caret <= span.end &&
            (i + 1 >= static_cast<int>(lines.size()) ||
             caret < lines[static_cast<std::size_t>(i) + 1].begin)) {
            int xc = x0 + TabbedOffset(GetFont(), line, caret - span.begin, m_tabs);
            if (xc >= area.left && xc < area.right + 1) {
                dc.FillRect({xc, y, xc + 1, y + height}, GetSystemColor(SystemColor::kWindowText));
            }
        }
    }
}

}  // namespace platform
