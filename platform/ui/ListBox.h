// ListBox: a list of lines with single or multiple selection, optionally drawn by its owner.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ListItems.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// What an owner-drawn line's painter is told.
struct ListDrawItem {
    int index = 0;
    Rect rect;  // the line, in the list's client coordinates
    bool selected = false;
    bool focused = false;  // the line holds the caret and the list has the focus
    std::int64_t data = 0;
};

// Lines can be selected whether or not the list is ever shown. The person's selection changes
// notify kNoticeSelectionChanged, double clicks kNoticeDoubleClicked; changes by the program do
// not notify. With kControlMultiSelect every click toggles its line.
class ListBox : public Control {
public:
    static constexpr int kNone = -1;

    // Appends (or, with kControlSort, inserts in order) a line; answers its index.
    int AddString(std::string_view text, std::int64_t data = 0);
    // Inserts before `index` (-1 or the count: at the end); answers the index, or kNone.
    int InsertString(int index, std::string_view text, std::int64_t data = 0);
    bool DeleteString(int index);
    void ResetContent();
    // Off: lines added, inserted or deleted neither repaint the list nor move its scroll bar;
    // switched on again, both catch up at once (for fills of thousands of lines).
    void SetRedraw(bool redraw);
    int GetCount() const { return m_items.Count(); }
    // Empty for an index that does not exist.
    std::string GetString(int index) const;
    bool SetString(int index, std::string_view text);
    std::int64_t GetItemData(int index) const;
    bool SetItemData(int index, std::int64_t data);
    // The first line starting with `prefix` (ignoring case) from `after` + 1 on, or kNone.
    int FindString(std::string_view prefix, int after = kNone) const;

    // Single selection: the selected line or kNone; SetCurSel(kNone) clears.
    int GetCurSel() const;
    void SetCurSel(int index);
    // Multiple selection.
    bool IsSelected(int index) const;
    void SetSelected(int index, bool selected);
    // Selects or clears every line.
    void SelectAll(bool selected);
    int GetSelCount() const;
    // The selected indexes in order, at most `max` of them.
    std::vector<int> GetSelectedItems(int max = 1 << 30) const;

    int GetTopIndex() const { return m_top; }
    void SetTopIndex(int index);
    // The height of every line (owner-drawn lists); 0 returns to the font's height.
    void SetItemHeight(int height);
    int GetItemHeight() const;
    // Tab stops in dialog units for lines with tabs (kControlTabStops).
    void SetTabStops(const std::vector<int>& dialogUnits);
    // Paints owner-drawn lines when no subclass overrides DrawItem.
    void SetDrawCallback(std::function<void(DrawContext&, const ListDrawItem&)> draw) {
        m_draw = std::move(draw);
    }
    // The line at a client point, or kNone.
    int ItemAt(Point p) const;
    Rect GetItemRect(int index) const;

    unsigned GetWants() const override { return kWantArrows; }

protected:
    // Draws one line; owner-drawn lists call the draw callback, others draw the text.
    virtual void DrawItem(DrawContext& dc, const ListDrawItem& item);
    unsigned GetWindowStyle() const override;
    void OnPaint(DrawContext& dc) override;
    void OnSize(Size client) override;
    void OnLeftDown(const MouseEvent& e) override;
    void OnLeftDoubleClick(const MouseEvent& e) override;
    void OnKeyDown(const KeyEvent& e) override;
    void OnVScroll(ScrollCode code, int pos) override;
    void OnMouseWheel(const MouseEvent& e) override;
    void OnSetFocus() override { Invalidate(); }
    void OnKillFocus() override { Invalidate(); }

private:
    int VisibleLines() const;
    void UpdateScrollBar();
    // After the lines changed: the scroll bar and a repaint, unless redrawing is off.
    void LinesChanged();
    void EnsureVisible(int index);
    // Moves the caret as the person did; answers whether the selection changed.
    bool PersonSelects(int index, bool toggle);

    ListItems m_items;
    int m_caret = kNone;
    int m_top = 0;
    int m_itemHeight = 0;
    bool m_redraw = true;
    TabStops m_tabs;
    std::function<void(DrawContext&, const ListDrawItem&)> m_draw;
};

}  // namespace platform
