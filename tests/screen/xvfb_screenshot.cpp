// Under an X server: draws pictures and a transition through the engine's
// own calls into the real window, takes a screenshot through the server
// (xwd) and compares it with the back buffer, pixel by pixel, at the scale
// and place the layout shows it; then the pointer (xdotool) and the pacing.
// usage: xvfb_screenshot   (DISPLAY set; exit 0 pass, 1 fail, 77 skip)
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main() {
  if (!std::getenv("DISPLAY")) {
    std::puts("SKIP: no X display");
    return 77;
  }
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
  if (znDraw::Screen(cfg::W, cfg::H, 2) != 1) return Close(1);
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
  const std::vector<std::uint32_t> back = headless::BackBufferRgb();
  int scale = 1, ox = WindowOriginX, oy = WindowOriginY;
  if (cfg::FullScreen) {
    scale = std::min(shot.width / cfg::W, shot.height / cfg::H);
    if (scale < 1) scale = 1;
    ox = (shot.width - cfg::W * scale) / 2;
    oy = (shot.height - cfg::H * scale) / 2;
  }
  // 5-6-5 channels may widen to 8 bits by another rule than ours
  const int slack = cfg::FullScreen ? 4 : 0;
  long bad = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) {
      const int bx = x - ox, by = y - oy;
      const bool inside = bx >= 0 && by >= 0 && bx < cfg::W * scale && by < cfg::H * scale;
      if (!inside && !cfg::FullScreen) continue;  // the desktop around the window
      const std::uint32_t want =
          inside ? back[static_cast<std::size_t>(by / scale) * cfg::W + bx / scale] : 0;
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
  std::printf("%dx%d at (%d, %d), scale %d on a %dx%d screen: %ld pixels differ\n", cfg::W,
              cfg::H, ox, oy, scale, shot.width, shot.height, bad);

  // The pointer over the shown display lands in W x H coordinates.
  bool mouseOk = true;
  const int points[2][2] = {{100, 50}, {cfg::W - 1, cfg::H - 1}};
  for (const auto& p : points) {
    const std::string move = "xdotool mousemove " + std::to_string(ox + p[0] * scale) + " " +
                             std::to_string(oy + p[1] * scale);
    if (std::system(move.c_str()) != 0) return Close(1);
    for (int i = 0; i < 20 && (MouseX != p[0] || MouseY != p[1]); ++i) {
      plat::SleepMs(20);
      PumpMessages();
    }
    if (MouseX != p[0] || MouseY != p[1]) {
      std::fprintf(stderr, "pointer over (%d, %d) read as (%d, %d)\n", p[0], p[1], MouseX,
                   MouseY);
      mouseOk = false;
    }
  }

  // Presents that ask for the blank are paced: by the display, or by the
  // clock where the display does not wait.
  const std::int64_t start = plat::QueryPerformanceCounter();
  for (int i = 0; i < 60; ++i) PresentScreen();
  const double seconds = static_cast<double>(plat::QueryPerformanceCounter() - start) /
                         static_cast<double>(plat::QueryPerformanceFrequency());
  std::printf("60 presents with vsync took %.3f s\n", seconds);
  const bool paced = seconds > 0.45;
  if (!paced) std::fprintf(stderr, "presents with vsync are not paced\n");
  return Close(bad == 0 && paced && mouseOk ? 0 : 1);
}
