// CBattleLineOfSight: layer 9 of the battle object: whether one hex can see another, by the
// light of the hour and the heights of the ground and of the units between.
#pragma once

#include "engine/battle/BattleRetreat.h"

class CBattleLineOfSight : public CBattleRetreat {
public:
    CBattleLineOfSight() = default;
    ~CBattleLineOfSight() override;

    // The check without a report; after a failure the blocking hex is none.
    bool HasLineOfSight(CHexLocation from, CHexLocation to) override;
    // True when (c2, r2) can be seen from (c1, r1). A failure found in the hexes between sets the
    // blocking hex; with `report` every failure also writes its reason (GetLosText).
    bool CheckLineOfSight(int c1, int r1, int c2, int r2, bool report);
    // The longest distance at which the light of the hour lets CheckLineOfSight see at all
    // (at least 1); kNoSightLimit by day.
    int GetSightLimit() const;
    static constexpr int kNoSightLimit = -1;
    // The reason of the last reported failure.
    const CText& GetLosText() const { return m_losText; }

    // Where the last failed check found the line blocked; none after a success, after the
    // light limits and after HasLineOfSight.
    CHexLocation m_blockingHex;
    // When the last check found the line closed between two hexes on the map, the one of them
    // that is not the blocking hex; none otherwise.
    CHexLocation m_blockingPartner;
    // While set, units block the line in every hex, shown to the viewer or not (the spotting
    // recompute).
    bool m_hiddenUnits = false;
    // The last check reports its failure.
    bool m_report = false;

private:
    // What one hex between does to the line.
    enum class Obstacle { kNone, kTerrain, kUnits };

    // The line's geometry for one check.
    struct CSight {
        CHexLocation m_from;
        CHexLocation m_to;
        long long m_ground;    // the viewer's ground, in contour steps
        long long m_rise;      // feet from the viewer's ground to the target's
        long long m_distance;  // hexes
    };

    Obstacle TestHex(const CSight& sight, CHexLocation hex) const;
    // Records a blocked line at `hex` and answers false.
    bool Blocked(Obstacle obstacle, CHexLocation hex);
    bool Fail(const char* reason);
    bool CheckSameColumn(const CSight& sight);
    bool CheckAlongHexsides(const CSight& sight, CHexDirection first, CHexDirection second);
    bool CheckGeneral(const CSight& sight, CHexDirection main);

    CText m_losText;
};
