#include "display/sheets/SpriteAnimator.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "display/surfaces/MaskedBitmap.h"

CSpriteAnimator::CSpriteAnimator(int width, int height)
    : m_saver(std::make_unique<CBackgroundSaver>(width, height)) {}

void CSpriteAnimator::Start(platform::DrawContext& dc, const platform::Rect& dst,
                            const CMaskedBitmap* sheet, platform::Point firstSource, int frameCount,
                            int loopFrame) {
    m_sheet = sheet;
    m_frameCount = std::max(0, frameCount);
    m_loopFrame = loopFrame;
    m_firstSourceX = firstSource.x;
    m_source = firstSource;
    m_destination = dst;
    m_currentFrame = 0;
    m_saver->Save(dc, dst);
}

void CSpriteAnimator::SetFrame(int frame) {
    m_currentFrame = frame;
    const std::int64_t x =
        std::int64_t{m_firstSourceX} + std::int64_t{frame} * m_destination.Width();
    m_source.x = static_cast<int>(std::clamp<std::int64_t>(x, std::numeric_limits<int>::min(),
                                                           std::numeric_limits<int>::max()));
}

bool CSpriteAnimator::Step(platform::DrawContext& dc) {
    // Erase the previous frame.
    if (m_currentFrame > 0 && m_currentFrame <= m_frameCount) {
        m_saver->Restore(dc);
    }
    // After the last frame, go on from the loop frame.
    if (m_currentFrame == m_frameCount && m_loopFrame >= 0) {
        SetFrame(m_loopFrame);
    }
    // Draw the current frame and move the source on.
    if (m_currentFrame < m_frameCount) {
        if (m_sheet != nullptr) {
            m_sheet->Draw(dc, m_destination, m_source);
        }
        m_source.x = platform::SaturatingAdd(m_source.x, m_destination.Width());
    }
    // Advance; one past the end is as far as it goes, so endless stepping stays defined.
    if (m_currentFrame <= m_frameCount) {
        ++m_currentFrame;
    }
    return m_currentFrame <= m_frameCount;
}
