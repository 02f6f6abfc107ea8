// The snapshot: the visible part of the map, as the composed surface shows it, in a bitmap file.
#include <string>
#include <utility>

#include "display/surfaces/BusyCursor.h"
#include "display/surfaces/DibImage.h"
#include "display/windows/CounterWindow.h"
#include "platform/draw/Surface.h"

bool CCounterWindow::SaveSnapshot(const std::string& path) {
    // The client area as it stands on the composed surface.
    CBusyCursor busy;
    const platform::Rect client = GetClientRect();
    const platform::Surface* source = std::as_const(*this).GetScreenSource();
    if (source == nullptr || client.IsEmpty()) {
        return false;
    }
    // The composed surface is addressed in client coordinates: its corner is the view's.
    platform::Surface bitmap(client.Width(), client.Height());
    bitmap.Fill(client, platform::kBlack);
    const platform::Rect shown = client.Intersect(source->Bounds());
    if (!shown.IsEmpty()) {
        bitmap.BlitAt({0, 0}, *source, shown);
    }
    // Written through a temporary file, so that a failed write keeps the old one.
    return CDibImage::FromSurface(bitmap).Write(path);
}
