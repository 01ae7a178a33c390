// Program entry, main loop and state dispatch.
#pragma once

// Called after every idle pass in which a state frame ran (or, for a state
// without a frame function, the gate let a frame through). Only headless
// drivers set it; the game leaves it empty.
extern void (*AfterStateFrame)();

int WinMain();
// The static timing set-up of the first revision, WinMain, then the exit step.
int RunProgram();
