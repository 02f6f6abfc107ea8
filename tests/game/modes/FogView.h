// What one player's copy shows him of the battle, hex by hex: the map's units and the texts of
// the hex information area, against what his side has spotted. Under fog of war he sees his own
// units in full and the other side's only where his side spotted them, and never their strength
// in full.
#pragma once

#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "engine/StackEntry.h"
#include "game/frame/MainFrameCore.h"
#include "platform/draw/TextEncoding.h"

struct CFogView {
    // What the player was shown that fog of war should have hidden, or not shown of his own.
    std::vector<std::string> faults;
    // The other side's hexes that were hidden from him.
    int hiddenEnemyHexes = 0;
    // The other side's hexes shown to him, spotted.
    int spottedEnemyHexes = 0;
};

// The view of the player of `viewer` on the frame's copy. The hot spot's hex is shown in the
// information area again afterwards.
inline CFogView ViewOf(CMainFrameCore& frame, int viewer) {
    CFogView view;
    const CBattle& battle = frame.GetBattle();
    CHexInfoArea& area = frame.GetInfoArea();
    const auto where = [](int column, int row) {
        return " at " + std::to_string(column) + "," + std::to_string(row);
    };
    if (battle.IsFogOfWar(viewer) || !battle.IsFogOfWar(1 - viewer)) {
        view.faults.push_back("the fog-of-war flags are not the viewer's: own " +
                              std::to_string(battle.IsFogOfWar(viewer)) + ", other " +
                              std::to_string(battle.IsFogOfWar(1 - viewer)));
    }
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            const CStackEntry* top = battle.GetStack(column, row);
            if (top == nullptr) {
                continue;
            }
            area.SetTextLog(true);
            area.ClearTextLog();
            area.ShowHex(column, row);
            area.SetTextLog(false);
            std::vector<std::string> texts;
            for (const CHexInfoArea::TextRecord& record : area.GetTextLog()) {
                texts.push_back(record.text);
            }
            const auto shows = [&texts](const std::string& text) {
                const std::string drawn = platform::Windows1252ToUtf8(text);
                for (const std::string& shown : texts) {
                    if (shown == drawn) {
                        return true;
                    }
                }
                return false;
            };
            const bool strengthInFull = [&texts] {
                for (const std::string& shown : texts) {
                    if (shown.starts_with("Strength ") && shown != "Strength ?") {
                        return true;
                    }
                }
                return false;
            }();
            const bool onMap = battle.HexHasVisibleUnits(column, row);
            if (top->GetSide() == viewer) {
                if (!onMap) {
                    view.faults.push_back("own units hidden on the map" + where(column, row));
                }
                if (!shows(top->GetName().c_str())) {
                    view.faults.push_back("own unit's name not shown" + where(column, row));
                }
                if (shows("Strength ?")) {
                    view.faults.push_back("own strength hidden" + where(column, row));
                }
                continue;
            }
            const bool spotted =
                battle.m_seen[static_cast<std::size_t>(viewer)].Get(column, row, 0) == 1;
            if (onMap != spotted) {
                view.faults.push_back(
                    std::string(spotted ? "spotted enemy hidden" : "unspotted enemy shown") +
                    " on the map" + where(column, row));
            }
            if (strengthInFull) {
                view.faults.push_back("enemy strength shown in full" + where(column, row));
            }
            if (!spotted) {
                ++view.hiddenEnemyHexes;
                for (const CStackEntry* e = top; e != nullptr; e = e->m_next) {
                    if (shows(e->GetName().c_str())) {
                        view.faults.push_back("unspotted enemy named" + where(column, row));
                    }
                }
            } else {
                ++view.spottedEnemyHexes;
            }
        }
    }
    frame.UpdateHexInfo();
    return view;
}
