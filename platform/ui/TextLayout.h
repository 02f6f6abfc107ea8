// Text layout shared by the controls: tab stops and the breaking of text into lines.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Font.h"

namespace platform {

// Tab stops in pixels from the text's start; after the last one, stops follow every
// `interval` pixels (at least 1).
struct TabStops {
    std::vector<int> stops;
    int interval = 48;

    // The first stop beyond x.
    int Next(int x) const;
};

// Tab stops given in dialog units, with the dialog font's average character width: one value
// is the interval, several are the stops (then every 32 units); none gives every 32 units.
TabStops TabStopsFromDialogUnits(const std::vector<int>& dialogUnits, int baseX);

// Stops that line up the tab-separated cells of every line of the text as a table: each column
// starts `gap` pixels after the widest cell before it. A text without tabs gives no stops.
TabStops TableTabStops(const Font& font, std::string_view text, int gap);

// The width of one line whose tabs move to the stops.
int TabbedWidth(const Font& font, std::string_view line, const TabStops& tabs);
// The x of the character boundary at byte `index` of the line.
int TabbedOffset(const Font& font, std::string_view line, std::size_t index, const TabStops& tabs);
// The byte index of the boundary nearest to x.
std::size_t TabbedIndexAt(const Font& font, std::string_view line, int x, const TabStops& tabs);
// Draws one line at `origin` (its top-left), in the context's colours, transparently.
void DrawTabbedLine(DrawContext& dc, Point origin, std::string_view line, const TabStops& tabs);

// One line of a laid-out text: bytes [begin, end) of the text, without its line end.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Breaks text into lines at "\n" (a "\r" before it is dropped) and, when `width` is above 0,
// also at blanks so that lines fit (a word wider than the width stands alone, cut where it
// must). An empty text gives one empty line.
std::vector<LineSpan> BreakLines(const Font& font, std::string_view text, int width,
                                 const TabStops& tabs);

}  // namespace platform
