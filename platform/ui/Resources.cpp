/*
 * Keeps the program's registered resources in maps, one per type, inside a single process-wide
 * object. The Add methods store under a name or id and replace an earlier entry with the same key.
 * Templates and accelerator tables are found as pointers into the maps, while strings and file
 * names are returned as copies.
 */
#include "platform/ui/Resources.h"

namespace platform {

// Modifiers must be equal, not merely included: an entry for Ctrl does not match Ctrl with Shift.
// The first of duplicate entries wins.
int AcceleratorTable::Find(Key key, Modifiers modifiers) const {
    for (const Accelerator& a : entries) {
        if (a.key == key && a.modifiers == modifiers) {
            return a.command;
        }
    }
    return 0;
}

// Created on first use and not deleted, so it can still be used while other static objects are
// destroyed at exit.
Resources& Resources::Get() {
    static Resources* resources = new Resources();
    return *resources;
}

void Resources::AddDialog(DialogTemplate t) {
    std::string name = t.name;
    m_dialogs[name] = std::move(t);
}

void Resources::AddMenu(MenuTemplate t) {
    std::string name = t.name;
    m_menus[name] = std::move(t);
}

void Resources::AddAccelerators(AcceleratorTable t) {
    std::string name = t.name;
    m_accelerators[name] = std::move(t);
}

void Resources::AddString(int id, std::string text) {
    m_strings[id] = std::move(text);
}

// The kind is part of the key, so a bitmap and an icon may share a name.
void Resources::AddFile(ResourceFile kind, std::string name, std::string fileName) {
    m_files[{kind, std::move(name)}] = std::move(fileName);
}

// Pointers obtained from FindDialog, FindMenu or FindAccelerators dangle after this.
void Resources::Clear() {
    m_dialogs.clear();
    m_menus.clear();
    m_accelerators.clear();
    m_strings.clear();
    m_files.clear();
}

const DialogTemplate* Resources::FindDialog(std::string_view name) const {
    auto it = m_dialogs.find(name);
    return it == m_dialogs.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::GetDialogNames() const {
    std::vector<std::string> names;
    names.reserve(m_dialogs.size());
    for (const auto& [name, t] : m_dialogs) {
        names.push_back(name);
    }
    return names;
}

const MenuTemplate* Resources::FindMenu(std::string_view name) const {
    auto it = m_menus.find(name);
    return it == m_menus.end() ? nullptr : &it->second;
}

const AcceleratorTable* Resources::FindAccelerators(std::string_view name) const {
    auto it = m_accelerators.find(name);
    return it == m_accelerators.end() ? nullptr : &it->second;
}

std::string Resources::GetString(int id) const {
    auto it = m_strings.find(id);
    return it == m_strings.end() ? std::string() : it->second;
}

// Without a newline, find gives npos and substr returns the whole string.
std::string Resources::GetStatusPrompt(int id) const {
    std::string s = GetString(id);
    return s.substr(0, s.find('\n'));
}

// Splits at the first newline: "Open a file\nOpen" gives "Open". Without one there is no tooltip.
std::string Resources::GetTooltip(int id) const {
    std::string s = GetString(id);
    std::size_t nl = s.find('\n');
    return nl == std::string::npos ? std::string() : s.substr(nl + 1);
}

std::optional<std::string> Resources::FindFile(ResourceFile kind, std::string_view name) const {
    auto it = m_files.find({kind, std::string(name)});
    if (it == m_files.end()) {
        return std::nullopt;
    }
    return it->second;
}

}  // namespace platform
