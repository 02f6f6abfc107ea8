// The path search's candidate blocks against a plain scan of the candidate list: the same
// choice, the same best distance and the same tie-break draws, over long runs of steps with many
// equal totals (ties across many blocks), falls of the running smallest, visited hexes, lists long
// enough to be compacted and a best distance that moves both ways.
#include "engine/battle/PathCandidates.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/HexMath.h"
#include "engine/battle/RuleArithmetic.h"

namespace {

// The list scanned from the start at every choice, as the search once did.
struct CPlainCandidates {
    std::vector<CHexCandidate> live;
    std::vector<char> visited;
    int width = 0;
    bool keepFar = false;

    bool Visited(CHexLocation hex) const {
        return visited[static_cast<std::size_t>(hex.m_row * width + hex.m_column)] != 0;
    }

    bool ChooseNext(int& best, CHexLocation target, CRandom& random, CHexCandidate& next) {
        bool found = false;
        long long smallest = std::numeric_limits<long long>::max();
        int step = -1;
        int count = 1;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < live.size(); ++i) {
            const CHexCandidate candidate = live[i];
            if (Visited(candidate.m_hex)) {
                continue;
            }
            if (candidate.m_distance > best) {
                if (keepFar) {
                    live[kept++] = candidate;
                }
                continue;
            }
            live[kept++] = candidate;
            if (candidate.m_step != step) {
                step = candidate.m_step;
                count = 1;
            }
            if (candidate.m_total < smallest) {
                smallest = candidate.m_total;
                count = 2;
                next = candidate;
                found = true;
            } else if (candidate.m_total == smallest) {
                if (TakesKthCandidate(count, random)) {
                    next = candidate;
                }
                ++count;
            }
        }
        live.resize(kept);
        if (found) {
            best = std::min(best, HexDistance(next.m_hex, target));
        }
        return found;
    }
};

bool operator==(const CHexCandidate& a, const CHexCandidate& b) {
    return a.m_hex == b.m_hex && a.m_distance == b.m_distance && a.m_total == b.m_total &&
           a.m_step == b.m_step;
}

}  // namespace

TEST(PathCandidatesTest, ChoosesAndDrawsAsThePlainScan) {
    CRandom roll(7);
    const auto Roll = [&](int n) { return static_cast<int>(roll.Next() * n); };
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    int draws = 0;
    CPathCandidates blocks;
    for (int round = 0; round < 120; ++round) {
        const bool keepFar = round % 2 == 1;
        const CHexLocation target(Roll(kWidth), Roll(kHeight));
        // Few distinct totals make long runs of equal ones; a wide spread makes the running
        // smallest fall often.
        const int spread = round % 3 == 0 ? 1 : round % 3 == 1 ? 3 : 40;
        int best = 10 + Roll(30);
        CPlainCandidates plain;
        plain.width = kWidth;
        plain.keepFar = keepFar;
        plain.visited.assign(kWidth * kHeight, 0);
        blocks.Reset(kWidth, kHeight, best, keepFar);
        CRandom plainRandom(round);
        CRandom blocksRandom(round);
        long long base = 0;
        const auto visit = [&](CHexLocation hex) {
            plain.visited[static_cast<std::size_t>(hex.m_row * kWidth + hex.m_column)] = 1;
            blocks.DropHex(hex);
        };
        for (int step = 0; step < 400; ++step) {
            const int count = Roll(7);
            base += Roll(3) - 1;
            for (int k = 0; k < count; ++k) {
                const CHexLocation hex(Roll(kWidth), Roll(kHeight));
                if (plain.Visited(hex)) {
                    continue;
                }
                const CHexCandidate candidate{hex, HexDistance(hex, target), base + Roll(spread),
                                              step};
                plain.live.push_back(candidate);
                blocks.Add(candidate);
            }
            // Now and then the best distance widens or narrows, as the relaxed attempts do.
            if (Roll(3) == 0) {
                best = std::max(0, best + Roll(9) - 2);
            }
            int plainBest = best;
            int blocksBest = best;
            CHexCandidate plainNext{};
            CHexCandidate blocksNext{};
            const bool plainFound = plain.ChooseNext(plainBest, target, plainRandom, plainNext);
            const std::int32_t before = blocksRandom.GetSeed();
            const bool blocksFound =
                blocks.ChooseNext(blocksBest, target, blocksRandom, blocksNext);
            const std::string what =
                "round " + std::to_string(round) + ", step " + std::to_string(step);
            ASSERT_EQ(blocksFound, plainFound) << what;
            ASSERT_EQ(blocksRandom.GetSeed(), plainRandom.GetSeed()) << what << ": the draws";
            ASSERT_EQ(blocksBest, plainBest) << what;
            if (plainFound) {
                ASSERT_TRUE(blocksNext == plainNext) << what;
            }
            draws += before != blocksRandom.GetSeed() ? 1 : 0;
            best = plainBest;
            visit(plainFound ? plainNext.m_hex : CHexLocation(Roll(kWidth), Roll(kHeight)));
        }
    }
    // The runs covered ties broken by draws.
    EXPECT_GT(draws, 1000);
}
