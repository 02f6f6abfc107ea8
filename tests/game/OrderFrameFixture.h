// The game's frame headless on either demo battle, with helpers that bring units into contact
// and select them, and a frame that is never in local control.
#pragma once

#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "MainFrameFixture.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/HexDirection.h"
#include "engine/StackEntry.h"
#include "game/frame/GameStatusBar.h"

// A frame whose player may never give orders (a peer has control).
class CRemoteMainFrame : public CCountingMainFrame {
public:
    bool IsLocalControl() const override { return false; }
};

class OrderFrameTest : public MainFrameTest {
protected:
    static constexpr const char* kUnphased = "tarrow.scn";
    static constexpr const char* kPhased = "corran.scn";

    // The frame (a plain counting frame unless given) over the screen on the scenario.
    void MakeFrameOn(const char* scenario, std::unique_ptr<CCountingMainFrame> frame = nullptr) {
        m_frame = frame ? std::move(frame) : std::make_unique<CCountingMainFrame>();
        ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        ASSERT_TRUE(StartScenario(m_frame->GetBattle(), scenario));
        m_frame->OnBattleLoaded();
        Pump();
    }

    CBattle& Battle() { return Frame().GetBattle(); }
    std::string Status() { return Frame().GetGameStatusBar()->GetPaneText(0); }

    // The first hex in map order whose top entry belongs to the side.
    CHexLocation FirstHexOf(int side) {
        const CHexMap& map = Battle().m_map;
        for (int row = 0; row < map.GetHeight(); ++row) {
            for (int column = 0; column < map.GetWidth(); ++column) {
                if (Battle().GetOccupyingSide(column, row) == side) {
                    return {column, row};
                }
            }
        }
        return {};
    }

    int StackCount(CHexLocation hex) {
        const CStackList* stack = Battle().GetStackList(hex.m_column, hex.m_row);
        return stack == nullptr ? 0 : static_cast<int>(stack->GetCount());
    }

    // The 0-based positions of every entry of the hex's stack, as a selection on the map.
    std::vector<int> AllPositions(CHexLocation hex) {
        std::vector<int> positions(static_cast<std::size_t>(StackCount(hex)));
        std::iota(positions.begin(), positions.end(), 0);
        return positions;
    }

    // Moves the whole first stack of the other side into an empty neighbour of `hex` and
    // answers that neighbour; none when every neighbour is taken.
    CHexLocation BringEnemyNextTo(CHexLocation hex) {
        CBattle& battle = Battle();
        const int enemy = 1 - battle.GetOccupyingSide(hex.m_column, hex.m_row);
        const CHexLocation from = FirstHexOf(enemy);
        for (const int d : {1, 2, 4, 8, 16, 32}) {
            CHexLocation next;
            if (battle.m_map.GetNeighbour(CHexDirection(d), hex.m_column, hex.m_row, next) &&
                StackCount(next) == 0) {
                CSelection all;
                for (int i = 1; i <= StackCount(from); ++i) {
                    all.push_back(i);
                }
                battle.MoveEntries(from.m_column, from.m_row, next.m_column, next.m_row, all);
                return next;
            }
        }
        return {};
    }

    // The hot spot on the hex with the 0-based stack positions selected.
    void Select(CHexLocation hex, std::vector<int> positions) {
        Frame().SelectUnitsAt(hex.m_column, hex.m_row, positions);
    }
};
