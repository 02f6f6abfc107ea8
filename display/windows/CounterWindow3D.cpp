// The 3D hexes of CCounterWindow: casualty marks, breastworks, bases and figures in their
// slots, and the clip that keeps them behind higher hexes in front.
#include <algorithm>
#include <cstdint>

#include "ai/Battle.h"
#include "display/surfaces/BitmapSurface.h"
#include "display/windows/CounterWindow.h"
#include "engine/GameInfo.h"
#include "engine/HexRecord.h"
#include "engine/StackEntry.h"
#include "platform/draw/Region.h"

using platform::Point;
using platform::Rect;
using platform::Region;
using platform::Size;

namespace {

// Entries of the symbol-cell table of limbered artillery, one per counter picture.
constexpr int kSymbolCellEntries = 9;

constexpr int kBaseCellsPerRow = 6;

// Base sizes at full size, by base sheet.
constexpr Size kBaseSizes[4] = {{80, 54}, {118, 70}, {84, 28}, {86, 30}};

// A figure sheet's cell size at full size and zoomed out (not always exact halves).
void SheetFigureSizes(int sheet, bool wide, Size& full, Size& small) {
    switch (sheet) {
        case 0:
            full = wide ? Size{70, 70} : Size{46, 42};
            small = wide ? Size{35, 35} : Size{23, 21};
            break;
        case 1:
            full = wide ? Size{82, 92} : Size{67, 74};
            small = wide ? Size{41, 46} : Size{33, 37};
            break;
        case 2:
            // The full-size height of 50 is also what OnCreate divides the sheet's height by to
            // find the routed row, so the two must agree.
            full = {72, 50};
            small = {36, 25};
            break;
        case 3:
            full = wide ? Size{116, 100} : Size{116, 98};
            small = wide ? Size{58, 50} : Size{58, 49};
            break;
        // Reached for the guns' sheet 5. Leaders use sheet 4 but bring their own sizes in
        // GetFigureCell, so they never ask here.
        default:
            full = {166, 170};
            small = {83, 85};
            break;
    }
}

}  // namespace

void CCounterWindow::DrawCounters(int firstColumn, int firstRow, int columnCount, int rowCount) {
    if (!Is3D()) {
        CHighlightWindow::DrawCounters(firstColumn, firstRow, columnCount, rowCount);
        return;
    }
    // Odd columns stand half a row higher: in each row they go behind the even ones.
    for (int row = firstRow; row < firstRow + rowCount; ++row) {
        for (int column = firstColumn; column < firstColumn + columnCount; ++column) {
            ReadStacksAhead(column, row + 2, 2);
            ReadStacksAhead(column, row + 1, 1);
        }
        // Rows run from the far edge to the near one and each row takes two passes, so a figure
        // taller than its hex is covered by what stands nearer, not the other way round.
        for (int parity = 1; parity >= 0; --parity) {
            for (int column = firstColumn; column < firstColumn + columnCount; ++column) {
                HexUnits units;
                // The parity test comes first, so a hex's contents are looked up in one pass only.
                // HexHasContents fills `units`, which the drawing then relies on.
                if (column % 2 == parity && HexHasContents(column, row, units)) {
                    Draw3DHexContents(column, row, units);
                }
            }
        }
    }
}

bool CCounterWindow::IsOpenWater(int column, int row) const {
    const CBattle& b = *GetBattle();
    // The map test comes first and guards the terrain lookup. A true answer makes GetFigureCell
    // draw each unit in the hex as a symbol-sheet cell, whatever its kind.
    return b.m_map.IsOnMap(column, row) && b.m_map.GetTerrain(column, row) == kWater &&
           !IsWinter() && !b.HasBridge(column, row) && !b.IsRoadOverWater(column, row);
}

