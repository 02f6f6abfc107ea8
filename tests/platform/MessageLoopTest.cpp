/*
 * Pins down how the application's queue feeds its windows: posted and sent messages, paints,
 * timers, idle calls and nested modal loops, on a headless backend whose clock the tests control.
 * Most tests create Recorder windows, make something pending, then pump the queue or run a loop
 * and compare what the recorders wrote down with the expected order. Steps added to the backend
 * play the user; they are queued beforehand because a running loop holds the calling thread.
 * Windows are created and destroyed on the test's own thread, even where other threads post.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "HeadlessFixture.h"
#include "platform/core/TimerTable.h"
#include "platform/core/Window.h"

using namespace platform;

namespace {

// A window that writes down what reaches it.
class Recorder : public Window {
public:
    // Holds the first value of each message, posted or sent, in order of arrival.
    std::vector<std::int64_t> messages;
    std::vector<int> timers;
    int paints = 0;
    // Grows by the clip box of each paint until a test resets it, so it can cover several paints.
    Region painted;
    std::function<void(int)> onTimer;
    std::function<void()> onCreate;

    bool Make(Window* owner = nullptr, Rect rect = {10, 10, 210, 160}) {
        return Create({"Recorder", rect, kStyleCaption | kStyleFrame | kStyleVisible, owner, 0});
    }

protected:
    // Runs inside Create, which lets a test act before Make has returned.
    bool OnCreate() override {
        if (onCreate) {
            onCreate();
        }
        return true;
    }
    // Doubling the value gives Send an answer that can be told from the 0 returned for a window
    // that is gone.
    std::int64_t OnMessage(const Message& m) override {
        messages.push_back(m.first);
        return m.first * 2;
    }
    void OnTimer(int id) override {
        // The id is recorded before the callback runs, so a callback that looks at timers.size()
        // counts its own tick as well.
        timers.push_back(id);
        if (onTimer) {
            onTimer(id);
        }
    }
    void OnPaint(DrawContext& dc) override {
        ++paints;
        painted = painted.Union(Region(dc.GetClipBox()));
    }
};

Message User(std::int64_t value) {
    return Message{kMessageUser, value, 0};
}

}  // namespace

class MessageLoopTest : public HeadlessTest {};

TEST_F(MessageLoopTest, PostedMessagesArriveInOrderAndSendAnswersAtOnce) {
    Recorder w;
    ASSERT_TRUE(w.Make());
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(w.Post(User(i)));
    }
    EXPECT_TRUE(w.messages.empty());
    // Send goes past the queue: 21 is handled inside this call, ahead of the five messages posted
    // earlier, and its doubled value comes straight back.
    EXPECT_EQ(w.Send(User(21)), 42);
    Pump();
    EXPECT_EQ(w.messages, (std::vector<std::int64_t>{21, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(App().Post(WindowHandle{}, User(1)));
}

TEST_F(MessageLoopTest, MessagesToADestroyedWindowAreDropped) {
    auto w = std::make_unique<Recorder>();
    ASSERT_TRUE(w->Make());
    WindowHandle handle = w->GetHandle();
    // One message is posted while the window exists and another after it was destroyed; neither
    // may reach anyone.
    w->Post(User(1));
    w->Destroy();
    Recorder other;
    ASSERT_TRUE(other.Make());
    EXPECT_NE(other.GetHandle(), handle);  // handles are never reused
    App().Post(handle, User(2));
    w.reset();  // the object itself is gone too
    Pump();
    EXPECT_TRUE(other.messages.empty());
    // Sending to a dead handle is harmless and answers 0.
    EXPECT_EQ(App().Send(handle, User(3)), 0);
    EXPECT_EQ(Window::FromHandle(handle), nullptr);
}

TEST_F(MessageLoopTest, PostsFromOtherThreadsKeepTheirOrder) {
    Recorder target;
    Recorder doomed;
    ASSERT_TRUE(target.Make());
    ASSERT_TRUE(doomed.Make());
    WindowHandle doomedHandle = doomed.GetHandle();
    constexpr int kCount = 2000;
    std::atomic<int> halfway{0};
    std::atomic<bool> destroyed{false};
    // The base keeps the two threads apart: one posts 0 to 1999 to the target, the other 100000 to
    // 101999. Order is promised within a thread, not between the two.
    auto poster = [&](std::int64_t base) {
        for (int i = 0; i < kCount; ++i) {
            if (i == kCount / 2) {
                // The second half is posted after the user-interface thread destroyed `doomed`.
                ++halfway;
                // Holds each thread at its halfway point until the window is gone, so the posts to
                // it split into 1000 before and 1000 after per thread.
                while (!destroyed.load()) {
                    std::this_thread::yield();
                }
            }
            App().Post(target.GetHandle(), User(base + i));
            App().Post(doomedHandle, User(i));
        }
    };
    std::thread first(poster, 0);
    std::thread second(poster, 100000);
    // The user-interface thread keeps dispatching while the others post.
    std::size_t deliveredToDoomed = 0;
    while (target.messages.size() < 2u * kCount) {
        Pump();
        if (!destroyed.load() && halfway.load() == 2) {
            // The last posts of the first half may have come in after the Pump above but before
            // halfway was read as 2. This second pass drains them, so the count taken next is
            // final.
            Pump();
            deliveredToDoomed = doomed.messages.size();
            doomed.Destroy();
            // Set only after Destroy, since it releases the threads to post to the dead handle.
            destroyed.store(true);
        }
        std::this_thread::yield();
    }
    first.join();
    second.join();
    Pump();
    // Both start one below their thread's first value, so the same "last + 1" check covers the
    // first message too.
    std::int64_t lastFirst = -1;
    std::int64_t lastSecond = 99999;
    for (std::int64_t v : target.messages) {
        std::int64_t& last = v >= 100000 ? lastSecond : lastFirst;
        EXPECT_EQ(v, last + 1);
        last = v;
    }
    // Two threads with 1000 posts each before the destruction make 2000, which equals kCount;
    // nothing of the second half was delivered.
    EXPECT_EQ(deliveredToDoomed, static_cast<std::size_t>(kCount));
    EXPECT_EQ(doomed.messages.size(), deliveredToDoomed);
}

TEST_F(MessageLoopTest, InvalidationsCoalesceIntoOnePaint) {
    Recorder w;
    ASSERT_TRUE(w.Make());
    // Gets the paint caused by creation out of the way before counting starts.
    Pump();
    EXPECT_EQ(w.paints, 1);
    w.paints = 0;
    w.painted = Region();
    w.InvalidateRect({0, 0, 10, 10});
    w.InvalidateRect({50, 50, 60, 60});
    w.Invalidate();
    w.Post(User(1));
    Pump();
    EXPECT_EQ(w.paints, 1);
    EXPECT_EQ(w.messages.size(), 1u);
    // "Update now" paints inside the caller, and only once.
    w.InvalidateRect({0, 0, 5, 5});
    w.UpdateNow();
    EXPECT_EQ(w.paints, 2);
    // The first call used up the invalid area, so neither this one nor the Pump has anything left
    // to paint.
    w.UpdateNow();
    Pump();
    EXPECT_EQ(w.paints, 2);
    // Validating a part keeps it from being painted.
    w.painted = Region();
    w.InvalidateRect({0, 0, 20, 20});
    w.ValidateRect({0, 0, 20, 10});
    Pump();
    // Of the 20 by 20 square the top ten rows were validated, which leaves y from 10 to 20.
    EXPECT_EQ(w.painted.Bounds(), (Rect{0, 10, 20, 20}));
}

TEST(TimerTableTest, ABlockedTimerFiresOnceNotABacklog) {
    TimerTable t;
    WindowHandle a{1};
    WindowHandle b{2};
    t.Set(a, 1, 100, 0);
    t.Set(b, 7, 250, 0);
    EXPECT_FALSE(t.TakeDue(99));
    // A second of blocking: each timer fires once, then waits a full period from now.
    int fired = 0;
    // TakeDue hands out one due timer per call and rearms it from the time passed in. By 1000 the
    // first timer's period has gone by ten times and the second's four times, yet the loop ends
    // after two.
    while (t.TakeDue(1000)) {
        ++fired;
    }
    EXPECT_EQ(fired, 2);
    // The rearmed timers are due at 1000 + 100 and 1000 + 250; the earlier one is reported.
    EXPECT_EQ(t.NextDue(), 1100u);
    // Restarting resets the period; killing removes it.
    t.Set(a, 1, 10, 1000);
    EXPECT_EQ(t.NextDue(), 1010u);
    EXPECT_TRUE(t.Kill(a, 1));
    EXPECT_FALSE(t.Kill(a, 1));
    t.KillAll(b);
    // With no timer left there is no due time at all, so the result is empty and not some large
    // number.
    EXPECT_FALSE(t.NextDue());
}

TEST_F(MessageLoopTest, TimersFireOnTheFakeClockAndStopWithTheWindow) {
    Recorder w;
    ASSERT_TRUE(w.Make());
    ASSERT_TRUE(w.SetTimer(1, 500));
    ASSERT_TRUE(w.SetTimer(2, 100));
    EXPECT_FALSE(w.SetTimer(-3, 100));  // negative ids belong to the layer
    Pump();
    EXPECT_TRUE(w.timers.empty());
    Backend().AdvanceTime(100);
    Pump();
    EXPECT_EQ(w.timers, (std::vector<int>{2}));
    Backend().AdvanceTime(5000);  // the thread was blocked for five seconds
    Pump();
    // Both timers are overdue, by many periods in one case, and each fires once. Timer 2 was due
    // at 200 and timer 1 at 500 after the start, which matches the order seen.
    EXPECT_EQ(w.timers, (std::vector<int>{2, 2, 1}));
    w.KillTimer(2);
    // Timer 1 was never killed; destroying its window has to stop it.
    w.Destroy();
    Backend().AdvanceTime(5000);
    Pump();
    EXPECT_EQ(w.timers.size(), 3u);
}

TEST_F(MessageLoopTest, DelayMovesTheClockAndDispatchesNothing) {
    Recorder w;
    ASSERT_TRUE(w.Make());
    ASSERT_TRUE(w.SetTimer(1, 50));
    ASSERT_TRUE(App().Post(w.GetHandle(), User(7)));
    const std::uint64_t before = App().Now();
    // The delay outlasts the 50 of the timer and a message is already waiting, yet both stay
    // pending until the Pump below.
    App().Delay(80);
    EXPECT_EQ(App().Now(), before + 80);
    EXPECT_TRUE(w.messages.empty());
    EXPECT_TRUE(w.timers.empty());
    Pump();
    EXPECT_EQ(w.messages, (std::vector<std::int64_t>{7}));
    EXPECT_EQ(w.timers, (std::vector<int>{1}));
}

TEST_F(MessageLoopTest, ModalLoopsNestBlockTheCallerAndDisableTheOwner) {
    Recorder frame;
    ASSERT_TRUE(frame.Make());
    Recorder outer;
    Recorder inner;
    std::vector<std::string> order;
    ASSERT_TRUE(outer.Make(&frame, {50, 50, 250, 150}));
    ASSERT_TRUE(outer.SetTimer(1, 100));
    // The first tick opens the inner loop and does not return until that has ended; the next tick
    // ends the outer loop. Inner ticks of 30 end the inner loop after 90, before the outer timer's
    // next period of 100 is over, so the else branch runs with the inner loop already finished.
    outer.onTimer = [&](int) {
        if (outer.timers.size() == 1) {
            // A modal loop opened from inside a timer of another modal loop.
            ASSERT_TRUE(inner.Make(&outer, {80, 80, 200, 140}));
            ASSERT_TRUE(inner.SetTimer(5, 30));
            inner.onTimer = [&](int) {
                // The inner window's owner is disabled for as long as the inner loop runs and
                // enabled again by the time it returns.
                EXPECT_FALSE(outer.IsEnabled());
                if (inner.timers.size() == 3) {
                    App().EndModalLoop(inner, 7);
                }
            };
            order.push_back("inner starts");
            EXPECT_EQ(App().RunModalLoop(inner), 7);
            order.push_back("inner ended");
            EXPECT_TRUE(outer.IsEnabled());
        } else {
            App().EndModalLoop(outer, 3);
        }
    };
    // Nobody can call AdvanceTime while the loops hold this thread, so the clock has to move by
    // itself for the timers to come due.
    Backend().SetAutoAdvance(true);
    order.push_back("outer starts");
    int result = App().RunModalLoop(outer);
    order.push_back("outer ended");
    EXPECT_EQ(result, 3);
    EXPECT_EQ(inner.timers.size(), 3u);
    EXPECT_EQ(order, (std::vector<std::string>{"outer starts", "inner starts", "inner ended",
                                               "outer ended"}));
    EXPECT_TRUE(frame.IsEnabled());
    EXPECT_EQ(App().GetModalDepth(), 0);
}

TEST_F(MessageLoopTest, ModalLoopEndsWhenItsWindowGoesOrNothingCanArrive) {
    Recorder frame;
    ASSERT_TRUE(frame.Make());
    Recorder dialog;
    ASSERT_TRUE(dialog.Make(&frame));
    // The window is destroyed from within its own loop, without EndModalLoop. The loop must
    // notice, return kModalAbandoned and enable the owner again.
    Backend().AddStep([&] { dialog.Destroy(); });
    EXPECT_EQ(App().RunModalLoop(dialog), Application::kModalAbandoned);
    EXPECT_TRUE(frame.IsEnabled());
    // With no script left the loop gives up instead of hanging.
    ASSERT_TRUE(dialog.Make(&frame));
    EXPECT_EQ(App().RunModalLoop(dialog), Application::kModalAbandoned);
    // Messages posted before the loop are delivered inside it.
    dialog.Post(User(9));
    // The loop that gave up left the dialog created, so the same window is used again here without
    // another Make.
    Backend().AddStep([&] { App().EndModalLoop(dialog, 1); });
    EXPECT_EQ(App().RunModalLoop(dialog), 1);
    EXPECT_EQ(dialog.messages, (std::vector<std::int64_t>{9}));
}

TEST_F(MessageLoopTest, ModalLoopFromInsideWindowCreation) {
    Recorder frame;
    Recorder dialog;
    int result = 0;
    // The dialog is owned by a frame whose Create has not returned yet. The whole modal loop runs
    // inside that call, so the result is set before Make comes back.
    frame.onCreate = [&] {
        ASSERT_TRUE(dialog.Make(&frame));
        Backend().AddStep([&] { App().EndModalLoop(dialog, 4); });
        result = App().RunModalLoop(dialog);
    };
    ASSERT_TRUE(frame.Make());
    EXPECT_EQ(result, 4);
    EXPECT_TRUE(frame.IsCreated());
}

TEST_F(MessageLoopTest, MainLoopEndsWithTheMainWindow) {
    Recorder main;
    ASSERT_TRUE(main.Make());
    App().SetMainWindow(&main);
    EXPECT_EQ(Backend().GetTitle(), "Recorder");
    // The close is posted from a step because Run blocks until the main window is gone.
    Backend().AddStep([&] { main.Post(Message{kMessageClose, 0, 0}); });
    EXPECT_EQ(App().Run(), 0);
    EXPECT_FALSE(main.IsCreated());
    EXPECT_TRUE(App().IsQuitting());
}

TEST_F(MessageLoopTest, ATerminationEndsTheModalLoopsThenClosesTheMainWindowWhatever) {
    // A main window that refuses to close, as a frame whose save failed does.
    class Stubborn : public Recorder {
    public:
        int closes = 0;

    protected:
        // Does not call the base class, so the window stays open however often it is asked to
        // close.
        void OnClose() override { ++closes; }
    };
    Stubborn main;
    ASSERT_TRUE(main.Make());
    App().SetMainWindow(&main);
    Recorder question;
    ASSERT_TRUE(question.Make(&main));
    // The request comes from another thread, as the signal watcher's does.
    Backend().AddStep([&] { std::thread([&] { App().RequestTermination(); }).join(); });
    // Must never be played: it would fail the test if the loop went on after the request. The
    // count of one pending step at the end confirms that it was left in the script.
    Backend().AddStep([&] { ADD_FAILURE() << "the question waited on"; });
    EXPECT_EQ(App().RunModalLoop(question), Application::kModalAbandoned);
    EXPECT_TRUE(App().IsTerminating());
    // What the handler that asked does next asks nothing either.
    EXPECT_EQ(App().RunModalLoop(question), Application::kModalAbandoned);
    // Ending the modal loops does not touch the main window. Run then asks it to close once and
    // destroys it although it refused.
    EXPECT_EQ(main.closes, 0);
    EXPECT_EQ(App().Run(), 0);
    EXPECT_EQ(main.closes, 1);
    EXPECT_FALSE(main.IsCreated());
    EXPECT_EQ(Backend().GetPendingSteps(), 1u);
}

// The idle hook runs when the queue has emptied, repeatedly while it asks for more, and again
// only after the next message.
TEST(IdleTest, IdleRunsAfterMessagesNotAfterPaints) {
    class IdleApp : public Application {
    public:
        std::vector<int> counts;
        bool OnIdle(int count) override {
            counts.push_back(count);
            // Asks for more after 0 and 1 and stops at 2, so one round of idling adds exactly
            // three entries.
            return count < 2;
        }
    } app;
    ASSERT_TRUE(app.Start(std::make_unique<HeadlessBackend>(Size{320, 200}), nullptr));
    Recorder w;
    ASSERT_TRUE(w.Make());
    app.ProcessPending();
    EXPECT_EQ(app.counts, (std::vector<int>{0, 1, 2}));
    w.Invalidate();
    app.ProcessPending();
    // The paint was handled without starting a new round, so the count is still 3.
    EXPECT_EQ(app.counts.size(), 3u);
    w.Post(User(1));
    app.ProcessPending();
    // A single message starts one more full round: 3 + 3 = 6.
    EXPECT_EQ(app.counts.size(), 6u);
}
