// Surfaces of either pixel depth whatever the build's layout, for the keyed
// copy's test and its benchmark, which set both depths side by side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/video.h"

namespace surface_support {

// A surface of `depth` bits, cleared to 0, with no key.
inline plat::Surface MakeSurface(int w, int h, int depth) {
  plat::Surface s;
  s.width = w;
  s.height = h;
  s.bytesPerPixel = depth / 8;
  s.pitch = w * s.bytesPerPixel;
  s.pixels.assign(static_cast<std::size_t>(s.pitch) * h, 0);
  return s;
}

// A BMP file at `depth` bits, reduced as the game's loader reduces it.
inline bool LoadPicture(const std::string& path, int depth, plat::Surface& out) {
  std::vector<std::uint8_t> file;
  plat::Bitmap bitmap;
  if (!plat::ReadWholeFile(path, 64u << 20, file) ||
      !plat::DecodeBmp(file.data(), file.size(), bitmap))
    return false;
  out = MakeSurface(bitmap.width, bitmap.height, depth);
  for (int y = 0; y < bitmap.height; ++y)
    for (int x = 0; x < bitmap.width; ++x) {
      const std::uint32_t rgb = bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x];
      plat::WritePixel(out, x, y,
                       plat::PixelFromRgb(out, static_cast<std::uint8_t>(rgb >> 16),
                                          static_cast<std::uint8_t>(rgb >> 8),
                                          static_cast<std::uint8_t>(rgb)));
    }
  return true;
}

}  // namespace surface_support
