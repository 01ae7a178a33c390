// Our stand-in for the display calls the engine's screen makes: surfaces are
// plain pixel buffers in memory (16-bit 5-6-5 in full-screen layouts, 32-bit
// x8r8g8b8 in window layouts), blits between them, the present to the window
// (through SDL's renderer or the window's own surface), BMP decoding and text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// ---- display -----------------------------------------------------------------

// Bits per pixel of the emulated display: 16 for full-screen layouts, 32 for
// window layouts (headless answers as its layout would).
int DisplayBitDepth();

struct PixelFormat {
  int bitsPerPixel;
  std::uint32_t redMask, greenMask, blueMask;
};
PixelFormat DisplayPixelFormat();

// Brings up the W x H emulated display on the main window (nothing in
// headless mode). False, with a line on stderr, when it cannot.
bool OpenDisplay(int width, int height);
void CloseDisplay();

// How the display reaches the window. Auto: SDL's accelerated renderer where
// it runs on a GPU; where OpenGL would only be a software rasteriser (or no
// accelerated renderer can be made), the window's own surface with no OpenGL.
// Auto decides at the first OpenDisplay and keeps the answer. Probe decides
// the same way but always asks the renderer, even where no GPU device is
// found. Tests force a path before opening the display.
enum class PresentPath { Auto, Probe, Renderer, WindowSurface };
void ForcePresentPath(PresentPath path);
// Renderer or WindowSurface while a window display is open, else Auto.
PresentPath ActivePresentPath();
// Tests: the display's device goes as after a driver reset (the renderer's
// texture gone, SDL's render device reset event posted). As when a call of
// the present fails, the surfaces are lost, PresentSurface answers
// SurfaceLost, and RestoreDisplay makes again what the present draws with.
void SimulateDisplayReset();

// ---- surfaces ----------------------------------------------------------------

// Where a keyed source's pixels that are not its colour key lie, row by
// row: the keyed copy builds them on its first use after any change and
// copies only those runs.
struct OpaqueRuns {
  struct Run {
    std::uint16_t begin, end;  // end exclusive
    std::uint32_t packedAt;    // where its pixels start in packed
  };
  std::vector<std::uint32_t> rowStart;  // row y's runs are [rowStart[y], rowStart[y + 1])
  std::vector<Run> runs;
  std::vector<std::uint8_t> packed;  // the runs' pixels back to back
  std::uint32_t key = 0;  // the key they were built for
  bool stale = true;
};

// Write pixels only through WritePixel, the blits, the fill, DrawText, or
// between LockSurface and UnlockSurface: each of them marks the surface's
// runs stale. The colour key may be set at any time.
struct Surface {
  int width = 0;
  int height = 0;
  int bytesPerPixel = 0;  // 2 or 4
  int pitch = 0;          // bytes per row
  std::vector<std::uint8_t> pixels;
  std::uint32_t colourKey = 0;
  bool hasColourKey = false;
  bool lost = false;
  OpaqueRuns opaqueRuns;
};

enum class BlitResult { Ok, SurfaceLost, InvalidRect };

struct Rect {
  int left, top, right, bottom;  // right and bottom exclusive
};

// A surface in the display's format, cleared to 0; nullptr when the size is
// impossible or memory runs out.
Surface* CreateSurface(int width, int height);
void ReleaseSurface(Surface* surface);
// Brings a lost surface back, its pixels gone (all 0).
void RestoreSurface(Surface* surface);
// The first byte of a surface's pixels to read and write directly, pitch
// bytes a row; nullptr when it is lost. Unlock it when the writes are done.
std::uint8_t* LockSurface(Surface* surface);
void UnlockSurface(Surface* surface);
// Every live surface and the display lose their memory, as when another
// program takes the full screen.
void LoseAllSurfaces();
bool IsDisplayLost();
void RestoreDisplay();

// Rectangle copy to (x, y); the colour key of the source skips its pixels.
// Both rectangles must lie inside their surfaces, else nothing is drawn.
BlitResult BltFast(Surface* dst, int x, int y, Surface* src, const Rect& srcRect, bool keyed);
BlitResult ColourFill(Surface* dst, const Rect& rect, std::uint32_t value);

// Shows the surface in the window. With vsync the call waits for the
// display's vertical blank (or sleeps to the next 1/60 s where there is none).
BlitResult PresentSurface(Surface* src, bool vsync);

// A surface's pixel value for an 8-bit-per-channel colour, reduced the way
// the desktop's copy to a 16-bit display reduces it (low bits dropped).
std::uint32_t PixelFromRgb(const Surface& s, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void RgbFromPixel(const Surface& s, std::uint32_t pixel, std::uint8_t& r, std::uint8_t& g,
                  std::uint8_t& b);
std::uint32_t ReadPixel(const Surface& s, int x, int y);
void WritePixel(Surface& s, int x, int y, std::uint32_t value);

// ---- pictures ----------------------------------------------------------------

// A decoded picture, 0x00RRGGBB per pixel, rows top-down.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Checks the headers of a BMP held in memory (sizes, dimensions, depth,
// compression, where the pixels lie), then decodes it. False on any fault.
bool DecodeBmp(const void* data, std::size_t size, Bitmap& out);
// The same checks and decoding, straight into a new surface in the display's
// format (colours reduced as PixelFromRgb reduces them); nullptr on any fault.
Surface* DecodeBmpToSurface(const void* data, std::size_t size);
// The whole file; false when it cannot be read or is larger than maxSize.
bool ReadWholeFile(const std::string& path, std::size_t maxSize, std::vector<std::uint8_t>& out);

// ---- text --------------------------------------------------------------------

struct FontFace {
  std::string family;
  int charset;  // 128 Japanese (Shift-JIS), 2 symbol, 0 other
};
// The installed font families, each once, in fontconfig's order.
std::vector<FontFace> ListFonts();

struct TextStyle {
  std::string face;  // the game's face name: "標準ゴシック" or "標準明朝"
  int height = 12;   // cell height in pixels
  int weight = 400;
  bool italic = false;
  bool underline = false;
  std::uint32_t textColour = 0xFFFFFF;  // 0x00RRGGBB
  std::uint32_t backColour = 0;
  bool opaque = true;  // a box of backColour behind the text's cells
};
// Draws one line of UTF-8 text with its top-left at (x, y), clipped only to
// the surface. False, with a line on stderr, when the font cannot be had.
bool DrawText(Surface& dst, int x, int y, const TextStyle& style, const char* text);

}  // namespace plat
