/*
 * Paints units, markers and script arrows over the terrain that the base class draws, and decides
 * which counters get a highlighted background. The setters store a display choice and ask for a
 * redraw; DrawRect then has the terrain drawn, sends the hexes through DrawCounters,
 * HexHasContents and Draw2DHex, and lays the arrows on top. Highlighting is worked out at draw
 * time by IsHighlighted from the current type and its parameters, so no marks are kept per
 * counter. Arrows are built ahead by BuildAiOrderArrows and filtered at each draw by IsArrowShown.
 * The line-of-sight cache is shared by the whole program and must be emptied before a drawing
 * pass.
 */
#include "display/windows/HighlightWindow.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "ai/Battle.h"
#include "display/info/LeaderFaceSheet.h"
#include "display/sheets/ArrowPainter.h"
#include "display/sheets/PictureFolder.h"
#include "display/surfaces/BitmapSurface.h"
#include "engine/DataFileName.h"
#include "engine/HexMath.h"
#include "engine/HexRecord.h"
#include "engine/StackEntry.h"
#include "engine/battle/BattleFatigue.h"

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// The target highlight's last hex and its line-of-sight answer; one for the program, since
// every map window asks the same battle.
CHexLocation g_losHex;
// Has a meaning only while g_losHex names a hex. The firing hex is not part of the key.
bool g_losAnswer = false;

// The face sheet's cells: 19 pixels apart, 12 a row, each image 18 x 18 one pixel in.
constexpr int kFacePitch = 19;
constexpr int kFaceSize = 18;
constexpr int kFacesPerRow = 12;
constexpr int kSymbolsPerRow = 12;
// The 2D squares of counters and markers.
constexpr int kSquare2D = 32;

// The first leader when leaders go on top, else the first unit; the first entry when there is
// none of that kind. `entries` is not empty.
const CStackEntry* ShownEntry(const std::vector<const CStackEntry*>& entries, bool leadersOnTop) {
    for (const CStackEntry* entry : entries) {
        // With leadersOnTop off this looks for a non-leader, so one loop serves both settings.
        if (entry->IsLeader() == leadersOnTop) {
            return entry;
        }
    }
    // Reached when the wanted kind is missing: a pile of leaders alone shows a leader even with
    // leadersOnTop off.
    return entries.front();
}

}  // namespace

// The battle must not be null, because the address of its map is taken for the base class.
// DrawArrows picks the pens by side: 0 blue, 1 red, and 2 black for other sides and for arrows
// that are not the chosen one.
CHighlightWindow::CHighlightWindow(const CBattle* battle, int width, int height)
    : CSymbolWindow(&battle->m_map, width, height),
      m_battle(battle),
      m_arrowPens{platform::Pen::Solid(platform::Rgb(0, 0, 255), 2),
                  platform::Pen::Solid(platform::Rgb(255, 0, 0), 2),
                  platform::Pen::Solid(platform::kBlack, 2)},
      m_firingArc(CHexDirection::kNone) {}

// Defined here because the header only forward-declares CBitmapSurface, and destroying the
// unique_ptr to it needs the complete type.
CHighlightWindow::~CHighlightWindow() = default;

// --- Display settings ---

void CHighlightWindow::ToggleUnitsShown() {
    m_showUnits = !m_showUnits;
    RedrawView();
}

void CHighlightWindow::SetUnitBases(bool on) {
    m_showBases = on;
    if (Is3D()) {
        RedrawView();
    }
}

void CHighlightWindow::SetLeadersOnTop(bool on) {
    m_leadersOnTop = on;
    RedrawView();
}

void CHighlightWindow::SetShowSupplySources(bool on) {
    m_showSupplySources = on;
    RedrawView();
}

void CHighlightWindow::SetAlternativeHighlighting(bool on) {
    m_alternativeHighlighting = on;
    RedrawView();
}

void CHighlightWindow::ToggleObjectives() {
    m_showObjectives = !m_showObjectives;
    RedrawView();
}

void CHighlightWindow::ToggleAiOrders() {
    m_showAiOrders = !m_showAiOrders;
    RedrawView();
}

void CHighlightWindow::ToggleUnitIcons() {
    m_unitIcons = !m_unitIcons;
    if (!Is3D()) {
        RedrawView();
    }
}

void CHighlightWindow::ToggleLeaderFaces() {
    m_leaderFaces = !m_leaderFaces;
    if (!Is3D()) {
        RedrawView();
    }
}

// --- Highlights ---

void CHighlightWindow::SetHighlightType(int type) {
    // Type 3 while 3 is on gives -1, and passing -1 ends at -1 whatever was on. The organisation
    // type chosen this way marks nothing until HighlightUnit supplies a node, as the node is
    // cleared next.
    m_highlightType = type == m_highlightType ? kHighlightNone : type;
    m_highlightedNode = nullptr;
    RedrawView();
}

void CHighlightWindow::HighlightUnit(const COobNode* node) {
    const int oldType = m_highlightType;
    m_highlightType = node != nullptr ? kHighlightOrganisation : kHighlightNone;
    if (node == m_highlightedNode) {
        // Null while another type is on still switches that type off, which must show.
        if (m_highlightType != oldType) {
            RedrawView();
        }
        return;
    }
    m_highlightedNode = node;
    RedrawView();
}

