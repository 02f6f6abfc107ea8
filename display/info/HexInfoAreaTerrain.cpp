// The terrain box of the hex information area, in its normal and alternate forms.
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/surfaces/BitmapSurface.h"
#include "engine/GameClock.h"
#include "engine/HexRecord.h"

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::Size;

namespace {

// The unit goes through %s as data, so a "%" prints as it stands. snprintf cuts a longer text to
// the 64 bytes and still ends it with a null.
std::string Number(int value, const char* unit) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d%s", value, unit);
    return buffer;
}

// Where a hexside feature's name stands around the hexagon, by direction index: the lanes
// close in, the others farther out.
constexpr std::array<Point, 6> kLaneOffsets = {
    {{0, -36}, {19, -12}, {19, 12}, {0, 36}, {-19, 12}, {-19, -12}}};
// Both tables run clockwise from the side above, with y growing downward, and must keep the order
// of DirectionFromIndex, because one index d picks the direction, the offset and so the place of
// the name.
constexpr std::array<Point, 6> kFeatureOffsets = {
    {{0, -48}, {34, -24}, {34, 24}, {0, 48}, {-34, 24}, {-34, -24}}};

}  // namespace

// Draws the picture at m_cursor, lays the text over it, then moves m_cursor past the picture so
// that the next box starts where this one ends. The cursor moves even when there is no battle.
void CHexInfoArea::DrawTerrainBox() {
    const int picture = IsVertical() ? kTerrainV : kTerrainH;
    const Size size = SizeOf(picture);
    DrawPicture(GetPictureSurface(picture), m_cursor, false);
    // The text area is as wide as the horizontal picture, centred in a vertical strip.
    Point text = m_cursor;
    if (IsVertical()) {
        text.x += (size.width - SizeOf(kTerrainH).width) / 2;
    }
    // Both text methods dereference m_battle unchecked, so this test has to come before them;
    // without a battle the box shows its bare picture.
    if (m_battle != nullptr) {
        if (m_alternate) {
            DrawAlternateTerrain(text, size.height);
        } else {
            DrawTerrainItems(text, IsVertical() ? 13 : 14);
        }
    }
    if (IsVertical()) {
        m_cursor.y += size.height;
    } else {
        m_cursor.x += size.width;
    }
}

// The items form a two-column table: an even index is the left cell and the odd index after it the
// right cell of the same line. Items are therefore pushed in pairs, or everything after them
// changes sides.
void CHexInfoArea::DrawTerrainItems(Point text, int lineHeight) {
    const CBattle& battle = *m_battle;
    std::vector<std::pair<std::string, Color>> items;
    // Units the enemy has spotted push the table down a line.
    if (battle.GetEnemySpotting(m_column, m_row) == 1) {
        items.push_back({"SPOTTED", kHighlight});
        // The empty right cell keeps the pairing; without it the terrain name would stand to the
        // right of "SPOTTED".
        items.push_back({"", m_terrainColor});
    }
    // Terrain with its combat modifier, and elevation.
    const int terrain = battle.m_map.GetTerrain(m_column, m_row);
    // Only the name changes in winter; the modifier below is still looked up under the water
    // terrain.
    items.push_back(
        {terrain == kWater && battle.m_winter ? "Ice" : GetTerrainName(terrain), m_terrainColor});
    items.push_back({Number(battle.m_parameters.GetTerrainModifier(terrain), "%"), m_terrainColor});
    items.push_back({"Elevation", m_terrainColor});
    items.push_back({Number(battle.m_map.GetHeightFeet(m_column, m_row), "ft"), m_terrainColor});
    // Artillery ammunition, hidden for a side under fog of war.
    auto ammunition = [&](int side) {
        // Each side is hidden on its own, so the cell can read "?/12".
        return battle.IsFogOfWar(side)
                   ? std::string("?")
                   : std::to_string(battle.m_artilleryAmmunition[static_cast<std::size_t>(side)]);
    };
    items.push_back({"Ammo", m_terrainColor});
    items.push_back({ammunition(0) + "/" + ammunition(1), m_terrainColor});
    // Objective, or exit objective for a negative value.
    if (const CObjective* objective = battle.m_objectives.Find(m_column, m_row);
        objective != nullptr && objective->m_value != 0) {
        const bool exit = objective->m_value < 0;
        // Exit values are stored as minus the points minus one, so that an exit worth nothing
        // differs from 0, which means no objective here: -1 gives 0 points and -11 gives 10.
        const int points = exit ? -objective->m_value - 1 : objective->m_value;
        items.push_back({exit ? "Exit" : "Objective", kHighlight});
        // Fog of war over the owner's side hides the points only; the label still shows.
        items.push_back(
            {battle.IsFogOfWar(objective->m_owner) ? std::string("?") : Number(points, "Pts"),
             kHighlight});
    }
    // Supply source.
    const int source = battle.m_supplySources.Get(m_column, m_row, -1);
    // -1 is the answer asked for when the hex has no source, and any value other than the two
    // sides adds no line.
    if (source == 0 || source == 1) {
        items.push_back({"Source", m_terrainColor});
        items.push_back({GetSideName(source), m_terrainColor});
    }
    // Terrain that disrupts formed units.
    if (battle.m_parameters.IsDisruptingTerrain(terrain)) {
        // This item has no right cell, which works only because it comes last.
        items.push_back({"Line Disruption", kHighlight});
    }

    platform::DrawContext dc = TextContext(m_fonts.terrain, m_terrainColor);
    for (std::size_t k = 0; k < items.size(); ++k) {
        // An empty cell draws nothing but still counts in k, so the cells after it keep their
        // places.
        if (items[k].first.empty()) {
            continue;
        }
        const int line = static_cast<int>(k / 2);
        const Rect r{text.x + 9, text.y + 7 + lineHeight * line, text.x + 112,
                     text.y + 7 + lineHeight * (line + 1)};
        const unsigned align = k % 2 == 0 ? platform::kTextLeft : platform::kTextRight;
        // A shadow one pixel down and right keeps the text readable on any ground.
        const bool logging = m_textLogging;
        // The shadow pass runs with logging off and the saved setting returns before the coloured
        // pass, so the same words are not drawn twice with logging on.
        m_textLogging = false;
        dc.SetTextColor(platform::kBlack);
        DrawTextIn(dc, items[k].first, {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1}, align);
        m_textLogging = logging;
        dc.SetTextColor(items[k].second);
        DrawTextIn(dc, items[k].first, r, align);
    }
}

