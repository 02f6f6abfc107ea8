// CPeerActions: what the battle messages of each peer have done in the current phase, as far as
// its later messages rest on it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "engine/GameClock.h"
#include "engine/HexLocation.h"
#include "engine/StackEntry.h"
#include "engine/UnitGroup.h"

// A fire or a melee is told first and its results after it, hex by hex; a placement takes its
// group from the arrived list before the group's hex comes; the computer tells each step of a
// walk with the hexes as they stand at the walk's end, so that units leave a hex and are seen
// again only where the walk ended. A receiving copy keeps what each sender began, so that it can
// judge what follows by it. Everything a sender began ends with the phase.
class CPeerActions {
public:
    // An entry that left a hex by a move and has not been seen arriving yet.
    struct CWalker {
        CStackEntry m_entry;  // as it stands now: points spent and facing as each step left it
        CHexLocation m_at;
        int m_moving = 0;              // the non-leaders that moved with it
        bool m_formationOpen = false;  // it may have stepped off in another formation
    };
    // Units that left the map through an exit hex, before the hex's objective value follows.
    struct CExit {
        CHexLocation m_hex;
        int m_points = 0;
        int m_holder = -1;
    };
    // An entry that left a hex as a melee or the phase's checks move units, and may be seen
    // again near where it stood.
    struct CDeparted {
        CStackEntry m_entry;
        CHexLocation m_from;
    };
    // One sender's actions of the phase.
    struct CRecord {
        std::vector<CHexLocation> m_firers;   // hexes that fired
        std::vector<CHexLocation> m_targets;  // hexes fired at, once for each fire
        std::vector<CHexLocation> m_melees;   // defending hexes
        // The checks of the phase that began may still be told: nothing was ordered since.
        bool m_phaseChecks = true;
        // The group a placement took from the arrived list; its hex follows.
        std::optional<CUnitGroup> m_placing;
        std::vector<CWalker> m_walkers;
        std::vector<CDeparted> m_departed;
        std::vector<CExit> m_exits;
        // The host's whole state came, and the hexes of the new battle may follow it.
        bool m_newBattle = false;
    };

    // The sender's record for the battle's current phase; when the clock has moved since the
    // last call, every record of the phase before is gone.
    CRecord& Of(std::uint32_t sender, const CGameClock& clock);
    // Forgets everything: a battle was read whole.
    void Clear();

private:
    struct CPhase {
        int m_turn = 0;
        int m_side = -1;
        int m_phase = -1;
        bool operator==(const CPhase&) const = default;
    };
    std::optional<CPhase> m_phase;
    std::map<std::uint32_t, CRecord> m_records;
};
