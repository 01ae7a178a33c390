// Under an X server: draws pictures and a transition through the engine's
// own calls into the real window, takes a screenshot through the server
// (xwd) and compares it with the back buffer, pixel by pixel, at the scale
// and place the layout shows it; then the pointer (xdotool), the pacing, and
// a lost display coming back.
// usage: xvfb_screenshot [auto|probe|renderer|surface]
//   (DISPLAY set; exit 0 pass, 1 fail, 77 skip). The path the present takes:
//   chosen as the game chooses it (auto, or probe, which asks the OpenGL
//   renderer even without a GPU device) or forced; a virtual X server draws
//   OpenGL in software, so the choice must land on the window's surface.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/build_config.h"
#include "engine/engine.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "tools/replay/headless_driver.h"

namespace {

struct Shot {
  int width = 0, height = 0;
  std::vector<std::uint32_t> rgb;
};

std::uint32_t Big32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The whole screen through the X server, as 0x00RRGGBB.
bool TakeScreenshot(Shot& shot) {
  std::FILE* pipe = popen("xwd -root -silent", "r");
  if (!pipe) return false;
  std::vector<std::uint8_t> d;
  std::uint8_t chunk[65536];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) d.insert(d.end(), chunk, chunk + n);
  if (pclose(pipe) != 0 || d.size() < 100) return false;
  const std::uint32_t headerSize = Big32(&d[0]);
  const std::uint32_t format = Big32(&d[8]);
  shot.width = static_cast<int>(Big32(&d[16]));
  shot.height = static_cast<int>(Big32(&d[20]));
  const std::uint32_t byteOrder = Big32(&d[28]);
  const std::uint32_t bitsPerPixel = Big32(&d[44]);
  const std::uint32_t bytesPerLine = Big32(&d[48]);
  const std::uint32_t redMask = Big32(&d[56]), greenMask = Big32(&d[60]), blueMask = Big32(&d[64]);
  const std::uint32_t colours = Big32(&d[76]);
  const std::size_t start = headerSize + static_cast<std::size_t>(colours) * 12;
  const std::uint32_t bytes = bitsPerPixel / 8;
  if (format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || redMask != 0xFF0000 || greenMask != 0xFF00 ||
      blueMask != 0xFF || start + static_cast<std::size_t>(bytesPerLine) * shot.height > d.size()) {
    std::fprintf(stderr, "unexpected xwd image (format %u, %u bits)\n", format, bitsPerPixel);
    return false;
  }
  shot.rgb.resize(static_cast<std::size_t>(shot.width) * shot.height);
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const std::uint8_t* p = &d[start + static_cast<std::size_t>(y) * bytesPerLine + bytes * x];
      // least significant byte first (0) or most (1)
      std::uint32_t v = 0;
      for (std::uint32_t i = 0; i < bytes; ++i)
        v |= static_cast<std::uint32_t>(p[byteOrder == 0 ? i : bytes - 1 - i]) << (8 * i);
      shot.rgb[static_cast<std::size_t>(y) * shot.width + x] = v & 0xFFFFFF;
    }
  return true;
}

std::string WriteFixture(const std::string& tag, int w, int h, std::uint32_t (*at)(int, int)) {
  const std::string dir = "XSHOT" + std::to_string(cfg::W) + "/";
  mkdir((plat::ProgramDirectory() + dir).c_str(), 0755);
  std::vector<std::uint32_t> rgb;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgb.push_back(at(x, y));
  const std::vector<std::uint8_t> bytes = headless::EncodeBmp24(w, h, rgb);
  std::FILE* f = std::fopen((plat::ProgramDirectory() + dir + tag + ".BMP").c_str(), "wb");
  if (!f) return "";
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return dir + tag + ".BMP";
}

void PumpMessages() {
  plat::Message msg;
  while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
}

// As the game's shutdown does: the sound device too, or its mixing thread
// runs on into the exit and writes into freed buffers.
int Close(int status) {
  ReleaseSound();
  ReleaseScreen();
  plat::DestroyMainWindow();
  return status;
}

struct Placement {
  int scale = 1, ox = 0, oy = 0;
};

// Where the layout shows the display on the screen.
Placement PlaceOn(const Shot& shot) {
  Placement p{1, WindowOriginX, WindowOriginY};
  if (cfg::FullScreen) {
    p.scale = std::max(1, std::min(shot.width / cfg::W, shot.height / cfg::H));
    p.ox = (shot.width - cfg::W * p.scale) / 2;
    p.oy = (shot.height - cfg::H * p.scale) / 2;
  }
  return p;
}

