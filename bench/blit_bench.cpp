// The keyed copy against SDL's RLE-accelerated colour-key blit, on the game's
// own pictures at the sizes it draws, into a 640 x 480 surface at 16 and 32
// bits. Each case is timed in paired repeats (ours and SDL's back to back,
// the order swapped every repeat) and prints the medians:
//   sprite=WxH depth=D ours=N/s sdl_rle=N/s ratio=R
// ratio is the median of the repeats' ours/sdl_rle. Pin it (taskset).
// Usage: bench-blit [REPEATS [DATA_DIR]]   (9 repeats, the generated data)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/video.h"
#include "tests/surface_support.h"

namespace {

struct Case {
  const char* picture;  // under IMAGE/
  int w, h;
};

constexpr Case kCases[] = {
    {"RAY2.BMP", 20, 20},          {"COIN1.BMP", 30, 30},         {"SFLH6.BMP", 60, 60},
    {"ZAKU/SZAK3.BMP", 80, 80},    {"ZAKU/SZAK7.BMP", 240, 300},  {"BOSS/BOSS71.BMP", 500, 400},
};

constexpr int kDstW = 640, kDstH = 480;
constexpr int kPlaces = 64;

bool LoadPicture(const std::string& path, int depth, plat::Surface& out) {
  if (!surface_support::LoadPicture(path, depth, out)) return false;
  out.colourKey = 0;  // the game's load key: black
  out.hasColourKey = true;
  return true;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

using Clock = std::chrono::steady_clock;

template <class Blit>
double BlitsPerSecond(int count, Blit blit) {
  const auto start = Clock::now();
  for (int i = 0; i < count; ++i) blit(i % kPlaces);
  return count / std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  const std::string data = argc > 2 ? argv[2] : GAME_DATA_DIR;
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "bench-blit: %s\n", SDL_GetError());
    return 1;
  }
  for (const int depth : {16, 32}) {
    const int bpp = depth / 8;
    const Uint32 format = depth == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    for (const Case& c : kCases) {
      plat::Surface src;
      if (!LoadPicture(data + "/IMAGE/" + c.picture, depth, src) || src.width < c.w ||
          src.height < c.h) {
        std::fprintf(stderr, "bench-blit: cannot load %s at %dx%d\n", c.picture, c.w, c.h);
        return 1;
      }
      plat::Surface dst = surface_support::MakeSurface(kDstW, kDstH, depth);
      SDL_Surface* sdlSrc = SDL_CreateRGBSurfaceWithFormat(0, src.width, src.height, depth, format);
      SDL_Surface* sdlDst = SDL_CreateRGBSurfaceWithFormat(0, kDstW, kDstH, depth, format);
      if (!sdlSrc || !sdlDst) {
        std::fprintf(stderr, "bench-blit: %s\n", SDL_GetError());
        return 1;
      }
      for (int y = 0; y < src.height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(sdlSrc->pixels) + y * sdlSrc->pitch,
                    src.pixels.data() + static_cast<std::size_t>(y) * src.pitch,
                    static_cast<std::size_t>(src.width) * bpp);
      SDL_SetColorKey(sdlSrc, SDL_TRUE, src.colourKey);
      SDL_SetSurfaceRLE(sdlSrc, 1);

      // the same places for both, every one wholly inside
      int px[kPlaces], py[kPlaces];
      unsigned seed = 12345;
      for (int i = 0; i < kPlaces; ++i) {
        seed = seed * 1103515245u + 12345u;
        px[i] = static_cast<int>((seed >> 8) % (kDstW - c.w + 1));
        seed = seed * 1103515245u + 12345u;
        py[i] = static_cast<int>((seed >> 8) % (kDstH - c.h + 1));
      }
      const plat::Rect rect{0, 0, c.w, c.h};
      auto ours = [&](int i) { plat::BltFast(&dst, px[i], py[i], &src, rect, true); };
      auto sdl = [&](int i) {
        SDL_Rect from{0, 0, c.w, c.h}, to{px[i], py[i], c.w, c.h};
        SDL_BlitSurface(sdlSrc, &from, sdlDst, &to);
      };
      // warm both (SDL encodes its runs on the first blit) and size a
      // timing to about 20 ms
      BlitsPerSecond(kPlaces, ours);
      BlitsPerSecond(kPlaces, sdl);
      const int count = std::max(kPlaces, static_cast<int>(BlitsPerSecond(2000, sdl) / 50));

      std::vector<double> oursRates, sdlRates, ratios;
      for (int r = 0; r < repeats; ++r) {
        double o, s;
        if (r % 2) {
          s = BlitsPerSecond(count, sdl);
          o = BlitsPerSecond(count, ours);
        } else {
          o = BlitsPerSecond(count, ours);
          s = BlitsPerSecond(count, sdl);
        }
        oursRates.push_back(o);
        sdlRates.push_back(s);
        ratios.push_back(o / s);
      }
      // both must have drawn the same picture in the same places
      for (int i = 0; i < kPlaces; ++i) ours(i), sdl(i);
      for (int y = 0; y < kDstH; ++y)
        if (std::memcmp(dst.pixels.data() + static_cast<std::size_t>(y) * dst.pitch,
                        static_cast<std::uint8_t*>(sdlDst->pixels) + y * sdlDst->pitch,
                        static_cast<std::size_t>(kDstW) * bpp) != 0) {
          std::fprintf(stderr, "bench-blit: %s at %d bits: the two copies differ in row %d\n",
                       c.picture, depth, y);
          return 1;
        }
      std::printf("sprite=%dx%d depth=%d ours=%.0f/s sdl_rle=%.0f/s ratio=%.2f\n", c.w, c.h,
                  depth, Median(oursRates), Median(sdlRates), Median(ratios));
      std::fflush(stdout);
      SDL_FreeSurface(sdlSrc);
      SDL_FreeSurface(sdlDst);
    }
  }
  SDL_Quit();
  return 0;
}
