// The command layer's frame, headless: a frame whose local control and automatic defensive fire
// the test sets, on either demo battle, with helpers that find and select units.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MainFrameFixture.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "engine/StackEntry.h"
#include "game/frame/GameStatusBar.h"

// Every gun unlimbered and ready, with ammunition on both sides and every hex spotted by both,
// so that the artillery dialog lists every gun of the side to move.
inline void ReadyEveryGun(CBattle& battle) {
    battle.m_artilleryAmmunition = {50, 50};
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            battle.m_seen[0].At(column, row) = 1;
            battle.m_seen[1].At(column, row) = 1;
            for (CStackEntry& entry : *battle.GetStackList(column, row)) {
                if (entry.IsArtilleryOrGun()) {
                    entry.m_flags &= ~(kFormationFlag | kFiredFlag | kLowAmmoFlag | kNoAmmoFlag);
                    entry.m_movementUsed = 0;
                }
            }
        }
    }
}

class CCommandTestFrame : public CCountingMainFrame {
public:
    bool IsLocalControl() const override { return m_local; }
    bool AutomaticFireAt(int column, int row) override {
        m_autoFireAt.emplace_back(column, row);
        return m_autoFire;
    }

    bool m_local = true;
    bool m_autoFire = false;
    std::vector<CHexLocation> m_autoFireAt;
};

class CommandTest : public MainFrameTest {
protected:
    // The frame on the named demo scenario ("tarrow" plays by turns, "corran" by phases), both
    // sides Manual, with fog of war for the sides asked.
    void MakeCommandFrame(const std::string& scenario, std::array<bool, 2> fog = {false, false}) {
        auto frame = std::make_unique<CCommandTestFrame>();
        m_command = frame.get();
        m_frame = std::move(frame);
        ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
        App().SetMainWindow(m_frame.get());
        m_frame->Show(true);
        ASSERT_TRUE(StartScenario(m_frame->GetBattle(), scenario + ".scn", fog));
        m_frame->OnBattleLoaded();
        Pump();
    }

    CCommandTestFrame& Command() { return *m_command; }
    CBattle& Battle() { return m_frame->GetBattle(); }

    std::string StatusText() { return m_frame->GetGameStatusBar()->GetPaneText(0); }

    // Hexes whose top entry belongs to `side`, columns then rows.
    std::vector<CHexLocation> HexesOf(int side) {
        std::vector<CHexLocation> found;
        const CHexMap& map = Battle().m_map;
        for (int c = 0; c < map.GetWidth(); ++c) {
            for (int r = 0; r < map.GetHeight(); ++r) {
                const CStackEntry* top = Battle().GetStack(c, r);
                if (top != nullptr && top->GetSide() == side) {
                    found.emplace_back(c, r);
                }
            }
        }
        return found;
    }

    // The 0-based stack indices of the hex's entries that are neither leaders nor wagons.
    std::vector<int> CombatIndices(CHexLocation hex) {
        std::vector<int> indices;
        const CStackList* stack = Battle().GetStackList(hex.m_column, hex.m_row);
        int index = 0;
        for (const CStackEntry& entry : *stack) {
            if (!entry.IsLeader() && !entry.IsSupplyWagon()) {
                indices.push_back(index);
            }
            ++index;
        }
        return indices;
    }

    // The hot spot on the hex with the 0-based indices selected.
    void Select(CHexLocation hex, const std::vector<int>& indices) {
        m_frame->SelectUnitsAt(hex.m_column, hex.m_row, indices);
    }

    std::vector<int> Selected() {
        return m_frame->GetInfoArea().GetSelectionList().GetSelectedItems(128);
    }

    CCommandTestFrame* m_command = nullptr;
};

// A battle whose guns never see their targets while it is blind, so that they may fire
// indirectly, with fog of war set per side.
class CIndirectBattle : public CBattle {
public:
    bool HasLineOfSight(CHexLocation from, CHexLocation to) const override {
        return !m_blind && CBattle::HasLineOfSight(from, to);
    }
    bool IsFogOfWar(int side) const override {
        return (side == 0 || side == 1) && m_fog[static_cast<std::size_t>(side)];
    }
    bool IsFogOfWarForSideToMove() const override { return IsFogOfWar(1 - m_clock.m_side); }

    std::array<bool, 2> m_fog = {false, false};
    bool m_blind = true;
};
