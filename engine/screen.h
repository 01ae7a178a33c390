// Screen start-up and release.
#pragma once

struct ViewRectangle {
  int left, top, right, bottom;  // right and bottom exclusive
};

extern int ScreenWidth, ScreenHeight;
extern ViewRectangle ViewRect;

namespace znDraw {
int Screen(int w, int h, int mode);
}
void SetView(int left, int top, int right, int bottom);
int GetDesktopBitDepth();
void ReleaseScreen();

// True once the screen has been started (the error box then shows over it).
bool IsScreenUp();
void FlipToGDISurface();
