// Present step and screen transitions.
#pragma once

struct TransitionRecord {
  int type;
  int steps;
  int counter;    // presents left; keys read 0 while it is not 0
  int direction;
};
extern TransitionRecord TransitionState;
extern int VSyncFlag;

void SetVSync(int flag);
