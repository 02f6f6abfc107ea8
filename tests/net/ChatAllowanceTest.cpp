#include "net/ChatAllowance.h"

#include <gtest/gtest.h>

namespace {

using Verdict = CChatAllowance::Verdict;

// The lines of `sender` shown out of `count` sent at `nowMs`.
int Shown(CChatAllowance& allowance, std::uint32_t sender, int count, std::uint64_t nowMs) {
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        shown += allowance.Take(sender, nowMs) == Verdict::kShow;
    }
    return shown;
}

}  // namespace

TEST(ChatAllowanceTest, AFloodShowsOneBurstAndEachPlayerHasHisOwn) {
    CChatAllowance allowance;
    EXPECT_EQ(Shown(allowance, 2, 50000, 1000), CChatAllowance::kBurst);
    // The flooder's neighbour is not held back by him.
    EXPECT_EQ(Shown(allowance, 3, 1, 1000), 1);
    // One more line for each refill's time, and never more than a burst however long he waits.
    EXPECT_EQ(Shown(allowance, 2, 10, 1000 + 3 * CChatAllowance::kRefillMs), 3);
    EXPECT_EQ(Shown(allowance, 2, 100, 1000 + 1000 * CChatAllowance::kRefillMs),
              CChatAllowance::kBurst);
    // A player who left and came back starts with a full burst.
    Shown(allowance, 3, 100, 2000);
    allowance.Forget(3);
    EXPECT_EQ(Shown(allowance, 3, 100, 2000), CChatAllowance::kBurst);
}

TEST(ChatAllowanceTest, OnlyTheFirstLineOfARunOfDropsIsToldOf) {
    CChatAllowance allowance;
    Shown(allowance, 2, CChatAllowance::kBurst, 0);
    EXPECT_EQ(allowance.Take(2, 0), Verdict::kDropFirst);
    EXPECT_EQ(allowance.Take(2, 0), Verdict::kDrop);
    EXPECT_EQ(allowance.Take(2, CChatAllowance::kRefillMs), Verdict::kShow);
    EXPECT_EQ(allowance.Take(2, CChatAllowance::kRefillMs), Verdict::kDropFirst);
}
