// Window procedure and input events: what the window's messages leave for
// the game to read, and the per-frame key states.
#pragma once

#include <cstdint>

struct ScreenRect {
  int left, top, right, bottom;
};

extern int LastKey;
extern int MouseX, MouseY;
extern int LeftButtonHeld, RightButtonHeld;
extern int AppActive;
extern int WindowOriginX, WindowOriginY;
extern ScreenRect WindowRect;
extern int CursorShown;
extern int SysKeyMode;
extern int CursorClipped;
extern int CursorClipOption;

struct JoystickRecord {
  int x, y;
};
extern JoystickRecord Joysticks[2];

// The game's handler of key presses (ESC, pause, back to the title); the game
// hands it over at start-up, before its window can deliver a message.
void SetKeyHandler(void (*handler)(int key));
std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
void UpdateKeyState(int vk, int& state);
void SetAppActive(int flag);
int ResetInput();
void EndTextInput();
void SetSysKeyMode(int mode);
void ClipCursorToRect(int left, int top, int right, int bottom);
void ClipCursorToScreen();
void ReleaseCursorClip();
void FreeCursor();
int IsCursorClipped();
void InitJoysticks();
void PollJoysticks();
