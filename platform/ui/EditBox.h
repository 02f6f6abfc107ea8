// EditBox: a single-line or multi-line text field.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// The text is UTF-8; multi-line boxes end lines with "\r\n" (a plain "\n" is read as well) and
// wrap long lines at blanks. Typed characters pass the filter and the length cap; the
// person's changes notify kNoticeChanged, changes by the program do not. A masked box
// (kControlMasked) holds one line, draws one "*" per character and refuses copy and cut, so
// that its text reaches nobody but the owner, who reads it with GetText.
class EditBox : public Control {
public:
    // At most this many characters (0: no cap); a longer text already there stays.
    void SetLimit(std::size_t characters) { m_limit = characters; }
    std::size_t GetLimit() const { return m_limit; }
    // Typed characters for which the filter answers false are refused (with no notice).
    void SetCharFilter(std::function<bool(char32_t)> filter) { m_filter = std::move(filter); }
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const { return HasStyle(kControlReadOnly); }
    bool IsMultiLine() const { return HasStyle(kControlMultiLine) && !HasStyle(kControlMasked); }
    bool IsMasked() const { return HasStyle(kControlMasked); }
    // Tab stops in dialog units (one value: every so many units; none: every 32 units).
    void SetTabStops(const std::vector<int>& dialogUnits);
    // Tab stops in pixels.
    void SetTabStops(const TabStops& tabs);
    // Selection as byte offsets of the text; the caret is at `end`.
    void SetSelection(std::size_t begin, std::size_t end);
    std::size_t GetSelectionBegin() const { return std::min(m_anchor, m_caret); }
    std::size_t GetSelectionEnd() const { return std::max(m_anchor, m_caret); }
    // Replaces the selection as typing would (the filter and the cap do not apply).
    void ReplaceSelection(std::string_view text);
    int GetLineCount();
    // Scrolls so that `line` is the first visible line (clamped).
    void ScrollToLine(int line);

    unsigned GetWants() const override;
    void OnTabFocus() override { SetSelection(0, GetText().size()); }

protected:
    unsigned GetWindowStyle() const override;
    void OnPaint(DrawContext& dc) override;
    void OnSize(Size client) override;
    void OnTextChanged() override;
    void OnKeyDown(const KeyEvent& e) override;
    void OnChar(const CharEvent& e) override;
    void OnLeftDown(const MouseEvent& e) override;
    void OnMouseMove(const MouseEvent& e) override;
    void OnLeftUp(const MouseEvent& e) override;
    void OnSetFocus() override { Invalidate(); }
    void OnKillFocus() override { Invalidate(); }
    void OnVScroll(ScrollCode code, int pos) override;
    bool OnSetCursor(HitArea area) override;

private:
    const std::vector<LineSpan>& Lines();
    // The text as drawn: itself, or one "*" per character when masked.
    std::string Shown() const;
    // A byte offset of the text as an offset of the drawn text, and back.
    std::size_t ToShown(std::size_t offset) const;
    std::size_t FromShown(std::size_t shown) const;
    int LineOf(std::size_t offset);
    std::size_t OffsetAt(Point p);
    void MoveCaret(std::size_t to, bool extend);
    void Edit(std::string_view inserted);
    void EnsureCaretVisible();
    void UpdateScrollBar();
    Rect TextArea() const;
    int LineHeight() const;

    std::size_t m_caret = 0;
    std::size_t m_anchor = 0;
    std::size_t m_limit = 0;
    int m_firstLine = 0;
    int m_scrollX = 0;
    bool m_dragging = false;
    std::function<bool(char32_t)> m_filter;
    TabStops m_tabs;
    std::vector<LineSpan> m_lines;
    bool m_linesValid = false;
};

}  // namespace platform
