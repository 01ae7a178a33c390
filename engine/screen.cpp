#include "engine/screen.h"

int ScreenWidth = 0;
int ScreenHeight = 0;
ViewRectangle ViewRect = {0, 0, 0, 0};

// Not built yet: the screen comes with its own change.
namespace znDraw {
int Screen(int, int, int) { return 0; }
}  // namespace znDraw
void SetView(int left, int top, int right, int bottom) { ViewRect = {left, top, right, bottom}; }
int GetDesktopBitDepth() { return 0; }
void ReleaseScreen() {}
bool IsScreenUp() { return false; }
void FlipToGDISurface() {}
