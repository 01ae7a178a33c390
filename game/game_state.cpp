/*
 * Holds the global state variables and moves to a new state behind a screen transition.
 */
#include "game/game_state.h"

#include "engine/present.h"
#include "engine/screen.h"

int GameState = 0;
int PrevGameState = 0;
int StateEntered = 0;
int PauseFlag = 0;
float StageClock = 0;
int StageFrameCounter = 0;

void InitGameState() { GameState = PrevGameState = StateEntered = 0; }

void ChangeGameState(int next, int steps) {
  TransitionState.type = 3;
  TransitionState.steps = steps;
  // The capture is taken before GameState changes, so the transition starts from the old state's
  // picture.
  CaptureScreen(1, 0, 0, ScreenWidth, ScreenHeight);
  PrevGameState = 0;
  GameState = next;
  TransitionState.counter = steps;
  TransitionState.direction = -1;
}
