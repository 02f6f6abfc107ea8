// The map display on a headless screen whose map window client is 1920 x 1080, over a generated
// 200 x 120 map with a river, fords, a bridge, roads, streams and walls, and armies at the demo
// battle's density (a stack in about one hex of twenty) or crowded (one hex in three). Each
// benchmark reports its cost against a memcpy of the frame's bytes measured in the same run
// ("x_memcpy"); the scroll steps report their cost above the shift floor over the cost of
// rendering the uncovered strip alone ("strip_ratio").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GeneratedBattle.h"
#include "ai/Battle.h"
#include "display/sheets/PictureFolder.h"
#include "display/sheets/ViewModes.h"
#include "display/surfaces/BitmapSurface.h"
#include "display/surfaces/DibImage.h"
#include "display/windows/MapWindow.h"
#include "engine/Unit.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Window.h"
#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"

using platform::Rect;

namespace {

constexpr int kViewWidth = 1920;
constexpr int kViewHeight = 1080;
constexpr std::size_t kFrameBytes =
    static_cast<std::size_t>(kViewWidth) * kViewHeight * sizeof(platform::Color);
constexpr int kMapWidth = 200;
constexpr int kMapHeight = 120;
// Hexes per stack: the demo battle's density and the crowded one.
constexpr int kDensity[2] = {20, 3};

using Clock = std::chrono::steady_clock;

double Nanos(Clock::duration d) {
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(d).count());
}

// The least time of a few batches of `reps` calls, per call.
template <class F>
double NanosPer(int reps, F f) {
    double best = 0;
    for (int batch = 0; batch < 3; ++batch) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < reps; ++i) {
            f();
        }
        const double each = Nanos(Clock::now() - start) / reps;
        best = batch == 0 ? each : std::min(best, each);
    }
    return best;
}

// A memcpy of the frame's bytes, measured once in this run; every ratio is against it.
double MemcpyNanos() {
    static const double nanos = [] {
        std::vector<char> from(kFrameBytes, 1);
        std::vector<char> to(kFrameBytes, 0);
        return NanosPer(20, [&] {
            std::memcpy(to.data(), from.data(), kFrameBytes);
            benchmark::DoNotOptimize(to.data());
            benchmark::ClobberMemory();
        });
    }();
    return nanos;
}

// Times the benchmark's loop on its own clock and reports it against the memcpy.
class LoopTimer {
public:
    explicit LoopTimer(benchmark::State& state) : m_state(state), m_start(Clock::now()) {}
    ~LoopTimer() {
        const double each =
            Nanos(Clock::now() - m_start) /
            static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()));
        m_state.counters["x_memcpy"] = each / MemcpyNanos();
    }

private:
    benchmark::State& m_state;
    Clock::time_point m_start;
};

// The river's column in a row: a slow meander through the middle of the map.
int RiverColumn(int row) {
    return kMapWidth / 2 + static_cast<int>(std::lround(5 * std::sin(row / 9.0)));
}

// The generated ground with the features every view draws.
void AddFeatures(CHexMap& map, CRandom& random) {
    // A river of Water hexes, with a ford every 24 rows.
    for (int row = 0; row < kMapHeight; ++row) {
        const int column = RiverColumn(row);
        map.GetHexForEdit(column, row)->m_terrain = kWater;
        if (row < kMapHeight - 1 && RiverColumn(row + 1) != column) {
            map.GetHexForEdit(column, row + 1)->m_terrain = kWater;
        }
        if (row % 24 == 12) {
            bench::LinkSides(map, {column - 1, row}, {column, row}, kTrail);
            bench::LinkSides(map, {column, row}, {column + 1, row}, kTrail);
        }
    }
    // Three roads across the map (the middle one crosses the bridge), trails up and down it.
    for (int row : {20, kMapHeight / 2, 100}) {
        for (int column = 0; column + 1 < kMapWidth; ++column) {
            bench::LinkSides(map, {column, row}, {column + 1, row}, kRoad);
        }
    }
    for (int column : {30, 70, 130, 170}) {
        for (int row = 0; row + 1 < kMapHeight; ++row) {
            bench::LinkSides(map, {column, row}, {column, row + 1}, kTrail);
        }
    }
    // Streams and creeks along hexsides, walls around fields.
    for (int i = 0; i < 40; ++i) {
        const int column = static_cast<int>(random.Next() * kMapWidth);
        const int row = static_cast<int>(random.Next() * (kMapHeight - 10));
        const int feature = i % 2 == 0 ? kStream : kCreek;
        for (int r = row; r < row + 10; ++r) {
            map.GetHexForEdit(column, r)->SetFeature(
                CHexDirection(CHexDirection::kUpperRight | CHexDirection::kLowerRight), feature);
        }
    }
    for (int i = 0; i < 120; ++i) {
        const int column = static_cast<int>(random.Next() * (kMapWidth - 4));
        const int row = static_cast<int>(random.Next() * kMapHeight);
        for (int c = column; c < column + 4; ++c) {
            map.GetHexForEdit(c, row)->SetFeature(CHexDirection(CHexDirection::kBottom),
                                                  i % 2 == 0 ? kFence : kStone);
        }
    }
    map.MirrorHexsides();
}

