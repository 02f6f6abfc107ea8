// CPathCandidates: the path search's possible next steps, filed by their total cost so that the
// greedy choice and its tie-break draws, made as a scan of them all in the rules' order would
// make them, look only at the few totals and ties that can change the outcome.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/HexLocation.h"
#include "engine/Random.h"

// A possible next step: an unvisited neighbour of a step that can be entered.
struct CHexCandidate {
    CHexLocation m_hex;
    int m_distance;     // to the target
    long long m_total;  // the cost of reaching it through the step
    int m_step;         // index of the step it is reached from
};

class CPathCandidates {
public:
    // Empties the list for a search on a map of the given size. `best` is the search's best
    // distance so far; `keepFar` keeps the candidates beyond it for when it widens again, else
    // the next choice drops them for good.
    void Reset(int width, int height, int best, bool keepFar);
    // Appends a candidate. A step's candidates are appended together, and the steps in the order
    // they were taken.
    void Add(const CHexCandidate& candidate);
    // Drops every candidate of a hex the search has just visited.
    void DropHex(CHexLocation hex);
    // The choice a scan of the candidates in the order they were appended makes: among those
    // within `best`, the smallest total; an equal one replaces it with chance 1 / k, where k
    // counts the equal ones since the running smallest or since the start of the step's
    // candidates (1: taken without a draw). `random` advances exactly as by the scan's draws.
    // False when there is no candidate within `best`; else `best` becomes the smaller of itself
    // and the chosen candidate's distance to `target`.
    bool ChooseNext(int& best, CHexLocation target, CRandom& random, CHexCandidate& chosen);

private:
    enum class State : std::uint8_t { kNew, kFiled, kFar, kGone };
    struct Item {
        CHexCandidate m_candidate;
        int m_nextOfHex;  // the hex's previous item, or -1
        State m_state;    // new since the last choice, filed by total, kept beyond, or gone
    };
    // What the choice needs of a filed item.
    struct Entry {
        int m_index;
        int m_step;
        int m_distance;
    };
    // The filed items of one total, in the order appended.
    struct Bucket {
        long long m_total;
        int m_repeats;  // entries whose step is the one of the entry before them
        std::vector<Entry> m_entries;
    };

    // Files an item after every item filed so far.
    void File(int index);
    // Fits the filing to a new best distance: the items beyond a smaller one leave, a larger one
    // files every item that is not gone afresh.
    void Refile(int best);
    // Removes the entry of item `index` from the bucket.
    static void Erase(Bucket& bucket, int index);
    // The bucket of a total, made when `make`; nullptr when there is none.
    Bucket* BucketOf(long long total, bool make);
    std::size_t HexIndex(CHexLocation hex) const {
        return static_cast<std::size_t>(hex.m_row) * static_cast<std::size_t>(m_width) +
               static_cast<std::size_t>(hex.m_column);
    }

    std::vector<Item> m_items;                // in the order appended
    std::vector<Bucket> m_buckets;            // by rising total, none empty
    std::vector<std::vector<Entry>> m_spare;  // emptied buckets' room
    std::vector<int> m_far;                   // items kept beyond the best distance, in order
    std::vector<int> m_lastOfHex;             // by hex (row by row): its last item, or -1
    std::vector<int> m_falls;                 // scratch of the choice
    std::vector<std::uint64_t> m_refiled;     // scratch of Refile: a bit by item
    std::size_t m_firstNew = 0;               // the first item appended since the last choice
    int m_width = 0;
    int m_best = 0;  // the best distance the buckets were filed for
    bool m_keepFar = false;
};