// Screen pixels that differ from the back buffer at its place; around a
// full-screen display the screen must be black.
long CountDifferences(const Shot& shot, const Placement& at) {
  const std::vector<std::uint32_t> back = headless::BackBufferRgb();
  // SDL's renderer may widen 5-6-5 channels to 8 bits by another rule than
  // ours; our own present widens exactly as the back buffer reads
  const bool ours = plat::ActivePresentPath() == plat::PresentPath::WindowSurface;
  const int slack = cfg::FullScreen && !ours ? 4 : 0;
  long bad = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const int bx = x - at.ox, by = y - at.oy;
      const bool inside = bx >= 0 && by >= 0 && bx < cfg::W * at.scale && by < cfg::H * at.scale;
      if (!inside && !cfg::FullScreen) continue;  // the desktop around the window
      const std::uint32_t want =
          inside ? back[static_cast<std::size_t>(by / at.scale) * cfg::W + bx / at.scale] : 0;
      const std::uint32_t got = shot.rgb[static_cast<std::size_t>(y) * shot.width + x];
      for (int c = 0; c < 24; c += 8) {
        const int diff = static_cast<int>((want >> c) & 0xFF) - static_cast<int>((got >> c) & 0xFF);
        if (diff > slack || diff < -slack) {
          if (bad++ < 5)
            std::fprintf(stderr, "screen (%d, %d): 0x%06X, back buffer 0x%06X\n", x, y, got, want);
          break;
        }
      }
    }
  return bad;
}

