/*
 * Measures, hit-tests, draws and breaks text whose tabs jump to pixel stops. A TabStops is built
 * from dialog units or from a table's cells, and its Next gives the x after each tab for the other
 * functions. Offsets are bytes into the given text, while x runs from the start of a line.
 * BreakLines returns spans rather than copies, so the text must outlive their use.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/draw/TextEncoding.h"

namespace platform {

int TabStops::Next(int x) const {
    // Takes the first entry beyond x in list order, so the stops must be ascending.
    for (int s : stops) {
        if (s > x) {
            return s;
        }
    }
    int step = std::max(1, interval);
    int last = stops.empty() ? 0 : stops.back();
    if (x < last) {
        return last;
    }
    // Past the last stop a regular grid starts from it. With last stop 100 and interval 48, x =
    // 100 gives 148 and x = 150 gives 196; an x exactly on a stop moves to the next one.
    return last + ((x - last) / step + 1) * step;
}

TabStops TabStopsFromDialogUnits(const std::vector<int>& dialogUnits, int baseX) {
    TabStops tabs;
    // A single value sets the interval: 20 units at baseX 8 give 40 pixels. The values 20 and 40
    // instead become stops at 80 / 2 = 40 and 80, followed by an interval of 64.
    if (dialogUnits.size() == 1) {
        tabs.interval = std::max(1, dialogUnits[0] * baseX / 4);
    } else {
        for (int u : dialogUnits) {
            tabs.stops.push_back(u * baseX / 4);
        }
        tabs.interval = std::max(1, 32 * baseX / 4);
    }
    return tabs;
}

TabStops TableTabStops(const Font& font, std::string_view text, int gap) {
    // The widest cell of each column but the last of its line.
    std::vector<int> widths;
    for (std::size_t begin = 0; begin < text.size();) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(begin, end - begin);
        // Steps over the line end; after the last line this passes the text's size and ends the
        // loop.
        begin = end + 1;
        std::size_t column = 0;
        // Each pass measures the cell before the next tab and cuts it off the line, so what
        // remains at the end is the last cell, which needs no stop after it.
        for (std::size_t tab = line.find('\t'); tab != std::string_view::npos;
             tab = line.find('\t'), ++column) {
            if (widths.size() <= column) {
                widths.push_back(0);
            }
            widths[column] = std::max(widths[column], font.TextWidth(line.substr(0, tab)));
            line.remove_prefix(tab + 1);
        }
    }
    TabStops tabs;
    int x = 0;
    for (const int width : widths) {
        // Widest cells of 45 and 20 with a gap of 10 give stops at 55 and 85. The gap must be
        // above 0: a widest cell ending exactly on its stop would make Next skip to the following
        // column.
        x += width + gap;
        tabs.stops.push_back(x);
    }
    return tabs;
}

int TabbedOffset(const Font& font, std::string_view line, std::size_t index, const TabStops& tabs) {
    int x = 0;
    // NextCodePoint advances pos past a whole character, so an index inside a multi-byte character
    // counts that character in full.
    for (std::size_t pos = 0; pos < line.size() && pos < index;) {
        char32_t c = NextCodePoint(line, pos);
        x = c == U'\t' ? tabs.Next(x) : x + font.Glyph(c).advance;
    }
    return x;
}

int TabbedWidth(const Font& font, std::string_view line, const TabStops& tabs) {
    return TabbedOffset(font, line, line.size(), tabs);
}

std::size_t TabbedIndexAt(const Font& font, std::string_view line, int x, const TabStops& tabs) {
    int left = 0;
    for (std::size_t pos = 0; pos < line.size();) {
        std::size_t start = pos;
        char32_t c = NextCodePoint(line, pos);
        int right = c == U'\t' ? tabs.Next(left) : left + font.Glyph(c).advance;
        // The character's midpoint decides: for one from 10 to 20, x = 14 gives the boundary
        // before it and x = 15 goes on. An x beyond the text ends at line.size().
        if (x < (left + right) / 2) {
            return start;
        }
        left = right;
    }
    return line.size();
}

void DrawTabbedLine(DrawContext& dc, Point origin, std::string_view line, const TabStops& tabs) {
    const Font& font = dc.GetFont();
    std::size_t start = 0;
    int x = 0;
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextAlign(kAlignLeft | kAlignTop);
    while (start <= line.size()) {
        std::size_t tab = line.find('\t', start);
        std::string_view piece = line.substr(
            start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        dc.TextOut({origin.x + x, origin.y}, piece);
        // Whole pieces are measured here, while TabbedOffset adds up glyph advances; drawn text
        // and hit tests line up as long as TextWidth equals that sum.
        x += font.TextWidth(piece);
        if (tab == std::string_view::npos) {
            break;
        }
        x = tabs.Next(x);
        start = tab + 1;
    }
}

std::vector<LineSpan> BreakLines(const Font& font, std::string_view text, int width,
                                 const TabStops& tabs) {
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = text.find('\n', start);
        std::size_t end = nl == std::string_view::npos ? text.size() : nl;
        std::size_t paraEnd = end;
        // The check against start keeps an empty line from looking at bytes of the line before it.
        if (paraEnd > start && text[paraEnd - 1] == '\r') {
            --paraEnd;
        }
        std::string_view para = text.substr(start, paraEnd - start);
        if (width <= 0 || TabbedWidth(font, para, tabs) <= width) {
            lines.push_back({start, paraEnd});
        } else {
            // Greedy: take words while they fit; a word that does not fit alone is cut.
            std::size_t lineStart = 0;
            while (lineStart < para.size()) {
                std::size_t best = lineStart;
                std::size_t pos = lineStart;
                while (pos < para.size()) {
                    std::size_t next = para.find(' ', pos);
                    std::size_t wordEnd = next == std::string_view::npos ? para.size() : next;
                    // Measured from lineStart each time, because a tab's width depends on where it
                    // falls; tabs therefore count afresh from each wrapped line's start. With
                    // equal-width characters and room for five, "ab cd ef" gives [0, 5) and [6,
                    // 8).
                    if (TabbedWidth(font, para.substr(lineStart, wordEnd - lineStart), tabs) >
                        width) {
                        break;
                    }
                    best = wordEnd;
                    pos = wordEnd + 1;
                    if (next == std::string_view::npos) {
                        break;
                    }
                }
                if (best == lineStart) {
                    // Not even one word fits: cut it at the last character that fits.
                    std::size_t cut = lineStart;
                    for (std::size_t p = lineStart; p < para.size();) {
                        std::size_t q = p;
                        NextCodePoint(para, q);
                        if (TabbedWidth(font, para.substr(lineStart, q - lineStart), tabs) >
                                width &&
                            cut > lineStart) {
                            break;
                        }
                        cut = q;
                        p = q;
                    }
                    best = cut;
                }
                lines.push_back({start + lineStart, start + best});
                lineStart = best;
                // Blanks at a break belong to neither line, so consecutive spans may leave gaps
                // between them.
                while (lineStart < para.size() && para[lineStart] == ' ') {
                    ++lineStart;
                }
            }
            if (para.empty()) {
                lines.push_back({start, start});
            }
        }
        if (nl == std::string_view::npos) {
            break;
        }
        // A text ending in a newline goes round once more with nothing left, adding an empty last
        // line: "a\n" gives [0, 1) and [2, 2).
        start = nl + 1;
    }
    return lines;
}

}  // namespace platform
