/*
 * Shows a reduced picture of the map in a modal window and turns a click on it into map pixels.
 * OnInitDialog sizes the window and creates the offscreen bitmap and its drawing context, which
 * Render fills and copies for both the timer and paint events. A left click stores the scaled
 * point and ends the dialog, and OnDestroy stops the timer before releasing the offscreen pair.
 */
#include "display/info/JumpDialog.h"

#include <algorithm>
#include <cstdint>

#include "display/surfaces/MemoryDC.h"
#include "display/windows/OverviewWindow.h"
#include "engine/HexMap.h"
#include "platform/ui/Resources.h"

using platform::Size;

void CJumpDialog::RegisterTemplate() {
    platform::DialogTemplate t;
    t.name = kTemplateName;
    t.caption = "Jump Dialog";
    t.rect = {0, 0, 160, 120};
    // The window is sized and centred by OnInitDialog.
    t.centered = false;
    platform::Resources::Get().AddDialog(std::move(t));
}

// Counts below one are raised to one, which keeps the divisions valid. A map of 100 by 50 gives
// 640 x 384.
Size CJumpDialog::ComputeWindowSize(int columns, int rows) {
    const std::int64_t c = std::max(1, columns);
    const std::int64_t r = std::max(1, rows);
    // A hex row is taken 1.2 times as tall as a column is wide; the window fits 640 x 480.
    std::int64_t h = 768 * r / c;
    std::int64_t w = 640;
    // Too tall a map fixes the height and derives the width instead: 50 by 50 first gives 768, so
    // it becomes 400 x 480, and the three-quarter step below makes that 300 x 360.
    if (h > 480) {
        h = 480;
        w = 400 * c / r;
    }
    // Small maps get a smaller window.
    if (c < 64 && r < 48) {
        // Both counts must be under their limits, so a map of 40 by 80 is not reduced.
        w /= 2;
        h /= 2;
    } else if (c < 96 && r < 72) {
        w = w * 3 / 4;
        h = h * 3 / 4;
    }
    // The minimum may break the proportions: 1 by 100 gives a width of 4, raised to 64.
    return {static_cast<int>(std::max<std::int64_t>(w, kMinimumSide)),
            static_cast<int>(std::max<std::int64_t>(h, kMinimumSide))};
}

CJumpDialog::CJumpDialog(const std::string& templateName, platform::Window* parent,
                         COverviewWindow* mapWindow)
    : platform::Dialog(templateName), m_parent(parent), m_mapWindow(mapWindow) {
    // Only the class's own template is registered here; any other name must already be known.
    if (templateName == kTemplateName &&
        platform::Resources::Get().FindDialog(kTemplateName) == nullptr) {
        RegisterTemplate();
    }
}

CJumpDialog::~CJumpDialog() = default;

int CJumpDialog::DoModal() {
    return platform::Dialog::DoModal(m_parent);
}

bool CJumpDialog::OnInitDialog() {
    const CHexMap* map = m_mapWindow != nullptr ? m_mapWindow->GetMap() : nullptr;
    const Size size = map != nullptr ? ComputeWindowSize(map->GetWidth(), map->GetHeight())
                                     : Size{kMinimumSide, kMinimumSide};
    // The size with the frame, kept where it was, then centred over the parent.
    Move(platform::Rect::FromSize(GetRect().TopLeft(), size));
    CenterOver(m_parent);
    // The offscreen picture.
    m_bitmap = std::make_unique<platform::Surface>(size.width, size.height);
    m_memoryDC = std::make_unique<CMemoryDC>(*m_bitmap);
    // The overview is redrawn every second.
    SetTimer(kRefreshTimer, kRefreshPeriod);
    return true;
}

void CJumpDialog::Render(platform::DrawContext& dc) {
    const platform::Rect client = GetClientRect();
    // Also covers calls made before OnInitDialog or after OnDestroy, when there is no offscreen
    // context.
    if (m_mapWindow == nullptr || m_memoryDC == nullptr || client.IsEmpty()) {
        return;
    }
    m_mapWindow->DrawOverviewWithView(m_memoryDC->DC(), client.Width(), client.Height());
    dc.BitBlt(client, *m_bitmap, {0, 0});
}

void CJumpDialog::OnTimer(int id) {
    if (id != kRefreshTimer) {
        return;
    }
    platform::DrawContext dc = GetDrawContext();
    Render(dc);
}

void CJumpDialog::OnPaint(platform::DrawContext& dc) {
    Render(dc);
}

void CJumpDialog::OnLeftDown(const platform::MouseEvent& e) {
    const platform::Rect client = GetClientRect();
    // An empty client area would mean dividing by zero below, so such a click is ignored.
    if (m_mapWindow == nullptr || client.IsEmpty()) {
        return;
    }
    // Map pictures reach tens of thousands of pixels: the products need 64 bits.
    m_clickedX = static_cast<int>(std::int64_t{e.point.x} * m_mapWindow->GetMapPixelWidth() /
                                  client.Width());
    // For example, y = 120 in a client 480 high on a map 24000 pixels tall gives 6000.
    m_clickedY = static_cast<int>(std::int64_t{e.point.y} * m_mapWindow->GetMapPixelHeight() /
                                  client.Height());
    EndDialog(platform::kIdOk);
}

void CJumpDialog::OnDestroy() {
    KillTimer(kRefreshTimer);
    // The context draws into m_bitmap, so it is restored and released while the bitmap still
    // exists.
    if (m_memoryDC != nullptr) {
        m_memoryDC->RestoreBitmap();
    }
    m_memoryDC.reset();
    m_bitmap.reset();
}
