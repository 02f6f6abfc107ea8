/*
 * Draws a scrolling window by way of one or two offscreen surfaces, copying mainly the tiles that
 * changed. Pictures go to the work surface, CopyToComposed carries them to the optional composed
 * surface, and Present or OnPaint brings the composed surface, or the work surface if there is
 * none, to the screen. Two tile grids steer this: m_differs marks where the surfaces may disagree,
 * m_unshown where the screen may lag behind its source. A mark too many costs a copy, but a
 * missing one leaves stale pixels, so a write to a surface must also be marked.
 */
#include "display/windows/SurfaceWindow.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <memory>
#include <utility>

#include "display/surfaces/BitmapSurface.h"
#include "display/surfaces/SurfaceFailure.h"
#include "platform/core/Application.h"
#include "platform/draw/DrawTarget.h"

using platform::Point;
using platform::Rect;
using platform::Region;
using platform::Surface;

namespace {

// An offscreen surface as a drawing target that reports what it drew as a difference between
// the two surfaces and, for the screen source, as not yet on the screen.
class TrackedTarget : public platform::SurfaceTarget {
public:
    TrackedTarget(Surface& surface, CDirtyTiles& differs, CDirtyTiles* unshown)
        : platform::SurfaceTarget(surface), m_differs(differs), m_unshown(unshown) {}
    // Drawing through a context bypasses Changed, so the same marks are made here.
    void OnDamaged(const Rect& r) override {
        m_differs.Mark(r);
        if (m_unshown != nullptr) {
            m_unshown->Mark(r);
        }
    }

private:
    CDirtyTiles& m_differs;
    CDirtyTiles* m_unshown;
};

}  // namespace

// A width or height of 0 means that this side follows the screen size and may grow with the client
// area; any other value stays fixed.
CSurfaceWindow::CSurfaceWindow(int width, int height) : m_width(width), m_height(height) {}

// Destroyed here because the surfaces and tile grids still exist; they go as soon as this body
// ends, and a late message would find them gone.
CSurfaceWindow::~CSurfaceWindow() {
    Destroy();
}

bool CSurfaceWindow::OnCreate() {
    if (!CScrollWindow::OnCreate()) {
        return false;
    }
    // The screen is fed from the surfaces only; erasing first would flash.
    SetBackground(std::nullopt);
    // Only the work surface is made here; the composed one waits for CreateComposedSurface. If
    // this fails, the window still opens, and the drawing methods test for an empty surface.
    MakeOffscreen(m_work, {});
    return true;
}

void CSurfaceWindow::OnSize(platform::Size client) {
    CScrollWindow::OnSize(client);
    if (m_work.IsEmpty()) {
        return;
    }
    // Only a side that follows the screen can grow, and it never shrinks. With a surface of 1920 x
    // 1080, a client of 2000 x 900 leads to one of 2000 x 1080.
    const bool wider = m_width == 0 && client.width > m_work.Width();
    const bool taller = m_height == 0 && client.height > m_work.Height();
    if (!wider && !taller) {
        return;
    }
    const bool composed = HasComposedSurface();
    const platform::Size least{std::max(client.width, m_work.Width()),
                               std::max(client.height, m_work.Height())};
    // The new surfaces start out white and the old picture is not carried over, so it has to be
    // drawn again. Both get the same size, since they share the tile grids.
    MakeOffscreen(m_work, least);
    if (composed) {
        MakeOffscreen(m_composed, least);
    }
}

bool CSurfaceWindow::MakeOffscreen(Surface& surface, platform::Size least) {
    int width = m_width;
    int height = m_height;
    if (platform::Application* app = platform::Application::Current()) {
        const platform::Size screen = app->GetScreenSize();
        width = width == 0 ? std::max(screen.width, least.width) : width;
        height = height == 0 ? std::max(screen.height, least.height) : height;
    }
    surface = Surface(width, height, platform::kWhite);
    if (surface.IsEmpty()) {
        ShowSurfaceFailure("Failure to create secondary surface");
        return false;
    }
    // The other surface may already hold a picture, and the screen shows neither.
    m_differs = CDirtyTiles(width, height);
    m_differs.MarkAll();
    m_unshown = CDirtyTiles(width, height);
    m_unshown.MarkAll();
    return true;
}

bool CSurfaceWindow::CreateComposedSurface() {
    return MakeOffscreen(m_composed, {});
}

