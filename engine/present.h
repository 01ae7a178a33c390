// Present step and screen transitions.
#pragma once

struct TransitionRecord {
  int type;
  int steps;      // N
  int counter;    // s: presents left; keys read 0 while it is not 0
  int direction;  // -1 counts down to the end, +1 up, 0 idle
};
extern TransitionRecord TransitionState;
extern int VSyncFlag;
// Object whose cells type 0 tiles over the screen; nothing ever sets one.
extern int TransitionPatternId;

void ClearScreen();
void SetVSync(int flag);
void CaptureScreen(int id, int left, int top, int right, int bottom);
void PresentScreen();
