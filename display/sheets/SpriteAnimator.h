// CSpriteAnimator: plays the frames of a masked sheet one by one over a saved background.
#pragma once

#include <memory>

#include "display/surfaces/BackgroundSaver.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"

class CMaskedBitmap;

// The frames lie side by side in one row of the sheet, each of the destination's size. The
// sheet is borrowed and must outlive the animation.
class CSpriteAnimator {
public:
    // Room for the largest frame.
    CSpriteAnimator(int width, int height);

    // Remembers the animation and saves the background under `dst`; frame 0 is next. A loop
    // frame below 0 means no loop.
    void Start(platform::DrawContext& dc, const platform::Rect& dst, const CMaskedBitmap* sheet,
               platform::Point firstSource, int frameCount, int loopFrame);
    // Erases the previous frame and draws the next one; answers true while frames remain. With
    // a loop frame it goes on from there after the last frame; without, the step after the
    // last frame erases it and later steps do nothing.
    bool Step(platform::DrawContext& dc);
    // Makes `frame` the next one.
    void SetFrame(int frame);
    int GetCurrentFrame() const { return m_currentFrame; }

private:
    const CMaskedBitmap* m_sheet = nullptr;
    int m_currentFrame = 0;
    int m_frameCount = 0;
    platform::Point m_source;
    int m_loopFrame = -1;
    int m_firstSourceX = 0;
    platform::Rect m_destination;
    std::unique_ptr<CBackgroundSaver> m_saver;
};
