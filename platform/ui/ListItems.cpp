/*
 * Stores lines in a vector and checks indexes before each access by number, so a bad index gives a
 * refusal or an empty value. PlaceFor only finds a position; the caller passes it to Insert. The
 * selection mark is part of the line and moves with it.
 */
#include "platform/ui/ListItems.h"

#include <algorithm>

namespace platform {

int ListItems::PlaceFor(std::string_view text, bool sorted) const {
    if (!sorted) {
        return Count();
    }
    // The binary search needs lines already in this order, which is case-sensitive: "Z" comes
    // before "a". Adding "b" to "a", "b", "b", "c" answers 3.
    const auto it =
        std::upper_bound(m_items.begin(), m_items.end(), text,
                         [](std::string_view t, const ListItem& i) { return t < i.text; });
    return static_cast<int>(it - m_items.begin());
}

int ListItems::Insert(int index, std::string_view text, std::int64_t data) {
    if (index == kNone) {
        index = Count();
    }
    // The count itself is allowed, as it means appending.
    if (index < 0 || index > Count()) {
        return kNone;
    }
    m_items.insert(m_items.begin() + index, ListItem{std::string(text), data, false});
    return index;
}

bool ListItems::Erase(int index) {
    if (!Contains(index)) {
        return false;
    }
    m_items.erase(m_items.begin() + index);
    return true;
}

std::string ListItems::Text(int index) const {
    return Contains(index) ? At(index).text : std::string();
}

bool ListItems::SetText(int index, std::string_view text) {
    if (!Contains(index)) {
        return false;
    }
    At(index).text = std::string(text);
    return true;
}

std::int64_t ListItems::Data(int index) const {
    return Contains(index) ? At(index).data : 0;
}

bool ListItems::SetData(int index, std::int64_t data) {
    if (!Contains(index)) {
        return false;
    }
    At(index).data = data;
    return true;
}

}  // namespace platform
