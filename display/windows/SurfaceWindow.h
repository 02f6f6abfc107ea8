// CSurfaceWindow: a scrolling window whose picture is composed offscreen and copied to the
// screen by rectangles.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "display/surfaces/DirtyTiles.h"
#include "display/windows/ScrollWindow.h"
#include "platform/draw/DrawContext.h"
#include "platform/draw/Region.h"
#include "platform/draw/Surface.h"

class CBitmapSurface;

// The work surface holds the lasting layers (terrain); the optional composed surface holds a
// copy of it with the transient layers on top and, when it exists, feeds the screen. Both are
// addressed in client coordinates; map pixels are client pixels plus the scroll offset.
// The window keeps track of where the two may differ (every blit and context it hands out
// reports what it drew), so that copying the work surface to the composed one copies only
// those parts; handing out a surface itself counts as a change to all of it. It also keeps
// track of where the screen may not show the screen source yet, so that presenting copies only
// those parts while the window is wholly in view and has no paint pending.
class CSurfaceWindow : public CScrollWindow {
public:
    // Which offscreen surface a blit went to.
    enum class Target { kWork, kComposed };

    // One BlitToSurface, as asked: the source picture's file name, the source rectangle, the
    // destination in map pixels, the surface and whether the source key was asked for.
    struct BlitRecord {
        std::string source;
        platform::Rect sourceRect;
        platform::Rect destination;
        Target target = Target::kWork;
        bool keyed = false;

        friend bool operator==(const BlitRecord&, const BlitRecord&) = default;
    };

    // Surfaces of width x height pixels, 0 meaning the screen's width or height: the work
    // surface is made when the window is created, the composed one by CreateComposedSurface.
    // A side that follows the screen grows when the client area outgrows it (the screen was
    // made larger): both surfaces are then made afresh, white, and the window draws again.
    explicit CSurfaceWindow(int width = 0, int height = 0);
    ~CSurfaceWindow() override;

    // Makes the composed surface (white); false, with the failure message, when it cannot be.
    bool CreateComposedSurface();
    bool HasComposedSurface() const { return !m_composed.IsEmpty(); }
    // The surfaces; none when missing. The caller may change them at will: from here on the
    // two are taken to differ everywhere.
    platform::Surface* GetWorkSurface();
    platform::Surface* GetComposedSurface();
    // The surface the screen is fed from: the composed one, else the work one (or none).
    platform::Surface* GetScreenSource();
    // The same three, to read only.
    const platform::Surface* GetWorkSurface() const;
    const platform::Surface* GetComposedSurface() const;
    const platform::Surface* GetScreenSource() const;

    // Copies a client rectangle (cut to the client area and the surface) from the screen
    // source to the screen: all of it, or only its changed parts when the screen holds the rest.
    void Present(const platform::Rect& r);
    void PresentAll();
    // Copies a rectangle of the work surface to the composed surface (only its parts where
    // they may differ).
    void CopyToComposed(const platform::Rect& r);

    // Copies `srcRect` of the picture onto `dst` (map pixels) of the composed surface, or of
    // the work surface when `toWork` is set or there is none. The part of `dst` outside the
    // surface is cut, and the source in proportion; a source rectangle outside its picture or
    // a picture that failed to load draws nothing.
    void BlitToSurface(const platform::Rect& dst, const CBitmapSurface& src,
                       const platform::Rect& srcRect, bool keyed, bool toWork);
    // The same with a source rectangle of dst's size at `srcPoint`.
    void BlitToSurfaceAt(const platform::Rect& dst, const CBitmapSurface& src,
                         platform::Point srcPoint, bool keyed, bool toWork);
    // One BlitToSurfaceAt of a batch.
    struct BlitRequest {
        platform::Rect dst;
        const CBitmapSurface* src = nullptr;
        platform::Point srcPoint;
        bool keyed = false;
        bool toWork = false;
    };
    // The batch's BlitToSurfaceAt calls in order, with the same picture and log as making them
    // one by one; a copy whose every pixel a later copy of the batch paints over is not made.
    void BlitBatchToSurface(std::span<const BlitRequest> batch);

