// BMP pictures: our header checks first, then SDL's decoder.
#include <cstdio>
#include <cstring>

#include "platform/internal.h"
#include "platform/video.h"

namespace plat {

namespace {

// Both limits bind: 8192 on each side would be 67,108,864 pixels, but kMaxPixels is 16,777,216, so
// 4096×4096 passes and 8192×4096 is refused.
constexpr std::uint32_t kMaxSide = 8192;
constexpr std::uint64_t kMaxPixels = 16u * 1024 * 1024;

// Little-endian reads with no bounds check, so callers must first check that the bytes lie inside
// the data.
std::uint32_t U16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Everything the decoder will read must be plausible and inside the data.
bool CheckBmpHeaders(const std::uint8_t* d, std::size_t size) {
  constexpr std::size_t kFileHeader = 14;
  // 26 bytes are the 14-byte file header plus the 12-byte core header, the smallest accepted, so
  // infoSize and the core fields can be read.
  if (size < kFileHeader + 12 || d[0] != 'B' || d[1] != 'M') return false;
  const std::uint64_t offBits = U32(d + 10);
  const std::uint32_t infoSize = U32(d + 14);
  if (infoSize != 12 && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 &&
      infoSize != 124)
    return false;
  // The whole info header must lie in the data before any field is read. For a 40-byte header the
  // last field read, colorsUsed, ends at offset 50, within 54.
  if (kFileHeader + infoSize > size) return false;
  const std::uint8_t* h = d + kFileHeader;
  std::int64_t width, height;
  std::uint32_t planes, bits, compression = 0, colorsUsed = 0;
  std::uint32_t paletteEntry = 4;
  // The 12-byte core header has unsigned 16-bit sides, no compression or colour-count fields, and
  // 3-byte palette entries.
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
  // With a 40-byte header the three 4-byte masks follow it, adding 12 bytes. Larger headers hold
  // the masks inside themselves.
  if (compression == 3) {  // bit fields: three masks after a short header
    if (bits != 16 && bits != 32) return false;
    if (infoSize == 40) tables += 12;
  } else if (compression != 0) {
    return false;  // run-length and embedded formats are not ours
  }
  if (bits <= 8) {
    // A colour count of 0 means a full table: at 8 bits that is 256 entries of 4 bytes, so with a
    // 40-byte header tables becomes 14 + 40 + 1024 = 1078.
    const std::uint64_t colours = colorsUsed ? colorsUsed : (1u << bits);
    if (colours > (1u << bits)) return false;
    tables += colours * paletteEntry;
  }
  // The pixel data must start after the header and palette, and the palette must end inside the
  // data.
  if (offBits < tables || tables > size) return false;
  // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  return offBits + rowBytes * static_cast<std::uint64_t>(height) <= size;
}

// Plain 24-bit rows (no compression), the form of all our pictures: read
// straight from the bytes. SDL's decoder gives the same colours for them.
struct PlainRows {
  int width = 0, height = 0;
  bool topDown = false;
  const std::uint8_t* first = nullptr;  // the file's first stored row
  std::size_t rowBytes = 0;
};

// This checks only depth and compression. It relies on CheckBmpHeaders having run, so the rows
// read later are known to fit; any other form goes to SDL's decoder.
bool IsPlainTwentyFourBit(const std::uint8_t* d, PlainRows& out) {
  const std::uint8_t* h = d + 14;
  const std::uint32_t infoSize = U32(h);
  std::int64_t width, height;
  if (infoSize == 12) {
    width = U16(h + 4);
    height = U16(h + 6);
    if (U16(h + 10) != 24) return false;
  } else {
    width = static_cast<std::int32_t>(U32(h + 4));
    height = static_cast<std::int32_t>(U32(h + 8));
    if (U16(h + 14) != 24 || U32(h + 16) != 0) return false;
  }
  out.topDown = height < 0;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height < 0 ? -height : height);
  out.first = d + U32(d + 10);
  out.rowBytes = (static_cast<std::size_t>(out.width) * 24 + 31) / 32 * 4;
  return true;
}

// Decodes checked BMP bytes: start(width, height) once, then row(y, rgb) for
// each row top-down, rgb being width pixels 0x00RRGGBB. False on any fault,
// or when start or row says no.
template <typename Start, typename Row>
bool DecodeRows(const void* data, std::size_t size, Start start, Row row) {
  // SDL_RWFromConstMem takes an int size, so anything larger is refused before the cast.
  if (!data || size > 0x7FFFFFFF) return false;
  const auto* d = static_cast<const std::uint8_t*>(data);
  if (!CheckBmpHeaders(d, size)) return false;
  std::vector<std::uint32_t> line;
  PlainRows plain;
  if (IsPlainTwentyFourBit(d, plain)) {
    if (!start(plain.width, plain.height)) return false;
    line.resize(static_cast<std::size_t>(plain.width));
    for (int y = 0; y < plain.height; ++y) {
      // A bottom-up file stores the picture's last row first: with height 4, output row 0 reads
      // stored row 3.
      const int stored = plain.topDown ? y : plain.height - 1 - y;
      const std::uint8_t* p = plain.first + static_cast<std::size_t>(stored) * plain.rowBytes;
      for (int x = 0; x < plain.width; ++x, p += 3)
        line[x] = (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[1]) << 8) | p[0];
      if (!row(y, line.data())) return false;
    }
    return true;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return false;
  // The 1 hands rw to SDL, which closes it whether or not the load succeeds.
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return false;
  // start runs only when the lock succeeded; the && skips it otherwise.
  bool ok = SDL_LockSurface(rgb) == 0 && start(rgb->w, rgb->h);
  if (ok) {
    line.resize(static_cast<std::size_t>(rgb->w));
    for (int y = 0; y < rgb->h && ok; ++y) {
      const auto* p = reinterpret_cast<const std::uint8_t*>(rgb->pixels) +
                      static_cast<std::size_t>(y) * static_cast<std::size_t>(rgb->pitch);
      for (int x = 0; x < rgb->w; ++x, p += 4) {
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        line[x] = v & 0xFFFFFF;
      }
      ok = row(y, line.data());
    }
  }
  // The surface is unlocked only if the lock took, since SDL_LockSurface may have failed above.
  if (rgb->locked) SDL_UnlockSurface(rgb);
  SDL_FreeSurface(rgb);
  return ok;
}

}  // namespace

