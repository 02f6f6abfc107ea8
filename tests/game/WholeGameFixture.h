// A whole game, headless, as a person plays it: the program's folder is a scratch copy of the
// generated game folder (the game reads and writes there, the saved files stay behind for the
// checks), the profile a scratch one, every dialog and message box answered from a table, and
// orders given through menu commands, keys and clicks at hex centres.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "engine/HexDirection.h"
#include "engine/HexLocation.h"
#include "engine/StackEntry.h"
#include "game/app/GameContext.h"
#include "game/frame/MainFrame.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiHooks.h"

namespace whole_game {

namespace fs = std::filesystem;

// A folder the game runs in: the generated game folder's files and picture folders, without its
// programs. Removed again when the test ends.
class CGameFolder {
public:
    explicit CGameFolder(const std::string& name) {
        m_old = fs::current_path();
        m_folder = fs::path(SUITE_SCRATCH_DIR) / "whole-game" / name;
        std::error_code error;
        fs::remove_all(m_folder, error);
        fs::create_directories(m_folder, error);
        for (const fs::directory_entry& entry : fs::directory_iterator(SUITE_DATA_DIR, error)) {
            const fs::path file = entry.path().filename();
            if (entry.is_directory()) {
                fs::copy(entry.path(), m_folder / file, fs::copy_options::recursive, error);
            } else if (!IsProgram(entry.path())) {
                fs::copy_file(entry.path(), m_folder / file, error);
            }
        }
        m_made = !error && fs::exists(m_folder / "tarrow.scn");
        fs::current_path(m_folder);
    }
    ~CGameFolder() {
        std::error_code error;
        fs::current_path(m_old, error);
    }
    CGameFolder(const CGameFolder&) = delete;
    CGameFolder& operator=(const CGameFolder&) = delete;

    bool IsMade() const { return m_made; }
    const fs::path& Path() const { return m_folder; }
    std::string operator/(const std::string& name) const { return (m_folder / name).string(); }

    // A launcher that writes each argument on a line of "launched" (by a temporary file renamed
    // into place, so that a reader never sees half of it).
    void AddStubLauncher() const {
        const fs::path stub = m_folder / "quillorn";
        std::ofstream(stub) << "#!/bin/sh\n"
                               "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > launched.tmp\n"
                               "mv launched.tmp launched\n";
        fs::permissions(stub, fs::perms::owner_all);
    }

private:
    static bool IsProgram(const fs::path& path) {
        const std::string name = path.filename().string();
        return name == "vondra" || name == "scenedit" || name == "campedit" || name == "mapview";
    }

    fs::path m_old;
    fs::path m_folder;
    bool m_made = false;
};

// The scratch profile of one run, with the introduction off (it is tested on its own).
inline void UseRunProfile(const std::string& name) {
    const fs::path dir = fs::path(SUITE_SCRATCH_DIR) / "whole-game-profiles" / name;
    std::error_code error;
    fs::remove_all(dir, error);
    fs::create_directories(dir, error);
    ::setenv("SUITE_PROFILE_DIR", dir.c_str(), 1);
    platform::Profile::Get().SetKey("Ostrevane");
    platform::Profile::Get().SetApplication("vondra");
    platform::Profile::Get().WriteInt("Options", "intro", 0);
}

// The answers of a run: dialogs by template name (the driver's hooks), message boxes by caption.
// What the table does not answer goes to the driver, which notes it as unhandled.
class CAnswerTable {
public:
    struct Box {
        std::string caption;
        std::string text;
    };

    CAnswerTable() {
        m_fallback = platform::GetUiHooks().messageBox;
        platform::GetUiHooks().messageBox = [this](const std::string& text,
                                                   const std::string& caption,
                                                   unsigned type) -> std::optional<int> {
            m_boxes.push_back({caption, text});
            auto answer = m_answers.find(caption);
            if (answer != m_answers.end()) {
                return answer->second;
            }
            return m_fallback(text, caption, type);
        };
    }
    CAnswerTable(const CAnswerTable&) = delete;
    CAnswerTable& operator=(const CAnswerTable&) = delete;

