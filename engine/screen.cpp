/*
 * Starts and releases the emulated display and the tables that drawing relies on. znDraw::Screen
 * records the size and view and opens the display. It makes the back buffer and four full-screen
 * internal objects (ids 0 to 3, keyed on black), clears the rest of the object table and reads the
 * pixel format. It then fills the sine table and, on a 16-bit desktop, the colour tables, before
 * starting sound, MIDI, input, fonts and joysticks. ReleaseScreen frees the surfaces and closes
 * the display only while DirectDrawObject is set.
 */
#include "engine/screen.h"

#include <cmath>
#include <cstdlib>

#include "engine/input.h"
#include "engine/life_cycle.h"
#include "engine/midi.h"
#include "engine/objects.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "platform/platform.h"
#include "platform/video.h"

int ScreenWidth = 0;
int ScreenHeight = 0;
ViewRectangle ViewRect = {0, 0, 0, 0};

int DirectDrawObject = 0;
plat::Surface* BackBuffer = nullptr;
int DisplayBitDepth = 16;
PixelFormatRecord PixelFormatInfo = {};
PixelSplit PixelSplitTable[65536] = {};
std::uint16_t AddTable[3][32][32] = {};
int SineTable[450] = {};

namespace {

// Nothing in the game reads these; they are filled as the start-up always did.
int RandomTable[10000] = {};

// Finds the lowest set bit of the mask and the width above it. A 565 green mask 0x07E0 gives shift
// 5, normalised 63 and place 6, and red 0xF800 gives 11, 31 and 11. A zero mask leaves everything
// zero.
ChannelFormat DescribeChannel(std::uint32_t mask) {
  ChannelFormat c{mask, 0, 0, 0};
  if (mask == 0) return c;
  while (!((mask >> c.shift) & 1)) ++c.shift;
  c.normalised = mask >> c.shift;
  c.place = c.shift + (c.normalised == 63 ? 1 : 0);
  return c;
}

// Only called on a 16-bit desktop, since its tables are indexed by 16-bit pixel values.
void BuildColourTables() {
  const ChannelFormat* channels[3] = {&PixelFormatInfo.red, &PixelFormatInfo.green,
                                      &PixelFormatInfo.blue};
  const auto& r = PixelFormatInfo.red;
  const auto& g = PixelFormatInfo.green;
  const auto& b = PixelFormatInfo.blue;
  auto halve = [](const ChannelFormat& c) { return c.normalised == 63 ? 1 : 0; };
  // Every combination of channel values is split into 5 bits each, and a 6-bit channel is halved,
  // so green 63 becomes 31.
  for (std::uint32_t rv = 0; rv <= r.normalised; ++rv)
    for (std::uint32_t gv = 0; gv <= g.normalised; ++gv)
      for (std::uint32_t bv = 0; bv <= b.normalised; ++bv) {
        const std::uint32_t index = (rv << r.shift) + (gv << g.shift) + (bv << b.shift);
        // A mask reaching past bit 15 would index past the table, so those combinations are
        // skipped.
        if (index >= 65536) continue;
        PixelSplitTable[index] = {static_cast<std::uint8_t>(rv >> halve(r)),
                                  static_cast<std::uint8_t>(gv >> halve(g)),
                                  static_cast<std::uint8_t>(bv >> halve(b))};
      }
  for (int c = 0; c < 3; ++c)
    for (int a = 0; a < 32; ++a)
      for (int v = 0; v < 32; ++v) {
        // The add saturates, so a 20 and v 15 give 31, not 35. Shifting by place puts the result
        // in the top five bits of a 6-bit channel.
        const int sum = a + v > 31 ? 31 : a + v;
        AddTable[c][a][v] = static_cast<std::uint16_t>(sum << channels[c]->place);
      }
  for (int& v : RandomTable) v = std::rand() % 3;
}

struct InternalObject {
  const char* name;
  const char* failure;
};
constexpr InternalObject kInternalObjects[4] = {
    {"内部用１", "Bufferスプライトが生成できません"},
    {"内部用２", "Screenスプライトが生成できません"},
    {"内部用３", "Fontスプライトが生成できません"},
    {"内部用４", "Fontバッファスプライトが生成できません"},
};

int Fail(const char* message) { return ErrorBox("znDraw::Screen", message); }

}  // namespace

namespace znDraw {

int Screen(int w, int h, int mode) {
  (void)mode;  // every surface of ours lives in the same memory
  // 1. forget what an earlier start made
  DirectDrawObject = 0;
  BackBuffer = nullptr;
  // A width of -1 takes both sizes from the window's client area.
  if (w == -1) {
    w = ClientWidth;
    h = ClientHeight;
  }
  ScreenWidth = w;
  ScreenHeight = h;
  SetView(0, 0, w, h);
  // 2-5. the display: the W x H mode is emulated and always available
  DirectDrawObject = 1;
  // Only windowed mode reads the desktop depth; in full screen the stored depth is kept.
  if (!FullScreenFlag) DisplayBitDepth = GetDesktopBitDepth();
  // 6. the primary surface is the window's streaming texture
  if (w <= 0 || h <= 0 || !plat::OpenDisplay(w, h)) return Fail("表画面が生成できません");
  // 7.
  BackBuffer = plat::CreateSurface(w, h);
  if (!BackBuffer) return Fail("裏画面が生成できません");
  // 8. no clipper: the texture only ever covers the window
  // 9. internal objects, black as their key
  for (int id = 0; id < 4; ++id) {
    ObjectEntry& e = ObjectTable[id];
    ClearObjectEntry(e);
    e.surface = plat::CreateSurface(w, h);
    if (!e.surface) return Fail(kInternalObjects[id].failure);
    SetSurfaceColorKey(e.surface, 0);
    CopyObjectName(e, kInternalObjects[id].name);
    e.width = static_cast<std::uint16_t>(w);
    e.height = static_cast<std::uint16_t>(h);
  }
  // 10.
  const plat::PixelFormat format = plat::DisplayPixelFormat();
  // Each mask becomes the shift, normalised width and place that BuildColourTables reads.
  PixelFormatInfo = {DescribeChannel(format.redMask), DescribeChannel(format.greenMask),
                     DescribeChannel(format.blueMask)};
  // 11.
  for (int i = 0; i < 450; ++i)
    SineTable[i] = static_cast<int>(360.0 * std::sin(i * 3.14159265358979323846 / 180.0));
  // 12.
  if (GetDesktopBitDepth() == 16) BuildColourTables();
  // 13.
  for (int id = 4; id < kObjectCount; ++id) ClearObjectEntry(ObjectTable[id]);
  // 14.
  WindowRect = {WindowOriginX, WindowOriginY, WindowOriginX + w, WindowOriginY + h};
  // 15.
  InitSound();
  ResetMidi();
  ResetInput();
  InitFonts();
  InitJoysticks();
  return 1;
}

}  // namespace znDraw

void SetView(int left, int top, int right, int bottom) { ViewRect = {left, top, right, bottom}; }

int GetDesktopBitDepth() { return plat::DisplayBitDepth(); }

void ReleaseScreen() {
  if (DirectDrawObject) {
    // All 500 entries are released and cleared, the internal objects included.
    for (ObjectEntry& e : ObjectTable) {
      plat::ReleaseSurface(e.surface);
      ClearObjectEntry(e);
    }
    plat::ReleaseSurface(BackBuffer);
    BackBuffer = nullptr;
    plat::CloseDisplay();
    DirectDrawObject = 0;
  }
  // In full screen the window is minimised even if the display was never up.
  if (FullScreenFlag) plat::MinimizeMainWindow();
}

bool IsScreenUp() { return DirectDrawObject != 0; }

// Our error box is its own window and shows over the screen as it is.
void FlipToGDISurface() {}
