// CAIParameters: the computer opponent's distances and thresholds, read from "main.ai".
#pragma once

#include <iosfwd>
#include <string_view>

// Eighteen integers in file order, each with its built-in default. Five are kept but change
// nothing in play. Read once, when the battle object is made; never written.
struct CAIParameters {
    // The distance grid holds one signed byte per hex, so the depth is kept within these.
    static constexpr int kMinDistanceDepth = 2;
    static constexpr int kMaxDistanceDepth = 127;

    // Takes up to eighteen whitespace-separated integers in file order; the first failed
    // extraction keeps that parameter and every later one as it was. The depth is then clamped
    // to 2..127.
    void Read(std::istream& in);
    // Reads "main.ai" of `folder` when it opens; a missing file changes nothing.
    void ReadFile(std::string_view folder);
    // The depth as the grid can hold it, whatever was stored since.
    int GetDistanceDepth() const;

    int m_smallArmsRange = 2;
    int m_artilleryRange = 4;
    int m_distanceDepth = 16;
    int m_meleeMargin = 2;
    int m_reserved5 = 300;
    int m_contactDistance = 5;
    int m_objectiveRadius = 12;
    int m_brigadeAttackHealth = 80;
    int m_wagonLeaderDistance = 5;
    int m_mountedSpentHealth = 90;
    int m_spentHealth = 40;
    int m_artillerySpentHealth = 50;
    int m_reserved13 = 25;
    int m_reserved14 = 10;
    int m_advanceDistance = 12;
    int m_columnDistance = 12;
    int m_reserved17 = 10;
    int m_reserved18 = 50;

    friend bool operator==(const CAIParameters&, const CAIParameters&) = default;
};
