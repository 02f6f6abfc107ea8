/*
 * Works out which leaders of the side to move command something, rolls their command values and
 * uses those values to help disrupted units recover. The steps share m_leaders and build on each
 * other: RebuildLeaderList fills it, LinkSuperiors sets the superiors, and CheckCommand walks
 * those links from the top, storing each value in the leader's strength. GetLeaderValue and
 * CheckUndisrupt read that strength back for units within the command radius. CheckUndisrupt
 * rebuilds and links the list itself, while CheckCommand takes it as it stands.
 */
#include "engine/battle/BattleCommand.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/HexMath.h"
#include "engine/OobNode.h"
#include "engine/Random.h"
#include "engine/Saturate.h"
#include "engine/battle/RuleReports.h"

CBattleCommand::~CBattleCommand() = default;

CStackEntry* CBattleCommand::EntryOf(const CCommandLeader& leader) const {
    for (CStackEntry* entry = GetStack(leader.m_hex.m_column, leader.m_hex.m_row); entry;
         entry = entry->m_next) {
        // Only the address is compared, so the listed pointer is not followed until it has been
        // found again in its hex.
        if (entry == leader.m_entry) {
            return entry;
        }
    }
    return nullptr;
}

void CBattleCommand::RebuildLeaderList() {
    const int side = m_clock.m_side;
    m_leaders.clear();
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            for (CStackEntry& entry : m_stacks.At(column, row)) {
                if (!entry.IsLeader() || entry.GetSide() != side) {
                    continue;
                }
                // Disruption is lifted before the listing test, so leaders that command nothing
                // recover too. It also means that a rebuild wipes out the failures of earlier
                // command rolls.
                entry.ClearFlags(kDisruptedFlag);
                if (entry.m_unit->IsFirstChild() || entry.HasFlags(kCommandsAboveFlag)) {
                    m_leaders.push_back(CCommandLeader{&entry, CHexLocation(column, row),
                                                       entry.GetOrganisation(), nullptr});
                }
            }
        }
    }
}

void CBattleCommand::LinkSuperiors() {
    // The lowest organisation above a leader's own that some listed leader commands: the
    // ancestors of one organisation form one chain, so it is the nearest of them listed.
    std::unordered_set<const COobNode*> commanded;
    for (const CCommandLeader& leader : m_leaders) {
        if (leader.m_organisation) {
            commanded.insert(leader.m_organisation);
        }
    }
    for (CCommandLeader& leader : m_leaders) {
        leader.m_superior = nullptr;
        if (!leader.m_organisation) {
            continue;
        }
        // The walk starts at the parent, so two leaders of the same organisation do not become
        // each other's superior. With a brigade leader absent, a regiment's leader links to
        // whatever listed level comes next above.
        for (COobNode* above = leader.m_organisation->m_parent; above; above = above->m_parent) {
            if (commanded.contains(above)) {
                leader.m_superior = above;
                break;
            }
        }
    }
}

int CBattleCommand::GetLeaderRating(const CStackEntry& entry) const {
    int rating = 1;
    if (entry.IsLeader() && !entry.HasFlags(kAnonymousFlag)) {
        rating = entry.m_unit->GetStrength();
    }
    // A rating of 0 or less at night is kept: it only meets a die. The file's rating may be
    // the least int.
    return IsDaylight() ? rating : SaturateToInt(static_cast<long long>(rating) - 1);
}

int CBattleCommand::RollCommand(CStackEntry& leader, int bonus) {
    if (leader.HasFlags(kIsolatedFlag)) {
        // Isolation cuts off help from above, but a leader that passes still hands down 0 + 1 = 1.
        bonus = 0;
    }
    // The sum is taken in 64 bits and capped before it is narrowed. With bonus 1 and rating 3 the
    // value is 4: a draw of 4 passes and hands down 2, a draw of 5 disrupts the leader and hands
    // down 0. The value is stored either way.
    const int value = static_cast<int>(std::min<long long>(
        kMostCommandValue, static_cast<long long>(bonus) + GetLeaderRating(leader)));
    leader.m_strength = value;
    if (value >= RandomInt(6)) {
        return bonus + 1;
    }
    leader.Disrupt();
    return 0;
}

void CBattleCommand::CheckCommandBelow(const COobNode* superior, int bonus,
                                       CHexLocation superiorHex, const CLeadersBelow& below,
                                       std::vector<bool>& rolled) {
    const auto under = below.find(superior);
    if (under == below.end()) {
        return;
    }
    for (const std::size_t i : under->second) {
        if (rolled[i]) {
            continue;
        }
        // Two leaders of one organisation: the first one takes the subordinates along, and no
        // leader is rolled twice.
        rolled[i] = true;
        const CCommandLeader& leader = m_leaders[i];
        CStackEntry* entry = EntryOf(leader);
        // A leader no longer in its hex makes no roll and passes on 0, but the organisations below
        // it are still visited.
        int passed = 0;
        if (entry) {
            int own = bonus;
            // A regiment's leader must keep within the brigade radius of its superior.
            if (leader.m_organisation && leader.m_organisation->GetType() == kOobRegiment) {
                // A regiment's leader with no superior on the map takes the other branch: it is
                // out of command and rolls on its own rating alone.
                if (superior && HexDistance(superiorHex, leader.m_hex) <=
                                    m_parameters.GetBrigadeDistance(entry->GetSide())) {
                    entry->ClearFlags(kOutOfCommandFlag);
                } else {
                    entry->SetFlags(kOutOfCommandFlag);
                    own = 0;
                }
            }
            // The leader's own command roll.
            passed = RollCommand(*entry, own);
        }
        // Then the organisations below it, with what it passed on.
        if (leader.m_organisation != superior) {
            CheckCommandBelow(leader.m_organisation, passed, leader.m_hex, below, rolled);
        }
    }
}