// The caller may draw anywhere through this pointer unseen, so everything is marked in advance.
// The marks are made at this call only: a pointer kept beyond a later copy or Present writes
// unnoticed. Code that only reads should take the const overload, which marks nothing.
Surface* CSurfaceWindow::GetWorkSurface() {
    m_differs.MarkAll();
    // Without a composed surface the work surface feeds the screen, so the screen is behind as
    // well.
    if (m_composed.IsEmpty()) {
        m_unshown.MarkAll();
    }
    return m_work.IsEmpty() ? nullptr : &m_work;
}

Surface* CSurfaceWindow::GetComposedSurface() {
    m_differs.MarkAll();
    m_unshown.MarkAll();
    return m_composed.IsEmpty() ? nullptr : &m_composed;
}

Surface* CSurfaceWindow::GetScreenSource() {
    m_differs.MarkAll();
    m_unshown.MarkAll();
    return m_composed.IsEmpty() ? (m_work.IsEmpty() ? nullptr : &m_work) : &m_composed;
}

const Surface* CSurfaceWindow::GetWorkSurface() const {
    return m_work.IsEmpty() ? nullptr : &m_work;
}

const Surface* CSurfaceWindow::GetComposedSurface() const {
    return m_composed.IsEmpty() ? nullptr : &m_composed;
}

const Surface* CSurfaceWindow::GetScreenSource() const {
    return m_composed.IsEmpty() ? (m_work.IsEmpty() ? nullptr : &m_work) : &m_composed;
}

platform::Size CSurfaceWindow::ViewSize() const {
    const Rect client = GetClientRect();
    return {std::min(client.Width(), m_work.Width()), std::min(client.Height(), m_work.Height())};
}

void CSurfaceWindow::Present(const Rect& r) {
    // The const overload, because the other one would mark every tile and defeat the piecewise
    // copy below.
    const Surface* source = std::as_const(*this).GetScreenSource();
    if (source == nullptr) {
        return;
    }
    // Client and surface coordinates coincide, so one rectangle serves as both source and
    // destination.
    const Rect part = r.Intersect(GetClientRect()).Intersect(source->Bounds());
    if (part.IsEmpty()) {
        return;
    }
    platform::DrawContext screen = GetDrawContext();
    // The screen keeps what earlier presents drew only while the whole client area is in view
    // and nothing of it waits for a paint; asking the context first brings its layout up to date.
    if (!screen.CanDrawAll(GetClientRect()) || !GetUpdateRegion().IsEmpty()) {
        // The marks stay, since part of this copy may not have reached the screen; a later Present
        // then copies it again.
        screen.BitBlt(part, *source, part.TopLeft());
        return;
    }
    // Where little is left out, one copy costs less than many pieces.
    if (m_unshown.MostlyMarked(part)) {
        screen.BitBlt(part, *source, part.TopLeft());
    } else {
        m_unshown.ForEachMarked(
            part, [&](const Rect& piece) { screen.BitBlt(piece, *source, piece.TopLeft()); });
    }
    m_unshown.Clear(part);
}

void CSurfaceWindow::PresentAll() {
    Present(GetClientRect());
}

// Neither reads nor clears m_unshown. At worst a later Present copies the same pixels once more.
void CSurfaceWindow::OnPaint(platform::DrawContext& dc) {
    const Surface* source = std::as_const(*this).GetScreenSource();
    if (source == nullptr) {
        return;
    }
    // The context is clipped to the invalid part.
    const Rect part = dc.GetClipBox().Intersect(source->Bounds());
    if (!part.IsEmpty()) {
        dc.BitBlt(part, *source, part.TopLeft());
    }
}

// Brings the composed surface back to the work surface within `r`, which wipes whatever was drawn
// on top in the tiles copied. The clip regions play no part. The copied area becomes unshown,
// because the composed surface is what feeds the screen.
void CSurfaceWindow::CopyToComposed(const Rect& r) {
    if (m_work.IsEmpty() || m_composed.IsEmpty()) {
        return;
    }
    const Rect part = r.Intersect(m_work.Bounds()).Intersect(m_composed.Bounds());
    if (part.IsEmpty()) {
        return;
    }
    if (m_differs.MostlyMarked(part)) {
        m_composed.Blit(part, m_work, part);
        m_unshown.Mark(part);
    } else {
        m_differs.ForEachMarked(part, [this](const Rect& piece) {
            m_composed.Blit(piece, m_work, piece);
            m_unshown.Mark(piece);
        });
    }
    m_differs.Clear(part);
}