void CHighlightWindow::HighlightTarget(int range, int column, int row, CHexDirection arc) {
    m_highlightType = kHighlightTarget;
    m_highlightedNode = nullptr;
    m_targetRange = range;
    m_firingHex = {column, row};
    m_firingArc = arc;
    // A cached answer was worked out from the previous firing hex and would be returned unchanged
    // for the new one.
    ForgetTargetLineOfSight();
    RedrawView();
}

void CHighlightWindow::ClearTargetHighlight() {
    if (m_highlightType == kHighlightTarget) {
        m_highlightType = kHighlightNone;
        RedrawView();
    }
}

void CHighlightWindow::SetPlayerUnitLists(const CUnitList& local, const CUnitList& others) {
    m_highlightType = kHighlightCommandedUnits;
    m_highlightedNode = nullptr;
    // The members are emptied before the copying starts, so the arguments must not be these same
    // two lists.
    m_localUnits.RemoveAll();
    m_otherUnits.RemoveAll();
    for (const CUnitList::Node& node : local) {
        m_localUnits.Append(node.m_item);
    }
    for (const CUnitList::Node& node : others) {
        m_otherUnits.Append(node.m_item);
    }
    RedrawView();
}

void CHighlightWindow::RefreshHighlight() {
    // Script arrows force the redraw whatever highlight type is on.
    bool phaseDependent = m_showAiOrders || m_shownScript != -1;
    // A new type whose answer in IsHighlighted changes with the phase belongs in this list;
    // otherwise its old backgrounds stay until something else redraws.
    switch (m_highlightType) {
        case kHighlightSpotted:
        case kHighlightFiredFought:
        case kHighlightMoved:
        case kHighlightDisrupted:
        case kHighlightFixed:
        case kHighlightIsolated:
        case kHighlightLowAmmo:
        case kHighlightHighFatigue:
        case kHighlightDetached:
            phaseDependent = true;
            break;
        default:
            break;
    }
    if (phaseDependent) {
        RedrawView();
    }
}

int CHighlightWindow::FacingIndex(CHexDirection facing) {
    const int index = DirectionIndex(facing);
    // GetUnitIconCell gives each kind and formation a group of six pictures, so a larger index
    // would run into the next group: 12 + 6 is already the first formation picture of the cavalry.
    return index < 6 ? index : 0;
}

bool CHighlightWindow::IsNotHidden(const CStackEntry& entry) const {
    return !m_battle->IsFogOfWar(entry.GetSide());
}

bool CHighlightWindow::IsHighlighted(const CStackEntry& entry, int column, int row) {
    // Types that could give away the state of an enemy unit also ask IsNotHidden, so under fog of
    // war such a counter keeps its plain background.
    switch (m_highlightType) {
        case kHighlightNone:
            // With no type chosen, melee attackers still stand out.
            return entry.HasFlags(kMeleeAttackerFlag);
        case kHighlightSpotted:
            // The answer belongs to the hex, so all entries of a pile get the same background.
            return m_battle->GetEnemySpotting(column, row) == 1;
        case kHighlightFiredFought:
            return entry.HasFlags(m_battle->m_clock.m_phase == kMeleePhase ? kMeleedFlag
                                                                           : kFiredFlag);
        case kHighlightMoved:
            return entry.m_movementUsed != 0;
        case kHighlightDisrupted:
            // Disruption of ordinary units shows through fog of war, but that of a leader only
            // when fog is off for its side. Detached units follow the same rule below.
            return entry.HasFlags(kDisruptedFlag) && (!entry.IsLeader() || IsNotHidden(entry));
        case kHighlightSupplyWagons:
            return entry.IsSupplyWagon();
        case kHighlightNonFullStrength:
            // An entry may have no unit, so the null test must come before the strengths are
            // compared.
            return entry.m_unit != nullptr && entry.m_strength != entry.m_unit->GetStrength() &&
                   IsNotHidden(entry);
        case kHighlightFixed:
            return entry.HasFlags(kFixedFlag) && IsNotHidden(entry);
        case kHighlightIsolated:
            return entry.HasFlags(kIsolatedFlag);
        case kHighlightOrganisation:
            return m_highlightedNode != nullptr &&
                   m_highlightedNode->IsSuperiorOf(entry.GetOrganisation());
        case kHighlightLowAmmo:
            return entry.HasFlags(kLowAmmoFlag | kNoAmmoFlag) && IsNotHidden(entry);
        case kHighlightHighFatigue:
            return CBattleFatigue::GetFatigueLevel(entry) == 2 && IsNotHidden(entry);
        case kHighlightDetached:
            return entry.HasFlags(kOutOfCommandFlag) && (!entry.IsLeader() || IsNotHidden(entry));
        case kHighlightTarget:
            return IsTargetHex(column, row);
        case kHighlightHasBoats:
            return entry.HasFlags(kAboardFlag) && IsNotHidden(entry);
        case kHighlightCommandedUnits:
            return IsCommandedUnit(entry);
        default:
            return false;
    }
}

