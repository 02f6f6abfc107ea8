// What a program's help text says of its menus, checked against the menu bar it has: every
// "Menu > Item" path and every "the Menu menu" must name what the bar shows.
#pragma once

#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Menu.h"
#include "platform/ui/Resources.h"

namespace help_references {

// The text of a menu item as a person reads it: no "&", no key after the tab, no final dots.
inline std::string ShownLabel(std::string_view text) {
    std::string label;
    for (const char c : platform::MenuLabel(text)) {
        if (c != '&') {
            label += c;
        }
    }
    while (!label.empty() && label.back() == '.') {
        label.pop_back();
    }
    return label;
}

// The text with every run of blanks and line breaks made one blank, so that a path may wrap.
inline std::string OneLine(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!blank) {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += ' ';
        }
    }
    return out;
}

// The word that ends just before `end` (letters, digits and "/").
inline std::string WordBefore(const std::string& text, std::size_t end) {
    std::size_t begin = end;
    while (begin > 0 && (std::isalnum(static_cast<unsigned char>(text[begin - 1])) != 0 ||
                         text[begin - 1] == '/')) {
        --begin;
    }
    return text.substr(begin, end - begin);
}

inline const platform::MenuItemTemplate* FindTitle(
    const std::vector<platform::MenuItemTemplate>& bar, const std::string& title) {
    for (const platform::MenuItemTemplate& menu : bar) {
        if (!menu.items.empty() && ShownLabel(menu.text) == title) {
            return &menu;
        }
    }
    return nullptr;
}

// The item of the menu whose label is the longest one that `text` starts with; none when none.
inline const platform::MenuItemTemplate* LongestItemAt(const platform::MenuItemTemplate& menu,
                                                       std::string_view text) {
    const platform::MenuItemTemplate* best = nullptr;
    std::size_t bestLength = 0;
    for (const platform::MenuItemTemplate& item : menu.items) {
        const std::string label = ShownLabel(item.text);
        if (!label.empty() && label.size() > bestLength && text.substr(0, label.size()) == label) {
            best = &item;
            bestLength = label.size();
        }
    }
    return best;
}

// Each menu path of the text that the bar does not have, and each "the X menu" whose X is no
// menu of the bar, as the text shows them. `aliases` are titles the bar takes at run time for
// the menu at the same place ({"Phase", "Turn"}: the second menu is renamed "Phase").
inline std::vector<std::string> UnknownMenuReferences(
    std::string_view helpText, const std::vector<platform::MenuItemTemplate>& bar,
    const std::vector<std::pair<std::string, std::string>>& aliases = {}) {
    const std::string text = OneLine(helpText);
    const auto title = [&](std::string name) -> const platform::MenuItemTemplate* {
        for (const auto& [alias, shown] : aliases) {
            if (name == alias) {
                name = shown;
            }
        }
        return FindTitle(bar, name);
    };
    std::vector<std::string> unknown;
    constexpr std::string_view kStep = " > ";
    for (std::size_t at = text.find(kStep); at != std::string::npos;
         at = text.find(kStep, at + 1)) {
        const std::string first = WordBefore(text, at);
        // Only the first step of a path starts a check; the later ones are walked from it.
        if (first.empty() ||
            (at >= first.size() + kStep.size() + 1 &&
             text.compare(at - first.size() - kStep.size(), kStep.size(), kStep) == 0)) {
            continue;
        }
        const platform::MenuItemTemplate* menu = title(first);
        std::size_t next = at + kStep.size();
        while (menu != nullptr) {
            const platform::MenuItemTemplate* item =
                LongestItemAt(*menu, std::string_view(text).substr(next));
            if (item == nullptr) {
                menu = nullptr;
                break;
            }
            next += ShownLabel(item->text).size();
            if (item->items.empty() || text.compare(next, kStep.size(), kStep) != 0) {
                break;
            }
            menu = item;
            next += kStep.size();
        }
        if (menu == nullptr) {
            unknown.push_back(first + text.substr(at, 40));
        }
    }
    constexpr std::string_view kMenu = " menu";
    for (std::size_t at = text.find(kMenu); at != std::string::npos;
         at = text.find(kMenu, at + 1)) {
        const std::string name = WordBefore(text, at);
        const bool named =
            at >= name.size() + 4 && text.compare(at - name.size() - 4, 4, "the ") == 0;
        if (named && !name.empty() && std::isupper(static_cast<unsigned char>(name[0])) != 0 &&
            title(name) == nullptr) {
            unknown.push_back("the " + name + " menu");
        }
    }
    return unknown;
}

}  // namespace help_references

namespace help_references {

// The label of a dialog's control as a person reads it: no "&", no final dots or colon.
inline std::string ControlLabel(std::string_view text) {
    std::string label = ShownLabel(text);
    while (!label.empty() && (label.back() == ':' || label.back() == ' ')) {
        label.pop_back();
    }
    return label;
}

// The labels of the dialog's buttons, check boxes and radio buttons that its help section does
// not name (compared ignoring case, a label free to wrap); OK, Cancel and Help, which every
// dialog shares, are left out.
inline std::vector<std::string> UnnamedControls(std::string_view sectionText,
                                                const platform::DialogTemplate& dialog) {
    const auto lower = [](std::string text) {
        for (char& c : text) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    };
    const std::string text = lower(OneLine(sectionText));
    std::vector<std::string> unnamed;
    for (const platform::ControlTemplate& control : dialog.controls) {
        const bool labelled = control.kind == platform::ControlKind::kPushButton ||
                              control.kind == platform::ControlKind::kCheckBox ||
                              control.kind == platform::ControlKind::kRadioButton;
        const std::string label = ControlLabel(control.text);
        if (!labelled || label.empty() || label == "OK" || label == "Cancel" || label == "Help") {
            continue;
        }
        if (text.find(lower(OneLine(label))) == std::string::npos) {
            unnamed.push_back(label);
        }
    }
    return unnamed;
}

}  // namespace help_references
