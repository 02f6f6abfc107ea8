/*
 * Builds menus from templates, finds and changes their items by command, and takes item texts
 * apart. Popups are menus themselves, so loading, finding and removing recurse into them. The
 * methods that change an item by command rely on Find and answer whether an item was found, not
 * whether its state changed. The free functions at the end split a text at its tab into label and
 * shortcut, and pick out the mnemonic.
 */
#include "platform/ui/Menu.h"

#include <algorithm>
#include <cctype>

namespace platform {

std::unique_ptr<Menu> Menu::Load(std::string_view name) {
    const MenuTemplate* t = Resources::Get().FindMenu(name);
    // An unknown name gives null, so callers must test the result.
    return t != nullptr ? FromTemplate(t->items) : nullptr;
}

std::unique_ptr<Menu> Menu::FromTemplate(const std::vector<MenuItemTemplate>& items) {
    auto menu = std::make_unique<Menu>();
    for (const MenuItemTemplate& t : items) {
        MenuItem item;
        item.text = t.text;
        item.command = t.command;
        item.checked = t.checked;
        item.enabled = !t.disabled;
        // Only an entry with children gets a popup; for the others popup stays empty, which is how
        // Find and Remove tell commands from submenus.
        if (!t.items.empty()) {
            item.popup = FromTemplate(t.items);
        }
        menu->Append(std::move(item));
    }
    return menu;
}

MenuItem* Menu::GetItem(int position) {
    return position >= 0 && position < GetItemCount() ? &m_items[static_cast<std::size_t>(position)]
                                                      : nullptr;
}

Menu* Menu::GetSubMenu(int position) {
    MenuItem* item = GetItem(position);
    return item != nullptr ? item->popup.get() : nullptr;
}

void Menu::Append(MenuItem item) {
    m_items.push_back(std::move(item));
}

MenuItem* Menu::Find(int command) {
    // 0 means no command, so items carrying it cannot be reached this way, only by position.
    if (command == 0) {
        return nullptr;
    }
    for (MenuItem& item : m_items) {
        // An item that opens a popup is not matched by its own command; its popup is searched
        // instead. The search goes depth first in menu order, so with duplicate commands the first
        // one found wins.
        if (item.command == command && !item.popup) {
            return &item;
        }
        if (item.popup) {
            if (MenuItem* found = item.popup->Find(command)) {
                return found;
            }
        }
    }
    return nullptr;
}

bool Menu::Check(int command, bool checked) {
    MenuItem* item = Find(command);
    if (item != nullptr) {
        item->checked = checked;
    }
    return item != nullptr;
}

bool Menu::IsChecked(int command) {
    MenuItem* item = Find(command);
    return item != nullptr && item->checked;
}

bool Menu::Enable(int command, bool enabled) {
    MenuItem* item = Find(command);
    if (item != nullptr) {
        item->enabled = enabled;
    }
    return item != nullptr;
}

bool Menu::SetText(int command, std::string_view text) {
    MenuItem* item = Find(command);
    if (item != nullptr) {
        item->text = std::string(text);
    }
    return item != nullptr;
}

bool Menu::SetTextAt(int position, std::string_view text) {
    MenuItem* item = GetItem(position);
    if (item != nullptr) {
        item->text = std::string(text);
    }
    return item != nullptr;
}

bool Menu::Remove(int command) {
    for (auto it = m_items.begin(); it != m_items.end(); ++it) {
        // Removes the first match only and returns at once, because erasing invalidates the
        // iterator. Later items move down, so pointers from Find or GetItem must not be kept
        // across this call. A popup stays in place even if it loses its last item.
        if (it->command == command && !it->popup && command != 0) {
            m_items.erase(it);
            return true;
        }
        if (it->popup && it->popup->Remove(command)) {
            return true;
        }
    }
    return false;
}

bool Menu::Renumber(int command, int newCommand) {
    MenuItem* item = Find(command);
    if (item != nullptr) {
        // After a change to 0 the item can no longer be found by command.
        item->command = newCommand;
    }
    return item != nullptr;
}

std::string MenuLabel(std::string_view text) {
    // Without a tab, find gives npos and the whole text is the label. "&Open\tCtrl+O" gives
    // "&Open", with the ampersand kept.
    return std::string(text.substr(0, text.find('\t')));
}

std::string MenuShortcut(std::string_view text) {
    std::size_t tab = text.find('\t');
    // Splits at the first tab only; any later tab stays in the shortcut.
    return tab == std::string_view::npos ? std::string() : std::string(text.substr(tab + 1));
}

char MenuMnemonic(std::string_view text) {
    // Stops one short of the end, so the next character can be read and a trailing '&' marks
    // nothing. The form `i + 1 < size` also holds for empty text, where `size - 1` would wrap
    // around.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                // A doubled '&' stands for a literal one, so both are skipped: "Save && E&xit"
                // gives 'x'.
                ++i;
                continue;
            }
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return 0;
}

}  // namespace platform
