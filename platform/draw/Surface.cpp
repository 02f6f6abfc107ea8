#include "platform/draw/Surface.h"

#include <algorithm>
#include <cstring>

#include "platform/draw/KeyRuns.h"
#include "platform/draw/Region.h"

namespace platform {

namespace {

bool SizeAccepted(int width, int height) {
    return width >= 1 && height >= 1 && width <= Surface::kMaxSide && height <= Surface::kMaxSide &&
           static_cast<std::int64_t>(width) * height <= Surface::kMaxPixels;
}

// Calls fn(piece) for every part of `target` that a copy may change.
template <typename Fn>
void ForEachPiece(const Rect& target, const Region* clip, Fn&& fn) {
    if (clip == nullptr) {
        fn(target);
    } else {
        clip->ForEachPart(target, fn);
    }
}

// Copies the pixels of `in` whose RGB bits differ from the key.
void CopyKeyed(Color* out, const Color* in, int width, Color key) {
    for (int i = 0; i < width; ++i) {
        const Color s = in[i];
        out[i] = (s & kRgbMask) == key ? out[i] : s;
    }
}

// Copies the parts of the source row's runs inside [from, from + width) of the row, `in`
// pointing at `from` and `out` at where it lands. False, copying nothing, when the runs are so
// short that comparing every pixel is quicker.
bool CopyRuns(Color* out, const Color* in, std::span<const KeyRuns::Run> row, int from, int width) {
    const int to = from + width;
    auto first = std::partition_point(row.begin(), row.end(),
                                      [from](const KeyRuns::Run& r) { return r.end <= from; });
    auto last = std::partition_point(first, row.end(),
                                     [to](const KeyRuns::Run& r) { return r.begin < to; });
    // A run costs a call; below four pixels a run on average the plain loop wins.
    if ((last - first) * 4 > width) {
        return false;
    }
    for (auto it = first; it != last; ++it) {
        const int begin = std::max<int>(it->begin, from);
        const int end = std::min<int>(it->end, to);
        CopyPixels(out + (begin - from), in + (begin - from), end - begin);
    }
    return true;
}

Color PaletteColor(const PixelRows& rows, unsigned index) {
    return index < rows.palette.size() ? (rows.palette[index] & kRgbMask) : kBlack;
}

}  // namespace

Surface::Surface(int width, int height, Color fill) {
    if (!SizeAccepted(width, height)) {
        return;
    }
    // A row of a multiple of 2 KiB would put the rows of a column on the same cache sets: one
    // cache line more spreads them.
    constexpr int kSpreadWidth = 512;
    constexpr int kSpread = 16;
    m_width = width;
    m_height = height;
    m_stride = width % kSpreadWidth == 0 ? width + kSpread : width;
    m_pixels.assign(static_cast<std::size_t>(m_stride) * height, fill & kRgbMask);
}

Surface Surface::Monochrome(int width, int height) {
    Surface s(width, height, kBlack);
    s.m_monochrome = !s.IsEmpty();
    return s;
}

Surface Surface::FromPixels(const PixelRows& rows) {
    int bpp = rows.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) {
        return {};
    }
    if (!SizeAccepted(rows.width, rows.height) || rows.data == nullptr) {
        return {};
    }
    std::size_t rowBytes = (static_cast<std::size_t>(rows.width) * bpp + 7) / 8;
    if (rows.stride < rowBytes) {
        return {};
    }
    // The last row must end inside the bytes given; checked by division, since a stride from
    // a file's header times the height may not fit a size_t.
    std::size_t laterRows = static_cast<std::size_t>(rows.height) - 1;
    if (rows.dataSize < rowBytes ||
        (laterRows > 0 && (rows.dataSize - rowBytes) / laterRows < rows.stride)) {
        return {};
    }
    Surface s(rows.width, rows.height, kBlack);
    for (int y = 0; y < rows.height; ++y) {
        int storedRow = rows.bottomUp ? rows.height - 1 - y : y;
        const std::uint8_t* in = rows.data + rows.stride * static_cast<std::size_t>(storedRow);
        Color* out = s.Row(y);
        for (int x = 0; x < rows.width; ++x) {
            switch (bpp) {
                case 1:
                    out[x] = PaletteColor(rows, (in[x / 8] >> (7 - x % 8)) & 1);
                    break;
                case 4:
                    out[x] = PaletteColor(rows, (in[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF);
                    break;
                case 8:
                    out[x] = PaletteColor(rows, in[x]);
                    break;
                case 24:
                    out[x] = Rgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                    break;
                default:
                    out[x] = Rgb(in[4 * x + 2], in[4 * x + 1], in[4 * x]);
                    break;
            }
        }
    }
    return s;
}

Color Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    return Row(y)[x];
}

void Surface::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    Row(y)[x] = c & kRgbMask;
}