    // Every message box of that caption is answered so.
    void AnswerBox(const std::string& caption, int answer) { m_answers[caption] = answer; }
    void Forget(const std::string& caption) { m_answers.erase(caption); }
    // Every dialog of that template ends with the button (after `before`, when given, has
    // looked at it or set it).
    void Press(const std::string& name, int button,
               const std::function<void(platform::Dialog&)>& before = {}) {
        m_driver.OnDialog(name, [this, name, button, before](platform::Dialog& dialog) {
            ++m_shown[name];
            if (before) {
                before(dialog);
            }
            dialog.PressButton(button);
        });
    }
    void OnDialog(const std::string& name, const std::function<void(platform::Dialog&)>& hook) {
        m_driver.OnDialog(name, [this, name, hook](platform::Dialog& dialog) {
            ++m_shown[name];
            hook(dialog);
        });
    }
    platform::DialogDriver& Driver() { return m_driver; }

    int Shown(const std::string& name) const {
        auto found = m_shown.find(name);
        return found == m_shown.end() ? 0 : found->second;
    }
    const std::vector<Box>& Boxes() const { return m_boxes; }
    int BoxCount(const std::string& caption) const {
        int count = 0;
        for (const Box& box : m_boxes) {
            count += box.caption == caption ? 1 : 0;
        }
        return count;
    }
    const std::vector<std::string>& Unhandled() const { return m_driver.GetUnhandled(); }

private:
    platform::DialogDriver m_driver;  // installs the hooks this table wraps
    std::function<std::optional<int>(const std::string&, const std::string&, unsigned)> m_fallback;
    std::map<std::string, int> m_answers;
    std::map<std::string, int> m_shown;
    std::vector<Box> m_boxes;
};

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A battle file read back the way the game reads it, with the game folder's data files.
inline std::unique_ptr<CBattle> ReadBattleFile(const std::string& path) {
    auto battle = std::make_unique<CBattle>();
    battle->SetDataFolder(fs::path(path).parent_path().string());
    std::ifstream in(path, std::ios::binary);
    if (!in || !battle->ReadBattle(in)) {
        return nullptr;
    }
    return battle;
}

// The hexes whose top entry belongs to the side, in map order (rows, then columns).
inline std::vector<CHexLocation> HexesOf(const CBattle& battle, int side) {
    std::vector<CHexLocation> found;
    for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
        for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
            const CStackEntry* top = battle.GetStack(column, row);
            if (top != nullptr && top->GetSide() == side) {
                found.emplace_back(column, row);
            }
        }
    }
    return found;
}

inline int StackCount(const CBattle& battle, CHexLocation hex) {
    int count = 0;
    for (const CStackEntry* e = battle.GetStack(hex.m_column, hex.m_row); e != nullptr;
         e = e->m_next) {
        ++count;
    }
    return count;
}

// The stack's entries by their order-of-battle path, top first: what a check compares.
inline std::vector<std::string> StackPaths(const CBattle& battle, CHexLocation hex) {
    std::vector<std::string> paths;
    for (const CStackEntry* e = battle.GetStack(hex.m_column, hex.m_row); e != nullptr;
         e = e->m_next) {
        paths.push_back(battle.m_oob.GetPath(e->m_unit).c_str());
    }
    return paths;
}

// The screen point at the hex's centre, the map scrolled to show it first (the hot spot and the
// selection stay).
inline platform::Point HexScreenPoint(CMainFrame& frame, platform::Application& app,
                                      CHexLocation hex) {
    CMapWindow& map = frame.GetMapWindow();
    map.ScrollToHex(hex.m_column, hex.m_row, false);
    app.ProcessPending();
    const platform::Point centre = map.GetHexCenter(hex.m_column, hex.m_row);
    const platform::Point offset = map.GetScrollOffset();
    return map.ClientToScreen({centre.x - offset.x, centre.y - offset.y});
}

// An empty neighbour on the map, searched in direction order; none when all are taken.
inline CHexLocation EmptyNeighbour(const CBattle& battle, CHexLocation hex) {
    for (CHexDirection d = CHexDirection::kTop; d.IsValid(); d.Next()) {
        CHexLocation next;
        if (battle.m_map.GetNeighbour(d, hex.m_column, hex.m_row, next) &&
            battle.GetStack(next.m_column, next.m_row) == nullptr) {
            return next;
        }
    }
    return {};
}

}  // namespace whole_game
