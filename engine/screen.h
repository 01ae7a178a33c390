// Screen start-up and release.
#pragma once

#include <cstdint>

namespace plat {
struct Surface;
}

struct ViewRectangle {
  int left, top, right, bottom;  // right and bottom exclusive
};

extern int ScreenWidth, ScreenHeight;
extern ViewRectangle ViewRect;

// 1 while the emulated display is up (from znDraw::Screen to ReleaseScreen).
extern int DirectDrawObject;
extern plat::Surface* BackBuffer;
extern int DisplayBitDepth;

struct ChannelFormat {
  std::uint32_t mask;
  int shift;                 // trailing zero bits of the mask
  std::uint32_t normalised;  // mask >> shift: 31 or 63
  int place;                 // where a 5-bit value goes: shift, +1 for 6 bits
};
struct PixelFormatRecord {
  ChannelFormat red, green, blue;
};
extern PixelFormatRecord PixelFormatInfo;

struct PixelSplit {
  std::uint8_t red, green, blue;  // 5 bits each
};
extern PixelSplit PixelSplitTable[65536];
// Per channel (red, green, blue), entry [a][b] = min(31, a + b) at the
// channel's 5-bit place.
extern std::uint16_t AddTable[3][32][32];
extern int SineTable[450];

namespace znDraw {
int Screen(int w, int h, int mode);
}
void SetView(int left, int top, int right, int bottom);
int GetDesktopBitDepth();
void ReleaseScreen();

// True once the screen has been started (the error box then shows over it).
bool IsScreenUp();
void FlipToGDISurface();
