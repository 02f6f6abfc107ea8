/*
 * Builds cursors as values that are cheap to copy: the picture is copied once into read-only
 * storage shared by all copies.
 */
#include "platform/core/Cursor.h"

#include <algorithm>

namespace platform {

Cursor::Cursor() = default;

Cursor::Cursor(const Surface& picture, Point hotSpot, Color transparent) {
    if (picture.IsEmpty()) {
        return;
    }
    m_kind = Kind::kPicture;
    m_picture = std::make_shared<const Surface>(picture);
    // In a picture 16 pixels wide, a hot spot at x = 20 moves to 15.
    m_hotSpot = {std::clamp(hotSpot.x, 0, picture.Width() - 1),
                 std::clamp(hotSpot.y, 0, picture.Height() - 1)};
    m_transparent = transparent & kRgbMask;
}

Cursor Cursor::Wait() {
    Cursor c;
    c.m_kind = Kind::kWait;
    return c;
}

const Surface& Cursor::GetPicture() const {
    static const Surface kNone;
    return m_picture ? *m_picture : kNone;
}

}  // namespace platform