    // Pushes a region given in map pixels (moved by the scroll offset) or in client
    // coordinates, intersected with the current top; none pops the top. The composed
    // surface's clip follows the stack, the work surface's only when `alsoWork` is set.
    void PushMapClipRegion(const platform::Region* region, bool alsoWork);
    void PushClientClipRegion(const platform::Region* region, bool alsoWork);
    int GetClipDepth() const { return static_cast<int>(m_clipStack.size()); }

    // A context on the work surface (`work`) or the screen source, in map pixels (`map`) or
    // client coordinates, clipped to the top region of the stack (which it keeps after a pop).
    // A context that draws nothing when the surface is missing.
    platform::DrawContext GetSurfaceDC(bool map, bool work);

    // The blit log, off by default: every BlitToSurface with a non-empty destination and a
    // loaded picture is written down while it is on.
    void SetBlitLog(bool on) { m_logging = on; }
    const std::vector<BlitRecord>& GetBlitLog() const { return m_blitLog; }
    void ClearBlitLog() { m_blitLog.clear(); }

    // Shift the offscreen pictures by overlapping copies; present and validate the strip that
    // a scroll uncovered.
    void ShiftContentsX(int pixels) override;
    void ShiftContentsY(int pixels) override;
    void RepaintStripX(int pixels) override;
    void RepaintStripY(int pixels) override;

protected:
    // For a pass that has already changed (so noted) all of `changed` (client pixels), as a fill
    // of it through a context does: the work surface, with `area` set to the part of `changed`
    // inside it, its clip and the clip stack's top, where the pass may write pixels straight,
    // with nothing more to note. None (and an empty area) while the blit log is on, which such
    // writes would leave out, or while a clip is more than one rectangle.
    platform::Surface* DirectWorkArea(const platform::Rect& changed, platform::Rect& area);

    bool OnCreate() override;
    // Grows the surfaces to a client area larger than they are.
    void OnSize(platform::Size client) override;
    // Copies the invalid part from the screen source; nothing is erased first.
    void OnPaint(platform::DrawContext& dc) override;

private:
    // The rectangle (map pixels) that a request may change, and the one it paints whole; both
    // empty when neither can be told.
    void RequestBounds(const BlitRequest& request, platform::Rect& changes,
                       platform::Rect& paints) const;
    // Makes a white offscreen surface of the window's surface size (a side that follows the
    // screen at least `least`), or reports the failure.
    bool MakeOffscreen(platform::Surface& surface, platform::Size least);
    bool IsScreenSource(const platform::Surface& surface) const {
        return &surface == std::as_const(*this).GetScreenSource();
    }
    // Notes a change to `r` (client pixels) of `surface`.
    void Changed(const platform::Surface& surface, const platform::Rect& r);
    void PushClipRegion(const platform::Region* region, bool alsoWork, bool map);
    void ApplyClipRegion(bool alsoWork);
    // The client area cut to the surface size.
    platform::Size ViewSize() const;
    // Moves what stays in view by (dx, dy); answers the part of the surface that was moved
    // (empty when none).
    platform::Rect ShiftSurface(platform::Surface& surface, int dx, int dy);
    void ShiftBoth(int dx, int dy);
    void RepaintStrip(int dx, int dy);

    int m_width;
    int m_height;
    platform::Surface m_work;
    platform::Surface m_composed;
    std::vector<platform::Region> m_clipStack;  // top last
    // The clip of each surface's blits, none while the stack was empty for it.
    std::optional<platform::Region> m_workClip;
    std::optional<platform::Region> m_composedClip;
    // Where the composed surface may differ from the work surface.
    CDirtyTiles m_differs;
    // Where the screen may differ from the screen source, in client coordinates: clear only
    // where a present drew while the whole client area was in view.
    CDirtyTiles m_unshown;
    bool m_logging = false;
    std::vector<BlitRecord> m_blitLog;
};