int CCounterWindow::GetCasualtySymbols(int column, int row, std::array<int, 4>& symbols) const {
    const CBattle& b = *GetBattle();
    // The variant comes from the hex's place and not from a random draw, so a redrawn hex shows
    // the same marks again.
    const int t = column + row;
    // At most one symbol for each side and one for each flag: four, which just fills the array. A
    // new kind of mark needs a larger one.
    int count = 0;
    for (int side = 0; side < 2; ++side) {
        const std::int64_t casualties = b.GetCasualties(column, row, side);
        if (casualties <= 0) {
            continue;
        }
        // Rounds up twice, to groups of 25 and then to steps of 8 groups, capped at 3: 1 to 200
        // casualties give step 1, 201 to 400 step 2, more step 3.
        const std::int64_t groups = (casualties + 24) / 25;
        const int h = static_cast<int>(std::min<std::int64_t>((groups + 7) / 8, 3));
        const int base = side == 0 ? 4 : 16;
        // Step 1 has four variants, the higher steps two each. For side 1 with 250 casualties at
        // column 3, row 4, t is 7 and h is 2, so the cell is 16 + 4 + 1 = 21.
        symbols[static_cast<std::size_t>(count++)] = h == 1 ? base + t % 4 : base + 2 * h + t % 2;
    }
    if (b.HasCasualtyFlag0(column, row)) {
        symbols[static_cast<std::size_t>(count++)] = 39 + t % 3;
    }
    if (b.HasCasualtyFlag1(column, row)) {
        symbols[static_cast<std::size_t>(count++)] = 42 + t % 2;
    }
    return count;
}

void CCounterWindow::Draw3DHexContents(int column, int row, HexUnits units) {
    const CBattle& b = *GetBattle();
    const Point centre = GetHexCenter(column, row);
    // The bridge.
    DrawBridge(column, row);
    // Casualty marks.
    if (AreUnitsShown() && b.HasCasualtyMarks(column, row)) {
        std::array<int, 4> symbols{};
        const int count = GetCasualtySymbols(column, row, symbols);
        for (int i = 0; i < count; ++i) {
            DrawSymbol(symbols[static_cast<std::size_t>(i)], centre);
        }
    }
    // Bases and figures, or what the enemy knows, or the bare breastworks.
    if (units.visible) {
        const bool openWater = IsOpenWater(column, row);
        Slots slots;
        // Filled once and shared by both drawing calls, so a base and its figure come from the
        // same entry.
        FillSlots(column, row, slots);
        // All the bases go down before the first figure; drawn slot by slot, a nearer base could
        // cover the feet of a figure behind it.
        DrawBases(column, row, slots, openWater);
        if (AreUnitsShown()) {
            DrawFigures(column, row, slots, openWater);
        }
    } else if (units.suspected && AreUnitsShown()) {
        // For suspected units only the breastworks and one symbol for the side are drawn, so
        // nothing of the stack's make-up shows.
        DrawBreastworks3D(column, row);
        DrawSymbol(b.GetOccupyingSide(column, row) == 1 ? 1 : 0, centre);
    } else if (!b.GetBreastworks(column, row).IsEmpty()) {
        DrawBreastworks3D(column, row);
    }
    // Markers.
    if (b.IsFiredOn(column, row)) {
        DrawSymbol(38, centre);
    }
    const CObjective objective = b.m_objectives.Get(column, row, CObjective());
    if (AreObjectivesShown() && objective.m_value != 0) {
        DrawSymbol(objective.m_owner == 0 ? 14 : 15, centre);
    }
    const int source = b.m_supplySources.Get(column, row, -1);
    if (AreSupplySourcesShown() && source != -1) {
        DrawSymbol(source == 0 ? 44 : 45, centre);
    }
}

void CCounterWindow::DrawBreastwork(int column, int row, CHexDirection side) {
    const CBattle& b = *GetBattle();
    // A work on a hex whose information is hidden is skipped here, so callers can ask for any side
    // without testing first.
    if (!side.IsIn(b.GetBreastworks(column, row)) || !b.IsHexInfoVisible(column, row)) {
        return;
    }
    const int index = DirectionIndex(side);
    // The direction index serves twice: side index 2 draws symbol 32 at ring point 2.
    DrawSymbol(30 + index, GetCounterRing(column, row)[static_cast<std::size_t>(index)]);
}

