// Rectangle copies and fills between surfaces: the per-frame drawing work.
#include <cstring>

#include "platform/video.h"

namespace plat {

namespace {

bool Inside(const Surface& s, const Rect& r) {
  return r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
         r.right <= s.width && r.bottom <= s.height;
}

}  // namespace

namespace {

// Keyed pixels keep the destination's. Rows of two different surfaces never
// overlap, so those go 16 bytes at a time in vector blends; a surface keyed
// onto itself goes pixel by pixel.
template <class Pixel>
void KeyedRowOntoItself(Pixel* d, const Pixel* s, int w, Pixel key) {
  for (int i = 0; i < w; ++i)
    if (s[i] != key) d[i] = s[i];
}

template <class Pixel>
void KeyedRow(Pixel* d, const Pixel* s, int w, Pixel key) {
  typedef Pixel Lanes __attribute__((vector_size(16)));
  constexpr int n = 16 / sizeof(Pixel);
  const Lanes keys = Lanes{} + key;
  int i = 0;
  for (; i + n <= w; i += n) {
    Lanes from, to;
    std::memcpy(&from, s + i, sizeof from);
    std::memcpy(&to, d + i, sizeof to);
    const Lanes keyed = (Lanes)(from == keys);  // all ones where keyed
    to = (from & ~keyed) | (to & keyed);
    std::memcpy(d + i, &to, sizeof to);
  }
  KeyedRowOntoItself(d + i, s + i, w - i, key);
}

template <class Pixel>
void KeyedRowOf(bool sameSurface, std::uint8_t* d, const std::uint8_t* s, int w,
                std::uint32_t key) {
  auto* dp = reinterpret_cast<Pixel*>(d);
  const auto* sp = reinterpret_cast<const Pixel*>(s);
  if (sameSurface) KeyedRowOntoItself(dp, sp, w, static_cast<Pixel>(key));
  else KeyedRow(dp, sp, w, static_cast<Pixel>(key));
}

// Whole rows are one run; a run of 0 (the clear of every frame) is a memset.
template <class Pixel>
void FillRows(Surface& dst, const Rect& r, Pixel value) {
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

BlitResult BltFast(Surface* dst, int x, int y, Surface* src, const Rect& r, bool keyed) {
  if (!dst || !src) return BlitResult::InvalidRect;
  if (dst->lost || src->lost) return BlitResult::SurfaceLost;
  if (!Inside(*src, r)) return BlitResult::InvalidRect;
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (!Inside(*dst, {x, y, x + w, y + h})) return BlitResult::InvalidRect;
  if (w == 0 || h == 0) return BlitResult::Ok;
  const int bpp = dst->bytesPerPixel;
  if (src->bytesPerPixel != bpp) return BlitResult::InvalidRect;
  // memmove: a surface may be copied onto itself
  const std::size_t rowBytes = static_cast<std::size_t>(w) * bpp;
  const bool useKey = keyed && src->hasColourKey;
  for (int j = 0; j < h; ++j) {
    std::uint8_t* d = dst->pixels.data() + static_cast<std::size_t>(y + j) * dst->pitch + x * bpp;
    const std::uint8_t* s =
        src->pixels.data() + static_cast<std::size_t>(r.top + j) * src->pitch + r.left * bpp;
    if (!useKey) {
      std::memmove(d, s, rowBytes);
    } else if (bpp == 2) {
      KeyedRowOf<std::uint16_t>(src == dst, d, s, w, src->colourKey);
    } else {
      KeyedRowOf<std::uint32_t>(src == dst, d, s, w, src->colourKey);
    }
  }
  return BlitResult::Ok;
}

BlitResult ColourFill(Surface* dst, const Rect& r, std::uint32_t value) {
  if (!dst) return BlitResult::InvalidRect;
  if (dst->lost) return BlitResult::SurfaceLost;
  if (!Inside(*dst, r)) return BlitResult::InvalidRect;
  if (dst->bytesPerPixel == 2) FillRows(*dst, r, static_cast<std::uint16_t>(value));
  else FillRows(*dst, r, value);
  return BlitResult::Ok;
}

}  // namespace plat
