#include "engine/present.h"

TransitionRecord TransitionState = {0, 0, 0, 0};
int VSyncFlag = 0;

void SetVSync(int flag) { VSyncFlag = flag; }
