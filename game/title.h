// Title screen and its options.
#pragma once

extern int ControlMouse;
extern int ControlKeyboard;
extern int ExplosionStyle;
extern int NoDeathOption;
extern int PlayMode;

void RunTitleScreen();
