#include "engine/battle/PathCandidates.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/HexMath.h"
#include "engine/battle/RuleArithmetic.h"

void CPathCandidates::Reset(int width, int height, int best, bool keepFar) {
    const auto cells = static_cast<std::size_t>(std::max(0, width) * std::max(0, height));
    if (width != m_width || m_lastOfHex.size() != cells) {
        m_lastOfHex.assign(cells, -1);
    } else {
        // Only the hexes of the last search's items can hold one.
        for (const Item& item : m_items) {
            m_lastOfHex[HexIndex(item.m_candidate.m_hex)] = -1;
        }
    }
    m_items.clear();
    for (Bucket& bucket : m_buckets) {
        bucket.m_entries.clear();
        m_spare.push_back(std::move(bucket.m_entries));
    }
    m_buckets.clear();
    m_far.clear();
    m_firstNew = 0;
    m_width = width;
    m_best = best;
    m_keepFar = keepFar;
}

void CPathCandidates::Add(const CHexCandidate& candidate) {
    int& last = m_lastOfHex[HexIndex(candidate.m_hex)];
    m_items.push_back(Item{candidate, last, State::kNew});
    last = static_cast<int>(m_items.size()) - 1;
}

CPathCandidates::Bucket* CPathCandidates::BucketOf(long long total, bool make) {
    // New items mostly join the largest total, and the chosen one leaves the smallest.
    if (!m_buckets.empty() && m_buckets.back().m_total == total) {
        return &m_buckets.back();
    }
    if (!m_buckets.empty() && m_buckets.front().m_total == total) {
        return &m_buckets.front();
    }
    const auto at = std::lower_bound(
        m_buckets.begin(), m_buckets.end(), total,
        [](const Bucket& bucket, long long value) { return bucket.m_total < value; });
    if (at != m_buckets.end() && at->m_total == total) {
        return &*at;
    }
    if (!make) {
        return nullptr;
    }
    std::vector<Entry> room;
    if (!m_spare.empty()) {
        room = std::move(m_spare.back());
        m_spare.pop_back();
    }
    return &*m_buckets.insert(at, Bucket{total, 0, std::move(room)});
}

void CPathCandidates::File(int index) {
    Item& item = m_items[static_cast<std::size_t>(index)];
    const CHexCandidate& candidate = item.m_candidate;
    if (candidate.m_distance <= m_best) {
        item.m_state = State::kFiled;
        Bucket& bucket = *BucketOf(candidate.m_total, true);
        bucket.m_repeats +=
            !bucket.m_entries.empty() && bucket.m_entries.back().m_step == candidate.m_step ? 1 : 0;
        bucket.m_entries.push_back(Entry{index, candidate.m_step, candidate.m_distance});
    } else if (m_keepFar) {
        item.m_state = State::kFar;
        m_far.push_back(index);
    } else {
        item.m_state = State::kGone;
    }
}

void CPathCandidates::Erase(Bucket& bucket, int index) {
    // The hex a search steps into was mostly filed by the last few steps: near the end.
    std::vector<Entry>& entries = bucket.m_entries;
    std::size_t at = entries.size() - 1;
    while (entries[at].m_index != index) {
        --at;
    }
    // The steps rise along the entries, so the neighbours that become adjacent repeat a step
    // only when both repeated the erased one's.
    const bool before = at > 0 && entries[at - 1].m_step == entries[at].m_step;
    const bool after = at + 1 < entries.size() && entries[at + 1].m_step == entries[at].m_step;
    bucket.m_repeats -= (before ? 1 : 0) + (after ? 1 : 0) - (before && after ? 1 : 0);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
}

void CPathCandidates::DropHex(CHexLocation hex) {
    int& last = m_lastOfHex[HexIndex(hex)];
    for (int index = last; index >= 0;) {
        Item& item = m_items[static_cast<std::size_t>(index)];
        if (item.m_state == State::kFiled) {
            Bucket* bucket = BucketOf(item.m_candidate.m_total, false);
            Erase(*bucket, index);
            std::vector<Entry>& entries = bucket->m_entries;
            if (entries.empty()) {
                m_spare.push_back(std::move(entries));
                m_buckets.erase(m_buckets.begin() + (bucket - m_buckets.data()));
            }
        }
        // A far item leaves its list when the items are next filed afresh.
        item.m_state = State::kGone;
        index = item.m_nextOfHex;
    }
    last = -1;
}

