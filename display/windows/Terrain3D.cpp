// The 3D views' hex pictures: ground, walls, trails and roads, watercourses, creek crossings and
// features, stacked so that nearer hexes cover farther ones.
#include <algorithm>
#include <array>

#include "display/windows/TerrainWindow.h"
#include "engine/HexDirection.h"
#include "engine/HexMap.h"

using platform::Point;

namespace {

constexpr int kVariants = 6;
constexpr int kMarshRow3D = 14;
constexpr int kRoughRow3D = 15;
constexpr int kBlockedCell3D = 16 * kVariants;

// Wall cells: row by feature, column by the side's orientation (direction index 0..5).
constexpr int kWallColumn[6] = {1, 2, 0, 1, 2, 0};
// Where a side's wall is centred, full size: x in half column pitches, y in pixels (the top and
// bottom at the half row pitch, marked 0 here).
constexpr int kWallX[6] = {0, 1, 1, 0, -1, -1};
constexpr int kWallY[6] = {0, -19, 13, 0, 13, -19};

// The neighbour relation a rule asks about.
struct Around {
    const CHexMap& map;
    int column;
    int row;
    int level;
    int feature;
    int partner;

    bool Exists(int d, CHexLocation& n) const {
        return map.GetNeighbour(CHexDirection(d), column, row, n);
    }
    bool Has(int d) const { return (map.GetHex(column, row).GetFeature(feature) & d) != 0; }
    // wc(H, D): the layer or its partner on side D of hex H.
    bool Wc(const CHexLocation& h, int d) const {
        const CHexRecord& r = map.GetHex(h.m_column, h.m_row);
        return ((r.GetFeature(feature) | r.GetFeature(partner)) & d) != 0;
    }
    bool WcHere(int d) const { return Wc({column, row}, d); }
};

// Facts about one neighbour, "absent" answering false to every comparison.
struct Side {
    bool exists = false;
    bool water = false;
    int level = 0;
    CHexLocation at;
};

Side SideOf(const Around& a, int d) {
    Side s;
    s.exists = a.Exists(d, s.at);
    if (s.exists) {
        s.water = a.map.GetTerrain(s.at.m_column, s.at.m_row) == kWater;
        s.level = a.map.GetElevation(s.at.m_column, s.at.m_row);
    }
    return s;
}

bool Higher(const Around& a, const Side& s) {
    return s.exists && s.level > a.level;
}
bool Lower(const Around& a, const Side& s) {
    return s.exists && s.level < a.level;
}
// Exists, is land and carries neither layer on any of the given sides.
bool DryLand(const Around& a, const Side& s, int sides) {
    return s.exists && !s.water && !a.Wc(s.at, sides);
}

// One half of the top side: `side` is 32 for the left half, 2 for the right; the pieces in the
// order (a) junction, higher junction, other junction; (b) 17, 14, 22; (c) 18, 13, 21.
struct HalfPieces {
    int side;
    int toward;  // the side of N(side) that meets the top: 2 on the left, 32 on the right
    int front;   // the side of N(1) toward this half: 16 on the left, 4 on the right
    int across;  // the other side N(side) meets: 4 on the left, 16 on the right
    int a, aHigh, aLow;
    int b17, b14, b22;
    int c18, c13, c21;
};

constexpr HalfPieces kLeftHalf = {32, 2, 16, 4, 16, 23, 19, 17, 14, 22, 18, 13, 21};
constexpr HalfPieces kRightHalf = {2, 32, 4, 16, 3, 10, 6, 4, 1, 9, 5, 0, 8};

int TopHalfPiece(const Around& a, const HalfPieces& p) {
    const Side ns = SideOf(a, p.side);
    const Side n1 = SideOf(a, 1);
    const bool nsWc = ns.exists && a.Wc(ns.at, p.toward);
    if (a.Has(p.side) && !Lower(a, ns) && a.WcHere(1) && !Lower(a, n1)) {
        if (nsWc) {
            return Higher(a, ns) ? p.aHigh : p.aLow;
        }
        return p.a;
    }
    if (a.Has(p.side) && !Lower(a, ns)) {
        if (Higher(a, ns)) {
            if (n1.exists && nsWc && n1.level >= ns.level) {
                return p.b17;
            }
            return DryLand(a, n1, p.front | 8) ? p.b14 : p.b22;
        }
        if (n1.exists && nsWc && n1.level < ns.level) {
            return p.b22;
        }
        if (a.WcHere(1) || !n1.exists || n1.water) {
            return p.b22;
        }
        return !ns.exists || ns.water || nsWc ? p.b17 : p.b14;
    }
    if (a.Has(1) && !Lower(a, n1)) {
        if (Higher(a, ns)) {
            if (n1.exists && nsWc && n1.level >= ns.level) {
                return p.c18;
            }
            return DryLand(a, n1, p.front) ? p.c13 : p.c21;
        }
        return DryLand(a, ns, p.toward | p.across) ? p.c13 : p.c18;
    }
    return -1;
}

}  // namespace