void CCounterWindow::DrawBreastworks3D(int column, int row) {
    // From the far side of the hex to the near one, so that a nearer work covers a farther one
    // where they overlap.
    for (int side :
         {CHexDirection::kTop, CHexDirection::kUpperRight, CHexDirection::kUpperLeft,
          CHexDirection::kLowerRight, CHexDirection::kLowerLeft, CHexDirection::kBottom}) {
        DrawBreastwork(column, row, side);
    }
}

void CCounterWindow::FillSlots(int column, int row, Slots& slots) const {
    // The slots keep pointers into this list, so they are good only until the stack changes.
    const CStackList* stack = GetBattle()->GetStackList(column, row);
    if (stack == nullptr) {
        return;
    }
    int position = 0;
    for (const CStackEntry& entry : *stack) {
        // An entry whose counter position is not one single direction gets no slot and is not
        // drawn.
        if (entry.m_counterPosition.IsSingle()) {
            const auto slot = static_cast<std::size_t>(DirectionIndex(entry.m_counterPosition));
            // A later entry replaces an earlier one: the lowest of each kind is drawn.
            (entry.IsLeader() ? slots.m_leaders : slots.m_units)[slot] = {&entry, position};
        }
        // Counts entries without a slot too, because the selection is kept by stack position: the
        // third entry is position 2 even if the second has no slot.
        ++position;
    }
}

bool CCounterWindow::PushFrontClip(int column, int row, const Slots& slots) {
    const CBattle& b = *GetBattle();
    bool frontUsed = false;
    // These are the slots that DrawBases and DrawFigures draw after this call; the two lists must
    // be changed together. Slots 0 and 5 lie at the back and are drawn before the clip.
    for (std::size_t slot : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4}}) {
        frontUsed = frontUsed || slots.m_units[slot].m_entry != nullptr ||
                    slots.m_leaders[slot].m_entry != nullptr;
    }
    const CHexDirection works = b.GetBreastworks(column, row);
    frontUsed = frontUsed || CHexDirection(CHexDirection::kUpperRight | CHexDirection::kLowerRight |
                                           CHexDirection::kLowerLeft | CHexDirection::kBottom)
                                 .IsIn(works);
    if (!frontUsed) {
        return false;
    }
    const int level = b.m_map.GetElevation(column, row);
    std::vector<CHexLocation> higher;
    for (int d : {CHexDirection::kBottom, CHexDirection::kLowerRight, CHexDirection::kLowerLeft}) {
        CHexLocation next;
        // A neighbour off the map is passed over, and one at the same level hides nothing: only a
        // strictly higher hex counts.
        if (b.m_map.GetNeighbour(d, column, row, next) &&
            b.m_map.GetElevation(next.m_column, next.m_row) > level) {
            higher.push_back(next);
        }
    }
    if (higher.empty()) {
        return false;
    }
    // Map pixels become client pixels by taking off the scroll offset. The clip is in client
    // pixels, so the neighbours' blocks below need the same shift.
    const Point offset = GetScrollOffset();
    const Point centre = GetHexCenter(column, row);
    const int x = centre.x - offset.x;
    const int y = centre.y - offset.y;
    const int t = GetTopEdgeHalfWidth();
    const int c = GetColumnPitch();
    const int lift = GetLevelLift();
    const int h = GetHalfRowPitch();
    // A box centred on the hex: with t at 20 and c at 60 it runs from x - 40 to x + 40. Three
    // level lifts are added both above and to the height, which gives tall figures room while the
    // bottom edge stays at y - h plus the row pitch.
    Region region(
        Rect::FromSize(x + t - c, y - 3 * lift - h, 2 * c - 2 * t, GetRowPitch() + 3 * lift));
    for (const CHexLocation& hex : higher) {
        std::array<Point, 9> block = GetHexBlock(hex.m_column, hex.m_row);
        for (Point& p : block) {
            p = {p.x - offset.x, p.y - offset.y};
        }
        // Cuts each higher neighbour's block out of the box, so what is drawn next cannot spill
        // over ground that stands in front of it.
        region = region.Subtract(Region::FromPolygon(block));
    }
    PushClientClipRegion(&region, false);
    // True obliges the caller to end the clip with a null region; after false there is nothing to
    // undo.
    return true;
}

