// Start-up of the layer, cursor, text input, joysticks, the error box and
// the program's directory.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/internal.h"

namespace plat {
namespace detail {

PlatformState& State() {
  static PlatformState state;
  return state;
}

void ApplyCursorVisibility() {
  auto& s = State();
  if (s.headless || !s.started) return;
  const bool visible = s.cursorCount >= 0 && !s.cursorNone;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace detail

using detail::State;

bool StartReal() {
  auto& s = State();
  if (s.started) return true;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "platform: SDL cannot start: %s\n", SDL_GetError());
    return false;
  }
  // Joysticks are optional; the game never reads them.
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
    std::fprintf(stderr, "platform: no joystick support: %s\n", SDL_GetError());
  s.started = true;
  s.headless = false;
  return true;
}

void StartHeadless(const HeadlessOptions& options) {
  auto& s = State();
  s = detail::PlatformState{};
  s.started = true;
  s.headless = true;
  s.calendarStart = options.calendarStart;
  s.programDirectory = options.programDirectory;
}

bool IsHeadless() { return State().headless; }

void ResetHeadless(const HeadlessOptions& options) {
  if (!State().headless) Unsupported("ResetHeadless outside headless mode");
  const WindowProcedure proc = State().proc;
  StartHeadless(options);
  State().proc = proc;
}

int ShowCursor(bool show) {
  auto& s = State();
  s.cursorCount += show ? 1 : -1;
  detail::ApplyCursorVisibility();
  return s.cursorCount;
}

void SetCursorNone() {
  State().cursorNone = true;
  detail::ApplyCursorVisibility();
}

void GetCursorPos(int& x, int& y) {
  x = y = 0;
  if (State().headless) return;
  SDL_GetGlobalMouseState(&x, &y);
}

void ClipCursorToWindow(bool clip) {
  auto& s = State();
  s.cursorClipped = clip;
  if (s.window) SDL_SetWindowGrab(s.window, clip ? SDL_TRUE : SDL_FALSE);
}

void EnableTextInput(bool on) {
  if (State().headless || !State().started) return;
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

bool ReadJoystick(int id, int& x, int& y) {
  x = y = 0;
  if (State().headless || !SDL_WasInit(SDL_INIT_JOYSTICK)) return false;
  static SDL_Joystick* sticks[2] = {};
  if (id < 0 || id > 1) return false;
  SDL_JoystickUpdate();
  if (sticks[id] && !SDL_JoystickGetAttached(sticks[id])) {
    SDL_JoystickClose(sticks[id]);
    sticks[id] = nullptr;
  }
  if (!sticks[id] && id < SDL_NumJoysticks()) sticks[id] = SDL_JoystickOpen(id);
  if (!sticks[id]) return false;
  x = SDL_JoystickGetAxis(sticks[id], 0);
  y = SDL_JoystickGetAxis(sticks[id], 1);
  return true;
}

void MessageBox(const char* text, const char* caption) {
  auto& s = State();
  s.messageBoxes++;
  s.lastMessageBox = text;
  if (s.headless) {
    std::fprintf(stderr, "%s: %s\n", caption, text);
    return;
  }
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, s.window) != 0) {
    // No way to show a box (no display server): say it on stderr instead.
    std::fprintf(stderr, "%s: %s (no message box: %s)\n", caption, text, SDL_GetError());
  }
}

int MessageBoxCount() { return State().messageBoxes; }

std::string LastMessageBoxText() { return State().lastMessageBox; }

std::string ProgramDirectory() {
  if (State().headless && !State().programDirectory.empty()) return State().programDirectory;
  char path[PATH_MAX + 1];
  const ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
  if (n <= 0) {
    std::fprintf(stderr, "platform: cannot read the program's path\n");
    return std::string();
  }
  std::string dir(path, static_cast<size_t>(n));
  const auto slash = dir.rfind('/');
  if (slash == std::string::npos) return std::string();
  return dir.substr(0, slash + 1);
}

void Unsupported(const char* what) {
  std::fprintf(stderr, "platform: not supported: %s\n", what);
  std::abort();
}

}  // namespace plat
