#include "game/game_state.h"

int GameState = 0;
int PrevGameState = 0;
int StateEntered = 0;
int PauseFlag = 0;
float StageClock = 0;
int StageFrameCounter = 0;
