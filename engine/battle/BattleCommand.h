// CBattleCommand: layer 16 of the battle object: command control: the commanding leaders of the
// side to move, their command rolls down the chain of command, the command radius and the
// recovery of disrupted units with their leaders' help.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/battle/BattleResupply.h"

// One commanding leader of the side to move on the map.
struct CCommandLeader {
    CStackEntry* m_entry;  // in the stack of m_hex; checked before each use
    CHexLocation m_hex;
    COobNode* m_organisation;  // the organisation it commands
    COobNode* m_superior;      // the organisation of its nearest superior on the map; null none
};

class CBattleCommand : public CBattleResupply {
public:
    // No leader passes on more than this.
    static constexpr int kMostCommandValue = 6;

    CBattleCommand() = default;
    ~CBattleCommand() override;

    // Every leader of the side to move recovers from disruption; the leaders that command their
    // organisation (or the level above) are listed with their hexes, in map order.
    void RebuildLeaderList();
    // Each listed leader's superior is the lowest organisation above its own that another
    // listed leader commands.
    void LinkSuperiors();
    // The command rolls, from the top of the chain down: each listed leader is rolled once, its
    // command value (its entry's strength, at most 6) is its rating plus the bonus passed down;
    // a failure disrupts it and passes no bonus on. A regiment's leader beyond its brigade
    // radius from its superior is out of command and gets no bonus.
    void CheckCommand();
    // The radius within which a commanding leader keeps its units in command: the brigade or
    // regiment radius of its side by its organisation's level, 0 otherwise.
    int GetCommandRadius(const CStackEntry& leader) const;
    // The command help available to the unit in (column, row) from the listed leader that
    // commands it, 0 when there is none, it is too far or it is disrupted; sets or clears the
    // unit's out-of-command flag.
    int GetLeaderValue(CStackEntry& unit, int column, int row);
    // A named leader's command rating, 1 for an anonymous one; one less at night.
    int GetLeaderRating(const CStackEntry& entry) const;
    // The list rebuilt and linked, then each disrupted combat unit of the side to move that has
    // not lost its leaders may recover; the count line, or empty when none was checked.
    CText CheckUndisrupt(CHexList& redraw);

    // The commanding leaders of the side to move as the last rebuild found them.
    const std::vector<CCommandLeader>& GetLeaderList() const { return m_leaders; }

private:
    // The listed leader's entry when it still stands in its hex; null otherwise.
    CStackEntry* EntryOf(const CCommandLeader& leader) const;
    // The rolls of the leaders under `superior` (null: the top), with the bonus `bonus` from
    // the leader at `superiorHex`.
    using CLeadersBelow = std::unordered_map<const COobNode*, std::vector<std::size_t>>;
    void CheckCommandBelow(const COobNode* superior, int bonus, CHexLocation superiorHex,
                           const CLeadersBelow& below, std::vector<bool>& rolled);
    // One leader's roll; answers the bonus it passes down.
    int RollCommand(CStackEntry& leader, int bonus);

    std::vector<CCommandLeader> m_leaders;
};
