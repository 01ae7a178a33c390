// BMP pictures: our header checks first, then SDL's decoder.
#include <cstdio>
#include <cstring>

#include "platform/internal.h"
#include "platform/video.h"

namespace plat {

namespace {

constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint64_t kMaxPixels = 16u * 1024 * 1024;

std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Everything the decoder will read must be plausible and inside the data.
bool CheckBmpHeaders(const std::uint8_t* d, std::size_t size) {
  constexpr std::size_t kFileHeader = 14;
  if (size < kFileHeader + 12 || d[0] != 'B' || d[1] != 'M') return false;
  const std::uint64_t offBits = U32(d + 10);
  const std::uint32_t infoSize = U32(d + 14);
  if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
      infoSize != 124)
    return false;
  if (kFileHeader + infoSize > size) return false;
  const std::uint8_t* h = d + kFileHeader;
  std::int64_t width, height;
  std::uint32_t planes, bits, compression = 0, colorsUsed = 0;
  std::uint32_t paletteEntry = 4;
  if (infoSize == 12) {
    width = U16(h + 4);
    height = U16(h + 6);
    planes = U16(h + 8);
    bits = U16(h + 10);
    paletteEntry = 3;
  } else {
    width = static_cast<std::int32_t>(U32(h + 4));
    height = static_cast<std::int32_t>(U32(h + 8));
    planes = U16(h + 12);
    bits = U16(h + 14);
    compression = U32(h + 16);
    colorsUsed = U32(h + 32);
  }
  if (height < 0) height = -height;  // top-down rows
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return false;
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kMaxPixels)
    return false;
  if (planes != 1) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
  std::uint64_t tables = kFileHeader + infoSize;
  if (compression == 3) {  // bit fields: three masks after a short header
    if (bits != 16 && bits != 32) return false;
    if (infoSize == 40) tables += 12;
  } else if (compression != 0) {
    return false;  // run-length and embedded formats are not ours
  }
  if (bits <= 8) {
    const std::uint64_t colours = colorsUsed ? colorsUsed : (1u << bits);
    if (colours > (1u << bits)) return false;
    tables += colours * paletteEntry;
  }
  if (offBits < tables || tables > size) return false;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  return offBits + rowBytes * static_cast<std::uint64_t>(height) <= size;
}

}  // namespace

bool DecodeBmp(const void* data, std::size_t size, Bitmap& out) {
  out = Bitmap{};
  if (!data || size > 0x7FFFFFFF) return false;
  if (!CheckBmpHeaders(static_cast<const std::uint8_t*>(data), size)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return false;
  bool ok = SDL_LockSurface(rgb) == 0;
  if (ok) {
    out.width = rgb->w;
    out.height = rgb->h;
    out.pixels.resize(static_cast<std::size_t>(rgb->w) * static_cast<std::size_t>(rgb->h));
    for (int y = 0; y < rgb->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint8_t*>(rgb->pixels) +
                        static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch);
      for (int x = 0; x < rgb->w; ++x) {
        std::uint32_t p;
        std::memcpy(&p, row + static_cast<std::size_t>(x) * 4, 4);
        out.pixels[static_cast<std::size_t>(y) * rgb->w + x] = p & 0xFFFFFF;
      }
    }
    SDL_UnlockSurface(rgb);
  }
  SDL_FreeSurface(rgb);
  if (!ok) out = Bitmap{};
  return ok;
}

bool ReadWholeFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>& out) {
  out.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bool ok = true;
  std::uint8_t chunk[65536];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
    if (n > 0) {
      if (out.size() + n > maxSize) {
        ok = false;
        break;
      }
      out.insert(out.end(), chunk, chunk + n);
    }
    if (n < sizeof chunk) {
      ok = !std::ferror(f);
      break;
    }
  }
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

}  // namespace plat
