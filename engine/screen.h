// Screen start-up and release.
#pragma once

extern int ScreenWidth, ScreenHeight;

// True once the screen has been started (the error box then shows over it).
bool IsScreenUp();
void FlipToGDISurface();
void ReleaseScreen();
