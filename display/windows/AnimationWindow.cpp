#include "display/windows/AnimationWindow.h"

#include <memory>

#include "ai/Battle.h"
#include "display/surfaces/MaskedBitmap.h"
#include "engine/HexDirection.h"
#include "engine/OobNode.h"
#include "engine/Random.h"

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// The background the animator saves: room for the largest frame.
constexpr int kBackgroundSide = 128;

// Cell sizes of the sprite sheets at full size; the half-size sheets of the zoomed-out view
// hold every cell halved.
constexpr Size kArtilleryCell{40, 24};
constexpr Size kInfantryCell{74, 50};
constexpr Size kExplosionCell{69, 64};
constexpr int kArtilleryPerRow = 12;
constexpr int kInfantryPerRow = 11;
constexpr int kExplosionPerRow = 11;

// The facing index of the sheets' rows: none draws as the first facing.
int FacingRow(int facing) {
    const int index = DirectionIndex(SanitiseDirection(facing));
    return index > 5 ? 0 : index;
}

}  // namespace

CAnimationWindow::CAnimationWindow(const CBattle* battle, int width, int height)
    : CCounterWindow(battle, width, height),
      m_battle(battle),
      m_animator(kBackgroundSide, kBackgroundSide) {}

CAnimationWindow::~CAnimationWindow() = default;

CRandom& CAnimationWindow::GetAnimationRandom() {
    static const CRandomPtr generator = NewRandom();
    return *generator;
}

int CAnimationWindow::PickImpactRow(const COobNode* unit) {
    // The rows form groups, artillery impacts first, then the others.
    static constexpr int kGroupSizes[] = {kArtilleryImpactRows, 1};
    const int group = unit != nullptr && unit->IsArtillery() ? 0 : 1;
    int first = 0;
    for (int i = 0; i < group; ++i) {
        first += kGroupSizes[i];
    }
    const double draw = GetAnimationRandom().Next();
    return first + static_cast<int>(draw * kGroupSizes[group]);
}

Point CAnimationWindow::AnchorPoint(int column, int row, int position) const {
    const CHexDirection d = SanitiseDirection(position);
    if (!d.IsValid()) {
        return GetHexCenter(column, row);
    }
    return GetSideAnchors(column, row)[static_cast<std::size_t>(DirectionIndex(d))];
}

Point CAnimationWindow::GetMuzzleOffset(const COobNode* unit, int facing) const {
    const int b = ScaleForView(20);
    const int d = ScaleForView(8);
    const int k = ScaleForView(14);
    const bool mounted = unit != nullptr && unit->GetArm() != 0;
    Point offset;
    switch (SanitiseDirection(facing).Get()) {
        case CHexDirection::kTop:
            offset = {b, -k};
            break;
        case CHexDirection::kUpperRight:
            offset = {mounted ? 2 * b : b, -d};
            break;
        case CHexDirection::kLowerRight:
            offset = {b, d};
            break;
        case CHexDirection::kBottom:
            offset = {-b, d};
            break;
        case CHexDirection::kLowerLeft:
            offset = {mounted ? -2 * b : -b, -d};
            break;
        case CHexDirection::kUpperLeft:
            offset = {-b, -k};
            break;
        default:
            return {0, 0};
    }
    // A gun's muzzle reaches farther out, except on the two sides drawn foreshortened.
    const int f = SanitiseDirection(facing).Get();
    if (unit != nullptr && unit->IsArtillery() && f != CHexDirection::kUpperRight &&
        f != CHexDirection::kLowerLeft) {
        offset.x += offset.x / 2;
    }
    return offset;
}

void CAnimationWindow::PlaySprite(const CMaskedBitmap* sheet, Point point, int firstCell,
                                  int frameCount, Size cell, int perRow) {
    if (sheet == nullptr || sheet->IsEmpty() || !HasComposedSurface()) {
        return;
    }
    const Rect destination = Rect::FromSize(point.x - cell.width / 2, point.y - cell.height / 2,
                                            cell.width, cell.height);
    const Point source{cell.width * (firstCell % perRow), cell.height * (firstCell / perRow)};
    {
        platform::DrawContext dc = GetSurfaceDC(true, false);
        m_animator.Start(dc, destination, sheet, source, frameCount, -1);
    }
    const Point offset = GetScrollOffset();
    const Rect client = destination.Offset(-offset.x, -offset.y);
    // One step more than frames: the last one puts the background back.
    for (int i = 0; i <= frameCount; ++i) {
        {
            platform::DrawContext dc = GetSurfaceDC(true, false);
            m_animator.Step(dc);
        }
        Present(client);
        BusyWait(kFramePause);
    }
}

void CAnimationWindow::AnimateFire(const COobNode* unit, int facing, int column, int row) {
    // The 2D views only pause.
    if (!Is3D()) {
        for (int i = 0; i < kFirePauses2D; ++i) {
            BusyWait(kFramePause);
        }
        return;
    }
    // The firing hex drawn afresh.
    RedrawHex(column, row);
    // The firing unit's own place in the hex, while the line of fire shows it.
    Point point = m_battle != nullptr ? AnchorPoint(column, row, m_battle->m_firingPosition)
                                      : GetHexCenter(column, row);
    // On to the muzzle of the unit's weapon.
    const Point muzzle = GetMuzzleOffset(unit, facing);
    point = {point.x + muzzle.x, point.y + muzzle.y};
    // One row of frames per facing.
    const bool artillery = unit != nullptr && unit->IsArtillery();
    const int e = FacingRow(facing);
    if (artillery) {
        PlaySprite(GetFireSprite(false), point, kArtilleryPerRow * e, kArtilleryFrames,
                   {ScaleForView(kArtilleryCell.width), ScaleForView(kArtilleryCell.height)},
                   kArtilleryPerRow);
    } else {
        PlaySprite(GetFireSprite(true), point, kInfantryPerRow * e, kInfantryFrames,
                   {ScaleForView(kInfantryCell.width), ScaleForView(kInfantryCell.height)},
                   kInfantryPerRow);
    }
}

void CAnimationWindow::AnimateImpact(const COobNode* unit, int column, int row) {
    const CMaskedBitmap* sheet = GetExplosionSprite();
    if (sheet == nullptr || sheet->IsEmpty()) {
        return;
    }
    // The target unit's own place in the hex, while the line of fire shows it.
    const Point point = m_battle != nullptr ? AnchorPoint(column, row, m_battle->m_targetPosition)
                                            : GetHexCenter(column, row);
    // A row of impact frames, played there.
    const int impactRow = PickImpactRow(unit);
    PlaySprite(sheet, point, impactRow * kExplosionPerRow, kExplosionFrames,
               {ScaleForView(kExplosionCell.width), ScaleForView(kExplosionCell.height)},
               kExplosionPerRow);
}

void CAnimationWindow::AnimateMelee(int column, int row) {
    PlaySprite(GetExplosionSprite(), GetHexCenter(column, row), kMeleeRow * kExplosionPerRow,
               kExplosionFrames,
               {ScaleForView(kExplosionCell.width), ScaleForView(kExplosionCell.height)},
               kExplosionPerRow);
}