void Surface::Fill(const Rect& r, Color c, const Region* clip) {
    Rect target = r.Intersect(Bounds());
    if (target.IsEmpty()) {
        return;
    }
    c &= kRgbMask;
    ForEachPiece(target, clip, [&](const Rect& piece) {
        for (int y = piece.top; y < piece.bottom; ++y) {
            std::fill(Row(y) + piece.left, Row(y) + piece.right, c);
        }
    });
}

bool Surface::BlitAt(Point dst, const Surface& src, const Rect& srcRect,
                     const BlitOptions& options) {
    return Blit(Rect::FromSize(dst, srcRect.GetSize()), src, srcRect, options);
}

bool Surface::Blit(const Rect& dstRect, const Surface& src, const Rect& srcRect,
                   const BlitOptions& options) {
    if (options.drawn != nullptr) {
        *options.drawn = Rect{};
    }
    if (dstRect.IsEmpty() || srcRect.IsEmpty() || !src.Bounds().Contains(srcRect)) {
        return false;
    }
    Rect target = dstRect.Intersect(Bounds());
    if (target.IsEmpty()) {
        return true;
    }
    std::optional<Color> key;
    if (options.sourceKey) {
        key = src.m_colorKey;
    }
    bool stretch = static_cast<std::int64_t>(dstRect.right) - dstRect.left != srcRect.Width() ||
                   static_cast<std::int64_t>(dstRect.bottom) - dstRect.top != srcRect.Height();
    const Surface* from = &src;
    Rect fromRect = srcRect;
    Surface staged;
    const KeyRuns* runs = options.runs;
    if (runs != nullptr &&
        (!key || stretch || runs->Width() != src.Width() || runs->Height() != src.Height())) {
        runs = nullptr;
    }
    // Within one surface a plain copy of one piece can pick a safe row order; anything that
    // visits pixels in another order reads from a staged copy of the source instead.
    bool multiplePieces = options.clip != nullptr && options.clip->Rects().size() > 1;
    if (&src == this && !srcRect.Intersect(dstRect).IsEmpty() &&
        (stretch || key || multiplePieces)) {
        staged = Crop(srcRect);
        from = &staged;
        fromRect = staged.Bounds();
        runs = nullptr;
    }
    const KeyRuns::Shape* shape = nullptr;
    if (runs != nullptr) {
        // Only the bounds of the pixels that are not the key can change; where they fill their
        // bounds the copy is a plain one.
        shape = &runs->ShapeOf(srcRect);
        target = shape->opaque.Offset(dstRect.left - srcRect.left, dstRect.top - srcRect.top)
                     .Intersect(target);
        if (shape->solid) {
            key.reset();
            runs = nullptr;
            shape = nullptr;
        }
    }
    if (options.drawn != nullptr) {
        *options.drawn =
            options.clip == nullptr ? target : target.Intersect(options.clip->Bounds());
    }
    if (target.IsEmpty()) {
        return true;
    }
    ForEachPiece(target, options.clip, [&](const Rect& piece) {
        if (stretch) {
            StretchPiece(piece, dstRect, *from, fromRect, key);
        } else {
            CopyPiece(piece, dstRect, *from, fromRect, key, runs, shape);
        }
    });
    return true;
}