bool CHighlightWindow::IsTargetHex(int column, int row) {
    const CHexLocation hex(column, row);
    // A target is a spotted hex held by the opponent of the side whose turn it is. The range is
    // inclusive: with range 5, a hex at distance 5 passes and one at distance 6 fails.
    if (m_battle->GetEnemySpotting(column, row) != 1 ||
        m_battle->GetOccupyingSide(column, row) != OtherSide(m_battle->m_clock.m_side) ||
        HexDistance(m_firingHex, hex) > m_targetRange) {
        return false;
    }
    // An arc of none, or of several directions, sets no limit.
    if (m_firingArc.IsSingle() && !IsInDirectionArc(m_firingHex, m_firingArc, hex)) {
        return false;
    }
    // Asked last, so that only hexes passing the spotting, side, range and arc tests cost a
    // line-of-sight query.
    return TargetLineOfSight(column, row);
}

bool CHighlightWindow::TargetLineOfSight(int column, int row) {
    const CHexLocation hex(column, row);
    // One remembered hex is enough because the counters of a pile ask one after another: four unit
    // backgrounds in a hex need one query, not four.
    if (hex == g_losHex) {
        return g_losAnswer;
    }
    g_losAnswer = m_battle->HasLineOfSight(m_firingHex, hex);
    g_losHex = hex;
    return g_losAnswer;
}

void CHighlightWindow::ForgetTargetLineOfSight() {
    // The none location can serve as the empty key because the drawing pass asks only about hexes
    // that HexHasContents found on the map.
    g_losHex = CHexLocation::None();
    g_losAnswer = false;
}

bool CHighlightWindow::IsCommandedUnit(const CStackEntry& entry) const {
    const COobNode* organisation = entry.GetOrganisation();
    const COobNode* local = FindCommandingOrganisation(m_localUnits, organisation);
    if (local == nullptr) {
        return false;
    }
    const COobNode* other = FindCommandingOrganisation(m_otherUnits, organisation);
    // When both sides of the split command the unit, the lower command wins. If another player
    // holds the division and the local player a brigade in it, the brigade's units count as local;
    // with the roles swapped they do not.
    return other == nullptr || other->IsSuperiorOf(local);
}

// --- Script arrows ---

void CHighlightWindow::BuildAiOrderArrows() {
    // Cleared before the index is checked, so an index without a script leaves no arrows behind.
    m_arrows.clear();
    if (m_shownScript < 0 || m_shownScript >= static_cast<int>(m_battle->m_scripts.size())) {
        return;
    }
    // The areas must be collected and then computed before the loop, which falls back on them for
    // arrows without a starting objective.
    COrganisationAreaList areas;
    m_battle->CollectScriptOrganisations(m_shownScript, areas);
    m_battle->ComputeScriptAreas(areas);
    const CAIScript& script = m_battle->m_scripts[static_cast<std::size_t>(m_shownScript)];
    // Numbers start at 1 because 0 in m_chosenArrow means that no arrow is chosen.
    int number = 1;
    for (const CAIScriptEntry& entry : script.m_entries) {
        CScriptArrow arrow;
        arrow.m_node = entry.m_node;
        arrow.m_time = entry.m_time;
        arrow.m_hex = entry.m_hex;
        arrow.m_type = entry.m_type;
        arrow.m_start = m_battle->GetScriptObjective(m_shownScript, entry);
        // If the area centre is none as well, the arrow stays in the list but IsArrowShown keeps
        // it from being drawn.
        if (arrow.m_start.IsNone()) {
            arrow.m_start = m_battle->GetScriptAreaCentre(entry.m_node, areas);
        }
        arrow.m_nextTime = m_battle->GetNextScriptTime(m_shownScript, entry);
        // Counts entries that will not be drawn too, so a number always matches the entry's
        // position in the script.
        arrow.m_number = number++;
        m_arrows.push_back(arrow);
    }
}

void CHighlightWindow::ShowScript(int index) {
    const bool exists = index >= 0 && index < static_cast<int>(m_battle->m_scripts.size());
    // Any index outside the script list becomes -1, the value DrawArrows tests for. It must be set
    // before BuildAiOrderArrows, which reads it.
    m_shownScript = exists ? index : -1;
    m_chosenArrow = 0;
    m_highlightedNode = nullptr;
    m_highlightType = kHighlightNone;
    BuildAiOrderArrows();
    RedrawView();
}

void CHighlightWindow::ShowScriptOrder(int number, const COobNode* node) {
    m_chosenArrow = number;
    // The node works twice: its organisation gets highlighted backgrounds, and IsArrowShown then
    // drops the arrows of nodes that are not superior to it.
    m_highlightedNode = node;
    m_highlightType = node != nullptr ? kHighlightOrganisation : kHighlightNone;
    RedrawView();
}

namespace {

// Later than every time a script can hold.
CGameTime LatestSentinel() {
    CGameTime t;
    t.Set(9999, 1, 1, 12, 0);
    return t;
}

}  // namespace

