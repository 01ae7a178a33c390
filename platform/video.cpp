// Emulated display: in-memory surfaces and the present, through SDL's
// renderer on a GPU or through the window's own surface without OpenGL.
#include <glob.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <new>
#include <set>
#include <vector>

#include "platform/internal.h"
#include "platform/video.h"

namespace plat {

using detail::State;

namespace {

constexpr int kMaxSide = 16384;

struct Display {
  PresentPath path = PresentPath::Auto;  // Auto: none open (headless, or closed)
  int width = 0, height = 0;
  bool lost = false;
  bool rebuild = false;  // what the present draws with must be made again
  bool quiet = false;    // a fault of the present was said: quiet until a present works
  bool rebuiltBefore = false;
  std::int64_t lastRebuild = 0;

  // renderer path
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  bool realVsync = false;  // the renderer waits for the blank itself
  bool vsyncOn = false;
  std::int64_t lastVsyncPresent = 0;
  int fastPresents = 0;  // presents in a row that came back sooner than any blank

  // window-surface path: the display at `scale` with its corner at `origin`
  SDL_Surface* windowSurface = nullptr;
  int windowW = 0, windowH = 0;
  int scale = 1, originX = 0, originY = 0;
  bool sendWhole = true;   // bars and all go out with the next present
  bool relayout = true;    // the window's size or surface changed
  Uint32 tableFormat = SDL_PIXELFORMAT_UNKNOWN;
  bool xrgb = false;  // the window is x8r8g8b8 (or a8r8g8b8): widened by arithmetic
  std::uint32_t alphaBits = 0;
  std::vector<std::uint32_t> table;  // else: 5-6-5 pixel to window pixel
  bool sameFormat = false;  // the window is x8r8g8b8, as 32-bit back buffers are
  std::vector<std::uint8_t> shown;  // 16-bit back buffers: the rows last shown
};

Display display;
std::set<Surface*> liveSurfaces;
PresentPath wantedPath = PresentPath::Auto;  // forced by tests, or the decision made

// A line on stderr about the present, unless a fault that still lasts was
// said already: a display that cannot be made again would say it every frame.
void Say(const char* format, ...) {
  if (display.quiet) return;
  std::va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
}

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

// ---- choosing the path ----

// OpenGL on a GPU goes through a DRM device node (or the NVIDIA driver's own);
// with none we can open, OpenGL can only be a software rasteriser and we do
// not even load it.
bool GpuDeviceReachable() {
  for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidia[0-9]*"}) {
    glob_t g{};
    bool found = false;
    if (glob(pattern, 0, nullptr, &g) == 0)
      for (std::size_t i = 0; i < g.gl_pathc && !found; ++i)
        found = access(g.gl_pathv[i], R_OK | W_OK) == 0;
    globfree(&g);
    if (found) return true;
  }
  return false;
}

bool IsSoftwareRasteriser(const char* name) {
  return name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") ||
                  std::strstr(name, "Software Rasterizer"));
}

// The accelerated renderer when it runs on a GPU; nullptr when it cannot be
// made or draws in software (and then no renderer is left behind).
SDL_Renderer* AcceleratedRendererOnGpu(SDL_Window* window) {
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) return nullptr;
  SDL_RendererInfo info{};
  bool software = SDL_GetRendererInfo(r, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE);
  if (!software && info.name && std::strncmp(info.name, "opengl", 6) == 0) {
    // the renderer's context is current: ask OpenGL who draws
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const auto* name = getString ? getString(kGlRenderer) : nullptr;
    software = IsSoftwareRasteriser(reinterpret_cast<const char*>(name));
  }
  if (!software) return r;
  SDL_DestroyRenderer(r);
  return nullptr;
}

// ---- renderer path ----

