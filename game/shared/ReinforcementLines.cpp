/*
 * Picks the reinforcements and releases that may be shown and turns each into one line of text.
 * The two list functions apply the fog of war through IsHidden, while the format functions do not
 * check it for the group's own side, so callers format what the lists returned. Scheduled lines
 * share DueAndChance for the time and the chance, and group lines share FirstUnit for side and
 * name.
 */
#include "game/shared/ReinforcementLines.h"

#include "engine/GameClock.h"
#include "engine/HexMap.h"
#include "engine/OobNode.h"
#include "engine/ReinforcementGroup.h"
#include "engine/ReleaseRecord.h"
#include "engine/battle/BattleBase.h"

namespace {

// No side (a group without units) has nothing to show either.
bool IsHidden(const CBattleBase& battle, int side) {
    // The range tests come first, so that IsFogOfWar is asked only about side 0 or 1.
    return side < 0 || side > 1 || battle.IsFogOfWar(side);
}

// "* " marks what is overdue; the chance is the other side's secret while it plays under fog
// of war.
std::string DueAndChance(const CGameTime& due, int probability, int side,
                         const CBattleBase& battle) {
    std::string line = IsEarlier(due, battle.m_clock.m_time) ? "* " : "";
    line += due.GetText().str();
    line += " (";
    line += battle.IsFogOfWar(1 - side) ? std::string("??") : std::to_string(probability) + "%";
    line += ")";
    return line;
}

// The side's name, a blank, the first unit's name and ", ..." when more follow.
std::string FirstUnit(const CUnitGroup& group) {
    std::string text = GetSideName(group.GetSide());
    text += ' ';
    const CStackEntry* first = group.m_entries.GetFirst();
    if (first != nullptr) {
        text += first->GetName().str();
        // Only the second entry is looked for, so two units and ten units give the same ", ...".
        if (CStackList::GetNext(first) != nullptr) {
            text += ", ...";
        }
    }
    return text;
}

}  // namespace

std::vector<const CReinforcementGroup*> ListScheduledGroups(const CBattleBase& battle) {
    std::vector<const CReinforcementGroup*> shown;
    for (const CReinforcementGroup& group : battle.m_reinforcements) {
        if (!IsHidden(battle, group.GetSide())) {
            // The pointer leads to the battle's own group, so the result must not be used after
            // that group is gone.
            shown.push_back(&group);
        }
    }
    return shown;
}

std::string FormatScheduledGroup(const CReinforcementGroup& group, const CBattleBase& battle) {
    std::string line = DueAndChance(group.m_time, group.m_probability, group.GetSide(), battle);
    line += FormatHexPosition(group.m_hex.m_column, group.m_hex.m_row).str();
    line += ' ';
    line += FirstUnit(group);
    return line;
}

std::vector<const CReleaseRecord*> ListShownReleases(const CBattleBase& battle) {
    std::vector<const CReleaseRecord*> shown;
    for (const CReleaseRecord& release : battle.m_releases) {
        // A release without a node has no side to test, so the null test must stand before
        // IsHidden.
        if (release.m_node != nullptr && !IsHidden(battle, release.m_node->m_side)) {
            shown.push_back(&release);
        }
    }
    return shown;
}

std::string FormatShownRelease(const CReleaseRecord& release, const CBattleBase& battle) {
    const int side = release.m_node != nullptr ? release.m_node->m_side : -1;
    std::string line = DueAndChance(release.m_time, release.m_probability, side, battle);
    line += ' ';
    line += GetSideName(side);
    line += ' ';
    if (release.m_node != nullptr) {
        line += release.m_node->GetName().str();
    }
    return line;
}

std::string FormatArrivedGroup(const CUnitGroup& group) {
    // Takes the plain CUnitGroup, which is why the line has no time or chance.
    return FirstUnit(group) + FormatHexPosition(group.m_hex.m_column, group.m_hex.m_row).str();
}
