#include "platform/draw/DrawTarget.h"

#include "platform/draw/Surface.h"

namespace platform {

SurfaceTarget::SurfaceTarget(Surface& surface)
    : m_surface(&surface), m_size(surface.Bounds()), m_bounds(surface.Bounds()) {}

const Region& SurfaceTarget::GetBaseClip() {
    GetGeneration();
    return m_bounds;
}

std::uint64_t SurfaceTarget::GetGeneration() {
    // The surface may have been replaced by one of another size since the last call; a context
    // that kept the old bounds would draw outside the new pixels.
    if (m_size != m_surface->Bounds()) {
        m_size = m_surface->Bounds();
        m_bounds = Region(m_size);
        ++m_generation;
    }
    return m_generation;
}

}  // namespace platform