void CCounterWindow::DrawBases(int column, int row, const Slots& slots, bool openWater) {
    // Units stand on the plain anchors and leaders on the rotated ones, so a unit and a leader on
    // the same side of the hex do not share a point.
    const std::array<Point, 6> anchors = GetSideAnchors(column, row);
    const std::array<Point, 6> rotated = GetSideAnchorsRotated(column, row);
    auto unit = [&](std::size_t i) {
        DrawBase(slots.m_units[i], anchors[i], column, row, openWater);
    };
    auto leader = [&](std::size_t i) {
        DrawBase(slots.m_leaders[i], rotated[i], column, row, openWater);
    };
    // The calls run from back to front, and a later base covers an earlier one. DrawFigures keeps
    // the same slot order, so that figures overlap as their bases do.
    unit(0);
    leader(0);
    unit(5);
    leader(5);
    const bool clipped = PushFrontClip(column, row, slots);
    unit(1);
    leader(1);
    leader(4);
    unit(4);
    leader(2);
    unit(2);
    leader(3);
    unit(3);
    // Without this the clip would stay in force for the figures and for the hexes drawn after this
    // one.
    if (clipped) {
        PushClientClipRegion(nullptr, false);
    }
}

void CCounterWindow::DrawFigures(int column, int row, const Slots& slots, bool openWater) {
    const std::array<Point, 6> anchors = GetSideAnchors(column, row);
    const std::array<Point, 6> rotated = GetSideAnchorsRotated(column, row);
    auto unit = [&](std::size_t i) { DrawFigure(slots.m_units[i], anchors[i], openWater); };
    auto leader = [&](std::size_t i) { DrawFigure(slots.m_leaders[i], rotated[i], openWater); };
    auto works = [&](int side) { DrawBreastwork(column, row, side); };
    // Works are woven in between the slots: the top one goes before its unit and so stands behind
    // it, while the bottom one goes last, in front of all the figures.
    works(CHexDirection::kTop);
    unit(0);
    leader(0);
    works(CHexDirection::kUpperLeft);
    unit(5);
    leader(5);
    // Pushed anew, since DrawBases has already ended its own clip.
    const bool clipped = PushFrontClip(column, row, slots);
    works(CHexDirection::kUpperRight);
    unit(1);
    leader(1);
    leader(4);
    unit(4);
    works(CHexDirection::kLowerRight);
    leader(2);
    unit(2);
    works(CHexDirection::kLowerLeft);
    leader(3);
    unit(3);
    works(CHexDirection::kBottom);
    if (clipped) {
        PushClientClipRegion(nullptr, false);
    }
}

