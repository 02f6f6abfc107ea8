#include "display/surfaces/MemoryDC.h"

#include <memory>

namespace {

platform::DrawContext ContextOn(platform::Surface* bitmap) {
    if (bitmap == nullptr) {
        return platform::DrawContext(std::unique_ptr<platform::DrawTarget>());
    }
    return platform::DrawContext(*bitmap);
}

}  // namespace

CMemoryDC::CMemoryDC() : m_original(nullptr), m_selected(nullptr), m_dc(ContextOn(nullptr)) {}

CMemoryDC::CMemoryDC(platform::Surface& bitmap)
    : m_original(&bitmap), m_selected(&bitmap), m_dc(bitmap) {}

platform::Surface* CMemoryDC::SelectBitmap(platform::Surface* bitmap) {
    platform::Surface* previous = m_selected;
    const platform::Color text = m_dc.GetTextColor();
    const platform::Color background = m_dc.GetBackgroundColor();
    m_dc = ContextOn(bitmap);
    m_dc.SetTextColor(text);
    m_dc.SetBackgroundColor(background);
    m_selected = bitmap;
    return previous;
}
