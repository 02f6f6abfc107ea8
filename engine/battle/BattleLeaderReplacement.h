// CBattleLeaderReplacement: layer 5 of the battle object: lost leaders go into the loss list,
// and lost commanding leaders are replaced at the start of their side's Movement phase.
#pragma once

#include "engine/battle/BattleZoneOfControl.h"

class CBattleLeaderReplacement : public CBattleZoneOfControl {
public:
    CBattleLeaderReplacement() = default;
    ~CBattleLeaderReplacement() override;

    // Appends a loss record (not yet replaced) of a copy of the entry; fate 0 killed,
    // 1 wounded, 2 captured.
    void AddLossRecord(const CStackEntry& entry, int column, int row, int fate);
    // Replaces the lost commanding leaders of `side` (-1 the side to move) that are not yet
    // replaced, in loss-list order, by another leader of the organisation, an anonymous leader
    // of a regiment or a promoted leader from one level down; the changed hexes join `redraw`.
    // Answers the header and one line per replacement, or the empty text. A leader for whom no
    // replacement is found now is tried again next time.
    CText ReplaceLeaders(CHexList& redraw, int side = -1);

private:
    // Fills the place of `lost`, last at `lostHex`, in `organisation`; the lines of the
    // replacement and of any place a promotion leaves open, or empty when none was found.
    CText ReplaceLeader(const CStackEntry& lost, CHexLocation lostHex, COobNode* organisation,
                        CHexList& redraw);
    // Another leader of the organisation takes command.
    CText TakeOverBySibling(const CStackEntry& lost, COobNode* organisation, CHexList& redraw);
    // A regiment gets an anonymous leader in its hex nearest to where the leader was lost.
    CText AppointAnonymous(const CStackEntry& lost, CHexLocation lostHex, COobNode* organisation,
                           CHexList& redraw);
    // The best commander of a sub-organisation moves up.
    CText Promote(const CStackEntry& lost, CHexLocation lostHex, COobNode* organisation,
                  CHexList& redraw);
};
