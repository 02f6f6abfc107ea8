// CAnimationWindow: the combat animations of the 3D views: muzzle fire, impacts and melee.
#pragma once

#include "display/sheets/SpriteAnimator.h"
#include "display/windows/CounterWindow.h"
#include "platform/draw/Geometry.h"

class CBattle;
class CMaskedBitmap;
class COobNode;
class CRandom;

// Each animation plays synchronously: the frames are drawn over a saved background into the
// composed surface, each frame's rectangle is presented and the thread waits 80 ms between
// frames. The map is left as it was. A missing sprite sheet plays nothing and waits for nothing.
class CAnimationWindow : public CCounterWindow {
public:
    // The pause between two frames, in milliseconds.
    static constexpr int kFramePause = 80;
    // What the fire animation waits in the 2D views, in frame pauses.
    static constexpr int kFirePauses2D = 16;
    // Frames of the artillery fire, of all other fire, of impacts and melee.
    static constexpr int kArtilleryFrames = 12;
    static constexpr int kInfantryFrames = 11;
    static constexpr int kExplosionFrames = 11;
    // The explosion sheet's rows: artillery impacts, other impacts, melee.
    static constexpr int kArtilleryImpactRows = 5;
    static constexpr int kOtherImpactRow = 5;
    static constexpr int kMeleeRow = 6;

    // The battle is borrowed and must outlive the window.
    explicit CAnimationWindow(const CBattle* battle, int width = 0, int height = 0);
    ~CAnimationWindow() override;

    // The firing unit's muzzle fire at its hex; in the 2D views only a pause.
    void AnimateFire(const COobNode* unit, int facing, int column, int row);
    // The impact at the target hex of the unit's fire (3D views).
    void AnimateImpact(const COobNode* unit, int column, int row);
    // The clash of a melee at the hex (3D views).
    void AnimateMelee(int column, int row);

    // Where the muzzle lies from the firing point, by facing, for the current view.
    platform::Point GetMuzzleOffset(const COobNode* unit, int facing) const;
    // The explosion row of an impact of the unit's fire: one draw of the animations' generator.
    static int PickImpactRow(const COobNode* unit);
    // The generator that picks impact rows, made from the clock at its first use; never the
    // battle's global one, which peers and replays reproduce.
    static CRandom& GetAnimationRandom();

protected:
    // Plays `frameCount` frames of the sheet from `firstCell` (view-size cells of `sheet`
    // counted `perRow` to a row) centred on a map-pixel point.
    void PlaySprite(const CMaskedBitmap* sheet, platform::Point point, int firstCell,
                    int frameCount, platform::Size cell, int perRow);

private:
    // The hex centre, or the side anchor of a counter position that is a direction.
    platform::Point AnchorPoint(int column, int row, int position) const;

    const CBattle* m_battle;
    CSpriteAnimator m_animator;
};