void CHighlightWindow::FirstScriptTime() {
    const CGameTime sentinel = LatestSentinel();
    CGameTime first = sentinel;
    for (const CScriptArrow& arrow : m_arrows) {
        if (IsEarlier(arrow.m_time, first)) {
            first = arrow.m_time;
        }
    }
    // Without arrows the sentinel survives the search; storing it would leave the year 9999 as the
    // script time.
    if (first == sentinel) {
        return;
    }
    m_scriptTime = first;
    RedrawView();
}

void CHighlightWindow::LastScriptTime() {
    // The default time is the lower bound of the search and relies on being earlier than the
    // arrows' times. It is also the value that means no script time, so storing it would switch
    // the time filter off.
    const CGameTime none;
    CGameTime last = none;
    for (const CScriptArrow& arrow : m_arrows) {
        if (IsEarlier(last, arrow.m_time)) {
            last = arrow.m_time;
        }
    }
    if (last == none) {
        return;
    }
    m_scriptTime = last;
    RedrawView();
}

bool CHighlightWindow::NextScriptTime() {
    const CGameTime sentinel = LatestSentinel();
    CGameTime next = sentinel;
    for (const CScriptArrow& arrow : m_arrows) {
        // Takes the smallest time strictly after the current one, so arrows due together make one
        // step: with arrows at 10:00, 10:00 and 11:00, a step from 10:00 goes to 11:00. Without a
        // script time the first step lands on the earliest arrow.
        if (IsEarlier(m_scriptTime, arrow.m_time) && IsEarlier(arrow.m_time, next)) {
            next = arrow.m_time;
        }
    }
    if (next == sentinel || next == m_scriptTime) {
        return false;
    }
    m_scriptTime = next;
    RedrawView();
    return true;
}

bool CHighlightWindow::PreviousScriptTime() {
    const CGameTime none;
    CGameTime previous = none;
    for (const CScriptArrow& arrow : m_arrows) {
        // The mirror of NextScriptTime: the largest time strictly before the current one.
        if (IsEarlier(arrow.m_time, m_scriptTime) && IsEarlier(previous, arrow.m_time)) {
            previous = arrow.m_time;
        }
    }
    // At the earliest arrow the script time stays put; falling through to the default time would
    // show the arrows of all times at once.
    if (previous == none || previous == m_scriptTime) {
        return false;
    }
    m_scriptTime = previous;
    RedrawView();
    return true;
}

void CHighlightWindow::ClearScriptTime() {
    m_scriptTime = CGameTime();
    RedrawView();
}

bool CHighlightWindow::IsArrowShown(const CScriptArrow& arrow) const {
    if (arrow.m_node == nullptr || arrow.m_start.IsNone() || arrow.m_hex.IsNone()) {
        return false;
    }
    // This also applies to a node set through HighlightUnit, so highlighting a unit narrows the
    // arrows to those of its superiors.
    if (m_highlightedNode != nullptr && !arrow.m_node->IsSuperiorOf(m_highlightedNode)) {
        return false;
    }
    // An arrow is due from its own time up to, but not including, the node's next entry. An order
    // at 10:00 followed by one at 12:00 shows at 10:00 and 11:00; at 12:00 the next arrow takes
    // over.
    if (m_scriptTime != CGameTime() &&
        !(IsNotLater(arrow.m_time, m_scriptTime) && IsEarlier(m_scriptTime, arrow.m_nextTime))) {
        return false;
    }
    return !m_battle->IsFogOfWar(arrow.m_node->m_side);
}

void CHighlightWindow::DrawArrows() {
    if (m_shownScript == -1) {
        return;
    }
    platform::DrawContext dc = GetSurfaceDC(true, false);
    for (const CScriptArrow& arrow : m_arrows) {
        if (!IsArrowShown(arrow)) {
            continue;
        }
        const int side = arrow.m_node->m_side;
        const platform::Pen* pen = &m_arrowPens[side == 0 ? 0 : side == 1 ? 1 : 2];
        // The chosen arrow keeps its side's colour and the others turn black.
        if (m_chosenArrow != 0 && arrow.m_number != m_chosenArrow) {
            pen = &m_arrowPens[2];
        }
        DrawArrow(dc, *pen, arrow.m_node, arrow.m_start, arrow.m_hex);
    }
}

int CHighlightWindow::GetArrowWidth(const COobNode* node) const {
    const int pitch = GetRowPitch();
    const int type = node != nullptr ? node->GetType() : kOobUnit;
    int width = pitch;
    // The range test relies on the type values between army and brigade all being organisations of
    // that size. With a row pitch of 20 a brigade gets 60, a regiment 40 and anything else 20; in
    // 3D the brigade gets 120.
    if (type >= kOobArmy && type <= kOobBrigade) {
        width = pitch * 3;
    } else if (type == kOobRegiment) {
        width = pitch * 2;
    }
    return Is3D() ? width * 2 : width;
}