// The renderer (made here when not given), its streaming texture and scaling.
bool BuildRenderer(SDL_Renderer* made) {
  auto& s = State();
  display.renderer = made;
  if (!display.renderer)
    display.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_ACCELERATED);
  if (!display.renderer) display.renderer = SDL_CreateRenderer(s.window, -1, 0);
  if (!display.renderer) {
    Say("platform: no renderer: %s\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(display.renderer, &info);
  // A software renderer cannot wait for the blank; we pace ourselves there.
  display.realVsync = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  display.vsyncOn = false;
  if (s.fullScreen) {
    // The W x H display over the whole real one: aspect kept, whole-number
    // scale where it fits, black bars; mouse events land in W x H.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(display.renderer, &ow, &oh);
    if (SDL_RenderSetLogicalSize(display.renderer, display.width, display.height) != 0 ||
        SDL_RenderSetIntegerScale(display.renderer, (ow >= display.width && oh >= display.height)
                                                        ? SDL_TRUE
                                                        : SDL_FALSE) != 0) {
      Say("platform: cannot scale the screen: %s\n", SDL_GetError());
      return false;
    }
  }
  const Uint32 format =
      DisplayBitDepth() == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
  display.texture = SDL_CreateTexture(display.renderer, format, SDL_TEXTUREACCESS_STREAMING,
                                      display.width, display.height);
  if (!display.texture) {
    Say("platform: no screen texture: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetTextureScaleMode(display.texture, SDL_ScaleModeNearest);
  if (SDL_SetRenderDrawColor(display.renderer, 0, 0, 0, 255) != 0 ||
      SDL_RenderClear(display.renderer) != 0) {
    Say("platform: cannot clear the screen: %s\n", SDL_GetError());
    return false;
  }
  SDL_RenderPresent(display.renderer);
  return true;
}

void DropRenderer() {
  if (display.texture) SDL_DestroyTexture(display.texture);
  if (display.renderer) SDL_DestroyRenderer(display.renderer);
  display.texture = nullptr;
  display.renderer = nullptr;
}

// True when the frame went out.
bool PresentThroughRenderer(const Surface& src, bool vsync) {
  const bool waitBlank = vsync && display.realVsync;
  if (waitBlank != display.vsyncOn) {
    if (SDL_RenderSetVSync(display.renderer, waitBlank ? 1 : 0) == 0) {
      display.vsyncOn = waitBlank;
    } else if (waitBlank) {
      display.realVsync = false;
    }
  }
  if (vsync && !display.vsyncOn) WaitForVerticalBlank();
  if (SDL_UpdateTexture(display.texture, nullptr, src.pixels.data(), src.pitch) != 0 ||
      SDL_RenderClear(display.renderer) != 0 ||
      SDL_RenderCopy(display.renderer, display.texture, nullptr, nullptr) != 0)
    return false;
  SDL_RenderPresent(display.renderer);
  if (display.vsyncOn) NoteVsyncPresent();
  return true;
}

// ---- window-surface path ----

// Where the display shows in a window of the surface's size: window layouts
// 1:1 in the corner, full-screen layouts at the largest whole-number scale
// that fits, centred (a display larger than the screen shows its middle).
void LayOut(const SDL_Surface& ws, int bitsPerPixel) {
  display.windowW = ws.w;
  display.windowH = ws.h;
  display.scale = 1;
  display.originX = display.originY = 0;
  if (State().fullScreen) {
    if (bitsPerPixel == 16)
      display.scale = std::max(1, std::min(ws.w / display.width, ws.h / display.height));
    display.originX = (ws.w - display.width * display.scale) / 2;
    display.originY = (ws.h - display.height * display.scale) / 2;
  }
}

void BuildTable(const SDL_PixelFormat& format) {
  display.xrgb = format.BytesPerPixel == 4 && format.Rmask == 0xFF0000 &&
                 format.Gmask == 0xFF00 && format.Bmask == 0xFF;
  display.alphaBits = format.Amask;  // opaque, as SDL_MapRGB makes it
  if (display.xrgb || display.tableFormat == format.format) return;
  display.table.resize(65536);
  Surface probe;
  probe.bytesPerPixel = 2;
  for (std::uint32_t p = 0; p < 65536; ++p) {
    std::uint8_t r, g, b;
    RgbFromPixel(probe, p, r, g, b);
    display.table[p] = SDL_MapRGB(&format, r, g, b);
  }
  display.tableFormat = format.format;
}

// The window's surface, laid out, bars black; false when there is none we
// can draw into.
bool TakeWindowSurface() {
  SDL_Surface* ws = SDL_GetWindowSurface(State().window);
  if (!ws) {
    Say("platform: no window surface: %s\n", SDL_GetError());
    return false;
  }
  const int bytes = ws->format->BytesPerPixel;
  if (bytes != 2 && bytes != 4) {
    Say("platform: cannot draw into a window of %d bytes per pixel\n", bytes);
    return false;
  }
  if (ws != display.windowSurface || display.relayout) {
    display.sameFormat = ws->format->format == SDL_PIXELFORMAT_RGB888;
    if (DisplayBitDepth() == 16) {
      BuildTable(*ws->format);
      display.shown.resize(static_cast<std::size_t>(display.width) * display.height * 2);
    }
    LayOut(*ws, DisplayBitDepth());
    if (SDL_FillRect(ws, nullptr, SDL_MapRGB(ws->format, 0, 0, 0)) != 0) return false;
    display.windowSurface = ws;
    display.relayout = false;
    display.sendWhole = true;
  }
  return true;
}

// The widening loops are left for the compiler to vectorise; GCC's -O2 does
// so only when told the cost is worth it.
#if defined(__GNUC__) && !defined(__clang__)
#define VECTORISE_LOOPS __attribute__((optimize("vect-cost-model=dynamic")))
#else
#define VECTORISE_LOOPS
#endif

// A 5-6-5 pixel to x8r8g8b8, widened as RgbFromPixel widens it.
inline std::uint32_t Widen565(std::uint32_t p) {
  const std::uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
  return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// One row of 5-6-5 pixels, each `scale` times, into an x8r8g8b8 window
// (`extra`: the alpha bits the window's format sets). Arithmetic here: a
// table lookup per pixel costs twice as much.
VECTORISE_LOOPS void ScaleRowToXrgb(const std::uint16_t* src, int count, int scale,
                                    std::uint32_t extra, std::uint32_t* out) {
  if (scale == 1) {
    for (int i = 0; i < count; ++i) out[i] = Widen565(src[i]) | extra;
  } else if (scale == 2) {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t v = Widen565(src[i]) | extra;
      out[2 * i] = v;
      out[2 * i + 1] = v;
    }
  } else {
    for (int i = 0; i < count; ++i) {
      const std::uint32_t v = Widen565(src[i]) | extra;
      for (int k = 0; k < scale; ++k) *out++ = v;
    }
  }
}

// The same through the table, for any other window format.
template <typename Out>
void ScaleRowByTable(const std::uint16_t* src, int count, int scale, const std::uint32_t* table,
                     Out* out) {
  for (int i = 0; i < count; ++i) {
    const auto v = static_cast<Out>(table[src[i]]);
    for (int k = 0; k < scale; ++k) *out++ = v;
  }
}

// Copies the rows of the back buffer that changed since the last present
// (all of them after a new surface, an expose or a size change) into the
// window's surface; `sent` is the window rectangle they cover, empty when
// none did. A still screen, the title among them, then costs next to nothing.
bool DrawIntoWindowSurface(const Surface& src, SDL_Rect& sent) {
  SDL_Surface* ws = display.windowSurface;
  const int s = display.scale;
  sent = {0, 0, 0, 0};
  // the source rectangle that falls inside the window
  const int sx0 = std::max(0, (-display.originX + s - 1) / s);
  const int sy0 = std::max(0, (-display.originY + s - 1) / s);
  const int sx1 = std::min(src.width, (display.windowW - display.originX) / s);
  const int sy1 = std::min(src.height, (display.windowH - display.originY) / s);
  if (sx1 <= sx0 || sy1 <= sy0) return true;
  if (SDL_MUSTLOCK(ws) && SDL_LockSurface(ws) != 0) return false;
  const int bytes = ws->format->BytesPerPixel;
  const int x = display.originX + sx0 * s;
  const std::size_t inBytes = static_cast<std::size_t>(sx1 - sx0) * src.bytesPerPixel;
  const std::size_t outBytes = static_cast<std::size_t>(sx1 - sx0) * s * bytes;
  bool ok = true;
  int first = -1, last = -1;
  for (int sy = sy0; sy < sy1 && ok; ++sy) {
    const std::uint8_t* in =
        src.pixels.data() + static_cast<std::size_t>(sy) * src.pitch + sx0 * src.bytesPerPixel;
    auto* out = static_cast<std::uint8_t*>(ws->pixels) +
                static_cast<std::size_t>(display.originY + sy * s) * ws->pitch +
                static_cast<std::size_t>(x) * bytes;
    if (src.bytesPerPixel == 4) {
      // window layouts, 1:1; a window of our own format holds the last rows shown
      if (display.sameFormat) {
        if (!display.sendWhole && std::memcmp(out, in, inBytes) == 0) continue;
        std::memcpy(out, in, inBytes);
      } else {
        ok = SDL_ConvertPixels(sx1 - sx0, 1, SDL_PIXELFORMAT_RGB888, in, src.pitch,
                               ws->format->format, out, ws->pitch) == 0;
      }
    } else {
      std::uint8_t* shown = display.shown.data() + (in - src.pixels.data());
      if (!display.sendWhole && std::memcmp(shown, in, inBytes) == 0) continue;
      std::memcpy(shown, in, inBytes);
      const auto* in16 = reinterpret_cast<const std::uint16_t*>(in);
      if (display.xrgb)
        ScaleRowToXrgb(in16, sx1 - sx0, s, display.alphaBits,
                       reinterpret_cast<std::uint32_t*>(out));
      else if (bytes == 4)
        ScaleRowByTable(in16, sx1 - sx0, s, display.table.data(),
                        reinterpret_cast<std::uint32_t*>(out));
      else
        ScaleRowByTable(in16, sx1 - sx0, s, display.table.data(),
                        reinterpret_cast<std::uint16_t*>(out));
      for (int k = 1; k < s; ++k)
        std::memcpy(out + static_cast<std::size_t>(k) * ws->pitch, out, outBytes);
    }
    if (first < 0) first = sy;
    last = sy;
  }
  if (SDL_MUSTLOCK(ws)) SDL_UnlockSurface(ws);
  if (first >= 0)
    sent = {x, display.originY + first * s, (sx1 - sx0) * s, (last - first + 1) * s};
  return ok;
}

bool PresentThroughWindowSurface(const Surface& src, bool vsync) {
  if (!TakeWindowSurface()) return false;
  if (vsync) WaitForVerticalBlank();
  SDL_Rect sent{};
  if (!DrawIntoWindowSurface(src, sent)) return false;
  if (display.sendWhole) sent = {0, 0, display.windowW, display.windowH};
  // nothing changed: the window shows the frame already
  if (sent.w > 0 && sent.h > 0 && SDL_UpdateWindowSurfaceRects(State().window, &sent, 1) != 0)
    return false;
  display.sendWhole = false;
  return true;
}

// ---- both ----

bool BuildPresent() {
  if (display.path == PresentPath::Renderer) return BuildRenderer(nullptr);
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  display.windowSurface = nullptr;
  display.relayout = true;
  return TakeWindowSurface();
}

// The way the present goes, decided once: the renderer made while deciding
// is kept for it.
PresentPath ChoosePath(SDL_Renderer*& made) {
  made = nullptr;
  if (wantedPath == PresentPath::Renderer || wantedPath == PresentPath::WindowSurface)
    return wantedPath;
  if (wantedPath == PresentPath::Auto && !GpuDeviceReachable())
    return wantedPath = PresentPath::WindowSurface;
  made = AcceleratedRendererOnGpu(State().window);
  return wantedPath = made ? PresentPath::Renderer : PresentPath::WindowSurface;
}

// A call of the present failed or SDL reset its device: the surfaces are
// lost and the display is made again when they are restored.
void LoseDisplay() {
  LoseAllSurfaces();
  display.rebuild = true;
}

}  // namespace

namespace detail {

void NoteWindowExposed() { display.sendWhole = true; }

void NoteWindowSizeChanged() { display.relayout = true; }

void NoteDisplayReset() {
  if (display.path != PresentPath::Auto) LoseDisplay();
}

void MapPointToDisplay(int& x, int& y) {
  if (display.path == PresentPath::Auto) return;
  if (display.path == PresentPath::WindowSurface) {
    // floor division: a pointer left of or above the display stays outside it
    const int s = display.scale;
    const int dx = x - display.originX, dy = y - display.originY;
    x = dx >= 0 ? dx / s : -((-dx + s - 1) / s);
    y = dy >= 0 ? dy / s : -((-dy + s - 1) / s);
  }  // the renderer maps the events into its logical size itself
  x = std::clamp(x, 0, display.width - 1);
  y = std::clamp(y, 0, display.height - 1);
}

}  // namespace detail

int DisplayBitDepth() { return State().fullScreen ? 16 : 32; }

PixelFormat DisplayPixelFormat() {
  if (DisplayBitDepth() == 16) return {16, 0xF800, 0x07E0, 0x001F};
  return {32, 0x00FF0000, 0x0000FF00, 0x000000FF};
}

void ForcePresentPath(PresentPath path) { wantedPath = path; }

PresentPath ActivePresentPath() { return display.path; }

void SimulateDisplayReset() {
  if (State().headless) {
    LoseAllSurfaces();
    return;
  }
  // as after a real reset, the texture the renderer held is gone
  if (display.texture) SDL_DestroyTexture(display.texture);
  display.texture = nullptr;
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&e);
}

bool OpenDisplay(int width, int height) {
  CloseDisplay();
  display.width = width;
  display.height = height;
  auto& s = State();
  if (s.headless) return true;
  if (!s.window) {
    std::fprintf(stderr, "platform: no window to show the screen in\n");
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // pixel-sharp scaling
  SDL_Renderer* made = nullptr;
  display.path = ChoosePath(made);
  if (display.path == PresentPath::Renderer) {
    if (BuildRenderer(made)) return true;
  } else {
    if (BuildPresent()) return true;
    // no window surface here (some video drivers have none): any renderer
    display.path = PresentPath::Renderer;
    if (BuildRenderer(nullptr)) return true;
  }
  CloseDisplay();
  return false;
}

void CloseDisplay() {
  DropRenderer();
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

void RestoreDisplay() {
  if (display.rebuild) {
    // The display stays lost until it can be made again, tried at most
    // about once a second: each loss reloads every picture.
    const std::int64_t now = QueryPerformanceCounter();
    if (display.rebuiltBefore && now - display.lastRebuild < QueryPerformanceFrequency()) return;
    display.rebuiltBefore = true;
    display.lastRebuild = now;
    if (display.path == PresentPath::Renderer) DropRenderer();
    if (!BuildPresent()) {
      display.quiet = true;
      return;
    }
    display.rebuild = false;
  }
  display.lost = false;
}

BlitResult PresentSurface(Surface* src, bool vsync) {
  if (!src) return BlitResult::InvalidRect;
  const bool lost = display.lost || src->lost;
  if (display.path == PresentPath::Auto || lost) {
    if (vsync) WaitForVerticalBlank();
    return lost ? BlitResult::SurfaceLost : BlitResult::Ok;
  }
  if (src->width != display.width || src->height != display.height)
    return BlitResult::InvalidRect;
  const bool shown = display.path == PresentPath::Renderer
                         ? PresentThroughRenderer(*src, vsync)
                         : PresentThroughWindowSurface(*src, vsync);
  if (shown) {
    display.quiet = false;
    return BlitResult::Ok;
  }
  Say("platform: the present failed: %s\n", SDL_GetError());
  display.quiet = true;
  LoseDisplay();
  return BlitResult::SurfaceLost;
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
