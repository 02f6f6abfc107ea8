// CBitmapSurface: one bitmap file (a sheet or a picture) in an offscreen surface of its own.
#pragma once

#include <string>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Geometry.h"
#include "platform/draw/KeyRuns.h"
#include "platform/draw/Surface.h"

class CSurfaceWindow;

// A picture that could not be loaded or made has no surface: it is reported once, when it is
// loaded, and every later draw from it does nothing.
class CBitmapSurface {
public:
    // Loads the file named relative to the picture folder ("Map/2DGround100.bmp"); a refused
    // file gives "Failure to create bitmap surface: " and the name, caption
    // "Direct Draw Message".
    explicit CBitmapSurface(const std::string& fileName);
    // A white surface of that size; a refused size gives "Failure to create bitmap surface".
    CBitmapSurface(int width, int height);
    CBitmapSurface(const CBitmapSurface&) = delete;
    CBitmapSurface& operator=(const CBitmapSurface&) = delete;

    bool HasSurface() const { return !m_surface.IsEmpty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // The name it was loaded from (empty for a made surface).
    const std::string& GetFileName() const { return m_fileName; }
    const platform::Surface& GetSurface() const { return m_surface; }

    // The colour of pixel (0, 0) becomes the source key of every later keyed blit from it.
    void SetColorKey();
    bool IsKeyed() const { return m_keyed; }
    // The runs of the picture under its key, made again when the pixels changed since they
    // were last asked for; none while it is not keyed.
    const platform::KeyRuns* GetKeyRuns() const;

    // Copies the cell at `srcPoint`, of dst's size, onto `dst` (map pixels) of the window's
    // composed surface (or work surface: see CSurfaceWindow::BlitToSurface), keyed when set.
    void Draw(const platform::Rect& dst, CSurfaceWindow& window, platform::Point srcPoint,
              bool toWork) const;
    // Copies from another bitmap surface into this one, through its key when `keyed`; false
    // when nothing could be copied.
    bool BlitInto(const platform::Rect& dst, const CBitmapSurface& src,
                  const platform::Rect& srcRect, bool keyed);
    bool BlitIntoAt(const platform::Rect& dst, const CBitmapSurface& src, platform::Point srcPoint,
                    bool keyed);

    // A context on the picture (one that draws nothing without a surface); what it draws
    // renews the key runs.
    platform::DrawContext GetDC();
    // Frees the surface; later draws do nothing.
    void Release();

private:
    int m_width = 0;
    int m_height = 0;
    platform::Surface m_surface;
    bool m_keyed = false;
    std::string m_fileName;
    // Made on demand from the keyed pixels; stale after any change to them.
    mutable platform::KeyRuns m_runs;
    mutable bool m_runsStale = true;
};
