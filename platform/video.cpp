// Emulated display: in-memory surfaces and the present through one SDL
// renderer and streaming texture.
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

#include "platform/internal.h"
#include "platform/video.h"

namespace plat {

using detail::State;

namespace {

constexpr int kMaxSide = 16384;

struct Display {
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool realVsync = false;  // the renderer waits for the blank itself
  bool vsyncOn = false;
  bool lost = false;
  std::int64_t lastVsyncPresent = 0;
  int fastPresents = 0;  // presents in a row that came back sooner than any blank
};

Display display;
std::set<Surface*> liveSurfaces;

// Some drivers accept vsync and never wait (virtual X servers among them):
// presents that keep coming back faster than any display refreshes mean we
// pace on the clock instead.
void NoteVsyncPresent() {
  const std::int64_t now = QueryPerformanceCounter();
  const std::int64_t quarterFrame = QueryPerformanceFrequency() / 240;
  if (now - display.lastVsyncPresent < quarterFrame) ++display.fastPresents;
  else display.fastPresents = 0;
  display.lastVsyncPresent = now;
  if (display.fastPresents < 30) return;
  std::fprintf(stderr, "platform: the display does not wait for its blank; pacing on the clock\n");
  SDL_RenderSetVSync(display.renderer, 0);
  display.vsyncOn = false;
  display.realVsync = false;
}

}  // namespace

int DisplayBitDepth() { return State().fullScreen ? 16 : 32; }

PixelFormat DisplayPixelFormat() {
  if (DisplayBitDepth() == 16) return {16, 0xF800, 0x07E0, 0x001F};
  return {32, 0x00FF0000, 0x0000FF00, 0x000000FF};
}

bool OpenDisplay(int width, int height) {
  CloseDisplay();
  display.width = width;
  display.height = height;
  display.lost = false;
  auto& s = State();
  if (s.headless) return true;
  if (!s.window) {
    std::fprintf(stderr, "platform: no window to show the screen in\n");
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // pixel-sharp scaling
  display.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
  if (!display.renderer) display.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (!display.renderer) {
    std::fprintf(stderr, "platform: no renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(display.renderer, &info);
  // A software renderer cannot wait for the blank; we pace ourselves there.
  display.realVsync = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  if (s.fullScreen) {
    // The W x H display over the whole real one: aspect kept, whole-number
    // scale where it fits, black bars; mouse events land in W x H.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(display.renderer, &ow, &oh);
    SDL_RenderSetLogicalSize(display.renderer, width, height);
    SDL_RenderSetIntegerScale(display.renderer,
                              (ow >= width && oh >= height) ? SDL_TRUE : SDL_FALSE);
  }
  const Uint32 format =
      DisplayBitDepth() == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  display.texture =
      SDL_CreateTexture(display.renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!display.texture) {
    std::fprintf(stderr, "platform: no screen texture: %s\n", SDL_GetError());
    CloseDisplay();
    return false;
  }
  SDL_SetTextureScaleMode(display.texture, SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255);
  SDL_RenderClear(display.renderer);
  SDL_RenderPresent(display.renderer);
  return true;
}

void CloseDisplay() {
  if (display.texture) SDL_DestroyTexture(display.texture);
  if (display.renderer) SDL_DestroyRenderer(display.renderer);
  display = Display{};
}

Surface* CreateSurface(int width, int height) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return nullptr;
  auto* s = new (std::nothrow) Surface;
  if (!s) return nullptr;
  s->width = width;
  s->height = height;
  s->bytesPerPixel = DisplayBitDepth() / 8;
  s->pitch = width * s->bytesPerPixel;
  try {
    s->pixels.assign(static_cast<std::size_t>(s->pitch) * static_cast<std::size_t>(height), 0);
    liveSurfaces.insert(s);
  } catch (const std::bad_alloc&) {
    delete s;
    return nullptr;
  }
  return s;
}

void ReleaseSurface(Surface* surface) {
  if (!surface) return;
  liveSurfaces.erase(surface);
  delete surface;
}

void RestoreSurface(Surface* surface) {
  if (!surface || !surface->lost) return;
  std::fill(surface->pixels.begin(), surface->pixels.end(), 0);
  surface->opaqueRuns.stale = true;
  surface->lost = false;
}

void LoseAllSurfaces() {
  for (Surface* s : liveSurfaces) s->lost = true;
  display.lost = true;
}

bool IsDisplayLost() { return display.lost; }
void RestoreDisplay() { display.lost = false; }

BlitResult PresentSurface(Surface* src, bool vsync) {
  if (!src) return BlitResult::InvalidRect;
  const bool lost = display.lost || src->lost;
  if (!display.renderer || lost) {
    if (vsync) WaitForVerticalBlank();
    return lost ? BlitResult::SurfaceLost : BlitResult::Ok;
  }
  if (src->width != display.width || src->height != display.height)
    return BlitResult::InvalidRect;
  const bool waitBlank = vsync && display.realVsync;
  if (waitBlank != display.vsyncOn) {
    if (SDL_RenderSetVSync(display.renderer, waitBlank ? 1 : 0) == 0) {
      display.vsyncOn = waitBlank;
    } else if (waitBlank) {
      display.realVsync = false;
    }
  }
  if (vsync && !display.vsyncOn) WaitForVerticalBlank();
  SDL_UpdateTexture(display.texture, nullptr, src->pixels.data(), src->pitch);
  SDL_RenderClear(display.renderer);
  SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr);
  SDL_RenderPresent(display.renderer);
  if (display.vsyncOn) NoteVsyncPresent();
  return BlitResult::Ok;
}

std::uint32_t PixelFromRgb(const Surface& s, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  if (s.bytesPerPixel == 2)
    return static_cast<std::uint32_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
  return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

void RgbFromPixel(const Surface& s, std::uint32_t p, std::uint8_t& r, std::uint8_t& g,
                  std::uint8_t& b) {
  if (s.bytesPerPixel == 2) {
    const unsigned r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    r = static_cast<std::uint8_t>((r5 << 3) | (r5 >> 2));
    g = static_cast<std::uint8_t>((g6 << 2) | (g6 >> 4));
    b = static_cast<std::uint8_t>((b5 << 3) | (b5 >> 2));
    return;
  }
  r = static_cast<std::uint8_t>(p >> 16);
  g = static_cast<std::uint8_t>(p >> 8);
  b = static_cast<std::uint8_t>(p);
}

std::uint32_t ReadPixel(const Surface& s, int x, int y) {
  const std::uint8_t* p = s.pixels.data() + static_cast<std::size_t>(y) * s.pitch +
                          static_cast<std::size_t>(x) * s.bytesPerPixel;
  if (s.bytesPerPixel == 2) {
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
  }
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

void WritePixel(Surface& s, int x, int y, std::uint32_t value) {
  s.opaqueRuns.stale = true;
  std::uint8_t* p = s.pixels.data() + static_cast<std::size_t>(y) * s.pitch +
                    static_cast<std::size_t>(x) * s.bytesPerPixel;
  if (s.bytesPerPixel == 2) {
    const auto v = static_cast<std::uint16_t>(value);
    std::memcpy(p, &v, 2);
  } else {
    std::memcpy(p, &value, 4);
  }
}

}  // namespace plat
