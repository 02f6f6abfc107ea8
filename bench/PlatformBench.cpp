// The platform layer's raster against a plain memcpy of the same bytes: full-screen copies,
// colour-keyed copies, raster passes, image-list counters and a line of text.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"
#include "platform/draw/Surface.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeControl.h"

using namespace platform;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::size_t kScreenBytes = static_cast<std::size_t>(kWidth) * kHeight * sizeof(Color);

constexpr int kCellWidth = 36;
constexpr int kCellHeight = 30;
constexpr int kCells = 16;
constexpr int kCounters = 290;

// A source in which every third pixel has the key colour, as a sprite sheet roughly has.
Surface KeyedSource() {
    Surface s(kWidth, kHeight, Rgb(10, 20, 30));
    for (int y = 0; y < kHeight; ++y) {
        Color* row = s.Row(y);
        for (int x = 0; x < kWidth; ++x) {
            row[x] = (x + y) % 3 == 0 ? Rgb(255, 0, 255) : Rgb(x & 0xFF, y & 0xFF, 7);
        }
    }
    s.SetColorKey(Rgb(255, 0, 255));
    return s;
}

const std::string& TextLine() {
    static const std::string line = [] {
        std::string s;
        const char* words = "Brigade 450 Men Quality C Movement 4 Fatigue 2 Line ";
        while (s.size() < 200) {
            s += words;
        }
        s.resize(200);
        return s;
    }();
    return line;
}

