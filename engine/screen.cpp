#include "engine/screen.h"

int ScreenWidth = 0;
int ScreenHeight = 0;

// Not built yet: the screen comes with its own change.
bool IsScreenUp() { return false; }
void FlipToGDISurface() {}
void ReleaseScreen() {}