// Takes `dst` in map coordinates and stretches if the sizes differ. Without a composed surface the
// copy goes to the work surface, whatever `toWork` says.
void CSurfaceWindow::BlitToSurface(const Rect& dst, const CBitmapSurface& src, const Rect& srcRect,
                                   bool keyed, bool toWork) {
    // An empty destination draws nothing.
    const std::int64_t dw = dst.Width();
    const std::int64_t dh = dst.Height();
    if (dw == 0 || dh == 0 || !src.HasSurface()) {
        return;
    }
    const bool intoWork = toWork || m_composed.IsEmpty();
    Surface& target = intoWork ? m_work : m_composed;
    // Logged before scrolling and clipping, so the entry holds the map coordinates asked for, even
    // when nothing ends up visible.
    if (m_logging) {
        m_blitLog.push_back(
            {src.GetFileName(), srcRect, dst, intoWork ? Target::kWork : Target::kComposed, keyed});
    }
    if (target.IsEmpty()) {
        return;
    }
    // To client coordinates.
    const Point offset = GetScrollOffset();
    const Rect d = dst.Offset(-offset.x, -offset.y);
    // Clip to the surface; the source is cut in proportion so that a stretch stays true.
    const std::int64_t rw = srcRect.Width();
    const std::int64_t rh = srcRect.Height();
    std::int64_t left = d.left, top = d.top, right = d.right, bottom = d.bottom;
    std::int64_t sl = srcRect.left, st = srcRect.top, sr = srcRect.right, sb = srcRect.bottom;
    if (left < 0) {
        // With a destination 100 wide starting at -20 and a source 50 wide, 50 * 20 / 100 = 10
        // source pixels are dropped. The divisor is the unclipped width, and 64 bits keep the
        // product from overflowing.
        sl += rw * -left / dw;
        left = 0;
    }
    if (right > target.Width()) {
        sr -= rw * (right - target.Width()) / dw;
        right = target.Width();
    }
    if (top < 0) {
        st += rh * -top / dh;
        top = 0;
    }
    if (bottom > target.Height()) {
        sb -= rh * (bottom - target.Height()) / dh;
        bottom = target.Height();
    }
    // What is left.
    if (left >= right || top >= bottom || sl >= sr || st >= sb) {
        return;
    }
    const Rect clippedDst{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                          static_cast<int>(bottom)};
    const Rect clippedSrc{static_cast<int>(sl), static_cast<int>(st), static_cast<int>(sr),
                          static_cast<int>(sb)};
    // The two surfaces are clipped separately, since a pushed region need not apply to the work
    // surface.
    const std::optional<Region>& clip = intoWork ? m_workClip : m_composedClip;
    Rect drawn;
    target.Blit(clippedDst, src.GetSurface(), clippedSrc,
                platform::BlitOptions{keyed, clip ? &*clip : nullptr,
                                      keyed ? src.GetKeyRuns() : nullptr, &drawn});
    // Marks the area the copy reports as drawn rather than the whole destination, so fewer tiles
    // are copied later.
    Changed(target, drawn);
}

// Hands out the work surface for direct writing within `area`. Null means the caller has to draw
// the ordinary way. `area` can be empty even when the surface is returned, and nothing is marked
// here, so what gets written must be marked afterwards.
Surface* CSurfaceWindow::DirectWorkArea(const Rect& changed, Rect& area) {
    area = {};
    // Direct writes would be absent from the blit log, so they are refused while logging.
    if (m_logging || m_work.IsEmpty()) {
        return nullptr;
    }
    // Inside the work surface's clip, and the stack's top, which clipped a context's fill.
    Rect inside = changed.Intersect(m_work.Bounds());
    for (const Region* clip : {m_workClip ? &*m_workClip : nullptr,
                               m_clipStack.empty() ? nullptr : &m_clipStack.back()}) {
        if (clip == nullptr) {
            continue;
        }
        // Only a clip of exactly one rectangle can be folded into a single area.
        if (clip->Rects().size() != 1) {
            return nullptr;
        }
        inside = inside.Intersect(clip->Rects().front());
    }
    area = inside;
    return &m_work;
}

// A change to either surface can make the two differ, but only a change to the one that feeds the
// screen leaves the screen behind.
void CSurfaceWindow::Changed(const Surface& surface, const Rect& r) {
    m_differs.Mark(r);
    if (IsScreenSource(surface)) {
        m_unshown.Mark(r);
    }
}

void CSurfaceWindow::BlitToSurfaceAt(const Rect& dst, const CBitmapSurface& src, Point srcPoint,
                                     bool keyed, bool toWork) {
    BlitToSurface(dst, src, Rect::FromSize(srcPoint, dst.GetSize()), keyed, toWork);
}

