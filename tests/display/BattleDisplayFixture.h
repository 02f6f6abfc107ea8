// Map windows of the battle layers on a small test battle, with the generated sheets and the
// blit log.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "DisplayFixture.h"
#include "ai/Battle.h"
#include "display/sheets/ViewModes.h"
#include "display/windows/SurfaceWindow.h"
#include "engine/HexLocation.h"
#include "engine/StackEntry.h"
#include "tests/engine/BattleFixture.h"

// A battle whose fog of war, hidden hexes and line of sight a test sets; every line-of-sight
// query is counted.
class CDisplayBattle : public CBattle {
public:
    bool IsFogOfWar(int side) const override {
        return (side == 0 || side == 1) && m_fog[static_cast<std::size_t>(side)];
    }
    bool IsFogOfWarForSideToMove() const override { return IsFogOfWar(OtherSide(m_clock.m_side)); }
    bool HexHasVisibleUnits(int column, int row) const override {
        return CBattle::HexHasVisibleUnits(column, row) &&
               !m_hidden.Contains(CHexLocation(column, row));
    }
    bool HasLineOfSight(CHexLocation from, CHexLocation to) const override {
        ++m_losQueries;
        (void)from;
        return !m_blocked.Contains(to);
    }

    std::array<bool, 2> m_fog = {false, false};
    CHexList m_hidden;   // hexes whose units do not show
    CHexList m_blocked;  // hexes no line of sight reaches
    mutable int m_losQueries = 0;
};

// The test order of battle's nodes by their paths.
namespace oob {
inline constexpr const char* kArmyLeader = "1.1";       // Gen. Alpha, side 0
inline constexpr const char* kBrigade = "1.2";          // First Brigade
inline constexpr const char* kBrigadeLeader = "1.2.1";  // Col. Beta
inline constexpr const char* kRegiment = "1.2.2";       // First Regiment
inline constexpr const char* kMilitia = "1.2.2.1";      // infantry under the regiment
inline constexpr const char* kLightRifles = "1.2.3";    // infantry
inline constexpr const char* kGrenadiers = "1.2.4";
inline constexpr const char* kNativeScouts = "1.2.5";
inline constexpr const char* kLineFoot = "1.2.6";
inline constexpr const char* kFootBattery = "1.2.7";     // artillery
inline constexpr const char* kDragoons = "1.2.8";        // cavalry
inline constexpr const char* kHorse = "1.2.9";           // cavalry
inline constexpr const char* kFlyingBattery = "1.2.10";  // horse artillery
inline constexpr const char* kMajorDelta = "1.2.11";     // leader
inline constexpr const char* kSiegeGun = "1.3";          // gun
inline constexpr const char* kDivision = "2";            // Second Division, side 1
inline constexpr const char* kChiefGamma = "2.1";        // leader, side 1
inline constexpr const char* kRedcoats = "2.2";          // infantry, side 1
inline constexpr const char* kWagons0 = "3";             // supply wagon, side 0
inline constexpr const char* kWagons1 = "4";             // supply wagon, side 1
}  // namespace oob

class BattleDisplayTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        SetPictureFolder(SUITE_DATA_DIR);
    }

    // Loads the test battle on a map of terrain rows (see fixture::SetTerrainRows).
    void LoadBattle(std::initializer_list<std::string_view> rows = {
                        "        ", "        ", "        ", "        ", "        ", "        "}) {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        ASSERT_TRUE(fixture::LoadBattle(m_battle, std::string("battle-") + test->name(), rows));
    }

    // Places an entry of the unit at `path` at the bottom of the hex's stack.
    CStackEntry* Place(const char* path, CHexLocation hex, std::uint32_t flags = 0, int facing = 1,
                       int position = 1) {
        CStackEntry* entry = m_battle.PlaceEntry(
            fixture::Entry(m_battle.m_oob, path, facing, flags), hex.m_column, hex.m_row);
        if (entry != nullptr) {
            entry->m_counterPosition = position;
        }
        return entry;
    }

    COobNode* Node(const char* path) const { return m_battle.m_oob.FindByPath(path); }

    // A created window of class Window on the battle in `mode`.
    template <class Window>
    std::unique_ptr<Window> MakeWindow(int mode = kView2DNormal, int width = 400,
                                       int height = 300) {
        auto w = std::make_unique<Window>(&m_battle);
        EXPECT_TRUE(w->Create({"", {0, 0, width, height}, 0, &m_frame}));
        if (mode != kView2DNormal) {
            w->SetViewMode(mode, 0, 0);
        }
        w->Redraw();
        Pump();
        return w;
    }

    // The blits into the composed surface of a redraw from the kept terrain (terrain copies left
    // out).
    template <class Window>
    static std::vector<CSurfaceWindow::BlitRecord> RedrawLog(Window& w) {
        w.SetBlitLog(true);
        w.ClearBlitLog();
        w.RedrawMap(false);
        std::vector<CSurfaceWindow::BlitRecord> log = w.GetBlitLog();
        w.SetBlitLog(false);
        return log;
    }

    // The blits from one sheet (by the end of its file name), in order.
    static std::vector<CSurfaceWindow::BlitRecord> From(
        const std::vector<CSurfaceWindow::BlitRecord>& log, std::string_view sheet) {
        std::vector<CSurfaceWindow::BlitRecord> out;
        for (const CSurfaceWindow::BlitRecord& r : log) {
            if (r.source.size() >= sheet.size() &&
                r.source.compare(r.source.size() - sheet.size(), sheet.size(), sheet) == 0) {
                out.push_back(r);
            }
        }
        return out;
    }

    CDisplayBattle m_battle;
};
