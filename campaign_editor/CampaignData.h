// CCampaignData: a campaign, its situations, and the campaign data file ("*.cpd").
#pragma once

#include <iosfwd>
#include <string_view>

#include "campaign_editor/BranchSituation.h"
#include "campaign_editor/Situation.h"
#include "engine/LinkedList.h"
#include "engine/ReadStop.h"
#include "engine/Text.h"

class CCampaignData {
public:
    CCampaignData() = default;
    CCampaignData(const CCampaignData&) = delete;
    CCampaignData& operator=(const CCampaignData&) = delete;

    // Empties the title, the description and the map and deletes every situation.
    void Clear();

    // Replaces the campaign with the file's and resolves the follow-ups. On failure the campaign
    // is left empty, the stream fails and the answer is false.
    bool Read(std::istream& in);
    // Writes the header and every situation in list order.
    void Write(std::ostream& out) const;
    // Reads "CampaignData:", the title, the map and the description; false when it cannot.
    bool ReadHeader(std::istream& in);
    // Writes the header as ReadHeader takes it.
    void WriteHeader(std::ostream& out) const;

    // Points every follow-up of every outcome at the first situation of its name; false when a
    // name matches no situation.
    bool ResolveTargets();

    // True when the last Read ended its situations at a word that starts none, so that text was
    // left unread (and the next save would drop it).
    bool StoppedEarly() const { return m_stoppedEarly; }
    // Where the last Read stopped short of the whole file: the line of the word that ended the
    // situations early, or the line at which the read failed; line 0 when it read everything.
    const CReadStop& GetReadStop() const { return m_readStop; }
    // The word that ended the situations of the last Read early; empty when none did.
    const CText& GetStopWord() const { return m_stopWord; }
    // The follow-up name that matched no situation when the last ResolveTargets failed on it.
    const CText& GetUnknownTarget() const { return m_unknownTarget; }

    // The first situation of that name, or null.
    CSituation* FindSituation(std::string_view name) const;
    // True when a branch other than `situation` has an outcome that leads to it.
    bool IsTargetedByOther(const CSituation& situation) const;
    // `base` when no situation has that name, else `base` followed by the first number from 2 on
    // that makes a free name.
    CText MakeUniqueName(std::string_view base) const;
    // True when two situations share a name (the later one can never be a follow-up).
    bool HasDuplicateNames() const;

    // The first branch situation whose payoff matrix has a saddle point, or null.
    const CBranchSituation* FindSaddlePoint() const;
    // The first branch situation whose payoff matrix has a dominating row or column, or null.
    const CBranchSituation* FindDominance() const;

    CText m_title;
    CText m_description;
    CText m_map;
    CLinkedList<CSituation> m_situations;  // in file order

private:
    bool m_stoppedEarly = false;
    CReadStop m_readStop;
    CText m_stopWord;
    CText m_unknownTarget;
};
