// Cursor: the mouse pointer's picture, the arrow, the wait cursor or one the program supplies.
#pragma once

#include <memory>

#include "platform/draw/Color.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/Surface.h"

namespace platform {

class Cursor {
public:
    enum class Kind { kArrow, kWait, kPicture };

    // The arrow.
    Cursor();
    // A cursor from a picture: pixels of `transparent` colour show what lies beneath; the
    // hot spot is clamped into the picture. An empty picture gives the arrow.
    Cursor(const Surface& picture, Point hotSpot, Color transparent);
    static Cursor Arrow() { return Cursor(); }
    static Cursor Wait();

    Kind GetKind() const { return m_kind; }
    // The picture (empty for the arrow and the wait cursor).
    const Surface& GetPicture() const;
    Point GetHotSpot() const { return m_hotSpot; }
    Color GetTransparent() const { return m_transparent; }

    // Copies of one cursor compare equal; two cursors made from pictures never do.
    friend bool operator==(const Cursor& a, const Cursor& b) {
        return a.m_kind == b.m_kind && a.m_picture == b.m_picture;
    }

private:
    Kind m_kind = Kind::kArrow;
    std::shared_ptr<const Surface> m_picture;
    Point m_hotSpot;
    Color m_transparent = 0;
};

}  // namespace platform
