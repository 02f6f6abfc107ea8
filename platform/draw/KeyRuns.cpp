#include "platform/draw/KeyRuns.h"

#include "platform/draw/Surface.h"

namespace platform {

KeyRuns::KeyRuns(const Surface& surface, Color key) : m_width(surface.Width()) {
    key &= kRgbMask;
    m_rowStart.reserve(static_cast<std::size_t>(surface.Height()) + 1);
    for (int y = 0; y < surface.Height(); ++y) {
        m_rowStart.push_back(static_cast<std::uint32_t>(m_runs.size()));
        const Color* row = surface.Row(y);
        int x = 0;
        while (x < m_width) {
            while (x < m_width && (row[x] & kRgbMask) == key) {
                ++x;
            }
            const int begin = x;
            while (x < m_width && (row[x] & kRgbMask) != key) {
                ++x;
            }
            if (x > begin) {
                m_runs.push_back(
                    {static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x)});
            }
        }
    }
    m_rowStart.push_back(static_cast<std::uint32_t>(m_runs.size()));
}

}  // namespace platform
