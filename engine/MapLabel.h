// CMapLabel: one text label of the map.
#pragma once

#include "engine/LinkedList.h"
#include "engine/Text.h"

// Kept in the map's list; the map display draws it.
struct CMapLabel : CListLinks<CMapLabel> {
    double m_x = -1.0;    // column units
    double m_y = -1.0;    // row units
    int m_size = 0;       // font size index; the zoomed-out views skip size 0
    int m_alignment = 0;  // 0 starts at the point, 1 centred, 2 ends at the point
    int m_colour = 0;     // 0 black, 1 blue, 2 dark green
    CText m_text;
};
