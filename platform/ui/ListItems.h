// ListItems: the lines of a list box or of a combo box's list: text and item data in order, and
// the selection mark of a list box's line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct ListItem {
    std::string text;
    std::int64_t data = 0;
    bool selected = false;
};

class ListItems {
public:
    static constexpr int kNone = -1;

    // Where a new line of `text` goes: at the end, or with `sorted` after every line that does
    // not sort after it, so equal lines keep the order they were added in.
    int PlaceFor(std::string_view text, bool sorted) const;
    // Inserts an unselected line before `index` (kNone or the count: at the end); answers the
    // index, or kNone for an index outside the lines.
    int Insert(int index, std::string_view text, std::int64_t data);
    // False for an index that does not exist.
    bool Erase(int index);
    void Clear() { m_items.clear(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool Contains(int index) const { return index >= 0 && index < Count(); }
    // Empty text and data 0 for an index that does not exist; the setters answer false there.
    std::string Text(int index) const;
    bool SetText(int index, std::string_view text);
    std::int64_t Data(int index) const;
    bool SetData(int index, std::int64_t data);

    // The line at an index known to exist.
    ListItem& At(int index) { return m_items[static_cast<std::size_t>(index)]; }
    const ListItem& At(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    std::vector<ListItem>::iterator begin() { return m_items.begin(); }
    std::vector<ListItem>::iterator end() { return m_items.end(); }
    std::vector<ListItem>::const_iterator begin() const { return m_items.begin(); }
    std::vector<ListItem>::const_iterator end() const { return m_items.end(); }

private:
    std::vector<ListItem> m_items;
};

}  // namespace platform