int CTerrainWindow::WatercoursePieces(int column, int row, int feature, int partner,
                                      std::array<int, 6>& pieces) const {
    const Around a{*m_map, column, row, m_map->GetElevation(column, row), feature, partner};
    int count = 0;
    auto add = [&](int piece) {
        if (piece >= 0) {
            pieces[static_cast<std::size_t>(count++)] = piece;
        }
    };
    const Side n2 = SideOf(a, 2);
    const Side n4 = SideOf(a, 4);
    const Side n8 = SideOf(a, 8);
    const Side n16 = SideOf(a, 16);
    const Side n32 = SideOf(a, 32);
    // Lower-left side.
    if (a.Has(16) && (!n16.exists || Higher(a, n16)) && !Higher(a, n8)) {
        add(DryLand(a, n8, 1 | 32) ? 20 : 25);
    }
    // Upper-left side.
    if (a.Has(32) && !Lower(a, n32)) {
        add(DryLand(a, n16, 1 | 2) ? 2 : 11);
    }
    // The top, left half then right half.
    add(TopHalfPiece(a, kLeftHalf));
    add(TopHalfPiece(a, kRightHalf));
    // Upper-right side.
    if (a.Has(2) && !Lower(a, n2)) {
        add(DryLand(a, n4, 1 | 32) ? 15 : 24);
    }
    // Lower-right side.
    if (a.Has(4) && (!n4.exists || Higher(a, n4)) && !Higher(a, n8)) {
        add(DryLand(a, n8, 1 | 2) ? 7 : 12);
    }
    return count;
}

bool CTerrainWindow::DrawsWall(int column, int row, int direction) const {
    const int level = m_map->GetElevation(column, row);
    CHexLocation n;
    if (!m_map->GetNeighbour(CHexDirection(direction), column, row, n)) {
        return true;
    }
    const int other = m_map->GetElevation(n.m_column, n.m_row);
    // The hex in front draws a shared wall unless the hex behind stands higher.
    return direction == 1 || direction == 2 || direction == 32 ? other <= level : other < level;
}

int CTerrainWindow::GroundRow3D(int column, int row) const {
    const int level = m_map->GetElevation(column, row);
    return std::clamp(m_map->m_halfStep ? level / 2 : level, 0, kGroundLevels - 1);
}

void CTerrainWindow::Draw3DHex(int column, int row) {
    const CHexRecord& hex = m_map->GetHex(column, row);
    const Point centre = GetHexCenter(column, row);
    const int terrain = hex.m_terrain;
    // Ground.
    if (terrain == kWater) {
        Draw3DWater(column, row, centre);
    } else {
        Draw3DGround(column, row, centre);
        // Walls.
        Draw3DWalls(column, row, centre);
        if (terrain == kField) {
            Draw3DFeature(column, row, centre);
        }
    }
    // Trails and roads.
    Draw3DTrails(hex, centre);
    // Watercourses.
    if (!IsWinter()) {
        Draw3DWatercourses(column, row, centre);
    }
    // Creek crossings.
    Draw3DCrossings(column, row, centre);
    // Features of every hex but Field.
    if (terrain != kField) {
        Draw3DFeature(column, row, centre);
    }
}

void CTerrainWindow::Draw3DWater(int column, int row, Point centre) {
    const int trails = m_map->GetHex(column, row).GetFeature(kTrail);
    const int d = GetGroundDrop();
    const int h = GetHalfRowPitch();
    const int c = GetHalfColumnPitch();
    DrawCell(SheetId::k3DWater100, HexVariant(column, row, kVariants), {centre.x, centre.y + d});
    // Fords at the half pitches toward each trail side, not scaled again.
    const Point toward[6] = {{0, -h / 2}, {c / 2, -h / 4}, {c / 2, h / 4},
                             {0, h / 2},  {-c / 2, h / 4}, {-c / 2, -h / 4}};
    for (int i = 0; i < 6; ++i) {
        if ((trails >> i & 1) != 0) {
            const Point at = toward[i];
            DrawCell(SheetId::k3DFords100, i, {centre.x + at.x, centre.y + at.y});
        }
    }
    // Shoreline.
    DrawShoreline(true, column, row, centre);
}

void CTerrainWindow::Draw3DGround(int column, int row, Point centre) {
    const int terrain = m_map->GetTerrain(column, row);
    const int variant = HexVariant(column, row, kVariants);
    int cell = GroundRow3D(column, row) * kVariants + variant;
    if (terrain == kBlocked) {
        cell = kBlockedCell3D;
    } else if (terrain == kMarsh) {
        cell = kMarshRow3D * kVariants + variant;
    } else if (terrain == kRough) {
        cell = kRoughRow3D * kVariants + variant;
    }
    DrawCell(SheetId::k3DGround100, cell, {centre.x, centre.y + GetGroundDrop()});
}

