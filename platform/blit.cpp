// Rectangle copies and fills between surfaces: the per-frame drawing work.
#include <algorithm>
#include <cstring>

#include "platform/video.h"

namespace plat {

namespace {

// An empty rectangle (left == right or top == bottom) counts as inside.
bool Inside(const Surface& s, const Rect& r) {
  return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
         r.right <= s.width && r.bottom <= s.height;
}

// A surface keyed onto itself goes pixel by pixel, each pixel read after
// the ones before it were written.
template <class Pixel>
void KeyedRowOntoItself(Pixel* d, const Pixel* s, int w, Pixel key) {
  // Left to right, so when rectangles overlap a pixel already written can be read again as source.
  for (int i = 0; i < w; ++i)
    if (s[i] != key) d[i] = s[i];
}

// ---- opaque runs ---------------------------------------------------------

template <class Pixel>
void BuildRuns(Surface& src, Pixel key) {
  // Each row becomes its maximal spans of non-key pixels, with the span's pixels appended to
  // packed at byte offset packedAt. A 16-bit row [K,a,b,K,c] gives runs {1,3,0} and {4,5,4}.
  OpaqueRuns& o = src.opaqueRuns;
  o.runs.clear();
  o.packed.clear();
  // height+1 entries, so row y's runs are rowStart[y] up to rowStart[y+1]; the last entry is set
  // after the loop.
  o.rowStart.resize(static_cast<std::size_t>(src.height) + 1);
  for (int y = 0; y < src.height; ++y) {
    o.rowStart[y] = static_cast<std::uint32_t>(o.runs.size());
    const auto* p = reinterpret_cast<const Pixel*>(src.pixels.data() +
                                                   static_cast<std::size_t>(y) * src.pitch);
    int x = 0;
    while (x < src.width) {
      while (x < src.width && p[x] == key) ++x;
      if (x == src.width) break;
      const int begin = x;
      while (x < src.width && p[x] != key) ++x;
      o.runs.push_back({static_cast<std::uint16_t>(begin), static_cast<std::uint16_t>(x),
                        static_cast<std::uint32_t>(o.packed.size())});
      o.packed.insert(o.packed.end(), reinterpret_cast<const std::uint8_t*>(p + begin),
                      reinterpret_cast<const std::uint8_t*>(p + x));
    }
  }
  o.rowStart[src.height] = static_cast<std::uint32_t>(o.runs.size());
  o.key = key;
  o.stale = false;
}

template <class Pixel>
const OpaqueRuns& RunsOf(Surface& src) {
  // Rebuilt when marked stale by a lock, unlock, blit or fill onto the surface, or when the colour
  // key changed.
  const auto key = static_cast<Pixel>(src.colourKey);
  OpaqueRuns& o = src.opaqueRuns;
  if (o.stale || o.key != key) BuildRuns<Pixel>(src, key);
  return o;
}

// GCC vector type, used only as a 16-byte block for copies.
typedef std::uint8_t Bytes16 __attribute__((vector_size(16)));

// n bytes, n even; the two surfaces' rows never overlap, so short copies
// take two overlapping moves and long ones 16 bytes at a time.
inline void CopyRun(std::uint8_t* d, const std::uint8_t* s, std::size_t n) {
  // For 16..512 bytes the last 16 bytes are saved first and written last, overlapping the loop's
  // tail. With n = 40 the loop copies 0..32 and the saved block covers 24..40.
  if (n >= 16) {
    if (n > 512) {
      std::memcpy(d, s, n);
      return;
    }
    Bytes16 last;
    std::memcpy(&last, s + n - 16, 16);
    std::size_t i = 0;
    for (; i + 32 < n; i += 32) {
      Bytes16 v, w;
      std::memcpy(&v, s + i, 16);
      std::memcpy(&w, s + i + 16, 16);
      std::memcpy(d + i, &v, 16);
      std::memcpy(d + i + 16, &w, 16);
    }
    if (i + 16 < n) {
      Bytes16 v;
      std::memcpy(&v, s + i, 16);
      std::memcpy(d + i, &v, 16);
    }
    std::memcpy(d + n - 16, &last, 16);
  } else if (n >= 8) {
    std::uint64_t a, b;
    std::memcpy(&a, s, 8);
    std::memcpy(&b, s + n - 8, 8);
    std::memcpy(d, &a, 8);
    std::memcpy(d + n - 8, &b, 8);
  } else if (n >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, s, 4);
    std::memcpy(&b, s + n - 4, 4);
    std::memcpy(d, &a, 4);
    std::memcpy(d + n - 4, &b, 4);
  } else if (n >= 2) {
    std::uint16_t a;
    std::memcpy(&a, s, 2);
    std::memcpy(d, &a, 2);
  }
}

// The first run of [a, e) that ends past x.
inline const OpaqueRuns::Run* FirstEndingPast(const OpaqueRuns::Run* a, const OpaqueRuns::Run* e,
                                              int x) {
  // A row's runs are sorted and disjoint, so partition_point applies; for 8 or fewer a linear scan
  // is used.
  if (e - a > 8)
    return std::partition_point(a, e, [x](const OpaqueRuns::Run& r) { return r.end <= x; });
  while (a < e && a->end <= x) ++a;
  return a;
}

// Keyed pixels keep the destination's: only the runs between them are
// copied, cut at the source rectangle's sides.
template <int kBytes, bool kCut>
void CopyRuns(Surface& dst, int x, int y, const Surface& src, const OpaqueRuns& o, const Rect& r) {
  const OpaqueRuns::Run* runs = o.runs.data();
  const std::uint8_t* packed = o.packed.data();
  const std::size_t dstPitch = dst.pitch, srcPitch = src.pitch;
  std::uint8_t* d = dst.pixels.data() + static_cast<std::size_t>(y) * dstPitch +
                    static_cast<std::size_t>(x) * kBytes;
  const std::uint8_t* s = src.pixels.data() + static_cast<std::size_t>(r.top) * srcPitch;
  for (int j = r.top; j < r.bottom; ++j, d += dstPitch, s += srcPitch) {
    const OpaqueRuns::Run* a = runs + o.rowStart[j];
    const OpaqueRuns::Run* e = runs + o.rowStart[j + 1];
    // The source rectangle spans whole rows with r.left 0, so run offsets need no cutting.
    if (!kCut) {
      for (; a < e; ++a)
        CopyRun(d + a->begin * kBytes, packed + a->packedAt,
                static_cast<std::size_t>(a->end - a->begin) * kBytes);
      continue;
    }
    // With r.left 10, r.right 20 and a run [5,15), pixels 10..15 go to destination offset 0, read
    // from packed + 5 * kBytes.
    for (a = FirstEndingPast(a, e, r.left); a < e && a->begin < r.right; ++a) {
      const int begin = std::max<int>(a->begin, r.left), end = std::min<int>(a->end, r.right);
      CopyRun(d + (begin - r.left) * kBytes, packed + a->packedAt + (begin - a->begin) * kBytes,
              static_cast<std::size_t>(end - begin) * kBytes);
    }
  }
}

template <class Pixel>
void KeyedCopy(Surface& dst, int x, int y, Surface& src, const Rect& r) {
  constexpr int kBytes = sizeof(Pixel);
  // Onto itself the live pixels are read in order, since the packed copy would not show pixels
  // this blit has already written.
  if (&dst == &src) {
    const auto key = static_cast<Pixel>(src.colourKey);
    for (int j = 0; j < r.bottom - r.top; ++j)
      KeyedRowOntoItself(
          reinterpret_cast<Pixel*>(dst.pixels.data() + static_cast<std::size_t>(y + j) * dst.pitch) + x,
          reinterpret_cast<const Pixel*>(src.pixels.data() +
                                         static_cast<std::size_t>(r.top + j) * src.pitch) + r.left,
          r.right - r.left, key);
    return;
  }
  const OpaqueRuns& o = RunsOf<Pixel>(src);
  if (r.left == 0 && r.right == src.width) CopyRuns<kBytes, false>(dst, x, y, src, o, r);
  else CopyRuns<kBytes, true>(dst, x, y, src, o, r);
}

// Whole rows are one run; a run of 0 (the clear of every frame) is a memset.
template <class Pixel>
void FillRows(Surface& dst, const Rect& r, Pixel value) {
  // Full-width rows with no pitch padding are contiguous: a 320×240 16-bit surface with pitch 640
  // fills as one run of 76,800 pixels.
  const bool whole = r.left == 0 && r.right == dst.width &&
                     dst.pitch == dst.width * static_cast<int>(sizeof(Pixel));
  const int rows = whole ? 1 : r.bottom - r.top;
  const std::size_t run = static_cast<std::size_t>(r.right - r.left) * (whole ? r.bottom - r.top : 1);
  for (int k = 0; k < rows; ++k) {
    auto* at = reinterpret_cast<Pixel*>(dst.pixels.data() +
                                        static_cast<std::size_t>(r.top + k) * dst.pitch) + r.left;
    if (value == 0) std::memset(at, 0, run * sizeof(Pixel));
    else std::fill(at, at + run, value);
  }
}

}  // namespace

