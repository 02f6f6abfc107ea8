// DrawTarget: where a drawing context's pixels go and which of them it may change.
#pragma once

#include <cstdint>

#include "platform/draw/Geometry.h"
#include "platform/draw/Region.h"

namespace platform {

class Surface;

class DrawTarget {
public:
    virtual ~DrawTarget() = default;
    // The surface drawn on; none makes every drawing operation do nothing.
    virtual Surface* GetSurface() = 0;
    // Where device coordinate (0, 0) lies on the surface.
    virtual Point GetDeviceOrigin() = 0;
    // The surface pixels the context may change (before its own clip region).
    virtual const Region& GetBaseClip() = 0;
    // A number that changes whenever the surface, the origin or the base clip may have changed.
    virtual std::uint64_t GetGeneration() = 0;
    // Surface pixels inside `r` have been changed.
    virtual void OnDamaged(const Rect& r) { (void)r; }
};

// A whole surface as a target.
class SurfaceTarget : public DrawTarget {
public:
    explicit SurfaceTarget(Surface& surface);
    Surface* GetSurface() override { return m_surface; }
    Point GetDeviceOrigin() override { return {0, 0}; }
    const Region& GetBaseClip() override;
    // Changes when the surface has been replaced by one of another size.
    std::uint64_t GetGeneration() override;

private:
    Surface* m_surface;
    Rect m_size;
    Region m_bounds;
    std::uint64_t m_generation = 0;
};

}  // namespace platform