// Every unit alone in a free hex of its side's bank of the river, so that every view of the
// middle of the map shows both armies.
void PlaceArmies(CBattle& battle, CRandom& random) {
    CUnitList units;
    battle.m_oob.CollectUnits(units);
    for (const auto& unit : units) {
        const int side = unit.m_item->m_side == 1 ? 1 : 0;
        // The demo's own figures: line infantry 11 and 31, batteries 20 and 40.
        if (auto* u = dynamic_cast<CUnit*>(unit.m_item)) {
            u->m_picture = (u->IsArtillery() ? 20 : 11) + 20 * side;
        }
        for (int tries = 0; tries < 50; ++tries) {
            const int row = static_cast<int>(random.Next() * kMapHeight);
            const int river = RiverColumn(row);
            const int column =
                side == 0 ? static_cast<int>(random.Next() * river)
                          : river + 1 + static_cast<int>(random.Next() * (kMapWidth - river - 1));
            if (battle.m_map.GetTerrain(column, row) == kWater ||
                battle.GetStack(column, row) != nullptr) {
                continue;
            }
            CStackEntry entry(unit.m_item);
            entry.m_facing = side == 0 ? CHexDirection::kUpperRight : CHexDirection::kLowerLeft;
            battle.PlaceEntry(entry, column, row);
            break;
        }
    }
}

// One battle at a density and its map window, a child of the screen-sized frame.
struct Scene {
    CBattle battle;
    std::unique_ptr<CMapWindow> map;
};

// The headless application, its frame and both scenes, made once for the whole run.
class Display {
public:
    static Display& Get() {
        static Display display;
        return display;
    }

    // The scene shown alone, in `mode`, scrolled to the middle of the map.
    CMapWindow& Show(int crowded, int mode) {
        for (int i = 0; i < 2; ++i) {
            m_scenes[i].map->Show(i == crowded);
        }
        CMapWindow& map = *m_scenes[crowded].map;
        if (map.GetViewMode() != mode) {
            map.ChangeViewMode(mode, false);
        }
        map.ScrollToHex(kMapWidth / 2, kMapHeight / 2, true);
        m_app.ProcessPending();
        return map;
    }

    platform::Application& App() { return m_app; }

private:
    Display() {
        std::string error;
        if (!m_app.Start(std::make_unique<platform::HeadlessBackend>(platform::Size{2048, 1280}),
                         &error)) {
            std::abort();
        }
        SetPictureFolder(SUITE_DATA_DIR);
        m_frame.Create({"Display", {0, 0, 2048, 1280}, platform::kStyleVisible});
        for (int crowded = 0; crowded < 2; ++crowded) {
            Make(crowded);
        }
    }

    void Make(int crowded) {
        Scene& scene = m_scenes[crowded];
        CRandom random(7 + crowded);
        CHexMap generated;
        bench::GenerateMap(generated, kMapWidth, kMapHeight, random);
        AddFeatures(generated, random);
        // A brigade is a leader, up to ten units and a train: entries are about 6/5 of units.
        const int stacks = kMapWidth * kMapHeight / kDensity[crowded];
        const std::string folder =
            bench::WriteDataFiles(std::string("display-") + std::to_string(crowded), generated,
                                  bench::BrigadeOrderOfBattle(stacks * 5 / 12));
        bench::LoadFrom(scene.battle, folder);
        scene.battle.m_clock.m_time.m_hour = 12;
        const int bridgeRow = kMapHeight / 2;
        const int bridgeColumn = RiverColumn(bridgeRow);
        CHexBridge bridge;
        // A bridge's picture runs along one direction; the road leaves the hex eastwards.
        bridge.m_direction =
            CHexDirection::Between({bridgeColumn, bridgeRow}, {bridgeColumn + 1, bridgeRow});
        bridge.m_strength = 10;
        scene.battle.m_bridges.Set(bridgeColumn, bridgeRow, bridge);
        PlaceArmies(scene.battle, random);

        scene.map = std::make_unique<CMapWindow>(&scene.battle);
        if (!scene.map->Create({"", {0, 0, kViewWidth, kViewHeight}, 0, &m_frame})) {
            std::abort();
        }
        scene.map->ResetForScenario();
        if (scene.map->IsBlinking()) {
            scene.map->ToggleBlinkHotSpot();
        }
        // The bars take their room from the window: it grows until the client is the view.
        const Rect client = scene.map->GetClientRect();
        scene.map->Move({0, 0, 2 * kViewWidth - client.Width(), 2 * kViewHeight - client.Height()});
        m_app.ProcessPending();
        const Rect now = scene.map->GetClientRect();
        if (now.Width() != kViewWidth || now.Height() != kViewHeight) {
            std::abort();
        }
    }

    platform::Application m_app;
    platform::Window m_frame;
    Scene m_scenes[2];
};

