// CBattleAIFire: layer 23 of the battle object: the computer opponent's fire.
#pragma once

#include <vector>

#include "ai/BattleAIMelee.h"
#include "engine/HexDirection.h"
#include "engine/HexLocation.h"
#include "engine/Text.h"

class CRandom;

// Chooses, one at a time along the current-order cursor and its sweep, which unit of the side to
// move fires at which enemy unit, records the choice and resolves it on request through the fire
// rules.
class CBattleAIFire : public CBattleAIMelee {
public:
    CBattleAIFire() = default;
    ~CBattleAIFire() override;

    // The fire rules' own resolution stays callable on the battle.
    using CBattleFire::ResolveFire;

    // The defensive search in the Defensive Fire phase, the offensive one in every other phase.
    // On success true with the narrative, both hexes and the firer's 1-based stack position, and
    // the line of fire set for the map; false with an empty narrative when no further fire is
    // found for this phase.
    // The offensive search holds the fire of a stack that could melee and, when nothing is found,
    // puts the cursor back at the first order; the defensive search makes no melee test and
    // leaves the cursor at the end.
    bool FindFire(CText& narrative, CHexLocation& firer, CHexLocation& target, int& firerPosition);
    // Resolves the recorded choice with the single recorded firer at the recorded target and
    // answers the report, both hexes and the ammunition lines (`extra`). A choice gone stale
    // (the firer no longer at its position, no longer able to fire there, or the target gone)
    // resolves nothing: the report is empty. Either way the firer is not chosen again this phase.
    void ResolveFire(CText& report, CHexLocation& firer, CHexLocation& target, CText& extra);
    // The range within which the entry looks for targets: `limited` the computer's own ranges,
    // otherwise its weapon's largest; in the Defensive Fire phase under automated defensive fire,
    // from the side's levels, with draws of the global generator.
    int GetFireRange(const CStackEntry& entry, bool limited);
    // Forgets the firers tried in this phase and the recorded choice (at every phase advance
    // and new data).
    void ResetFireTried();

    // The recorded choice.
    const CText& GetFireNarrative() const { return m_fireNarrative; }
    CHexLocation GetFirerHex() const { return m_firerHex; }
    CHexLocation GetFireTargetHex() const { return m_fireTargetHex; }
    // The firer's 1-based position in its hex's stack; the target's among the target hex's
    // non-leaders.
    int GetFirerPosition() const { return m_firerPosition; }
    int GetTargetPosition() const { return m_targetUnitPosition; }
    CHexDirection GetFirerCounterPosition() const { return m_firerCounter; }
    CHexDirection GetTargetCounterPosition() const { return m_targetCounter; }

private:
    bool SearchFire(bool offensive, CText& narrative, CHexLocation& firer, CHexLocation& target,
                    int& firerPosition);
    // The order's entries at the sweep hex, each tried in stack order; true when one fires.
    [[nodiscard]] bool TryFireAtSweepHex(const CAIOrder& order, bool offensive);
    // One entry at the sweep hex with its order's target: area fire, then day fire.
    [[nodiscard]] bool TryEntryFire(CStackEntry& entry, int position, CHexLocation orderTarget);
    // Fire around a centre within the entry's range (`limited` as GetFireRange takes it):
    // straight ahead first, then the nearest target in the box (around the firer's own hex only
    // the half toward its facing). Ties and the target unit are drawn from a generator seeded by
    // the sweep and the firer's position.
    [[nodiscard]] bool TryAreaFire(CStackEntry& entry, int position, CHexLocation centre,
                                   bool limited);
    // The entry may start a search at all: not fired, routed or dismounting.
    static bool MayLookForTarget(const CStackEntry& entry);
    // The hex holds the other side's units with an entry this firer may aim at, and the fire
    // rules accept the firer against it.
    bool IsTargetHex(const CStackEntry& entry, int position, CHexLocation target);
    // Records the firer and a target unit of the hex (drawn among the entries valid for this
    // firer), sets the line of fire and writes the narrative.
    void RecordChoice(const CStackEntry& entry, int position, CHexLocation target, CRandom& random);
    void ForgetChoice();

    CText m_fireNarrative;
    CHexLocation m_firerHex;
    CHexLocation m_fireTargetHex;
    int m_firerPosition = 1;
    int m_targetUnitPosition = 1;
    CHexDirection m_firerCounter = CHexDirection::kTop;
    CHexDirection m_targetCounter = CHexDirection::kTop;
    const COobNode* m_firerUnit = nullptr;  // the recorded firer, to find it stale
    // The firers whose choice was resolved (or went stale) in this phase.
    std::vector<const COobNode*> m_fireTried;
};
