/*
 * Turns the window's messages into state the game polls: the last key, the mouse position and
 * buttons, the window's origin and rectangle, whether the app is active, and the cursor clip. Key
 * presses go to the handler given to SetKeyHandler; this includes system keys that pass and the
 * two hot keys. While no handler is set, presses are dropped. UpdateKeyState steps a per-key state
 * once a frame from the platform's key state. The cursor clip follows the window as it moves and
 * as the app gains or loses focus.
 */
#include "engine/input.h"

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/life_cycle.h"
#include "engine/midi.h"
#include "engine/present.h"
#include "engine/screen.h"
#include "platform/platform.h"

int LastKey = 0;
int MouseX = 0, MouseY = 0;
int LeftButtonHeld = 0, RightButtonHeld = 0;
int AppActive = 0;
int WindowOriginX = 0, WindowOriginY = 0;
ScreenRect WindowRect = {0, 0, 0, 0};
int CursorShown = 1;
int SysKeyMode = 0;
int CursorClipped = 0;
int CursorClipOption = 0;
JoystickRecord Joysticks[2] = {};

namespace {

constexpr std::uintptr_t kHotKeyComma = 0xBF01;
constexpr std::uintptr_t kHotKeyExtra = 0xBF02;

int LowWord(std::intptr_t l) { return static_cast<int>(static_cast<std::uint32_t>(l) & 0xFFFF); }
int HighWord(std::intptr_t l) {
  return static_cast<int>((static_cast<std::uint32_t>(l) >> 16) & 0xFFFF);
}

// Gives a 16-bit coordinate its sign, so a window left of or above the screen gets a negative
// origin; for example, 65535 becomes -1.
int SignedWord(int w) { return w > 32768 ? w - 65536 : w; }

void (*keyHandler)(int key) = nullptr;

void HandleKey(int key) {
  if (keyHandler) keyHandler(key);
}

}  // namespace

void SetKeyHandler(void (*handler)(int key)) { keyHandler = handler; }

std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  switch (message) {
    case plat::WM_MOVE:
      WindowOriginX = SignedWord(LowWord(lParam));
      WindowOriginY = SignedWord(HighWord(lParam));
      // The rectangle spans the screen size from the new origin.
      WindowRect = {WindowOriginX, WindowOriginY, WindowOriginX + ScreenWidth,
                    WindowOriginY + ScreenHeight};
      if (CursorClipOption && CursorClipped) ClipCursorToScreen();
      break;
    case plat::WM_CLOSE:
      // The first close shuts down with CloseState at 1, so Shutdown posts no second close. A
      // close posted by Shutdown finds CloseState at 2 and only destroys the window.
      if (CloseState == 0) {
        CloseState = 1;
        Shutdown();
      } else if (CloseState == 1) {
        Shutdown();
      }
      plat::DestroyMainWindow();
      return 0;
    case plat::WM_DESTROY:
      plat::PostQuitMessage(0);
      return 0;
    case plat::WM_ACTIVATEAPP:
      if (wParam) {
        SetAppActive(1);
        // Restarting the frame clock on return keeps the time spent away from counting as one long
        // frame.
        ResetFrameClock();
        if (CursorClipOption) ClipCursorToScreen();
      } else {
        SetAppActive(0);
        if (CursorShown == 0) {
          plat::ShowCursor(true);
          CursorShown = 1;
        }
        if (CursorClipOption) ReleaseCursorClip();
      }
      return 0;
    case plat::WM_SETCURSOR:
      // In full screen the cursor is hidden and the message is taken as handled. Windowed, the
      // default handling applies.
      if (FullScreenFlag) {
        plat::SetCursorNone();
        return 1;
      }
      break;
    case plat::WM_KEYDOWN:
      HandleKey(static_cast<int>(wParam));
      break;
    case plat::WM_KEYUP:
      // Only releasing the key last recorded clears LastKey.
      if (static_cast<int>(wParam) == LastKey) LastKey = 0;
      break;
    case plat::WM_SYSKEYDOWN:
      // Mode 0 swallows every system key. Mode 2 lets through every system key but the menu key.
      if (SysKeyMode == 0) return 0;
      if (SysKeyMode == 2 && wParam == plat::VK_MENU) return 0;
      HandleKey(static_cast<int>(wParam));
      break;
    case plat::WM_SYSCOMMAND:
      // The low four bits of a system command are masked before the screen-saver test. Refusing
      // the command keeps the screen saver from starting.
      if ((wParam & 0xFFF0) == plat::SC_SCREENSAVE) return 0;
      break;
    case plat::WM_MOUSEMOVE:
      MouseX = LowWord(lParam);
      MouseY = HighWord(lParam);
      break;
    case plat::WM_LBUTTONDOWN: LeftButtonHeld = 1; break;
    case plat::WM_LBUTTONUP: LeftButtonHeld = 0; break;
    case plat::WM_RBUTTONDOWN: RightButtonHeld = 1; break;
    case plat::WM_RBUTTONUP: RightButtonHeld = 0; break;
    case plat::WM_LBUTTONDBLCLK: return 0;
    // A right double-click toggles the clip, but only when the clip option is on.
    case plat::WM_RBUTTONDBLCLK:
      if (CursorClipOption) {
        if (CursorClipped) ReleaseCursorClip();
        else ClipCursorToScreen();
      }
      return 0;
    case plat::WM_HOTKEY:
      if (wParam == kHotKeyComma) HandleKey(44);
      else if (wParam == kHotKeyExtra) HandleKey(257);
      break;
    case plat::MM_MCINOTIFY:
      HandleMidiNotify(wParam);
      break;
    default: break;
  }
  return plat::DefaultWindowProcedure(message, wParam, lParam);
}

