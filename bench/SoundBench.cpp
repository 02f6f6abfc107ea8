// The sound path against plain code doing the same work: the device's mix of many converting
// streams against a saturating sum of the same samples already converted, CSoundPlayer::Play
// against a plain read of the file's bytes, and how long Play waits for the worker's pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/media/SoundPlayer.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/services/ManualAudioDevice.h"
#include "tests/game/WaveFixture.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = platform::AudioDevice::kPreferredRate;
constexpr std::size_t kPeriod = 1024;  // frames the SDL device asks for at a time

// The formats the game's files come in (the bugle's rate is half the device's): each stream
// of a mix takes the next.
const platform::PcmFormat kFormats[] = {
    {2, 16, 22050}, {1, 16, 22050}, {1, 8, 11025}, {2, 8, 22050}};

std::vector<std::uint8_t> Bytes(std::size_t n, std::uint32_t seed) {
    std::vector<std::uint8_t> b(n);
    for (auto& v : b) {
        seed = seed * 1103515245u + 12345u;
        v = static_cast<std::uint8_t>(seed >> 16);
    }
    return b;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void MixAgainstNaiveSum(benchmark::State& state) {
    const int sources = static_cast<int>(state.range(0));
    platform::ManualAudioDevice device;
    std::vector<std::shared_ptr<platform::AudioStream>> streams;
    std::vector<std::vector<std::uint8_t>> data;
    for (int i = 0; i < sources; ++i) {
        const platform::PcmFormat& f = kFormats[i % std::size(kFormats)];
        std::size_t bytes = static_cast<std::size_t>(f.rate * f.BlockAlign());  // one second
        streams.push_back(device.MakeStream(f, bytes));
        data.push_back(Bytes(bytes, static_cast<std::uint32_t>(i + 1)));
        device.Add(streams.back());
    }
    // The same samples already converted to the device's format, for the plain sum.
    std::vector<std::vector<std::int16_t>> converted(static_cast<std::size_t>(sources),
                                                     std::vector<std::int16_t>(2 * kPeriod));
    for (int i = 0; i < sources; ++i) {
        for (std::size_t k = 0; k < converted[i].size(); ++k) {
            converted[i][k] = static_cast<std::int16_t>(data[i][k % data[i].size()] * 97);
        }
    }
    std::vector<std::int16_t> out(2 * kPeriod);
    std::vector<std::int32_t> sum(2 * kPeriod);
    double mixTime = 0;
    double naiveTime = 0;
    for (auto _ : state) {
        for (int i = 0; i < sources; ++i) {
            if (streams[i]->GetFreeBytes() > data[i].size() / 2) {
                streams[i]->Write(data[i]);
            }
        }
        auto t0 = Clock::now();
        device.Mix(out.data(), kPeriod);
        auto t1 = Clock::now();
        std::fill(sum.begin(), sum.end(), 0);
        for (const auto& c : converted) {
            for (std::size_t k = 0; k < c.size(); ++k) {
                sum[k] += c[k];
            }
        }
        for (std::size_t k = 0; k < sum.size(); ++k) {
            out[k] = static_cast<std::int16_t>(std::clamp(sum[k], -32768, 32767));
        }
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
        mixTime += Seconds(t1 - t0);
        naiveTime += Seconds(t2 - t1);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["mix_us"] = 1e6 * mixTime / n;
    state.counters["naive_us"] = 1e6 * naiveTime / n;
    state.counters["ratio"] = naiveTime > 0 ? mixTime / naiveTime : 0;
    // The share of one device period (1024 frames, 46 ms) the mix takes.
    state.counters["of_period"] = mixTime / n / (static_cast<double>(kPeriod) / kRate);
}
BENCHMARK(MixAgainstNaiveSum)->Arg(1)->Arg(8)->Arg(32);

struct App {
    platform::Application app;
    App() {
        std::string error;
        app.Start(std::make_unique<platform::HeadlessBackend>(), &error);
    }
};

std::string OneSecondWave() {
    static const std::string path = wavefixture::WriteFile(
        "bench_second.wav", wavefixture::Wave(2, 16, kRate, Bytes(4 * kRate, 7)));
    return path;
}

void PlayAgainstPlainRead(benchmark::State& state) {
    App app;
    platform::ManualAudioDevice device;
    CSoundPlayer player(4, 1);
    player.Open(&device, {}, false);
    const std::string path = OneSecondWave();
    double playTime = 0;
    double readTime = 0;
    double longest = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        int id = player.Play(path, nullptr);
        auto t1 = Clock::now();
        std::ifstream in(path, std::ios::binary);
        in.seekg(0, std::ios::end);
        std::vector<char> bytes(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        auto t2 = Clock::now();
        benchmark::DoNotOptimize(bytes.data());
        player.Stop(id);
        playTime += Seconds(t1 - t0);
        readTime += Seconds(t2 - t1);
        longest = std::max(longest, Seconds(t1 - t0));
    }
    double n = static_cast<double>(state.iterations());
    state.counters["play_us"] = 1e6 * playTime / n;
    state.counters["read_us"] = 1e6 * readTime / n;
    state.counters["ratio"] = readTime > 0 ? playTime / readTime : 0;
    state.counters["longest_play_us"] = 1e6 * longest;
}
BENCHMARK(PlayAgainstPlainRead);

// Eight long sounds stream while another thread drains the device as fast as it can, so the
// worker's passes read as much as they ever do; Play and Stop meanwhile.
void PlayWhileTheWorkerRefills(benchmark::State& state) {
    App app;
    platform::ManualAudioDevice device;
    CSoundPlayer player(4, 1);
    player.SetPeriod(std::chrono::milliseconds(2));
    player.Open(&device, {}, true);
    const std::string longPath = wavefixture::WriteFile(
        "bench_long.wav", wavefixture::Wave(2, 16, kRate, Bytes(4 * kRate * 30, 9)));
    for (int i = 0; i < 8; ++i) {
        player.Play(longPath, nullptr);
    }
    std::atomic<bool> done{false};
    std::thread mixer([&] {
        std::vector<std::int16_t> out(2 * kPeriod);
        while (!done.load()) {
            device.Mix(out.data(), kPeriod);
        }
    });
    const std::string path = OneSecondWave();
    for (auto _ : state) {
        player.Stop(player.Play(path, nullptr));
    }
    done.store(true);
    mixer.join();
    state.counters["longest_wait_us"] = static_cast<double>(player.GetLongestPlayWait().count());
}
BENCHMARK(PlayWhileTheWorkerRefills)->Iterations(300);

}  // namespace
