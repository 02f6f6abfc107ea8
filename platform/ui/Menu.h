// Menu: a menu bar or a popup menu: items with commands, check marks, enabling and submenus.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Resources.h"

namespace platform {

class Menu;

struct MenuItem {
    std::string text;  // "&" marks the mnemonic; a tab separates the key's name
    int command = 0;
    bool checked = false;
    bool enabled = true;
    std::unique_ptr<Menu> popup;

    bool IsSeparator() const { return command == 0 && !popup && text.empty(); }
};

// Operations by command search the submenus too and answer false when no item has it.
class Menu {
public:
    Menu() = default;
    // The menu registered under that name; none when there is no such template.
    static std::unique_ptr<Menu> Load(std::string_view name);
    static std::unique_ptr<Menu> FromTemplate(const std::vector<MenuItemTemplate>& items);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // The item at a position, or none.
    MenuItem* GetItem(int position);
    // The submenu at a position, or none.
    Menu* GetSubMenu(int position);
    void Append(MenuItem item);

    MenuItem* Find(int command);
    bool Check(int command, bool checked);
    bool IsChecked(int command);
    bool Enable(int command, bool enabled);
    bool SetText(int command, std::string_view text);
    bool SetTextAt(int position, std::string_view text);
    bool Remove(int command);
    // Gives an item a new command number.
    bool Renumber(int command, int newCommand);

private:
    std::vector<MenuItem> m_items;
};

// The text of a menu item before and after its tab.
std::string MenuLabel(std::string_view text);
std::string MenuShortcut(std::string_view text);
// The mnemonic letter (lower case), or 0.
char MenuMnemonic(std::string_view text);

}  // namespace platform