bool DecodeBmp(const void* data, std::size_t size, Bitmap& out) {
  // Reset first, so a failure leaves an empty Bitmap rather than a partly filled one.
  out = Bitmap{};
  const bool ok = DecodeRows(
      data, size,
      [&](int w, int h) {
        out.width = w;
        out.height = h;
        out.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        return true;
      },
      [&](int y, const std::uint32_t* rgb) {
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(y) * out.width, rgb,
                    static_cast<std::size_t>(out.width) * 4);
        return true;
      });
  if (!ok) out = Bitmap{};
  return ok;
}

// Gives a new surface holding the picture, or nullptr; on failure the surface start made, if any,
// is released.
Surface* DecodeBmpToSurface(const void* data, std::size_t size) {
  Surface* s = nullptr;
  const bool ok = DecodeRows(
      data, size,
      [&](int w, int h) {
        s = CreateSurface(w, h);
        return s != nullptr;
      },
      [&](int y, const std::uint32_t* rgb) {
        std::uint8_t* row = s->pixels.data() + static_cast<std::size_t>(y) * s->pitch;
        if (s->bytesPerPixel == 2) {
          // PixelFromRgb's 5-6-5 reduction, low bits dropped, without a call a pixel
          for (int x = 0; x < s->width; ++x) {
            const std::uint32_t c = rgb[x];
            // Each channel keeps its top bits: 0x00FF8040 gives 0xF800 | 0x0400 | 0x0008 = 0xFC08.
            const auto v = static_cast<std::uint16_t>(((c >> 8) & 0xF800) | ((c >> 5) & 0x07E0) |
                                                      ((c >> 3) & 0x001F));
            std::memcpy(row + 2 * x, &v, 2);
          }
        } else {
          std::memcpy(row, rgb, static_cast<std::size_t>(s->width) * 4);  // already x8r8g8b8
        }
        return true;
      });
  if (ok) return s;
  ReleaseSurface(s);
  return nullptr;
}

// The file is read in 64 KiB chunks. A file of exactly maxSize bytes is accepted and one more byte
// fails; on any failure out is left empty.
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
    // A short read ends the loop at end of file or on error, and ferror tells which.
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
