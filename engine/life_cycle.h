// Engine life cycle: start-up defaults, single instance, error box, the
// data directory and the one orderly shutdown.
#pragma once

#include <cstddef>

extern int InstanceMutex;  // 1 while this copy owns the single-instance lock
extern int ShutdownDone;
extern int CloseState;  // 0 running, 1 WM_CLOSE came first, 2 shut down
extern char BaseDirectory[256];

// Window settings; window layouts change them after registering the class.
extern int FullScreenFlag;
extern int WindowOptions;  // bit 0 not topmost, bit 1 run while inactive, bit 2 start hidden
extern int ClientWidth, ClientHeight;

void InitEngineState();
// 1: the only copy. 0: another copy runs and was asked to the front. -1:
// another copy holds the lock but could not be asked; the caller fails.
int CheckSingleInstance(const char* title);
void EnableIme(int flag);
int ErrorBox(const char* where, const char* what);
void ErrorBeep();
const char* GetBaseDirectory(int flag);
// The program's directory followed by a relative data name. False, with an
// empty result, when the directory is unknown or the path does not fit: a
// cut path could name another file.
bool BuildDataPath(char* out, std::size_t size, const char* relative);
// Formatted print into a caller's buffer of 256 or 32 bytes; on overflow the
// buffer is emptied and the result is -1, never a cut string.
int FormatString256(char* buffer, const char* format, ...);
int FormatString32(char* buffer, const char* format, ...);
int Shutdown();