void BM_MemcpyScreen(benchmark::State& state) {
    std::vector<Color> from(kScreenBytes / sizeof(Color), 1);
    std::vector<Color> to(kScreenBytes / sizeof(Color), 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kScreenBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_MemcpyScreen);

void BM_PlainCopyScreen(benchmark::State& state) {
    Surface from(kWidth, kHeight, Rgb(1, 2, 3));
    Surface to(kWidth, kHeight);
    for (auto _ : state) {
        to.Blit(to.Bounds(), from, from.Bounds());
        benchmark::DoNotOptimize(to.Row(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_PlainCopyScreen);

void BM_KeyedCopyScreen(benchmark::State& state) {
    Surface from = KeyedSource();
    Surface to(kWidth, kHeight);
    for (auto _ : state) {
        to.Blit(to.Bounds(), from, from.Bounds(), BlitOptions{true, nullptr});
        benchmark::DoNotOptimize(to.Row(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_KeyedCopyScreen);

// A strip of counter cells with a transparent surround, as the counter sheets have.
Surface CounterStrip() {
    Surface s(kCellWidth * kCells, kCellHeight, Rgb(255, 0, 255));
    for (int y = 3; y < kCellHeight - 3; ++y) {
        Color* row = s.Row(y);
        for (int x = 0; x < s.Width(); ++x) {
            if (x % kCellWidth >= 4 && x % kCellWidth < kCellWidth - 4) {
                row[x] = Rgb(x & 0xFF, y * 8, 40);
            }
        }
    }
    return s;
}

// Where the 290 counters go on a 1024 x 768 screen.
Point CounterAt(int k) {
    return {(k * 37) % (1024 - kCellWidth), (k * 23) % (768 - kCellHeight)};
}

// 290 counters drawn from an image list, against the same drawn as keyed copies.
void BM_ImageListCounters(benchmark::State& state) {
    const ImageList images(CounterStrip(), kCellWidth, Rgb(255, 0, 255));
    Surface to(1024, 768, Rgb(0, 90, 0));
    DrawContext dc(to);
    for (auto _ : state) {
        for (int k = 0; k < kCounters; ++k) {
            images.Draw(dc, k % kCells, CounterAt(k));
        }
        benchmark::DoNotOptimize(to.Row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ImageListCounters);

void BM_KeyedCounters(benchmark::State& state) {
    Surface strip = CounterStrip();
    strip.SetColorKey(Rgb(255, 0, 255));
    Surface to(1024, 768, Rgb(0, 90, 0));
    for (auto _ : state) {
        for (int k = 0; k < kCounters; ++k) {
            to.BlitAt(CounterAt(k), strip,
                      Rect::FromSize((k % kCells) * kCellWidth, 0, kCellWidth, kCellHeight),
                      BlitOptions{true, nullptr});
        }
        benchmark::DoNotOptimize(to.Row(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_KeyedCounters);

// Full-screen raster passes through a drawing context, to set beside BM_MemcpyScreen: a colour
// picture ORed in, and a monochrome mask ANDed (the two halves of the two-copy method).
void BM_OrPassScreen(benchmark::State& state) {
    Surface from = KeyedSource();
    Surface to(kWidth, kHeight, Rgb(1, 2, 3));
    DrawContext dc(to);
    for (auto _ : state) {
        dc.BitBlt(to.Bounds(), from, {0, 0}, RasterOp::kOr);
        benchmark::DoNotOptimize(to.Row(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_OrPassScreen);

void BM_AndMaskScreen(benchmark::State& state) {
    Surface mask = Surface::Monochrome(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; x += 3) {
            mask.SetPixel(x, y, kWhite);
        }
    }
    Surface to(kWidth, kHeight, Rgb(1, 2, 3));
    DrawContext dc(to);
    dc.SetTextColor(kBlack);
    dc.SetBackgroundColor(kWhite);
    for (auto _ : state) {
        dc.BitBlt(to.Bounds(), mask, {0, 0}, RasterOp::kAnd);
        benchmark::DoNotOptimize(to.Row(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kScreenBytes));
}
BENCHMARK(BM_AndMaskScreen);

// The rectangle the text line covers, copied with memcpy row by row.
void BM_MemcpyTextArea(benchmark::State& state) {
    Font font;
    Size extent = font.TextExtent(TextLine());
    std::size_t rowBytes = static_cast<std::size_t>(extent.width) * sizeof(Color);
    std::vector<Color> from(static_cast<std::size_t>(kWidth) * extent.height, 1);
    std::vector<Color> to(static_cast<std::size_t>(kWidth) * extent.height, 0);
    for (auto _ : state) {
        for (int y = 0; y < extent.height; ++y) {
            std::memcpy(to.data() + static_cast<std::size_t>(y) * kWidth,
                        from.data() + static_cast<std::size_t>(y) * kWidth, rowBytes);
        }
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * rowBytes * extent.height));
}
BENCHMARK(BM_MemcpyTextArea);

void BM_TextLine(benchmark::State& state) {
    Surface to(kWidth, 100);
    DrawContext dc(to);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetFont(Font());
    Size extent = dc.GetTextExtent(TextLine());
    dc.TextOut({4, 4}, TextLine());  // the glyphs are rendered once, then cached
    for (auto _ : state) {
        dc.TextOut({4, 4}, TextLine());
        benchmark::DoNotOptimize(to.Row(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * extent.width *
                            extent.height * static_cast<std::int64_t>(sizeof(Color)));
}
BENCHMARK(BM_TextLine);

// Appending n items under a hundred parents: the time per item must not grow with n.
void BM_TreeAppend(benchmark::State& state) {
    const auto n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TreeControl tree;
        TreeItem* root = tree.InsertItem(nullptr, "Organizations");
        std::vector<TreeItem*> parents;
        for (int i = 0; i < 100; ++i) {
            // The parents are made as the controls' users make them, one by one.
            parents.push_back(  // NOLINT(performance-inefficient-vector-operation)
                tree.InsertItem(root, "Brigade"));
        }
        for (int i = 0; i < n; ++i) {
            tree.InsertItem(parents[static_cast<std::size_t>(i % 100)], "Regiment", i);
        }
        benchmark::DoNotOptimize(tree.GetCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TreeAppend)->RangeMultiplier(2)->Range(2500, 40000)->Complexity(benchmark::oN);

}  // namespace