// Moves the pointer to screen (x, y) and waits for MouseX/MouseY to read
// (wantX, wantY).
bool PointerReads(int x, int y, int wantX, int wantY) {
  const std::string move = "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y);
  if (std::system(move.c_str()) != 0) return false;
  for (int i = 0; i < 20 && (MouseX != wantX || MouseY != wantY); ++i) {
    plat::SleepMs(20);
    PumpMessages();
  }
  if (MouseX == wantX && MouseY == wantY) return true;
  std::fprintf(stderr, "pointer at screen (%d, %d) read as (%d, %d), not (%d, %d)\n", x, y,
               MouseX, MouseY, wantX, wantY);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    std::puts("SKIP: no X display");
    return 77;
  }
  const char* path = argc > 1 ? argv[1] : "auto";
  if (std::strcmp(path, "probe") == 0) plat::ForcePresentPath(plat::PresentPath::Probe);
  else if (std::strcmp(path, "renderer") == 0) plat::ForcePresentPath(plat::PresentPath::Renderer);
  else if (std::strcmp(path, "surface") == 0)
    plat::ForcePresentPath(plat::PresentPath::WindowSurface);
  else if (std::strcmp(path, "auto") != 0) return 1;
  const plat::PresentPath expected = std::strcmp(path, "renderer") == 0
                                         ? plat::PresentPath::Renderer
                                         : plat::PresentPath::WindowSurface;
  if (!plat::StartReal()) return 1;
  InitEngineState();
  plat::SetWindowProcedure(WindowProc);
  FullScreenFlag = cfg::FullScreen ? 1 : 0;
  plat::WindowSpec want;
  want.title = "screen test";
  want.fullScreen = cfg::FullScreen;
  want.clientWidth = cfg::FullScreen ? plat::DesktopWidth() : cfg::W;
  want.clientHeight = cfg::FullScreen ? plat::DesktopHeight() : cfg::H;
  if (!plat::CreateMainWindow(want)) return 1;
  plat::ShowMainWindow();
  PumpMessages();
  const std::int64_t opening = plat::QueryPerformanceCounter();
  if (znDraw::Screen(cfg::W, cfg::H, 2) != 1) return Close(1);
  std::printf("present path %s: the screen came up in %.1f ms\n", path,
              static_cast<double>(plat::QueryPerformanceCounter() - opening) / 1e6);
  if (plat::ActivePresentPath() != expected) {
    std::fprintf(stderr, "the present took the other path\n");
    return Close(1);
  }
  SetView(cfg::X0, 0, cfg::X0 + 360, cfg::H);

  // the old screen: a keyed sprite over a gradient backdrop
  const int backdrop = znDraw::LoadObject(
      WriteFixture("BACK", 360, cfg::H, [](int x, int y) {
        return static_cast<std::uint32_t>((x * 255 / 359) << 16 | (y % 256) << 8 | 0x40);
      }).c_str(), 1);
  const int sprite = znDraw::LoadObject(
      WriteFixture("SPRITE", 40, 40, [](int x, int y) {
        const int dx = x - 20, dy = y - 20;
        return dx * dx + dy * dy < 300 ? 0xF0E020u : 0u;
      }).c_str(), 1);
  if (backdrop == 0 || sprite == 0) return Close(1);
  ClearScreen();
  DrawObject(cfg::X0, 0, backdrop, 0, 0, 360, cfg::H);
  for (int i = 0; i < 8; ++i) DrawObject(cfg::X0 - 10 + 50 * i, 30 + 40 * i, sprite, 0, 0, 40, 40);
  CaptureScreen(1, 0, 0, cfg::W, cfg::H);
  // the new frame, with the transition over it
  ClearScreen();
  for (int i = 0; i < 8; ++i) DrawObject(cfg::X0 + 300 - 40 * i, 100 + 30 * i, sprite, 0, 0, 40, 40);
  DrawTextLine(cfg::X0 + 60, 160, "2011 テスト");
  TransitionState = {3, 26, 20, -1};
  SetVSync(1);
  PresentScreen();
  // let the server catch up, then show the same buffer again
  for (int i = 0; i < 5; ++i) {
    plat::SleepMs(60);
    PumpMessages();
    plat::PresentSurface(BackBuffer, false);
  }
  plat::SleepMs(200);

  Shot shot;
  if (!TakeScreenshot(shot)) return Close(1);
  const Placement at = PlaceOn(shot);
  const int scale = at.scale, ox = at.ox, oy = at.oy;
  const long bad = CountDifferences(shot, at);
  std::printf("%dx%d at (%d, %d), scale %d on a %dx%d screen: %ld pixels differ\n", cfg::W,
              cfg::H, ox, oy, scale, shot.width, shot.height, bad);

  // The pointer over the shown display lands in W x H coordinates; over a
  // bar or beyond a corner of a full-screen display, on its nearest edge.
  struct Pointer {
    int x, y, wantX, wantY;
  };
  const int right = ox + cfg::W * scale, bottom = oy + cfg::H * scale;
  const int sw = shot.width, sh = shot.height;
  std::vector<Pointer> pointers = {
      {ox + 100 * scale, oy + 50 * scale, 100, 50},
      {ox + (cfg::W - 1) * scale, oy + (cfg::H - 1) * scale, cfg::W - 1, cfg::H - 1},
  };
  if (cfg::FullScreen) {
    // each differs from the one before, so a reading left over cannot pass
    const int midY = oy + cfg::H / 2 * scale, midX = ox + cfg::W / 2 * scale;
    pointers.insert(pointers.end(), {
        {0, 0, 0, 0},                                      // top-left corner
        {(right + sw) / 2, midY, cfg::W - 1, cfg::H / 2},  // right bar
        {sw - 1, sh - 1, cfg::W - 1, cfg::H - 1},          // bottom-right corner
        {midX, (bottom + sh) / 2, cfg::W / 2, cfg::H - 1}, // bottom bar
        {0, sh - 1, 0, cfg::H - 1},                        // bottom-left corner
        {ox / 2, midY, 0, cfg::H / 2},                     // left bar
        {sw - 1, 0, cfg::W - 1, 0},                        // top-right corner
        {midX, oy / 2, cfg::W / 2, 0},                     // top bar
    });
  }
  bool mouseOk = true;
  for (const Pointer& p : pointers) mouseOk = PointerReads(p.x, p.y, p.wantX, p.wantY) && mouseOk;

  // Presents that ask for the blank are paced: by the display, or by the
  // clock where the display does not wait.
  const std::int64_t start = plat::QueryPerformanceCounter();
  for (int i = 0; i < 60; ++i) PresentScreen();
  const double seconds = static_cast<double>(plat::QueryPerformanceCounter() - start) /
                         static_cast<double>(plat::QueryPerformanceFrequency());
  std::printf("60 presents with vsync took %.3f s\n", seconds);
  const bool paced = seconds > 0.45;
  if (!paced) std::fprintf(stderr, "presents with vsync are not paced\n");

  // A frame that changes a few rows only: those rows show the change.
  DrawObject(cfg::X0 + 150, 300, sprite, 0, 0, 40, 40);
  DrawObject(cfg::X0 + 20, 301, sprite, 0, 0, 40, 40);
  plat::PresentSurface(BackBuffer, false);
  plat::SleepMs(200);
  Shot changed;
  if (!TakeScreenshot(changed)) return Close(1);
  const long badChanged = CountDifferences(changed, PlaceOn(changed));
  std::printf("after a change of a few rows: %ld pixels differ\n", badChanged);

  // A lost display: SDL's device reset loses every surface; the present says
  // so, the game's restore reloads the pictures, and the next frame shows.
  plat::Surface* picture = ObjectTable[backdrop].surface;
  const std::vector<std::uint8_t> loaded = picture->pixels;
  plat::SimulateDisplayReset();
  PumpMessages();
  bool lossOk = picture->lost && BackBuffer->lost && plat::IsDisplayLost();
  if (!lossOk) std::fprintf(stderr, "the device reset lost nothing\n");
  SetVSync(0);
  PresentScreen();
  if (picture->lost || plat::IsDisplayLost() || picture->pixels != loaded) {
    std::fprintf(stderr, "the restore did not bring the pictures and the display back\n");
    lossOk = false;
  }
  ClearScreen();
  DrawObject(cfg::X0, 0, backdrop, 0, 0, 360, cfg::H);
  for (int i = 0; i < 3; ++i) {
    if (plat::PresentSurface(BackBuffer, false) != plat::BlitResult::Ok) {
      std::fprintf(stderr, "the present after the restore failed\n");
      lossOk = false;
    }
    plat::SleepMs(60);
    PumpMessages();
  }
  plat::SleepMs(200);
  Shot after;
  if (!TakeScreenshot(after)) return Close(1);
  const long badAfter = CountDifferences(after, PlaceOn(after));
  std::printf("after a lost display: %ld pixels differ\n", badAfter);
  return Close(bad == 0 && badChanged == 0 && paced && mouseOk && lossOk && badAfter == 0 ? 0 : 1);
}