void CHighlightWindow::DrawArrow(platform::DrawContext& dc, const platform::Pen& pen,
                                 const COobNode* node, CHexLocation from, CHexLocation to) const {
    // Repeats part of IsArrowShown because this method is public and can be called without that
    // filter.
    if (node == nullptr || from.IsNone() || to.IsNone()) {
        return;
    }
    CArrowPainter painter(dc, pen, Is3D());
    painter.Draw(GetHexCenter(from.m_column, from.m_row), GetHexCenter(to.m_column, to.m_row),
                 GetArrowWidth(node));
}

// --- Chain operations ---

bool CHighlightWindow::IsWinter() const {
    return m_battle->m_winter;
}

void CHighlightWindow::LoadSmallFaces() {
    const std::string_view oobFile = m_battle->m_oobFile.c_str();
    // A name without "." names no sheet, so there is nothing to replace the loaded one with.
    if (!NamesLeaderFaceSheets(oobFile)) {
        return;
    }
    // From here on the old faces are gone even if no new sheet turns up. Draw2DStack then draws
    // leader icons instead of faces.
    m_smallFaces.reset();
    const std::string name = LeaderFaceSheetName(oobFile, true);
    const std::string found = FindDataFile(PictureFolderSetting(), name);
    if (found.empty()) {
        return;
    }
    // The search only settles that the file exists and what it is called; the surface is given the
    // bare file name without its folder.
    m_smallFaces =
        std::make_unique<CBitmapSurface>(std::filesystem::path(found).filename().string());
    // Dropping a sheet that failed to load lets the drawing code test the pointer alone.
    if (!m_smallFaces->HasSurface()) {
        m_smallFaces.reset();
    }
}

void CHighlightWindow::ResetForScenario() {
    // The battle's small faces.
    LoadSmallFaces();
    // A highlighted node belonged to the old order of battle.
    if (m_highlightedNode != nullptr) {
        // Only a highlight tied to a node ends here; a type such as supply wagons stays on.
        m_highlightedNode = nullptr;
        m_highlightType = kHighlightNone;
    }
    // No script, so no arrows.
    m_shownScript = -1;
    // With no script shown this just empties the list, whose arrows hold unowned pointers to
    // nodes.
    BuildAiOrderArrows();
    // The terrain layer.
    CSymbolWindow::ResetForScenario();
}

void CHighlightWindow::DrawRect(const Rect& rect, bool rebuildTerrain) {
    // Terrain, counters and arrows are drawn in the order in which they overlap, so the terrain
    // must come first.
    CSymbolWindow::DrawRect(rect, rebuildTerrain);
    CHexRange range = GetHexRange(rect.left, rect.top, rect.Width(), rect.Height());
    // Tall 3D figures of the row below reach up into the rectangle.
    if (Is3D() && range.m_firstRow + range.m_rowCount < m_battle->m_map.GetHeight()) {
        // Stops at the map's last row: on a map 30 rows high, a range of 20 rows from row 10
        // already ends there and is not extended.
        ++range.m_rowCount;
    }
    // Line of sight depends on where units stand: every pass asks afresh.
    ForgetTargetLineOfSight();
    // A virtual call, so a derived class can draw its own units between the same terrain and
    // arrows.
    DrawCounters(range.m_firstColumn, range.m_firstRow, range.m_columnCount, range.m_rowCount);
    DrawArrows();
}

void CHighlightWindow::ReadStacksAhead(int column, int row, int ahead) const {
    // DrawCounters passes columns up to two beyond its range, so this relies on GetStack coping
    // with hexes off the map.
    const CStackEntry* top = m_battle->GetStack(column, row);
    if (top == nullptr) {
        return;
    }
    if (ahead > 1) {
        // A prefetch is only a hint to the processor; leaving it out would change the speed but
        // not the picture.
        __builtin_prefetch(top);
    } else if (top->m_unit != nullptr) {
        __builtin_prefetch(top->m_unit);
    }
}

void CHighlightWindow::DrawCounters(int firstColumn, int firstRow, int columnCount, int rowCount) {
    for (int column = firstColumn; column < firstColumn + columnCount; ++column) {
        for (int row = firstRow; row < firstRow + rowCount; ++row) {
            // Before column 5 is drawn, this asks for the top entries of column 7 and the units of
            // column 6. The entries of column 6 were asked for one column earlier, so reading
            // their unit pointers now should not have to wait for memory.
            ReadStacksAhead(column + 2, row, 2);
            ReadStacksAhead(column + 1, row, 1);
        }
        for (int row = firstRow; row < firstRow + rowCount; ++row) {
            HexUnits units;
            if (HexHasContents(column, row, units)) {
                Draw2DHex(column, row, units);
            }
        }
    }
}

// --- Hexes ---

