// Title screen and its options.
#pragma once

extern int ControlMouse;
extern int ControlKeyboard;
extern int ExplosionStyle;
extern int NoDeathOption;
extern int PlayMode;
extern int LevelValue;
extern int ScoreModeA, ScoreModeB;  // scoring modes, 1 and 0 in a game

// Every visit of the title starts from keyboard control, a ship that can
// die, and no game in play.
void ResetTitleOptions();
void RunTitleScreen();
