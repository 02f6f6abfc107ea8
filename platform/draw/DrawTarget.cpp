#include "platform/draw/DrawTarget.h"

#include "platform/draw/Surface.h"

namespace platform {

SurfaceTarget::SurfaceTarget(Surface& surface) : m_surface(&surface) {}

const Region& SurfaceTarget::GetBaseClip() {
    // The surface may have been replaced by one of another size since the last call.
    if (m_bounds.Bounds() != m_surface->Bounds()) {
        m_bounds = Region(m_surface->Bounds());
    }
    return m_bounds;
}

}  // namespace platform