// The caller may write through the pointer, so the runs are marked for rebuilding.
std::uint8_t* LockSurface(Surface* surface) {
  if (!surface || surface->lost) return nullptr;
  surface->opaqueRuns.stale = true;
  return surface->pixels.data();
}

void UnlockSurface(Surface* surface) {
  if (surface) surface->opaqueRuns.stale = true;
}

BlitResult BltFast(Surface* dst, int x, int y, Surface* src, const Rect& r, bool keyed) {
  // Null surfaces report InvalidRect.
  if (!dst || !src) return BlitResult::InvalidRect;
  if (dst->lost || src->lost) return BlitResult::SurfaceLost;
  if (!Inside(*src, r)) return BlitResult::InvalidRect;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (!Inside(*dst, {x, y, x + w, y + h})) return BlitResult::InvalidRect;
  // Empty copies succeed only after both rectangles were checked.
  if (w == 0 || h == 0) return BlitResult::Ok;
  const int bpp = dst->bytesPerPixel;
  // Surfaces of different depths are refused, not converted.
  if (src->bytesPerPixel != bpp) return BlitResult::InvalidRect;
  // The destination's pixels change, so its runs rebuild the next time it is a keyed source.
  dst->opaqueRuns.stale = true;
  // Without a colour key on the source, a keyed request is a plain copy.
  if (keyed && src->hasColourKey) {
    if (bpp == 2) KeyedCopy<std::uint16_t>(*dst, x, y, *src, r);
    else KeyedCopy<std::uint32_t>(*dst, x, y, *src, r);
    return BlitResult::Ok;
  }
  // memmove: a surface may be copied onto itself
  const std::size_t rowBytes = static_cast<std::size_t>(w) * bpp;
  for (int j = 0; j < h; ++j)
    std::memmove(dst->pixels.data() + static_cast<std::size_t>(y + j) * dst->pitch + x * bpp,
                 src->pixels.data() + static_cast<std::size_t>(r.top + j) * src->pitch + r.left * bpp,
                 rowBytes);
  return BlitResult::Ok;
}

BlitResult ColourFill(Surface* dst, const Rect& r, std::uint32_t value) {
  if (!dst) return BlitResult::InvalidRect;
  if (dst->lost) return BlitResult::SurfaceLost;
  if (!Inside(*dst, r)) return BlitResult::InvalidRect;
  dst->opaqueRuns.stale = true;
  // On 16-bit surfaces only the value's low 16 bits are used.
  if (dst->bytesPerPixel == 2) FillRows(*dst, r, static_cast<std::uint16_t>(value));
  else FillRows(*dst, r, value);
  return BlitResult::Ok;
}

}  // namespace plat
