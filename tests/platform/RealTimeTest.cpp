// The headless backend in real time: the steady clock drives timers and posts from other
// threads end a wait.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Window.h"

using namespace platform;

namespace {

constexpr int kPostTimer = 1;
constexpr int kTickTimer = 2;
constexpr int kGiveUpTimer = 3;
// Ends the test's loop if what it waits for never comes.
constexpr std::uint32_t kGiveUpMs = 20000;

// Starts a poster thread from its first timer and quits when the post arrives.
class Waiter : public Window {
public:
    std::thread poster;
    std::uint64_t tickAt = 0;

    bool Make() { return Create({"Waiter", {0, 0, 100, 100}, kStyleVisible, nullptr, 0}); }

protected:
    std::int64_t OnMessage(const Message& m) override {
        if (m.id == kMessageUser) {
            Application::Current()->Quit(0);
        }
        return 0;
    }
    void OnTimer(int id) override {
        KillTimer(id);
        if (id == kGiveUpTimer) {
            Application::Current()->Quit(1);
        } else if (id == kTickTimer) {
            tickAt = Application::Current()->Now();
        } else if (id == kPostTimer) {
            WindowHandle self = GetHandle();
            // The loop is back in its wait by the time the other thread posts, most of the time;
            // either way only the post can end the loop before the give-up timer.
            poster = std::thread([self] {
                Application::Current()->Post(self, {kMessageUser, 0, 0});
            });
        }
    }
};

}  // namespace

TEST(RealTimeTest, APostFromAnotherThreadWakesTheLoopAndTimersRunOnTheSteadyClock) {
    Application app;
    auto backend = std::make_unique<HeadlessBackend>();
    backend->SetRealTime(true);
    std::string error;
    ASSERT_TRUE(app.Start(std::move(backend), &error)) << error;
    Waiter waiter;
    ASSERT_TRUE(waiter.Make());

    auto steadyStart = std::chrono::steady_clock::now();
    std::uint64_t start = app.Now();
    auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(steadyStart.time_since_epoch());
    EXPECT_LE(static_cast<std::int64_t>(start) - sinceEpoch.count(), 1);
    ASSERT_TRUE(waiter.SetTimer(kTickTimer, 50));
    ASSERT_TRUE(waiter.SetTimer(kPostTimer, 120));
    ASSERT_TRUE(waiter.SetTimer(kGiveUpTimer, kGiveUpMs));
    EXPECT_EQ(app.Run(), 0);
    if (waiter.poster.joinable()) {
        waiter.poster.join();
    }
    // Timers count the application's whole milliseconds of the steady clock: one set late in a
    // millisecond comes due up to a millisecond sooner by a finer clock, so the wait is measured
    // in the application's own.
    EXPECT_GE(app.Now() - start, 120u);
    EXPECT_GE(waiter.tickAt, start + 50);
}