void UpdateKeyState(int vk, int& state) {
  // States run 0 up, 1 first pressed, 3 still held, 2 first released. For example, a key held
  // three frames then let go reads 1, 3, 3, 2, 0. A press straight after a release goes from 2 to
  // 3, not to 1.
  if (plat::GetKeyState(vk) & 0x80) state = (state == 0) ? 1 : 3;
  else state = (state == 1 || state == 3) ? 2 : 0;
  // While TransitionState.counter is nonzero, every key reads 0 whatever its real state.
  if (TransitionState.counter != 0) state = 0;
}

void SetAppActive(int flag) { AppActive = flag; }

int ResetInput() {
  UnarmWaitTimers();
  EndTextInput();
  SetSysKeyMode(0);
  // Full-screen builds clip the cursor again each time input is reset.
  if (cfg::FullScreen) ClipCursorToScreen();
  return 1;
}

void EndTextInput() {
  plat::EnableTextInput(false);
  LastKey = 0;
}

void SetSysKeyMode(int mode) { SysKeyMode = mode; }

void ClipCursorToRect(int, int, int, int) {
  // The window covers the rectangle in both layouts, so confining the
  // cursor to the window is the same confinement.
  plat::ClipCursorToWindow(true);
  // WM_MOVE, focus changes and the double-click toggle read this flag to reapply or release the
  // clip.
  CursorClipped = 1;
}

void ClipCursorToScreen() {
  if (FullScreenFlag) ClipCursorToRect(0, 0, ScreenWidth, ScreenHeight);
  else
    ClipCursorToRect(WindowOriginX, WindowOriginY, WindowOriginX + ScreenWidth,
                     WindowOriginY + ScreenHeight);
}

void ReleaseCursorClip() {
  plat::ClipCursorToWindow(false);
  CursorClipped = 0;
}

void FreeCursor() { ReleaseCursorClip(); }

int IsCursorClipped() { return CursorClipped; }

void InitJoysticks() {
  PollJoysticks();
  // Polls once, then zeroes both records, so the game reads 0, 0 until the next PollJoysticks.
  Joysticks[0] = {0, 0};
  Joysticks[1] = {0, 0};
}

void PollJoysticks() {
  for (int id = 0; id < 2; ++id) {
    int x = 0, y = 0;
    // A stick that cannot be read reports 0, 0.
    if (!plat::ReadJoystick(id, x, y)) x = y = 0;
    Joysticks[id] = {x, y};
  }
}