bool CHighlightWindow::HexHasContents(int column, int row, HexUnits& units) const {
    const CBattle& b = *m_battle;
    // Comes first so that the queries below see only hexes on the map.
    if (!b.m_map.IsOnMap(column, row)) {
        return false;
    }
    units.visible = b.HexHasVisibleUnits(column, row);
    units.suspected = !units.visible && b.HasSuspectedUnits(column, row);
    // Whatever Draw2DHex draws needs a term here, or a hex holding nothing else is skipped. A term
    // may be wider than the drawing: a supply source counts in every view, though only the normal
    // 2D view draws it.
    return units.visible || units.suspected ||
           (m_showObjectives && b.m_objectives.Get(column, row, CObjective()).m_value != 0) ||
           b.IsFiredOn(column, row) ||
           (m_showSupplySources && b.m_supplySources.Get(column, row, -1) != -1) ||
           (!b.GetBreastworks(column, row).IsEmpty() && b.IsHexInfoVisible(column, row)) ||
           b.HasBridge(column, row) || (Is3D() && b.HasCasualtyMarks(column, row));
}

std::optional<CSurfaceWindow::BlitRequest> CHighlightWindow::SheetCellRequest(
    const CBitmapSurface* sheet, int index, int perRow, Size cell, const Rect& dst) const {
    // A cell of -1, the answer for an entry without a picture, ends here and draws nothing.
    if (sheet == nullptr || !sheet->HasSurface() || index < 0 || perRow <= 0 || cell.width <= 0 ||
        cell.height <= 0) {
        return std::nullopt;
    }
    // Worked out in 64 bits so that a large index cannot overflow. Cell 26 with 12 cells of 32
    // pixels a row lies in column 2 of row 2, at source point 64, 64.
    const std::int64_t x = std::int64_t{index % perRow} * cell.width;
    const std::int64_t y = std::int64_t{index / perRow} * cell.height;
    const Size size = dst.GetSize();
    // A cell ending exactly at the sheet's edge still counts as inside: 64 + 32 fits a sheet 96
    // wide.
    if (x + size.width > sheet->GetWidth() || y + size.height > sheet->GetHeight()) {
        return std::nullopt;
    }
    return BlitRequest{dst, sheet, {static_cast<int>(x), static_cast<int>(y)}, true, false};
}

void CHighlightWindow::DrawSheetCell(const CBitmapSurface* sheet, int index, int perRow, Size cell,
                                     const Rect& dst) {
    if (const std::optional<BlitRequest> request =
            SheetCellRequest(sheet, index, perRow, cell, dst)) {
        BlitToSurfaceAt(request->dst, *request->src, request->srcPoint, true, false);
    }
}

void CHighlightWindow::DrawSymbol(int index, Point centre) {
    const int size = GetSymbolCellSize();
    DrawSheetCell(GetSymbolSheet(-1), index, kSymbolsPerRow, {size, size},
                  Rect::FromSize(centre.x - size / 2, centre.y - size / 2, size, size));
}

void CHighlightWindow::DrawBridge(int column, int row) {
    const CHexBridge bridge = m_battle->m_bridges.Get(column, row, CHexBridge());
    const int index = DirectionIndex(bridge.m_direction);
    // Draw2DHex calls this without asking whether there is a bridge, so a hex without one has to
    // be turned away here, by a direction that is not one of the six.
    if (index >= 6) {
        return;
    }
    const CBitmapSurface* sheet = GetBridgeSheet();
    const int width = GetBridgeCellWidth();
    const int height = GetBridgeCellHeight();
    if (sheet == nullptr || !sheet->HasSurface()) {
        return;
    }
    // Opposite directions share a picture.
    const Point source{width * (index % 3), bridge.m_strength != 0 ? 0 : height};
    const Point centre = GetHexCenter(column, row);
    // Directions 1 and 4 both use column 1. A bridge with strength left takes the upper row and
    // one with strength 0 the lower.
    if (source.x + width > sheet->GetWidth() || source.y + height > sheet->GetHeight()) {
        return;
    }
    BlitToSurfaceAt(Rect::FromSize(centre.x - width / 2, centre.y - height / 2, width, height),
                    *sheet, source, true, false);
}

void CHighlightWindow::Draw2DHex(int column, int row, HexUnits units) {
    const CBattle& b = *m_battle;
    const int mode = GetViewMode();
    const Point centre = GetHexCenter(column, row);
    // The bridge.
    DrawBridge(column, row);
    // Breastworks, too small to show zoomed out.
    if (mode != kView2DZoomOut && b.IsHexInfoVisible(column, row)) {
        const CHexDirection works = b.GetBreastworks(column, row);
        // The works may cover several directions at once, and each adds its own symbol at the same
        // centre: indices 0 and 3 draw symbols 132 and 135.
        for (int d : kDirections) {
            if (CHexDirection(d).IsIn(works)) {
                DrawSymbol(132 + DirectionIndex(d), centre);
            }
        }
    }
    // The units; with units switched off, a hex says only that something is there.
    const bool visible = units.visible;
    const bool suspected = units.suspected;
    // The return below also leaves out fire marks, objectives and supply sources; the bridge and
    // breastworks are already drawn.
    if (!m_showUnits) {
        if (visible || suspected) {
            DrawSymbol(26, centre);
        }
        return;
    }
    // The pile, or what the enemy knows of it.
    if (visible) {
        Draw2DStack(column, row);
    } else if (suspected) {
        const CStackEntry* top = b.GetStack(column, row);
        // Only the side is given away, not the number or kind of units. A missing top entry falls
        // to the same symbol as side 1.
        DrawSymbol(top != nullptr && top->GetSide() == 0 ? 34 : 33, centre);
    }
    // Markers.
    if (mode != kView2DZoomOut && b.IsFiredOn(column, row)) {
        DrawSymbol(101, centre);
    }
    // Drawn after the pile, so the markers lie over the counters. Objectives show in both 2D
    // views, supply sources only in the normal one.
    const CObjective objective = b.m_objectives.Get(column, row, CObjective());
    if (m_showObjectives && objective.m_value != 0) {
        DrawSymbol(objective.m_owner == 1 ? 24 : 23, centre);
    }
    const int source = b.m_supplySources.Get(column, row, -1);
    if (mode == kView2DNormal && m_showSupplySources && source != -1) {
        DrawSymbol(source == 1 ? 43 : 44, centre);
    }
}

