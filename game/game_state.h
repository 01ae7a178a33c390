// The game-state machine: 1 title, 2 stage one, 3 stage two, 4 ending.
#pragma once

extern int GameState;
extern int PrevGameState;
extern int StateEntered;
extern int PauseFlag;
// Clock of the running stage or the ending.
extern float StageClock;
// Frame counter of stage one's music and the ending.
extern int StageFrameCounter;

// No state yet; loading the resources starts the title.
void InitGameState();
// Leaves the running state for `next` behind a transition of `steps`
// presents over a capture of the back buffer as it is now.
void ChangeGameState(int next, int steps);