CFigureCell CCounterWindow::GetBaseCell(const CStackEntry& entry, bool selected, bool highlighted,
                                        bool openWater) const {
    // Starts with no sheet, so each early return of `base` below means that the entry stands on no
    // base.
    CFigureCell base;
    const bool formation = entry.HasFlags(kFormationFlag);
    const bool routed = entry.HasFlags(kRoutedFlag);
    const int facing = entry.m_facing;
    const bool southward = facing == CHexDirection::kLowerRight || facing == CHexDirection::kBottom;
    const bool northEast = facing == CHexDirection::kUpperRight;
    const bool southWest = facing == CHexDirection::kLowerLeft;
    // Shifts are subtracted from the corner when drawing, so a negative one moves the base right
    // or down: -6 here puts it 6 pixels further right.
    const int slant = northEast || southWest ? -6 : 0;
    // Sheet, then the corner shifts at full size.
    if (entry.IsLeader()) {
        if (openWater) {
            return base;
        }
        base.m_sheet = 0;
        base.m_dy = -12;
        base.m_dx = slant;
    } else if (entry.IsSupplyWagon()) {
        base.m_sheet = 1;
        base.m_dy = -12;
    } else if (entry.IsGun() || openWater) {  // NOLINT(bugprone-branch-clone)
        // Before the arms: a gun, or a unit afloat, stands on no base.
        return base;
    } else if (entry.IsInfantry()) {
        // A rout outranks formation: infantry with both flags take sheet 0 and its shift of -12.
        base.m_sheet = routed ? 0 : formation ? 3 : 2;
        base.m_dy = routed ? -12 : formation ? -14 : southward ? -8 : -12;
        if (!routed && !formation) {
            base.m_dx = northEast ? 12 : southWest ? -12 : 0;
        }
    } else if (entry.IsArtilleryUnit()) {
        base.m_sheet = formation ? 1 : 0;
        base.m_dy = formation ? -12 : -8;
        base.m_dx = formation ? (southWest ? 4 : northEast ? -4 : 0) : slant;
    } else if (entry.IsCavalry()) {
        base.m_sheet = formation ? 0 : 2;
        base.m_dy = formation ? -12 : southward ? -8 : -12;
        base.m_dx = formation ? slant : northEast ? 12 : southWest ? -12 : 0;
    } else {
        return base;
    }
    // Cell.
    const int f = FacingIndex(entry.m_facing) % 3;
    if (AreUnitsShown() && AreBasesShown()) {
        // Opposite facings share a cell, so f is 0 to 2; side, selection and highlight add 3, 6
        // and 12 and fill cells 0 to 23. A selected unit of side 1 with facing index 4 and no
        // highlight takes 1 + 6 + 3 = 10.
        base.m_cell = f + 6 * (selected ? 1 : 0) + 12 * (highlighted ? 1 : 0) +
                      3 * (entry.GetSide() == 1 ? 1 : 0);
    } else {
        // With units or bases hidden, neither side nor selection shows: cells 24 to 26 are
        // highlighted, 27 to 29 plain.
        base.m_cell = f + (highlighted ? 24 : 27);
    }
    base.m_perRow = kBaseCellsPerRow;
    // The branches that get this far have set a sheet from 0 to 3, which keeps the index inside
    // the table.
    const Size full = kBaseSizes[base.m_sheet];
    if (GetViewMode() == kView3DZoomOut) {
        // The base sizes and shifts are all even, so these halves are exact; an odd value would be
        // cut towards zero.
        base.m_size = {full.width / 2, full.height / 2};
        base.m_dx /= 2;
        base.m_dy /= 2;
    } else {
        base.m_size = full;
    }
    return base;
}

CFigureCell CCounterWindow::GetFigureCell(const CStackEntry& entry, bool openWater) const {
    CFigureCell figure;
    // Must come before the picture is read, and leaves an entry without a unit undrawn.
    if (entry.m_unit == nullptr) {
        return figure;
    }
    const int f = FacingIndex(entry.m_facing);
    const int s = entry.GetSide() == 1 ? 1 : 0;
    const int p = entry.m_unit->GetPicture();
    const bool formation = entry.HasFlags(kFormationFlag);
    const bool wide = CurrentGame().m_wideSymbols;
    const bool half = GetViewMode() == kView3DZoomOut;
    // Sizes at full size; zoomed out lists its own (not always exact halves).
    Size full{0, 0};
    Size small{0, 0};
    // Tested before the kinds, so that a leader, a gun or a wagon on open water gets the same
    // symbol, cells 48 to 53 by facing.
    if (openWater) {
        figure.m_sheet = CFigureCell::kSymbolSheet;
        figure.m_cell = 48 + f;
        figure.m_perRow = 12;
        full = {64, 64};
        small = {32, 32};
    } else if (entry.IsLeader()) {
        figure.m_sheet = 4;
        // Three rows of six: side 0, side 1, then native leaders of either side.
        figure.m_cell = entry.m_unit->IsNative() ? 12 + f : 6 * s + f;
        full = wide ? Size{66, 74} : Size{67, 74};
        small = {33, 37};
    } else if (entry.IsInfantry()) {
        figure.m_sheet = 2;
        figure.m_perRow = 12;
        if (entry.HasFlags(kRoutedFlag)) {
            // Routed infantry share one row whatever their picture, six cells a side: with the
            // routed row at 9, side 1 and facing index 2 give 108 + 6 + 2 = 116.
            figure.m_cell = 12 * m_routedRow + 6 * s + f;
        } else {
            // A picture fills a row of twelve, its second half in formation: picture 3 in
            // formation with facing index 1 is cell 36 + 6 + 1 = 43.
            figure.m_cell = 12 * p + (formation ? 6 : 0) + f;
        }
    } else if (entry.IsCavalry()) {
        if (formation) {
            figure.m_sheet = 1;
            figure.m_cell = 6 * p + f;
        } else {
            figure.m_sheet = 2;
            figure.m_perRow = 12;
            figure.m_cell = 12 * p + f;
        }
    } else if (entry.IsArtilleryUnit()) {
        if (formation) {
            // The limber row by picture; a picture outside the table takes the side's row.
            const int* table = CurrentGame().m_symbolCells;
            const int limberRow =
                table != nullptr && p >= 0 && p < kSymbolCellEntries ? table[p] : s;
            figure.m_sheet = 3;
            figure.m_cell = 6 * limberRow + f;
        } else {
            figure.m_sheet = 0;
            figure.m_cell = 6 * p + f;
        }
    } else if (entry.IsSupplyWagon()) {
        const CurrentGameValues& game = CurrentGame();
        figure.m_sheet = 3;
        // The season picks the wagon's row here, not the view.
        figure.m_cell = 6 * (IsWinter() ? game.m_wagonCell3D : game.m_wagonCell2D) + f;
    } else if (entry.IsGun()) {
        figure.m_sheet = 5;
        figure.m_cell = 6 * p + f;
    } else {
        return figure;
    }
    // A width still at 0 means that the branch named no sizes of its own, so the sheet's table
    // supplies them.
    if (full.width == 0) {
        SheetFigureSizes(figure.m_sheet, wide, full, small);
    }
    figure.m_size = half ? small : full;
    return figure;
}

