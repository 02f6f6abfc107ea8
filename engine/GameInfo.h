// GameInfo: the per-game table of the game family, and the per-game values of this process.
#pragma once

#include <array>
#include <string>
#include <string_view>

// One game's row of the table.
struct GameInfo {
    const char* m_programCode;  // the game program's file name without extension
    const char* m_title;        // also the text the map file's checksum sums
    int m_firstYear;
    int m_lastYear;
    const char* m_sideNames[2];
    bool m_snow;               // winter ("Snow") conditions exist
    bool m_leaderFaces;        // leader faces exist
    bool m_wideSymbols;        // the map cuts the wider symbol cells
    const int* m_symbolCells;  // nine cells by symbol class, or null
    int m_wagonCell2D;
    int m_wagonCell3D;
};

inline constexpr int kGameCount = 5;
// The game program's own row.
inline constexpr int kThisGameIndex = 1;

// The row of `index`; the game's own row for an index outside the table.
const GameInfo& GetGameInfo(int index);

// The per-game values that the engine, the drawing and the dialogs read.
struct CurrentGameValues {
    int m_gameIndex = kThisGameIndex;
    std::string m_title;
    int m_firstYear = 0;
    int m_lastYear = 0;
    std::array<std::string, 2> m_sideNames;
    bool m_snow = false;
    bool m_leaderFaces = false;
    bool m_wideSymbols = false;
    const int* m_symbolCells = nullptr;
    int m_wagonCell2D = 0;
    int m_wagonCell3D = 0;
};

// The values of this process; they start as the game's own row.
const CurrentGameValues& CurrentGame();
// Fills the per-game values from row `index` (years, title, side names, flags, cells).
void FillGameValues(int index);

// The first row whose game program lies in `folder` as a file (not a folder), by the bare program
// code or with ".exe"; -1 when no row's does.
int FindMainProgram(std::string_view folder = ".");

// Bitmap numbers derived from a game index: the editor's toolbars (small, medium, complete), its
// organisation-tree images and the campaign editor's icon strip.
inline constexpr int SmallToolbarBitmap(int index) {
    return 3 * index + 1;
}
inline constexpr int MediumToolbarBitmap(int index) {
    return 3 * index + 2;
}
inline constexpr int CompleteToolbarBitmap(int index) {
    return 3 * index + 3;
}
inline constexpr int OrgTreeBitmap(int index) {
    return index + 16;
}
inline constexpr int CampaignIconStrip(int index) {
    return index + 2;
}
