// A 30-hex path move through the game's frame, its window on the headless screen, on a
// generated battle of 120 x 80 hexes with 400 units a side, against the same 30 steps as
// MoveUnits calls on the battle alone, in the same run. "frame_over_bare" is what the order
// road, the selection that follows the unit, the hot spot and the map's redraws add;
// "redraw_share" is the part of the frame's time that the redraws of each step's neighbours
// take, measured by making those redraws again on their own. Next Stack, the other order
// measured on this battle, is in NextStackBench.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "bench/GeneratedBattle.h"
#include "bench/LargeBattle.h"
#include "display/sheets/PictureFolder.h"
#include "display/windows/MapWindow.h"
#include "game/frame/MainFrame.h"
#include "platform/services/Profile.h"
#include "platform/ui/UiHooks.h"

namespace {

using bench::kLargeHeight;
using bench::kLargeWidth;
using bench::ThreadSeconds;

constexpr int kSteps = 30;
// The march runs down a column of open ground between the armies' bands (side 0 keeps to the
// first 40 per cent of the columns, side 1 to the last), far beyond musket and gun range.
constexpr CHexLocation kStart(kLargeWidth / 2 - 8, 20);
constexpr CHexLocation kGoal(kStart.m_column, kStart.m_row + kSteps);

// The frame without its start-up dialogs.
class CBenchFrame : public CMainFrame {
public:
    CBenchFrame() : CMainFrame("", 0, false, false, 0) {}
    bool StartUp() override { return true; }
};

// The demo's parameter data with every allowance raised, so that one unit may march the whole
// path in one turn.
void RaiseAllowances(const std::string& folder) {
    const std::string path = folder + "/main.pdt";
    std::string text;
    {
        std::ifstream in(path);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string allowances = "\n6 10 6 6\n";
    const std::size_t at = text.find(allowances);
    if (at == std::string::npos) {
        std::abort();
    }
    text.replace(at, allowances.size(), "\n200 200 200 200\n");
    std::ofstream(path) << text;
}

CBenchFrame& Frame() {
    static std::unique_ptr<CBenchFrame> frame = [] {
        const std::string profile = (bench::Scratch().m_path / "profile").string();
        ::setenv("SUITE_PROFILE_DIR", profile.c_str(), 1);
        SetPictureFolder(SUITE_DATA_DIR);
        auto made = std::make_unique<CBenchFrame>();
        if (!made->CreateFrame("vondra", {0, 0, 1024, 768})) {
            std::abort();
        }
        bench::HeadlessApp().SetMainWindow(made.get());
        made->Show(true);
        CBattle& battle = made->GetBattle();
        CRandom random(13);
        CHexMap map;
        bench::GenerateMap(map, kLargeWidth, kLargeHeight, random);
        for (int row = kStart.m_row; row <= kGoal.m_row; ++row) {
            CHexRecord* hex = map.GetHexForEdit(kStart.m_column, row);
            hex->m_terrain = kClear;
            hex->m_elevation = 0;
        }
        const std::string folder = bench::WriteDataFiles(
            "order", map, bench::BrigadeOrderOfBattle(bench::kLargeUnitsPerSide));
        RaiseAllowances(folder);
        bench::LoadFrom(battle, folder);
        battle.m_clock.m_time.m_hour = 12;
        battle.m_optionalRules = 0x84;  // unphased
        bench::PlaceBrigades(battle, kLargeWidth, kLargeHeight, random);
        // The marcher: the first line unit of side 0's first stack.
        for (int column = 0; column < kLargeWidth; ++column) {
            for (int row = 0; row < kLargeHeight; ++row) {
                int position = 0;
                for (const CStackEntry& entry : *battle.GetStackList(column, row)) {
                    ++position;
                    if (entry.GetSide() == 0 && entry.IsCombatUnit() && !entry.IsArtilleryOrGun()) {
                        CSelection one{position};
                        battle.MoveEntries(column, row, kStart.m_column, kStart.m_row, one);
                        made->OnBattleLoaded();
                        return made;
                    }
                }
            }
        }
        std::abort();
    }();
    return *frame;
}

// The marcher back at the start with its allowance whole and no undo left.
void MarchBack(CBattle& battle, CHexLocation at) {
    if (at != kStart) {
        CSelection one{1};
        battle.MoveEntries(at.m_column, at.m_row, kStart.m_column, kStart.m_row, one);
    }
    battle.GetStack(kStart.m_column, kStart.m_row)->m_movementUsed = 0;
    battle.ClearUndo();
}

void BM_PathMoveAgainstBareMoves(benchmark::State& state) {
    platform::GetUiHooks().messageBox = [](const std::string&, const std::string&,
                                           unsigned) -> std::optional<int> { return 1; };
    bench::HeadlessApp();
    CBenchFrame& frame = Frame();
    CBattle& battle = frame.GetBattle();
    CSelection marcher{1};
    CHexList path;
    if (battle.FindPath(kStart.m_column, kStart.m_row, kGoal.m_column, kGoal.m_row, marcher,
                        path) != 0) {
        std::abort();
    }
    std::vector<CHexLocation> hexes;
    for (const CHexListNode* node = path.GetFirst(); node; node = CHexList::GetNext(node)) {
        hexes.push_back(node->m_hex);
    }
    double through = 0;
    double bare = 0;
    double redraws = 0;
    int reached = 0;
    int bareReached = 0;
    for (auto _ : state) {
        MarchBack(battle, kStart);
        frame.SelectUnitsAt(kStart.m_column, kStart.m_row, std::vector<int>{0});
        double start = ThreadSeconds();
        frame.OnMapRightDrag(kGoal.m_column, kGoal.m_row);
        through += ThreadSeconds() - start;
        const CHexLocation end = frame.GetMapWindow().GetHotSpot();
        reached += end == kGoal ? 1 : 0;

        start = ThreadSeconds();
        for (std::size_t i = 1; i < hexes.size(); ++i) {
            frame.RedrawNeighbours(hexes[i - 1].m_column, hexes[i - 1].m_row);
            frame.RedrawNeighbours(hexes[i].m_column, hexes[i].m_row);
        }
        redraws += ThreadSeconds() - start;

        MarchBack(battle, end);
        CHexLocation at = kStart;
        start = ThreadSeconds();
        for (std::size_t i = 1; i < hexes.size(); ++i) {
            CSelection positions{1};
            CText capture;
            if (!battle
                     .MoveUnits(at.m_column, at.m_row, hexes[i].m_column, hexes[i].m_row, positions,
                                capture)
                     .IsEmpty()) {
                break;
            }
            at = hexes[i];
        }
        bare += ThreadSeconds() - start;
        bareReached += at == kGoal ? 1 : 0;
        MarchBack(battle, at);
    }
    platform::GetUiHooks().messageBox = nullptr;
    const double runs = static_cast<double>(state.iterations());
    state.counters["steps"] = static_cast<double>(hexes.size()) - 1;
    state.counters["reached"] = reached / runs;
    state.counters["bare_reached"] = bareReached / runs;
    state.counters["frame_ms"] = 1000 * through / runs;
    state.counters["bare_ms"] = 1000 * bare / runs;
    state.counters["redraw_ms"] = 1000 * redraws / runs;
    state.counters["frame_over_bare"] = bare > 0 ? through / bare : 0;
    state.counters["redraw_share"] = through > 0 ? redraws / through : 0;
}
BENCHMARK(BM_PathMoveAgainstBareMoves)->Unit(benchmark::kMillisecond);

}  // namespace
