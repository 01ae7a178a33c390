// The one window: borderless over the display in full-screen layouts, a
// captioned centred window with a fixed client area otherwise.
#include <cstdio>

#include "platform/internal.h"

namespace plat {

using detail::State;

// Stores the full-screen flag and client size even in headless mode, where no SDL window is made
// and only windowExists is set, so calls that test s.window then do nothing.
bool CreateMainWindow(const WindowSpec& want) {
  auto& s = State();
  s.fullScreen = want.fullScreen;
  s.clientWidth = want.clientWidth;
  s.clientHeight = want.clientHeight;
  if (s.headless) {
    s.windowExists = true;
    return true;
  }
  // The window is made hidden and ShowMainWindow shows it; full screen takes the desktop's size,
  // which is 0 when the desktop mode cannot be read, while the stored client size stays as asked.
  Uint32 flags = SDL_WINDOW_HIDDEN;
  int w = want.clientWidth, h = want.clientHeight;
  if (want.fullScreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    w = DesktopWidth();
    h = DesktopHeight();
  }
  s.window = SDL_CreateWindow(want.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              flags);
  if (!s.window) {
    std::fprintf(stderr, "platform: cannot create the window: %s\n", SDL_GetError());
    return false;
  }
  detail::ApplyWindowIcon(s.window);
  s.windowExists = true;
  return true;
}

bool HasMainWindow() { return State().windowExists; }

void ShowMainWindow() {
  auto& s = State();
  if (!s.windowExists) return;
  if (s.headless) {
    // a real window is activated when first shown
    PostMessage(WM_ACTIVATEAPP, 1, 0);
    return;
  }
  SDL_ShowWindow(s.window);
  SDL_RaiseWindow(s.window);
  // Reports where SDL actually placed the centred window, as a WM_MOVE carrying the packed
  // position.
  int x = 0, y = 0;
  SDL_GetWindowPosition(s.window, &x, &y);
  PostMessage(WM_MOVE, 0, PackPoint(x, y));
}

void DestroyMainWindow() {
  auto& s = State();
  if (!s.windowExists) return;
  // The window procedure hears WM_DESTROY before the SDL window goes; clearing windowExists makes
  // a second call do nothing.
  if (s.proc) s.proc(WM_DESTROY, 0, 0);
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  s.windowExists = false;
}

void MinimizeMainWindow() {
  auto& s = State();
  if (s.window) SDL_MinimizeWindow(s.window);
}

void RaiseMainWindow() {
  auto& s = State();
  if (!s.window) return;
  SDL_RestoreWindow(s.window);
  SDL_RaiseWindow(s.window);
}

int DesktopWidth() {
  // Headless answers a fixed 1280 by 1024 desktop; a failed query answers 0 after a line on
  // stderr.
  if (State().headless) return 1280;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    std::fprintf(stderr, "platform: no desktop mode: %s\n", SDL_GetError());
    return 0;
  }
  return mode.w;
}

int DesktopHeight() {
  if (State().headless) return 1024;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
    std::fprintf(stderr, "platform: no desktop mode: %s\n", SDL_GetError());
    return 0;
  }
  return mode.h;
}

}  // namespace plat