void CTerrainWindow::Draw3DWalls(int column, int row, Point centre) {
    const CHexRecord& hex = m_map->GetHex(column, row);
    const int h = GetHalfRowPitch();
    const int c = GetHalfColumnPitch();
    // Stone, Fence, then Embank.
    const std::pair<int, int> walls[] = {{kStone, 2}, {kFence, 0}, {kEmbank, 1}};
    for (auto [feature, wallRow] : walls) {
        const int set = hex.GetFeature(feature);
        for (int i = 0; i < 6; ++i) {
            const int direction = 1 << i;
            if ((set & direction) == 0 ||
                (feature != kEmbank && !DrawsWall(column, row, direction))) {
                continue;
            }
            const int wy = kWallY[i] == 0 ? (i == 0 ? -h : h) : ScaleForView(kWallY[i]);
            DrawCell(SheetId::k3DBlocked100, wallRow * 3 + kWallColumn[i],
                     {centre.x + kWallX[i] * c, centre.y + wy});
        }
    }
}

void CTerrainWindow::Draw3DTrails(const CHexRecord& hex, Point centre) {
    const int trails = hex.GetFeature(kTrail);
    const int roads = hex.GetFeature(kRoad);
    if (hex.m_terrain != kWater && trails != 0) {
        DrawCell(SheetId::k3DTrails100, ShapeIndex(trails | roads), centre);
    }
    if (roads != 0) {
        DrawCell(SheetId::k3DRoads100, ShapeIndex(roads), centre);
    }
}

void CTerrainWindow::Draw3DWatercourses(int column, int row, Point centre) {
    // Each layer with the other as its partner.
    const std::pair<int, SheetId> layers[] = {{kStream, SheetId::k3DStreams100},
                                              {kCreek, SheetId::k3DCreeks100}};
    for (auto [feature, sheet] : layers) {
        std::array<int, 6> pieces{};
        const int count =
            WatercoursePieces(column, row, feature, feature == kStream ? kCreek : kStream, pieces);
        for (int i = 0; i < count; ++i) {
            const int piece = pieces[static_cast<std::size_t>(i)];
            const Point offset = WatercoursePieceOffset(piece);
            DrawCell(sheet, WatercoursePieceCell(piece),
                     {centre.x + ScaleForView(offset.x), centre.y + ScaleForView(offset.y)});
        }
    }
}

void CTerrainWindow::Draw3DCrossings(int column, int row, Point centre) {
    // On the top, upper-right and upper-left sides, unless that neighbour is lower.
    const CHexRecord& hex = m_map->GetHex(column, row);
    const int creeks = hex.GetFeature(kCreek);
    const int routes = hex.GetFeature(kTrail) | hex.GetFeature(kRoad);
    const std::array<std::pair<int, Point>, 3> crossings = {
        {{1, {0, -12}}, {2, {31, -6}}, {32, {-31, -6}}}};
    for (int i = 0; i < 3; ++i) {
        const auto [direction, at] = crossings[static_cast<std::size_t>(i)];
        if ((creeks & direction) == 0 || (routes & direction) == 0) {
            continue;
        }
        CHexLocation n;
        if (m_map->GetNeighbour(CHexDirection(direction), column, row, n) &&
            m_map->GetElevation(n.m_column, n.m_row) < m_map->GetElevation(column, row)) {
            continue;
        }
        DrawCell(SheetId::k3DBridges100, i,
                 {centre.x + ScaleForView(at.x), centre.y + ScaleForView(at.y)});
    }
}

void CTerrainWindow::Draw3DFeature(int column, int row, Point centre) {
    // Shaped pictures around trails and roads, plain ones raised by the drop.
    const CHexRecord& hex = m_map->GetHex(column, row);
    const int terrain = hex.m_terrain;
    const int x = centre.x;
    const int y = centre.y;
    const int d = GetGroundDrop();
    const int variant = HexVariant(column, row, kVariants);
    const int set = hex.GetFeature(kTrail) | hex.GetFeature(kRoad);
    if (set != 0 && (terrain == kForest || terrain == kOrchard || terrain == kTown)) {
        const ShapedKind kind = terrain == kForest ? ShapedKind::kForest
                                : terrain == kTown ? ShapedKind::kTown
                                                   : ShapedKind::kOrchard;
        const std::span<const int> list = ShapedPictures(kind, ShapeIndex(set));
        if (list.empty()) {
            return;
        }
        const int p =
            list[static_cast<std::size_t>(HexVariant(column, row, static_cast<int>(list.size())))];
        if (kind == ShapedKind::kForest) {
            DrawCell(SheetId::k3DTrees100, 2 * kVariants + p, {x, y});
        } else if (kind == ShapedKind::kOrchard) {
            DrawCell(SheetId::k3DTrees100, 5 * kVariants + p % kVariants, {x, y});
        } else {
            DrawCell(SheetId::k3DFeatures100, 2 * kVariants + p, {x, y - d});
        }
        return;
    }
    const Point raised{x, y - d};
    switch (terrain) {
        case kForest:
            DrawCell(SheetId::k3DTrees100, variant, raised);
            break;
        case kOrchard:
            DrawCell(SheetId::k3DTrees100, kVariants + variant, raised);
            break;
        case kTown:
            DrawCell(SheetId::k3DFeatures100, 2 * kVariants + variant, raised);
            break;
        case kField:
            DrawCell(SheetId::k3DFeatures100, variant, raised);
            break;
        case kBuilding:
            DrawCell(SheetId::k3DFeatures100, kVariants + variant, raised);
            break;
        default:
            break;
    }
}
