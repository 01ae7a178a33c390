// Program entry, main loop and state dispatch.
#pragma once

// Called right after each state frame (or, for a state without a frame
// function, each frame the gate let through), before the entry bookkeeping,
// so it sees StateEntered as the frame saw it. Only headless drivers set it.
extern void (*AfterStateFrame)();

int WinMain();
// The static timing set-up of the first revision, WinMain, then the exit step.
int RunProgram();
