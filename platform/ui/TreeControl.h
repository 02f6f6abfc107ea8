// TreeControl: an outline of items with images, expanded and collapsed by the person.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ImageList.h"

namespace platform {

class TreeControl;

// An item of a tree; the tree owns it. Pointers stay valid until the item is deleted.
class TreeItem {
public:
    const std::string& GetText() const { return m_text; }
    std::int64_t GetData() const { return m_data; }
    TreeItem* GetParent() const { return m_parent; }
    const std::vector<std::unique_ptr<TreeItem>>& GetChildren() const { return m_children; }
    bool IsExpanded() const { return m_expanded; }
    int GetImage() const { return m_image; }
    bool IsBold() const { return m_bold; }

private:
    friend class TreeControl;
    TreeItem* m_parent = nullptr;
    std::vector<std::unique_ptr<TreeItem>> m_children;
    std::string m_text;
    std::int64_t m_data = 0;
    int m_image = -1;
    int m_selectedImage = -1;
    bool m_expanded = false;
    bool m_bold = false;
};

// Appending an item costs the same however many the tree holds: the rows shown are worked out
// only when the tree is painted or hit. Every change of the selection, by the person or by the
// program, notifies kNoticeSelectionChanged; a double click notifies kNoticeDoubleClicked (and
// toggles the item).
class TreeControl : public Control {
public:
    static constexpr int kIndent = 19;
    // Pixels per step of the horizontal scroll bar.
    static constexpr int kHorizontalStep = 8;

    TreeControl();
    ~TreeControl() override;

    // Appends an item under `parent` (none: at the top level); answers it.
    TreeItem* InsertItem(TreeItem* parent, std::string_view text, std::int64_t data = 0,
                         int image = -1, int selectedImage = -1);
    // Inserts an item under `parent` right after its child `after`, or first when `after` is none;
    // answers it, or none when `after` is no child of `parent`.
    TreeItem* InsertItemAfter(TreeItem* parent, const TreeItem* after, std::string_view text,
                              std::int64_t data = 0, int image = -1, int selectedImage = -1);
    // Deletes an item with everything below it; the selection moves to its parent. Nothing
    // happens for an item of another tree.
    void DeleteItem(TreeItem* item);
    void DeleteAllItems();
    const std::vector<std::unique_ptr<TreeItem>>& GetRoots() const { return m_roots; }
    std::size_t GetCount() const { return m_count; }

    void SetItemText(TreeItem* item, std::string_view text);
    void SetItemData(TreeItem* item, std::int64_t data);
    void SetItemImage(TreeItem* item, int image, int selectedImage);
    void SetItemBold(TreeItem* item, bool bold);
    void Expand(TreeItem* item, bool expand);
    // Selects an item (none clears) and makes it visible.
    void SelectItem(TreeItem* item);
    TreeItem* GetSelection() const { return m_selected; }
    // The next or previous sibling; none at the ends.
    TreeItem* GetNextSibling(const TreeItem* item) const;
    TreeItem* GetPrevSibling(const TreeItem* item) const;
    // Expands the item's ancestors and scrolls it into view.
    void EnsureVisible(TreeItem* item);
    // The item on the row at a client point, or none.
    TreeItem* ItemAt(Point p);

    // The images of the items (not owned; none draws no images).
    void SetImageList(const ImageList* images);

    unsigned GetWants() const override { return kWantArrows; }

protected:
    unsigned GetWindowStyle() const override;
    void OnPaint(DrawContext& dc) override;
    void OnSize(Size client) override;
    void OnLeftDown(const MouseEvent& e) override;
    void OnLeftDoubleClick(const MouseEvent& e) override;
    void OnKeyDown(const KeyEvent& e) override;
    void OnVScroll(ScrollCode code, int pos) override;
    void OnHScroll(ScrollCode code, int pos) override;
    void OnMouseWheel(const MouseEvent& e) override;
    void OnSetFocus() override { Invalidate(); }
    void OnKillFocus() override { Invalidate(); }

private:
    struct Row {
        TreeItem* item;
        int depth;
    };
    TreeItem* Place(TreeItem* parent, std::vector<std::unique_ptr<TreeItem>>::iterator place,
                    std::string_view text, std::int64_t data, int image, int selectedImage);
    const std::vector<Row>& Rows();
    int RowOf(const TreeItem* item);
    int RowHeight() const;
    // The right edge of a row's label in unscrolled client coordinates.
    int RowRight(const Row& row) const;
    // The rows' widest right edge against the client width, as the horizontal scroll range.
    void UpdateHorizontalRange();
    void SetLeft(int step);
    int VisibleRows() const;
    void Changed();
    void SetTop(int row);
    void Select(TreeItem* item);
    void Collect(const std::vector<std::unique_ptr<TreeItem>>& items, int depth);
    std::vector<std::unique_ptr<TreeItem>>& SiblingsOf(const TreeItem* item);

    std::vector<std::unique_ptr<TreeItem>> m_roots;
    std::size_t m_count = 0;
    TreeItem* m_selected = nullptr;
    const ImageList* m_images = nullptr;
    std::vector<Row> m_rows;
    bool m_rowsValid = false;
    int m_top = 0;
    int m_left = 0;  // in steps of kHorizontalStep pixels
    Font m_boldFont;
};

}  // namespace platform
