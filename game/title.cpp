#include "game/title.h"

int ControlMouse = 0;
int ControlKeyboard = 1;
int ExplosionStyle = 1;
int NoDeathOption = 0;
int PlayMode = 0;
int LevelValue = 0;
int ScoreModeA = 0, ScoreModeB = 0;

// Not built yet: the title screen comes with the game core.
void RunTitleScreen() {}