// `changes` encloses the pixels a copy can touch, `paints` the area it is certain to cover
// completely. Both stay empty when the source cannot supply the full rectangle, and the batch then
// copies the request without trying to skip it.
void CSurfaceWindow::RequestBounds(const BlitRequest& request, Rect& changes, Rect& paints) const {
    changes = {};
    paints = {};
    const CBitmapSurface& src = *request.src;
    const Rect source = Rect::FromSize(request.srcPoint, request.dst.GetSize());
    if (!src.HasSurface() || request.dst.IsEmpty() || !src.GetSurface().Bounds().Contains(source)) {
        return;
    }
    const Point shift{request.dst.left - source.left, request.dst.top - source.top};
    const platform::KeyRuns* runs = request.keyed ? src.GetKeyRuns() : nullptr;
    if (!request.keyed || !src.GetSurface().GetColorKey()) {
        changes = request.dst;
        paints = request.dst;
    } else if (runs != nullptr && runs->Width() == src.GetWidth() &&
               runs->Height() == src.GetHeight()) {
        // For a source taken from (0, 0) and drawn at (100, 200), opaque bounds of (4, 4, 60, 60)
        // become (104, 204, 160, 260). They count as painted only if the shape has no holes.
        const platform::KeyRuns::Shape& shape = runs->ShapeOf(source);
        changes = shape.opaque.Offset(shift);
        paints = shape.solid ? changes : Rect{};
    } else {
        // A key without matching runs: any pixel may change, but none is certain to be painted.
        changes = request.dst;
    }
}

void CSurfaceWindow::BlitBatchToSurface(std::span<const BlitRequest> batch) {
    // The bounds of a short batch are worked out once; a longer one is copied as it comes.
    constexpr std::size_t kMaxSorted = 8;
    std::array<Rect, kMaxSorted> changes{};
    std::array<Rect, kMaxSorted> paints{};
    // Comparing pairs grows with the square of the length; 8 requests need at most 28 comparisons.
    // For a longer batch this is 0 and the inner loop never runs.
    const std::size_t sorted = batch.size() <= kMaxSorted ? batch.size() : 0;
    for (std::size_t i = 0; i < sorted; ++i) {
        RequestBounds(batch[i], changes[i], paints[i]);
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const BlitRequest& request = batch[i];
        // Every copy of the batch goes through the same clip to the same surface: a later copy
        // that paints all of this one's pixels hides it.
        const bool intoWork = request.toWork || m_composed.IsEmpty();
        bool hidden = false;
        for (std::size_t j = i + 1; j < sorted && !hidden && !changes[i].IsEmpty(); ++j) {
            // Only a copy to the same surface can hide this one, and only a later one, because the
            // batch is drawn in order.
            hidden = (batch[j].toWork || m_composed.IsEmpty()) == intoWork &&
                     paints[j].Contains(changes[i]);
        }
        if (!hidden) {
            BlitToSurfaceAt(request.dst, *request.src, request.srcPoint, request.keyed,
                            request.toWork);
        } else if (m_logging) {
            // A skipped copy is logged as if it had been drawn, so the log does not depend on this
            // shortcut.
            m_blitLog.push_back({request.src->GetFileName(),
                                 Rect::FromSize(request.srcPoint, request.dst.GetSize()),
                                 request.dst, intoWork ? Target::kWork : Target::kComposed,
                                 request.keyed});
        }
    }
}

void CSurfaceWindow::PushMapClipRegion(const Region* region, bool alsoWork) {
    PushClipRegion(region, alsoWork, true);
}

void CSurfaceWindow::PushClientClipRegion(const Region* region, bool alsoWork) {
    PushClipRegion(region, alsoWork, false);
}

// A null region pops the top entry, any other is pushed. The scroll offset is taken at the push,
// so a map region does not follow a later scroll: with an offset of 400, x 500 to 600 is kept as
// 100 to 200.
void CSurfaceWindow::PushClipRegion(const Region* region, bool alsoWork, bool map) {
    if (region == nullptr) {
        // A pop without a push is a caller's slip: harmless here.
        assert(!m_clipStack.empty() && "clip region popped from an empty stack");
        if (!m_clipStack.empty()) {
            m_clipStack.pop_back();
        }
    } else {
        Region pushed = *region;
        if (map) {
            const Point offset = GetScrollOffset();
            pushed.Offset(-offset.x, -offset.y);
        }
        if (!m_clipStack.empty()) {
            // Each entry is already cut by those below it, so the top alone is the full clip, and
            // a pop brings back the enclosing one.
            pushed = pushed.Intersect(m_clipStack.back());
        }
        m_clipStack.push_back(std::move(pushed));
    }
    ApplyClipRegion(alsoWork);
}