// Needs a non-null m_battle. The height is that of the picture drawn, while the width is always
// the horizontal picture's, matching the shift the caller gave to text.
void CHexInfoArea::DrawAlternateTerrain(Point text, int height) {
    const CBattle& battle = *m_battle;
    const Point centre{text.x + SizeOf(kTerrainH).width / 2, text.y + height / 2};
    platform::DrawContext dc = TextContext(m_fonts.alternate, platform::kWhite);
    dc.SetPen(platform::Pen::Solid(platform::kBlack, 2));
    // The seventh point repeats the first, since a polyline does not close itself.
    const std::array<Point, 7> hexagon = {{{centre.x - 17, centre.y - 30},
                                           {centre.x + 17, centre.y - 30},
                                           {centre.x + 35, centre.y},
                                           {centre.x + 17, centre.y + 30},
                                           {centre.x - 17, centre.y + 30},
                                           {centre.x - 35, centre.y},
                                           {centre.x - 17, centre.y - 30}}};
    dc.Polyline(hexagon);

    const int lineHeight = m_fonts.alternate.Metrics().height;
    // The extra pixel at the bottom makes up for the halving of an odd height: 15 gives 7 above
    // and 8 below.
    auto centred = [&](const std::string& word, Point at) {
        DrawTextIn(dc, word,
                   {at.x - 40, at.y - lineHeight / 2, at.x + 40, at.y + lineHeight / 2 + 1},
                   platform::kTextCenter | platform::kTextVCenter);
    };
    for (int feature = 0; feature < kFeatureCount; ++feature) {
        // Frozen streams and creeks are not worth naming.
        if (battle.m_winter && (feature == kStream || feature == kCreek)) {
            continue;
        }
        const CHexDirection sides = battle.m_map.GetHexsides(m_column, m_row, feature);
        const bool lane = feature == kTrail || feature == kRoad;
        for (int d = 0; d < 6; ++d) {
            // A feature that lies on several sides is named at each of them.
            if (!DirectionFromIndex(d).IsIn(sides)) {
                continue;
            }
            Point offset = lane ? kLaneOffsets[static_cast<std::size_t>(d)]
                                : kFeatureOffsets[static_cast<std::size_t>(d)];
            // The vertical box is lower: the names above and below close in.
            if (IsVertical()) {
                // Lanes move by two pixels and other features by one, towards the centre: -36
                // becomes -34, and 48 becomes 47.
                const int step = lane ? 2 : 1;
                offset.y += offset.y < 0 ? step : offset.y > 0 ? -step : 0;
            }
            centred(GetFeatureName(feature), {centre.x + offset.x, centre.y + offset.y});
        }
    }
    const int side = battle.GetOccupyingSide(m_column, m_row);
    // The side is tested for being negative before it is passed to IsFogOfWar, so an unoccupied
    // hex never reaches that call. The strength shows only when all three conditions hold.
    if (m_battle->HexHasVisibleUnits(m_column, m_row) && side >= 0 && !battle.IsFogOfWar(side)) {
        centred(std::to_string(battle.GetHexStrength(m_column, m_row)), centre);
    }
}