const CBitmapSurface* CCounterWindow::GetFigureSheet(int sheet) const {
    return sheet == CFigureCell::kSymbolSheet ? GetSymbolSheet(-1) : GetSymbolSheet(sheet);
}

void CCounterWindow::DrawPicture(const CFigureCell& cell, Point topLeft, bool base) {
    if (cell.IsNone()) {
        return;
    }
    // Base and figure sheets are both numbered from 0, so the number alone is ambiguous and `base`
    // decides which set is meant.
    const CBitmapSurface* sheet = base ? GetBaseSheet(cell.m_sheet) : GetFigureSheet(cell.m_sheet);
    DrawSheetCell(sheet, cell.m_cell, cell.m_perRow, cell.m_size,
                  Rect::FromSize(topLeft, cell.m_size));
}

void CCounterWindow::DrawBase(const Slot& slot, Point anchor, int column, int row, bool openWater) {
    if (slot.m_entry == nullptr) {
        return;
    }
    const CStackEntry& entry = *slot.m_entry;
    const bool highlighted = IsHighlighted(entry, column, row);
    // With bases hidden a highlighted entry still gets one, as long as units are shown, so that
    // the highlight has something to appear on.
    if (!AreBasesShown() && !(AreUnitsShown() && highlighted)) {
        return;
    }
    const CFigureCell base =
        GetBaseCell(entry, IsSelected(slot.m_position, column, row), highlighted, openWater);
    if (base.IsNone()) {
        return;
    }
    // Centres the base on the anchor, then shifts it. An 80 by 54 base at (200, 100) with shifts
    // -6 and -12 starts at (200 - 40 + 6, 100 - 27 + 12) = (166, 85).
    DrawPicture(base,
                {anchor.x - base.m_size.width / 2 - base.m_dx,
                 anchor.y - base.m_size.height / 2 - base.m_dy},
                true);
}

void CCounterWindow::DrawFigure(const Slot& slot, Point anchor, bool openWater) {
    if (slot.m_entry == nullptr) {
        return;
    }
    const CFigureCell figure = GetFigureCell(*slot.m_entry, openWater);
    if (figure.IsNone()) {
        return;
    }
    // Feet on the anchor: at half height, guns at three quarters.
    const int rise = figure.m_sheet == 5 ? 3 * figure.m_size.height / 4 : figure.m_size.height / 2;
    // A 72 by 50 infantry cell at (200, 150) starts at (164, 125). A 166 by 170 gun cell rises 127
    // and starts at (117, 23).
    DrawPicture(figure, {anchor.x - figure.m_size.width / 2, anchor.y - rise}, false);
}