void Surface::CopyPiece(const Rect& piece, const Rect& dstRect, const Surface& src,
                        const Rect& srcRect, std::optional<Color> key, const KeyRuns* runs,
                        const KeyRuns::Shape* shape) {
    // Rows up to this width are copied without a library call.
    constexpr int kShortRow = 64;
    int dx = srcRect.left - dstRect.left;
    int dy = srcRect.top - dstRect.top;
    // A piece that holds the whole shape takes its spans as they are.
    if (key && shape != nullptr && !shape->spans.empty() &&
        piece.Contains(shape->opaque.Offset(-dx, -dy))) {
        for (const KeyRuns::Shape::Span& span : shape->spans) {
            const int y = srcRect.top + span.row;
            CopyPixels(Row(y - dy) + span.begin - dx, src.Row(y) + span.begin,
                       span.end - span.begin);
        }
        return;
    }
    int width = piece.Width();
    auto copyRow = [&](int y) {
        const Color* in = src.Row(y + dy) + piece.left + dx;
        Color* out = Row(y) + piece.left;
        // The shape narrowed each row to the runs that reach into the source rectangle.
        if (key && runs != nullptr &&
            CopyRuns(out, in,
                     shape != nullptr
                         ? runs->RunsBetween(
                               shape->firstRun[static_cast<std::size_t>(y + dy - srcRect.top)],
                               shape->endRun[static_cast<std::size_t>(y + dy - srcRect.top)])
                         : runs->RowRuns(y + dy),
                     piece.left + dx, width)) {
            return;
        }
        if (key) {
            CopyKeyed(out, in, width, *key);
        } else if (&src != this && width <= kShortRow) {
            CopyPixels(out, in, width);
        } else {
            std::memmove(out, in, static_cast<std::size_t>(width) * sizeof(Color));
        }
    };
    // Moving rows down within one surface must start at the bottom.
    if (&src == this && dy < 0) {
        for (int y = piece.bottom - 1; y >= piece.top; --y) {
            copyRow(y);
        }
    } else {
        for (int y = piece.top; y < piece.bottom; ++y) {
            copyRow(y);
        }
    }
}

void Surface::StretchPiece(const Rect& piece, const Rect& dstRect, const Surface& src,
                           const Rect& srcRect, std::optional<Color> key) {
    // Exact 64-bit widths: a destination wider than int can hold must still map into the source.
    std::int64_t dw = static_cast<std::int64_t>(dstRect.right) - dstRect.left;
    std::int64_t dh = static_cast<std::int64_t>(dstRect.bottom) - dstRect.top;
    std::int64_t sw = srcRect.Width();
    std::int64_t sh = srcRect.Height();
    std::vector<int> columns(static_cast<std::size_t>(piece.Width()));
    for (int x = piece.left; x < piece.right; ++x) {
        columns[static_cast<std::size_t>(x - piece.left)] =
            srcRect.left +
            static_cast<int>((x - static_cast<std::int64_t>(dstRect.left)) * sw / dw);
    }
    for (int y = piece.top; y < piece.bottom; ++y) {
        int sy =
            srcRect.top + static_cast<int>((y - static_cast<std::int64_t>(dstRect.top)) * sh / dh);
        const Color* in = src.Row(sy);
        Color* out = Row(y) + piece.left;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            Color s = in[columns[i]];
            if (!key || (s & kRgbMask) != *key) {
                out[i] = s;
            }
        }
    }
}

Surface Surface::Crop(const Rect& r) const {
    Rect part = r.Intersect(Bounds());
    if (part.IsEmpty()) {
        return {};
    }
    Surface out(part.Width(), part.Height());
    out.m_monochrome = m_monochrome;
    for (int y = part.top; y < part.bottom; ++y) {
        std::memcpy(out.Row(y - part.top), Row(y) + part.left,
                    static_cast<std::size_t>(part.Width()) * sizeof(Color));
    }
    return out;
}

bool Surface::SamePixels(const Surface& other) const {
    if (m_width != other.m_width || m_height != other.m_height) {
        return false;
    }
    for (int y = 0; y < m_height; ++y) {
        const Color* a = Row(y);
        const Color* b = other.Row(y);
        for (int x = 0; x < m_width; ++x) {
            if (((a[x] ^ b[x]) & kRgbMask) != 0) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace platform
