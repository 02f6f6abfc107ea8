// The four view modes of the map and the pixel constants of each.
#pragma once

// 0 3D normal, 1 2D normal, 2 2D zoom-out, 3 3D zoom-out.
enum ViewMode : int {
    kView3DNormal = 0,
    kView2DNormal = 1,
    kView2DZoomOut = 2,
    kView3DZoomOut = 3,
};
inline constexpr int kViewModeCount = 4;

// The pixel constants of one view mode. The half pitches are not all exact halves: they are
// the values the sheets were drawn for.
struct ViewModeMetrics {
    int rowPitch;          // H
    int halfRowPitch;      // h
    int columnPitch;       // C
    int halfColumnPitch;   // c
    int topEdgeHalfWidth;  // t
    int levelLift;         // L, pixels a hex rises per elevation level
    int topMargin;         // M
    int levelShiftX;       // outline corner shift per level
    int levelShiftY;
    int symbolCell;
    int bridgeCellWidth;
    int bridgeCellHeight;
    int groundDrop;    // 3D ground and town drop
    int sheetDivisor;  // terrain sprite coordinates are divided by it
    const char* sheetSuffix;
    bool is3D;
    // The small hexagon of the side anchors (3D views): centre lifted by a; b, d, e its extents.
    int anchorA;
    int anchorB;
    int anchorD;
    int anchorE;
    // What the counter ring adds to the anchors: x of the slanted slots, y of the top and
    // bottom slots, y of the slanted slots.
    int ringX;
    int ringYVertical;
    int ringYSlanted;
};

inline constexpr ViewModeMetrics kViewModeTable[kViewModeCount] = {
    {64, 32, 111, 55, 37, 8, 96, 7, 6, 64, 136, 78, 15, 1, "100", true, 12, 9, 5, 14, 24, 9, 6},
    {30, 15, 26, 13, 8, 0, 15, 0, 0, 32, 32, 32, 15, 1, "100", false, 0, 0, 0, 0, 0, 0, 0},
    {15, 8, 13, 7, 4, 0, 8, 0, 0, 32, 16, 16, 15, 2, "50", false, 0, 0, 0, 0, 0, 0, 0},
    {32, 16, 55, 27, 18, 4, 48, 3, 3, 32, 68, 39, 8, 2, "50", true, 6, 5, 2, 7, 3, 0, 0},
};

// The constants of a mode; a mode outside 0..3 is read as 2D normal.
inline const ViewModeMetrics& GetViewModeMetrics(int mode) {
    return kViewModeTable[mode >= 0 && mode < kViewModeCount ? mode : kView2DNormal];
}

// True for the two perspective views.
inline bool IsView3D(int mode) {
    return GetViewModeMetrics(mode).is3D;
}
