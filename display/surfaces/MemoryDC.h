// CMemoryDC: a drawing context on an offscreen picture that can be swapped and restored.
#pragma once

#include "platform/draw/DrawContext.h"
#include "platform/draw/Surface.h"

// The selected picture is borrowed: it must outlive its selection.
class CMemoryDC {
public:
    // Nothing selected: the context draws nothing.
    CMemoryDC();
    explicit CMemoryDC(platform::Surface& bitmap);
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // Selects another picture (none: nothing), keeping the text and background colours;
    // answers the one selected before.
    platform::Surface* SelectBitmap(platform::Surface* bitmap);
    // Selects the picture of the construction again.
    void RestoreBitmap() { SelectBitmap(m_original); }
    platform::Surface* GetBitmap() const { return m_selected; }

    platform::DrawContext& DC() { return m_dc; }

private:
    platform::Surface* m_original;
    platform::Surface* m_selected;
    platform::DrawContext m_dc;
};