void CHighlightWindow::Draw2DStack(int column, int row) {
    const CStackList* stack = m_battle->GetStackList(column, row);
    if (stack == nullptr || stack->IsEmpty()) {
        return;
    }
    std::vector<const CStackEntry*>& entries = m_pileEntries;
    entries.clear();
    for (const CStackEntry& entry : *stack) {
        entries.push_back(&entry);
    }
    // The entry whose icon goes on top.
    const CStackEntry* shown = ShownEntry(entries, m_leadersOnTop);
    // The start of the pile.
    const int nonLeaders = static_cast<int>(std::count_if(
        entries.begin(), entries.end(), [](const CStackEntry* e) { return !e->IsLeader(); }));
    const int k = std::min(nonLeaders, 4);
    const int step = GetViewMode() == kView2DNormal ? 2 : 1;
    const Point centre = GetHexCenter(column, row);
    // Starts low and left so that the pile ends up centred in the normal view. Three units with
    // step 2 start at -2, +2 from the centre, then come 0, 0 and +2, -2. One unit sits exactly on
    // the centre.
    Point at{centre.x + 1 - k, centre.y + k - 1};
    auto square = [&at]() {
        return Rect::FromSize(at.x - kSquare2D / 2, at.y - kSquare2D / 2, kSquare2D, kSquare2D);
    };
    // The pile's counters go as one batch, so that what the counters above hide is not copied.
    // At most four backgrounds, the shown leader's and the icon.
    std::array<BlitRequest, 6> pile{};
    std::size_t piled = 0;
    auto addCell = [&](int cell, const Rect& dst) {
        if (const std::optional<BlitRequest> request = SheetCellRequest(
                GetSymbolSheet(-1), cell, kSymbolsPerRow, {kSquare2D, kSquare2D}, dst)) {
            // There is no bounds check, so the array must hold the largest pile. That is four
            // units, the shown leader's background and the icon, or three units, the last leader's
            // background, the shown leader's and the icon: six either way.
            pile[piled++] = *request;
        }
    };
    auto drawBackground = [&](const CStackEntry& entry) {
        addCell(GetCounterBackground(entry, column, row), square());
    };
    // Back to front: at most four unit backgrounds, each a step up and right.
    int counted = 0;
    const CStackEntry* lastLeader = nullptr;
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const CStackEntry& entry = **it;
        if (entry.IsLeader()) {
            // The walk runs from the back, so the first leader met is the last one in the stack.
            if (lastLeader == nullptr) {
                lastLeader = &entry;
            }
            continue;
        }
        ++counted;
        if (counted <= 4) {
            drawBackground(entry);
            at = {at.x + step, at.y - step};
        }
    }
    // The leader on top of at most three, then back onto the top counter.
    if (counted < 4 && shown->IsLeader() && lastLeader != nullptr) {
        drawBackground(*lastLeader);
        at = {at.x + step, at.y - step};
    }
    // The position is one step past the last background. At least one has been drawn, since a pile
    // of leaders alone always shows a leader.
    at = {at.x - step, at.y + step};
    // The icon.
    const Rect top = square();
    if (shown->IsLeader()) {
        if (m_leaderFaces && m_smallFaces != nullptr && GetViewMode() == kView2DNormal) {
            // The face is copied at once, so the batched backgrounds must go out first or they
            // would cover it.
            BlitBatchToSurface(std::span(pile.data(), piled));
            // The inset of 7 centres the 18-pixel face in the 32-pixel square: (32 - 18) / 2.
            DrawLeaderFace(GetLeaderFaceCell(*shown, column, row), {top.left + 7, top.top + 7});
            return;
        }
        // The counter underneath may belong to a unit or another leader, so the shown leader lays
        // down its own background with its own highlight state.
        drawBackground(*shown);
        addCell(GetLeaderIconCell(*shown), top);
    } else {
        addCell(GetUnitIconCell(*shown, column, row), top);
    }
    BlitBatchToSurface(std::span(pile.data(), piled));
}

int CHighlightWindow::GetCounterBackground(const CStackEntry& entry, int column, int row) {
    const int base = entry.GetSide() == 1 ? 36 : 39;
    if (!IsHighlighted(entry, column, row)) {
        return base;
    }
    // Each side has three cells in a row: a highlighted counter of side 0 gets 40, or 41 with
    // alternative highlighting, and one of side 1 gets 37 or 38.
    return base + (m_alternativeHighlighting ? 2 : 1);
}

int CHighlightWindow::GetUnitIconCell(const CStackEntry& entry, int column, int row) const {
    // Chooses between two sets of pictures: symbols that tell the sides apart, and figures that
    // show the facing instead.
    const bool graphical = m_unitIcons || GetViewMode() == kView2DZoomOut;
    const int side = entry.GetSide();
    // In the symbol pairs side 1 comes first, so side 0 adds one.
    const int s0 = side == 0 ? 1 : 0;
    if (entry.IsSupplyWagon()) {
        if (graphical) {
            return side == 1 ? 8 : 9;
        }
        return 86;
    }
    // A gun in a water hex gets one picture in either set, whatever its side, facing or state. The
    // map test must come before the terrain is read.
    if (entry.IsGun() && m_battle->m_map.IsOnMap(column, row) &&
        m_battle->m_map.GetTerrain(column, row) == kWater) {
        return 42;
    }
    const int f = FacingIndex(entry.m_facing);
    const bool formation = entry.HasFlags(kFormationFlag);
    const bool routed = entry.HasFlags(kRoutedFlag);
    int symbol = 0;
    int figure = 0;
    if (entry.IsGun()) {
        symbol = 6 + s0;
        figure = 24 + f;
    } else if (entry.IsInfantry()) {
        // Extended order outranks formation: with both flags set, the formation pictures are not
        // used.
        if (entry.HasFlags(kExtendedOrderFlag)) {
            symbol = 10 + s0;
            figure = 42 + f;
        } else {
            symbol = formation ? 16 + s0 : 4 + s0;
            figure = formation ? f + 6 : f;
        }
    } else if (entry.IsCavalry()) {
        symbol = formation ? 14 + s0 : 20 + s0;
        figure = formation ? 12 + f + 6 : 12 + f;
    } else if (entry.IsArtilleryUnit()) {
        symbol = formation ? 12 + s0 : 6 + s0;
        figure = formation ? 24 + f + 6 : 24 + f;
    } else {
        // No unit, or a kind without a counter: nothing to draw.
        return -1;
    }
    // Being routed replaces the symbol of any kind decided above; supply wagons and guns on water
    // have already returned.
    if (routed) {
        symbol = 18 + s0;
    }
    if (graphical) {
        return symbol;
    }
    // The figures start at cell 48. Infantry in formation with facing index 2 gives 2 + 6 + 48 =
    // 56. A routed unit loses its facing and gets 87.
    return routed ? 87 : figure + 48;
}

int CHighlightWindow::GetLeaderIconCell(const CStackEntry& entry) const {
    const bool side1 = entry.GetSide() == 1;
    // The same switch as in GetUnitIconCell, so leaders and units use the same set of pictures.
    if (m_unitIcons || GetViewMode() == kView2DZoomOut) {
        if (entry.HasFlags(kFormationFlag)) {
            return side1 ? 0 : 1;
        }
        return side1 ? 2 : 3;
    }
    return side1 ? 84 : 85;
}

int CHighlightWindow::GetLeaderFaceCell(const CStackEntry& entry, int column, int row) const {
    if (entry.m_unit == nullptr) {
        return -1;
    }
    const int n = entry.m_unit->m_number;
    const int leaders = m_battle->m_oob.GetLeaderCount();
    const int side = entry.GetSide();
    // A leader is recognised when fog of war is off for its side or it stands in an enemy zone of
    // control.
    if (!m_battle->IsFogOfWar(side) || m_battle->IsInEnemyZoc(column, row, side)) {
        if (entry.HasFlags(kAnonymousFlag)) {
            // The sheet holds one cell per leader, then two common faces, then eight anonymous
            // faces for each side. With 100 leaders, anonymous leader 21 of side 1 gets 100 + 10 +
            // 5 = 115, the same face at each draw.
            return leaders + (side == 0 ? 2 : 10) + n % 8;
        }
        return n;
    }
    // An unrecognised leader shows only which side it belongs to.
    return side == 0 ? leaders : leaders + 1;
}

void CHighlightWindow::DrawLeaderFace(int cell, Point topLeft) {
    const CBitmapSurface* sheet = m_smallFaces.get();
    if (sheet == nullptr || cell < 0) {
        return;
    }
    // Cell 13 lies in column 1 of row 1, so its image starts at 20, 20: one pitch of 19 and the
    // one-pixel border.
    const std::int64_t x = std::int64_t{cell % kFacesPerRow} * kFacePitch + 1;
    const std::int64_t y = std::int64_t{cell / kFacesPerRow} * kFacePitch + 1;
    if (x + kFaceSize > sheet->GetWidth() || y + kFaceSize > sheet->GetHeight()) {
        return;
    }
    BlitToSurfaceAt(Rect::FromSize(topLeft.x, topLeft.y, kFaceSize, kFaceSize), *sheet,
                    {static_cast<int>(x), static_cast<int>(y)}, false, false);
}