void CPathCandidates::Refile(int best) {
    if (best < m_best) {
        // The items now beyond leave their buckets where they lie, which keeps the others'
        // order: for good, or to the far list, whose order the next widening restores.
        m_best = best;
        const State beyond = m_keepFar ? State::kFar : State::kGone;
        for (std::size_t b = m_buckets.size(); b-- > 0;) {
            std::vector<Entry>& entries = m_buckets[b].m_entries;
            std::erase_if(entries, [this, beyond](const Entry& entry) {
                if (entry.m_distance <= m_best) {
                    return false;
                }
                m_items[static_cast<std::size_t>(entry.m_index)].m_state = beyond;
                if (beyond == State::kFar) {
                    m_far.push_back(entry.m_index);
                }
                return true;
            });
            m_buckets[b].m_repeats = 0;
            for (std::size_t i = 1; i < entries.size(); ++i) {
                m_buckets[b].m_repeats += entries[i].m_step == entries[i - 1].m_step ? 1 : 0;
            }
            if (entries.empty()) {
                m_spare.push_back(std::move(entries));
                m_buckets.erase(m_buckets.begin() + static_cast<std::ptrdiff_t>(b));
            }
        }
        return;
    }
    // A wider best: the items are filed again in the order appended, one bit each, by index.
    std::vector<std::uint64_t>& kept = m_refiled;
    kept.assign((m_items.size() + 63) / 64, 0);
    const auto keep = [&kept](int index) {
        kept[static_cast<std::size_t>(index) / 64] |= std::uint64_t{1} << (index % 64);
    };
    for (Bucket& bucket : m_buckets) {
        for (const Entry& entry : bucket.m_entries) {
            keep(entry.m_index);
        }
        bucket.m_entries.clear();
        m_spare.push_back(std::move(bucket.m_entries));
    }
    m_buckets.clear();
    for (int index : m_far) {
        if (m_items[static_cast<std::size_t>(index)].m_state == State::kFar) {
            keep(index);
        }
    }
    m_far.clear();
    m_best = best;
    for (std::size_t word = 0; word < kept.size(); ++word) {
        for (std::uint64_t bits = kept[word]; bits != 0; bits &= bits - 1) {
            File(static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        }
    }
}

bool CPathCandidates::ChooseNext(int& best, CHexLocation target, CRandom& random,
                                 CHexCandidate& chosen) {
    if (best != m_best) {
        Refile(best);
    }
    for (std::size_t index = m_firstNew; index < m_items.size(); ++index) {
        if (m_items[index].m_state == State::kNew) {
            File(static_cast<int>(index));
        }
    }
    m_firstNew = m_items.size();
    if (m_buckets.empty()) {
        return false;
    }
    // The running smallest falls at the first item of a total that lies before the first items
    // of every smaller total; the last fall is at the first item of the smallest total.
    m_falls.clear();
    int before = std::numeric_limits<int>::max();
    for (std::size_t b = 0; b < m_buckets.size(); ++b) {
        const int first = m_buckets[b].m_entries.front().m_index;
        if (first < before) {
            m_falls.push_back(static_cast<int>(b));
            before = first;
        }
    }
    // Every equal one after a fall draws, but the first of each later step's run (its count
    // starts afresh at 1, so it is taken without a draw). Only the draws of the smallest total's
    // last run can decide the choice: that run begins by taking its first item, or is the run of
    // the fall itself. All the draws before it are skipped in one.
    std::uint64_t skipped = 0;
    const auto countDraws = [&skipped](const std::vector<Entry>& entries, std::size_t end,
                                       int limit) {
        for (std::size_t i = 1; i < end && entries[i].m_index < limit; ++i) {
            skipped += entries[i].m_step == entries[i - 1].m_step ? 1 : 0;
        }
    };
    for (std::size_t f = m_falls.size() - 1; f > 0; --f) {
        const int limit =
            m_buckets[static_cast<std::size_t>(m_falls[f - 1])].m_entries.front().m_index;
        const std::vector<Entry>& entries =
            m_buckets[static_cast<std::size_t>(m_falls[f])].m_entries;
        countDraws(entries, entries.size(), limit);
    }
    const std::vector<Entry>& ties = m_buckets.front().m_entries;
    std::size_t lastRun = ties.size() - 1;
    while (lastRun > 0 && ties[lastRun - 1].m_step == ties.back().m_step) {
        --lastRun;
    }
    // The repeats of a step before the last run: all the bucket's but the last run's own.
    skipped += static_cast<std::uint64_t>(m_buckets.front().m_repeats) -
               static_cast<std::uint64_t>(ties.size() - 1 - lastRun);
    if (skipped != 0) {
        random.Skip(skipped);
    }
    std::size_t taken = lastRun;
    int count = 2;
    for (std::size_t i = lastRun + 1; i < ties.size(); ++i) {
        if (TakesKthCandidate(count, random)) {
            taken = i;
        }
        ++count;
    }
    chosen = m_items[static_cast<std::size_t>(ties[taken].m_index)].m_candidate;
    best = std::min(best, HexDistance(chosen.m_hex, target));
    return true;
}
