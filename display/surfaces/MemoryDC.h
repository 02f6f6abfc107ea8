// CMemoryDC: a drawing context from the program-wide pool, on an offscreen picture that can be
// swapped and restored.
#pragma once

#include <cstddef>

#include "platform/draw/DrawContext.h"
#include "platform/draw/Surface.h"

// Contexts are taken from one first-in first-out pool and go back to it when their CMemoryDC
// ends; the pool makes a new one only when it is empty and never frees one while the program
// runs. A context comes back from the pool with nothing selected and its state reset, so no
// picture of an earlier user is reachable through it. User-interface thread only. The selected
// picture is borrowed: it must outlive its selection.
class CMemoryDC {
public:
    // Nothing selected: the context draws nothing.
    CMemoryDC();
    explicit CMemoryDC(platform::Surface& bitmap);
    ~CMemoryDC();
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // Selects another picture (none: nothing), keeping the text and background colours;
    // answers the one selected before.
    platform::Surface* SelectBitmap(platform::Surface* bitmap);
    // Selects the picture of the construction again.
    void RestoreBitmap() { SelectBitmap(m_original); }
    platform::Surface* GetBitmap() const { return m_selected; }

    platform::DrawContext& DC();
    // The pooled context's number, the same for as long as the program runs (1 for the first
    // context the pool made).
    int GetHandle() const;
    // How many contexts wait in the pool.
    static std::size_t GetPoolSize();

    struct Pooled;

private:
    Pooled* m_pooled;  // owned by the pool
    platform::Surface* m_original;
    platform::Surface* m_selected;
};
