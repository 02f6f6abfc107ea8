// Map windows of the terrain layers on small maps, with the generated sheets.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DisplayFixture.h"
#include "display/windows/SymbolWindow.h"
#include "engine/HexMap.h"
#include "platform/draw/Surface.h"

// A symbol window (the highest of the map-only layers) whose season a test sets, counting its
// shifts in order: +1 / -1 for a column step right / left, +2 / -2 for a row step.
class TestMapWindow : public CSymbolWindow {
public:
    using CSymbolWindow::CSymbolWindow;

    bool IsWinter() const override { return m_winter; }
    void ShiftContentsX(int pixels) override {
        m_shifts.push_back(pixels < 0 ? 1 : -1);
        CSymbolWindow::ShiftContentsX(pixels);
    }
    void ShiftContentsY(int pixels) override {
        m_shifts.push_back(pixels < 0 ? 2 : -2);
        CSymbolWindow::ShiftContentsY(pixels);
    }

    bool m_winter = false;
    std::vector<int> m_shifts;
};

class TerrainTest : public DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        SetPictureFolder(SUITE_DATA_DIR);
    }

    // A created window on m_map in `mode`, its client area about width x height.
    std::unique_ptr<TestMapWindow> MakeWindow(int width = 300, int height = 220,
                                              int mode = kView2DNormal) {
        auto w = std::make_unique<TestMapWindow>(&m_map);
        EXPECT_TRUE(w->Create({"", {0, 0, width, height}, 0, &m_frame}));
        if (mode != kView2DNormal) {
            w->SetViewMode(mode, 0, 0);
        }
        w->Redraw();
        Pump();
        return w;
    }

    // The blit log of a full terrain rebuild.
    static std::vector<CSurfaceWindow::BlitRecord> RebuildLog(TestMapWindow& w) {
        w.SetBlitLog(true);
        w.ClearBlitLog();
        w.Redraw();
        std::vector<CSurfaceWindow::BlitRecord> log = w.GetBlitLog();
        w.SetBlitLog(false);
        return log;
    }

    // The client area of the composed surface.
    static platform::Surface ClientPixels(TestMapWindow& w) {
        const platform::Rect client = w.GetClientRect();
        platform::Surface out(client.Width(), client.Height());
        out.Blit(client, *w.GetComposedSurface(), client);
        return out;
    }

    CHexMap m_map;
};
