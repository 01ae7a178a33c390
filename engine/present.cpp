/*
 * Presents the back buffer each frame. While a transition is counting, it first draws a captured
 * old screen over the back buffer in one of thirteen shapes. CaptureScreen copies a back-buffer
 * rectangle into an object. PresentScreen draws the step held in TransitionState, moves its
 * counter by its direction, then flips. A lost surface on capture or flip calls RestoreSurfaces.
 */
#include "engine/present.h"

#include <cstdlib>

#include "engine/objects.h"
#include "engine/screen.h"
#include "platform/video.h"

TransitionRecord TransitionState = {0, 0, 0, 0};
int VSyncFlag = 0;
int TransitionPatternId = 0;

namespace {

// Object 1 is one of the full-screen internal objects that znDraw::Screen creates, and it holds
// the old screen.
constexpr int kOldScreen = 1;

// A new random sideways shift from -(N - s) - 1 to N - s.
int Jitter(int spread) { return std::rand() % (2 * spread + 2) - spread - 1; }

// Draws the captured old screen over the back buffer for step s of N.
void DrawTransition(int type, int s, int n) {
  const int w = ScreenWidth, h = ScreenHeight;
  const int spread = n - s;
  // The shapes below divide by N and step by it; a record without steps,
  // or counted past them, has nothing sensible to draw.
  if (n < 1 || 2 * spread + 2 <= 0) return;
  // k grows as s falls. For type 5 with h 480 and N 10, s 10 gives k 1 and a shift of -48, while s
  // 1 gives k 10 and -480, so the old screen slides wholly off.
  const int k = n - s + 1;
  switch (type) {
    case 0:
      // Ten by ten cells of 64 x 48 cover 640 x 480, and step s takes the pattern's cell at column
      // s - 1.
      for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
          DrawObject(64 * i, 48 * j, TransitionPatternId, 64 * (s - 1), 0, 64 * s, 48);
      break;
    case 1:
    case 3:
      for (int y = 0; y < h; ++y) {
        // Row y is kept unless s divides it, so s 2 keeps every other row and s 1 keeps none.
        if (y % s == 0) continue;
        const int dx = type == 3 ? Jitter(spread) : 0;
        DrawObjectOpaque(dx, y, kOldScreen, 0, y, w, y + 1);
      }
      break;
    case 2:
    case 4:
      // This draws one band per N rows, s + 1 rows tall. N 10 and s 4 keep rows 0-4, 10-14 and so
      // on.
      for (int y = 0; y < h; y += n) {
        const int dx = type == 4 ? Jitter(spread) : 0;
        DrawObjectOpaque(dx, y, kOldScreen, 0, y, w, y + s + 1);
      }
      break;
    case 5: DrawObjectOpaque(0, -k * (h / n), kOldScreen, 0, 0, w, h); break;
    case 6: DrawObjectOpaque(0, k * (h / n), kOldScreen, 0, 0, w, h); break;
    case 7: DrawObjectOpaque(-k * (w / n), 0, kOldScreen, 0, 0, w, h); break;
    case 8: DrawObjectOpaque(k * (w / n), 0, kOldScreen, 0, 0, w, h); break;
    case 9:
      DrawObjectOpaque(0, -((h / 2) / n) * k, kOldScreen, 0, 0, w, h / 2);
      DrawObjectOpaque(0, h / 2 + ((h / 2) / n) * k, kOldScreen, 0, h / 2, w, h);
      break;
    case 10:
      DrawObjectOpaque(-((w / 2) / n) * k, 0, kOldScreen, 0, 0, w / 2, h);
      DrawObjectOpaque(w / 2 + ((w / 2) / n) * k, 0, kOldScreen, w / 2, 0, w, h);
      break;
    case 11: DrawObjectOpaque(0, 0, kOldScreen, 0, 0, s * (w / n), h); break;
    case 12: {
      const int x0 = k * (w / n);
      DrawObjectOpaque(x0, 0, kOldScreen, x0, 0, w, h);
      break;
    }
    default: break;
  }
}

}  // namespace

void SetVSync(int flag) { VSyncFlag = flag; }

void ClearScreen() {
  plat::ColourFill(BackBuffer, {0, 0, ScreenWidth, ScreenHeight}, 0);
}

void CaptureScreen(int id, int left, int top, int right, int bottom) {
  // The unsigned cast turns a negative id into a huge value, so one compare rejects it along with
  // any id past the table.
  if (static_cast<unsigned>(id) >= static_cast<unsigned>(kObjectCount)) return;
  const plat::BlitResult r = plat::BltFast(ObjectTable[id].surface, 0, 0, BackBuffer,
                                           {left, top, right, bottom}, false);
  if (r == plat::BlitResult::SurfaceLost) RestoreSurfaces();
}

void PresentScreen() {
  TransitionRecord& t = TransitionState;
  if (t.counter != 0) {
    DrawTransition(t.type, t.counter, t.steps);
    t.counter += t.direction;
    // Reaching zero while counting down, or passing 10 while counting up, returns the record to
    // idle.
    if ((t.direction == -1 && t.counter < 1) || (t.direction == 1 && t.counter > 10)) {
      t.counter = 0;
      t.direction = 0;
    }
  }
  if (plat::PresentSurface(BackBuffer, VSyncFlag != 0) == plat::BlitResult::SurfaceLost)
    RestoreSurfaces();
}
