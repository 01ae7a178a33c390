#include "engine/present.h"

TransitionRecord TransitionState = {0, 0, 0, 0};
int VSyncFlag = 0;

void SetVSync(int flag) { VSyncFlag = flag; }

// Not built yet: the present step comes with the screen's change.
void ClearScreen() {}
void CaptureScreen(int, int, int, int, int) {}
void PresentScreen() {}
