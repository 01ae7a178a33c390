// Present step and screen transitions.
#pragma once

struct TransitionRecord {
  int type;
  int steps;      // N
  int counter;    // s: presents left; keys read 0 while it is not 0
  int direction;
};
extern TransitionRecord TransitionState;
extern int VSyncFlag;

void ClearScreen();
void SetVSync(int flag);
void CaptureScreen(int id, int left, int top, int right, int bottom);
void PresentScreen();