void BM_MemcpyFrame(benchmark::State& state) {
    std::vector<char> from(kFrameBytes, 1);
    std::vector<char> to(kFrameBytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kFrameBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["x_memcpy"] = 1;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFrameBytes));
}
BENCHMARK(BM_MemcpyFrame);

// What every highlight, setting and overlay change costs: the view from the kept terrain, with
// counters and markers, presented. Arguments: view mode, crowded.
void BM_RedrawMap(benchmark::State& state) {
    CMapWindow& map =
        Display::Get().Show(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    map.RedrawMap(false);
    LoopTimer timer(state);
    for (auto _ : state) {
        map.RedrawMap(false);
    }
}
BENCHMARK(BM_RedrawMap)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// After a view change or a new battle: the same with the terrain built again.
void BM_Redraw(benchmark::State& state) {
    CMapWindow& map =
        Display::Get().Show(static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    LoopTimer timer(state);
    for (auto _ : state) {
        map.Redraw();
    }
}
BENCHMARK(BM_Redraw)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

// A keyed picture with every third pixel transparent, written where the picture folder points.
std::unique_ptr<CBitmapSurface> KeyedPicture(const std::string& name, int width, int height) {
    platform::Surface s(width, height);
    for (int y = 0; y < height; ++y) {
        platform::Color* row = s.Row(y);
        for (int x = 0; x < width; ++x) {
            row[x] = (x + y) % 3 == 0 ? platform::Rgb(255, 0, 255)
                                      : platform::Rgb(x & 0xFF, y & 0xFF, 7);
        }
    }
    const std::string folder = PictureFolderSetting();
    SetPictureFolder(bench::Scratch().m_path.string());
    if (!CDibImage::FromSurface(s).Write(PicturePath(name))) {
        std::abort();
    }
    auto picture = std::make_unique<CBitmapSurface>(name);
    SetPictureFolder(folder);
    picture->SetColorKey();
    return picture;
}

// A 1920 x 1080 keyed picture through one clip rectangle, as one copy (argument 0) or as
// 36 x 30 cells of the same bytes (argument 1), 56 a row.
void BM_KeyedDraw(benchmark::State& state) {
    CMapWindow& map = Display::Get().Show(0, kView2DNormal);
    map.ScrollTo(0, 0);
    static const std::unique_ptr<CBitmapSurface> picture =
        KeyedPicture("keyed.bmp", kViewWidth, kViewHeight);
    const bool cells = state.range(0) != 0;
    const platform::Region clip(Rect{0, 0, 2048, 1280});
    map.PushMapClipRegion(&clip, false);
    {
        LoopTimer timer(state);
        for (auto _ : state) {
            if (!cells) {
                picture->Draw({0, 0, kViewWidth, kViewHeight}, map, {0, 0}, false);
                continue;
            }
            for (int k = 0; k < kViewWidth * kViewHeight / (36 * 30); ++k) {
                const platform::Point source{(k % 53) * 36, (k / 53) * 30};
                const platform::Point at{(k % 56) * 36, (k / 56) * 30};
                picture->Draw(Rect::FromSize(at.x, at.y, 36, 30), map, source, false);
            }
        }
    }
    map.PushMapClipRegion(nullptr, false);
}
BENCHMARK(BM_KeyedDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One-column (argument 1: 0) or one-row (1) steps through ScrollTo, back and forth, per view;
// with the shift floor (three view-sized overlapping copies) and the strip's own rendering
// measured in the same run.
void BM_ScrollStep(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    const bool rows = state.range(1) != 0;
    CMapWindow& map = Display::Get().Show(0, mode);
    const int x = map.GetScrollX();
    const int y = map.GetScrollY();
    const int dx = rows ? 0 : 1;
    const int dy = rows ? 1 : 0;

    platform::Surface surfaces[3] = {platform::Surface(2048, 1280), platform::Surface(2048, 1280),
                                     platform::Surface(2048, 1280)};
    const int shiftX = dx * map.GetHorzStep();
    const int shiftY = dy * map.GetVertStep();
    const Rect kept{shiftX, shiftY, kViewWidth, kViewHeight};
    const double floor = NanosPer(10, [&] {
        for (platform::Surface& s : surfaces) {
            s.BlitAt({0, 0}, s, kept);
        }
    });
    // What a step to the right or down uncovers, in map pixels.
    const Rect view = map.GetViewRect();
    const Rect strip = rows ? Rect{view.left, view.bottom - shiftY, view.right, view.bottom}
                            : Rect{view.right - shiftX, view.top, view.right, view.bottom};
    const double render = NanosPer(10, [&] { map.RenderRect(strip, true); });

    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        map.ScrollTo(x + dx, y + dy);
        map.ScrollTo(x, y);
    }
    const double step =
        Nanos(Clock::now() - start) /
        (2.0 * static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())));
    state.counters["x_memcpy"] = step / MemcpyNanos();
    state.counters["floor_x_memcpy"] = floor / MemcpyNanos();
    state.counters["strip_x_memcpy"] = render / MemcpyNanos();
    state.counters["strip_ratio"] = (step - floor) / render;
}
BENCHMARK(BM_ScrollStep)->ArgsProduct({{0, 1, 2, 3}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace
