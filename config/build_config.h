// Build-time choice of screen layout and revision, and every constant
// derived from it. The build passes GAME_W, GAME_H, GAME_FULLSCREEN and
// GAME_REVISION; nothing here is chosen at run time.
#pragma once

#if !defined(GAME_W) || !defined(GAME_H) || !defined(GAME_FULLSCREEN) || !defined(GAME_REVISION)
#error "GAME_W, GAME_H, GAME_FULLSCREEN and GAME_REVISION must be set by the build"
#endif

namespace cfg {

constexpr int W = GAME_W;   // screen width
constexpr int H = GAME_H;   // screen height
constexpr bool FullScreen = GAME_FULLSCREEN != 0;
constexpr int Revision = GAME_REVISION;

constexpr int PlayfieldWidth = 360;
constexpr int X0 = (W - PlayfieldWidth) / 2;  // playfield left: 140, 220, 0, 0
constexpr int DY = H - 480;                   // extra height of the 600-high layouts

constexpr const char* WindowTitle =
    Revision == 1 ? "KESTRAVOLDEN SHOOTING GAME VERSION2" : "KESTRAVOLDEN SHOOTING GAME";

// First revision gates frames at 60 per second; the second paces on the
// vertical-blank wait alone.
constexpr bool HasFrameGate = Revision == 1;

static_assert((W == 640 && H == 480 && FullScreen) || (W == 800 && H == 600 && FullScreen) ||
                  (W == 360 && H == 480 && !FullScreen) || (W == 360 && H == 600 && !FullScreen),
              "unknown screen layout");
static_assert(Revision == 1 || Revision == 2, "unknown revision");

}  // namespace cfg
