#include "display/surfaces/MemoryDC.h"

#include <deque>
#include <memory>

struct CMemoryDC::Pooled {
    int handle = 0;
    platform::DrawContext dc{std::unique_ptr<platform::DrawTarget>()};
};

namespace {

struct CMemoryDCPool {
    // Every context ever made, so that they all live until the program ends.
    std::deque<std::unique_ptr<CMemoryDC::Pooled>> made;
    std::deque<CMemoryDC::Pooled*> free;
};

// Never destroyed: a CMemoryDC held by a static object may still return its context at exit.
CMemoryDCPool& Pool() {
    static CMemoryDCPool* pool = new CMemoryDCPool();
    return *pool;
}

CMemoryDC::Pooled* TakeContext() {
    CMemoryDCPool& pool = Pool();
    if (pool.free.empty()) {
        auto made = std::make_unique<CMemoryDC::Pooled>();
        made->handle = static_cast<int>(pool.made.size()) + 1;
        pool.made.push_back(std::move(made));
        return pool.made.back().get();
    }
    CMemoryDC::Pooled* taken = pool.free.front();
    pool.free.pop_front();
    return taken;
}

platform::DrawContext ContextOn(platform::Surface* bitmap) {
    if (bitmap == nullptr) {
        return platform::DrawContext(std::unique_ptr<platform::DrawTarget>());
    }
    return platform::DrawContext(*bitmap);
}

}  // namespace

CMemoryDC::CMemoryDC() : m_pooled(TakeContext()), m_original(nullptr), m_selected(nullptr) {}

CMemoryDC::CMemoryDC(platform::Surface& bitmap)
    : m_pooled(TakeContext()), m_original(&bitmap), m_selected(nullptr) {
    m_pooled->dc = ContextOn(&bitmap);
    m_selected = &bitmap;
}

CMemoryDC::~CMemoryDC() {
    // The borrowed picture may go right after this: the context forgets it before it waits.
    m_pooled->dc = ContextOn(nullptr);
    Pool().free.push_back(m_pooled);
}

platform::DrawContext& CMemoryDC::DC() {
    return m_pooled->dc;
}

int CMemoryDC::GetHandle() const {
    return m_pooled->handle;
}

std::size_t CMemoryDC::GetPoolSize() {
    return Pool().free.size();
}

platform::Surface* CMemoryDC::SelectBitmap(platform::Surface* bitmap) {
    platform::Surface* previous = m_selected;
    platform::DrawContext& dc = m_pooled->dc;
    const platform::Color text = dc.GetTextColor();
    const platform::Color background = dc.GetBackgroundColor();
    dc = ContextOn(bitmap);
    dc.SetTextColor(text);
    dc.SetBackgroundColor(background);
    m_selected = bitmap;
    return previous;
}
