/*
 * Keeps a picture in an offscreen surface and copies it to windows or other pictures, through a
 * colour key if one is set. The opaque runs of a keyed picture are cached: code that changes
 * pixels or key only marks them stale, and GetKeyRuns rebuilds them when next asked. New code that
 * writes to the surface must set that flag too, or keyed blits would use old runs.
 */
#include "display/surfaces/BitmapSurface.h"

#include <memory>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "display/surfaces/SurfaceFailure.h"
#include "display/windows/SurfaceWindow.h"
#include "platform/draw/DrawTarget.h"

namespace {

// The picture as a drawing target that marks its key runs stale whenever it is drawn on.
class PictureTarget : public platform::SurfaceTarget {
public:
    PictureTarget(platform::Surface& surface, bool& runsStale)
        : platform::SurfaceTarget(surface), m_runsStale(runsStale) {}
    // Drawing through a context bypasses BlitInto, so this is where such changes reach the flag.
    void OnDamaged(const platform::Rect&) override { m_runsStale = true; }

private:
    // Refers to the picture's own member, so a context from GetDC must not outlive its
    // CBitmapSurface.
    bool& m_runsStale;
};

}  // namespace

CBitmapSurface::CBitmapSurface(const std::string& fileName) : m_fileName(fileName) {
    // The file's pixels, converted once into a surface of its size.
    const CDibImage image(PicturePath(fileName));
    m_surface = image.ToSurface();
    if (m_surface.IsEmpty()) {
        ShowSurfaceFailure("Failure to create bitmap surface: " + fileName);
        // Width and height stay 0 when loading failed.
        return;
    }
    m_width = m_surface.Width();
    m_height = m_surface.Height();
}

CBitmapSurface::CBitmapSurface(int width, int height) : m_surface(width, height, platform::kWhite) {
    if (m_surface.IsEmpty()) {
        ShowSurfaceFailure("Failure to create bitmap surface");
        return;
    }
    m_width = width;
    m_height = height;
}

void CBitmapSurface::SetColorKey() {
    if (!HasSurface()) {
        return;
    }
    m_surface.SetColorKey(m_surface.GetPixel(0, 0));
    m_keyed = true;
    m_runsStale = true;
}

const platform::KeyRuns* CBitmapSurface::GetKeyRuns() const {
    if (!m_keyed || !m_surface.GetColorKey()) {
        return nullptr;
    }
    // Rebuilding here, not at each change, makes a series of draws cost one scan of the picture.
    if (m_runsStale) {
        m_runs = platform::KeyRuns(m_surface, *m_surface.GetColorKey());
        m_runsStale = false;
    }
    return &m_runs;
}

void CBitmapSurface::Draw(const platform::Rect& dst, CSurfaceWindow& window,
                          platform::Point srcPoint, bool toWork) const {
    window.BlitToSurfaceAt(dst, *this, srcPoint, m_keyed, toWork);
}

bool CBitmapSurface::BlitInto(const platform::Rect& dst, const CBitmapSurface& src,
                              const platform::Rect& srcRect, bool keyed) {
    if (!HasSurface() || !src.HasSurface()) {
        return false;
    }
    // Null when the source has no key set.
    const platform::KeyRuns* runs = keyed ? src.GetKeyRuns() : nullptr;
    const bool drawn =
        m_surface.Blit(dst, src.m_surface, srcRect, platform::BlitOptions{keyed, nullptr, runs});
    // Set whether or not the blit drew anything; at worst this costs one needless rebuild.
    m_runsStale = true;
    return drawn;
}

bool CBitmapSurface::BlitIntoAt(const platform::Rect& dst, const CBitmapSurface& src,
                                platform::Point srcPoint, bool keyed) {
    return BlitInto(dst, src, platform::Rect::FromSize(srcPoint, dst.GetSize()), keyed);
}

platform::DrawContext CBitmapSurface::GetDC() {
    if (!HasSurface()) {
        return platform::DrawContext(std::unique_ptr<platform::DrawTarget>());
    }
    return platform::DrawContext(std::make_unique<PictureTarget>(m_surface, m_runsStale));
}

void CBitmapSurface::Release() {
    m_surface = platform::Surface();
    m_keyed = false;
    m_runs = platform::KeyRuns();
    m_runsStale = true;
}