void CBattleCommand::CheckCommand() {
    // The listed leaders under each superior, in list order.
    CLeadersBelow below;
    for (std::size_t i = 0; i < m_leaders.size(); ++i) {
        // Leaders without a superior gather under the null key, which is where the walk starts.
        below[m_leaders[i].m_superior].push_back(i);
    }
    std::vector<bool> rolled(m_leaders.size(), false);
    CheckCommandBelow(nullptr, 0, CHexLocation::None(), below, rolled);
}

int CBattleCommand::GetCommandRadius(const CStackEntry& leader) const {
    if (!leader.IsCommandingLeader()) {
        return 0;
    }
    const COobNode* organisation = leader.GetOrganisation();
    const int side = leader.GetSide();
    // With a radius of 0 a leader still reaches units in its own hex, because callers compare
    // distance with the radius inclusively.
    switch (organisation ? organisation->GetType() : -1) {
        case kOobBrigade:
            return m_parameters.GetBrigadeDistance(side);
        case kOobRegiment:
            return m_parameters.GetRegimentDistance(side);
        default:
            return 0;
    }
}

int CBattleCommand::GetLeaderValue(CStackEntry& unit, int column, int row) {
    for (const CCommandLeader& leader : m_leaders) {
        const CStackEntry* entry = EntryOf(leader);
        if (!entry || !entry->CommandsUnit(unit.m_unit)) {
            continue;
        }
        if (HexDistance(column, row, leader.m_hex.m_column, leader.m_hex.m_row) >
            GetCommandRadius(*entry)) {
            // The first listed commander decides alone: when it is too far the search ends, even
            // if a later leader commands the same unit and is nearer.
            break;
        }
        unit.ClearFlags(kOutOfCommandFlag);
        // A disrupted leader in range gives no help, yet the unit stays in command.
        return entry->HasFlags(kDisruptedFlag) ? 0 : entry->m_strength;
    }
    unit.SetFlags(kOutOfCommandFlag);
    return 0;
}

CText CBattleCommand::CheckUndisrupt(CHexList& redraw) {
    RebuildLeaderList();
    LinkSuperiors();
    const int side = m_clock.m_side;
    const int daylight = IsDaylight() ? 1 : 0;
    // Only the first listed leader that commands a unit counts (GetLeaderValue's walk), so each
    // organisation a leader commands is given its first such leader once, rather than the list
    // walked again for every unit.
    std::unordered_map<const COobNode*, const CCommandLeader*> firstLeaders;
    for (const CCommandLeader& leader : m_leaders) {
        const CStackEntry* entry = EntryOf(leader);
        if (entry && entry->IsCommandingLeader() && entry->m_unit->m_parent) {
            // emplace leaves an existing key alone, so the earliest leader in list order wins. The
            // stored pointers hold because m_leaders is not changed again in this method.
            firstLeaders.emplace(entry->GetOrganisation(), &leader);
        }
    }
    const auto leaderValue = [this, &firstLeaders](CStackEntry& unit, int column, int row) {
        // The organisation the unit's commander commands: the first at or above its own with a
        // leader among its children.
        const COobNode* commanded = unit.m_unit->m_parent;
        while (commanded && !commanded->HasLeader()) {
            commanded = commanded->m_parent;
        }
        const auto found = commanded ? firstLeaders.find(commanded) : firstLeaders.end();
        if (found != firstLeaders.end()) {
            const CCommandLeader& leader = *found->second;
            // EntryOf found this leader when the map was filled and no stack has changed since, so
            // the result is not tested for null.
            const CStackEntry& entry = *EntryOf(leader);
            if (HexDistance(column, row, leader.m_hex.m_column, leader.m_hex.m_row) <=
                GetCommandRadius(entry)) {
                unit.ClearFlags(kOutOfCommandFlag);
                return entry.HasFlags(kDisruptedFlag) ? 0 : entry.m_strength;
            }
        }
        unit.SetFlags(kOutOfCommandFlag);
        return 0;
    };
    int checked = 0;
    int recovered = 0;
    for (int column = 0; column < m_stacks.GetWidth(); ++column) {
        for (int row = 0; row < m_stacks.GetHeight(); ++row) {
            bool changed = false;
            for (CStackEntry& entry : m_stacks.At(column, row)) {
                if (!entry.IsCombatUnit() || entry.GetSide() != side) {
                    continue;
                }
                // This runs before the disruption test because it also refreshes the
                // out-of-command flag, which undisrupted units need as well.
                const int value = leaderValue(entry, column, row);
                if (!entry.HasFlags(kDisruptedFlag) || entry.HasFlags(kLostLeadersFlag)) {
                    continue;
                }
                ++checked;
                // Daylight adds one: a value of 2 recovers on a draw of 3 by day but needs 2 or
                // less at night. The sum is widened because a stored strength may be near the
                // limit of int.
                if (static_cast<long long>(value) + daylight >= RandomInt(6)) {
                    entry.ClearFlags(kDisruptedFlag);
                    ++recovered;
                    changed = true;
                }
            }
            if (changed) {
                AddRedraw(redraw, CHexLocation(column, row));
            }
        }
    }
    return checked > 0 ? CountLine(recovered, "undisrupted", checked) : CText();
}