void CSurfaceWindow::ApplyClipRegion(bool alsoWork) {
    std::optional<Region> clip;
    if (!m_clipStack.empty()) {
        clip = m_clipStack.back();
    }
    // A pop should pass the same `alsoWork` as its push; otherwise the work surface keeps the clip
    // of the region just removed.
    if (alsoWork) {
        m_workClip = clip;
    }
    m_composedClip = std::move(clip);
}

// The context refers to this window's surface and tile grids, so it must not outlive the window.
// With no surface at all it gets an empty target.
platform::DrawContext CSurfaceWindow::GetSurfaceDC(bool map, bool work) {
    Surface* surface = nullptr;
    if (!work && !m_composed.IsEmpty()) {
        surface = &m_composed;
    } else if (!m_work.IsEmpty()) {
        surface = &m_work;
    }
    if (surface == nullptr) {
        return platform::DrawContext(std::unique_ptr<platform::DrawTarget>());
    }
    platform::DrawContext dc(std::make_unique<TrackedTarget>(
        *surface, m_differs, IsScreenSource(*surface) ? &m_unshown : nullptr));
    if (!m_clipStack.empty()) {
        dc.SelectClipRegion(&m_clipStack.back());
    }
    if (map) {
        const Point offset = GetScrollOffset();
        // With a scroll offset of (400, 200), map point (500, 300) is drawn at (100, 100) on the
        // surface.
        dc.SetViewportOrigin({-offset.x, -offset.y});
    }
    return dc;
}

// Returns the part that moved, in its old place, or an empty rectangle if nothing did. In a view
// 800 wide, dx = -80 moves columns 80 to 800 to 0 to 720; the uncovered strip keeps its old pixels
// until it is redrawn.
Rect CSurfaceWindow::ShiftSurface(Surface& surface, int dx, int dy) {
    if (surface.IsEmpty() || (dx == 0 && dy == 0)) {
        return {};
    }
    const platform::Size view = ViewSize();
    // Contents move by (dx, dy): the source is what stays in view.
    const Rect src = Rect{0, 0, view.width, view.height}.Offset(-dx, -dy).Intersect(
        {0, 0, view.width, view.height});
    if (src.IsEmpty()) {
        return {};
    }
    surface.BlitAt(src.Offset(dx, dy).TopLeft(), surface, src);
    return src;
}

void CSurfaceWindow::ShiftBoth(int dx, int dy) {
    // The screen is scrolled apart from the surfaces, cut to what shows of the window.
    m_unshown.MarkAll();
    const Rect moved = ShiftSurface(m_work, dx, dy);
    // Where both surfaces moved the same part, their differences moved along with it. If only one
    // moved, as when there is no composed surface, the old marks say nothing and all tiles are
    // marked.
    if (ShiftSurface(m_composed, dx, dy) != moved) {
        m_differs.MarkAll();
    } else if (!moved.IsEmpty()) {
        m_differs.Shift(moved, dx, dy);
    }
}

void CSurfaceWindow::ShiftContentsX(int pixels) {
    ShiftBoth(pixels, 0);
}

void CSurfaceWindow::ShiftContentsY(int pixels) {
    ShiftBoth(0, pixels);
}

void CSurfaceWindow::RepaintStrip(int dx, int dy) {
    const Rect client = GetClientRect();
    const int w = client.Width();
    const int h = client.Height();
    Rect strip;
    if (dy == 0) {
        // The strip lies opposite to the movement: dx = -80 in a client 800 wide gives columns 720
        // to 800. A shift beyond the client size is cut back below.
        strip = dx <= 0 ? Rect{w + dx, 0, w, h} : Rect{0, 0, dx, h};
    } else {
        strip = dy <= 0 ? Rect{0, h + dy, w, h} : Rect{0, 0, w, dy};
    }
    strip = strip.Intersect(client);
    if (strip.IsEmpty()) {
        return;
    }
    // Shows only what the surfaces already hold, so the strip must have been drawn there first.
    // Validating afterwards spares a second copy in OnPaint.
    Present(strip);
    ValidateRect(strip);
}

void CSurfaceWindow::RepaintStripX(int pixels) {
    RepaintStrip(pixels, 0);
}

void CSurfaceWindow::RepaintStripY(int pixels) {
    RepaintStrip(0, pixels);
}
