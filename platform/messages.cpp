// The message queue and key state, fed by SDL events or by injection.
#include <cstdio>

#include "platform/internal.h"

namespace plat {
namespace detail {

namespace {

// Letters map to the upper-case codes and digits and F1..F12 run in step on both sides, so SDLK_c
// gives 'A' + 2 = 'C' and SDLK_F5 gives VK_F1 + 4 = 116; keypad Enter folds into Return, and any
// other key gives 0, which the pump drops.
int VirtualKeyOf(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + (key - SDLK_F1);
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    default: return 0;
  }
}

// lParam carries a repeat count of 1, bit 30 for a repeat or a release and bit 29 with Alt held;
// releasing X under Alt posts WM_SYSKEYUP with 1 | 1<<30 | 1<<29.
void PostKey(int vk, bool down, bool repeat, bool altHeld) {
  // Alt itself, keys pressed with Alt held and F10 are system keys.
  const bool system = altHeld || vk == VK_MENU || vk == VK_F10;
  std::uint32_t msg;
  if (down) msg = system ? WM_SYSKEYDOWN : WM_KEYDOWN;
  else msg = system ? WM_SYSKEYUP : WM_KEYUP;
  std::intptr_t lParam = 1;
  if (repeat || !down) lParam |= std::intptr_t{1} << 30;
  if (altHeld) lParam |= std::intptr_t{1} << 29;
  PostMessage(msg, static_cast<std::uintptr_t>(vk), lParam);
}

// The wParam of mouse messages, from SDL's button state at posting time (0x0001 left, 0x0002
// right); headless it is always 0.
std::uintptr_t ButtonWord() {
  std::uintptr_t w = 0;
  if (!State().headless) {
    const Uint32 b = SDL_GetMouseState(nullptr, nullptr);
    if (b & SDL_BUTTON_LMASK) w |= 0x0001;
    if (b & SDL_BUTTON_RMASK) w |= 0x0002;
  }
  return w;
}

}  // namespace

// Key state follows messages as they are removed, not as SDL sees them, so GetKeyState agrees with
// the order the program reads input; the 0xFF mask keeps the index inside keyDown.
void NoteKeyMessage(const Message& msg) {
  const auto vk = msg.wParam & 0xFF;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: State().keyDown[vk] = 1; break;
    case WM_KEYUP:
    case WM_SYSKEYUP: State().keyDown[vk] = 0; break;
    default: break;
  }
}

// Does nothing headless, before start or after SDL ends. closePosted holds for one pass only, so a
// window close and an SDL_QUIT arriving together give one WM_CLOSE.
void PumpSdlEvents() {
  auto& s = State();
  if (s.headless || !s.started) return;
  ServeInstanceRequests();
  bool closePosted = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int vk = VirtualKeyOf(e.key.keysym.sym);
        if (vk == 0) break;
        // Alt's own key is not counted as held, so its message lacks bit 29 and is a system key
        // only through PostKey's VK_MENU test.
        const bool altHeld = (e.key.keysym.mod & KMOD_ALT) != 0 && vk != VK_MENU;
        PostKey(vk, e.type == SDL_KEYDOWN, e.key.repeat != 0, altHeld);
        break;
      }
      // WM_SETCURSOR goes ahead of each move, so the default handling brings the arrow back before
      // the move is seen.
      case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        MapPointToDisplay(x, y);
        PostMessage(WM_SETCURSOR, 0, 0);
        PostMessage(WM_MOUSEMOVE, ButtonWord(), PackPoint(x, y));
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        const bool left = e.button.button == SDL_BUTTON_LEFT;
        if (!left && e.button.button != SDL_BUTTON_RIGHT) break;
        std::uint32_t msg;
        // A press with an even click count is a double click and an odd one a plain press, so
        // three quick clicks give down, double, down.
        if (e.type == SDL_MOUSEBUTTONUP) {
          msg = left ? WM_LBUTTONUP : WM_RBUTTONUP;
        } else if (e.button.clicks >= 2 && e.button.clicks % 2 == 0) {
          // the second press within the double-click time
          msg = left ? WM_LBUTTONDBLCLK : WM_RBUTTONDBLCLK;
        } else {
          msg = left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN;
        }
        int x = e.button.x, y = e.button.y;
        MapPointToDisplay(x, y);
        PostMessage(msg, ButtonWord(), PackPoint(x, y));
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            SDL_DisableScreenSaver();
            PostMessage(WM_ACTIVATEAPP, 1, 0);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            SDL_EnableScreenSaver();
            PostMessage(WM_ACTIVATEAPP, 0, 0);
            break;
          case SDL_WINDOWEVENT_MOVED:
            PostMessage(WM_MOVE, 0, PackPoint(e.window.data1, e.window.data2));
            break;
          case SDL_WINDOWEVENT_ENTER: PostMessage(WM_SETCURSOR, 0, 0); break;
          case SDL_WINDOWEVENT_EXPOSED: NoteWindowExposed(); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: NoteWindowSizeChanged(); break;
          case SDL_WINDOWEVENT_CLOSE:
            if (!closePosted) PostMessage(WM_CLOSE, 0, 0);
            closePosted = true;
            break;
          default: break;
        }
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET: NoteDisplayReset(); break;
      case SDL_QUIT:
        // The window manager's close and a terminal's interrupt both end here.
        if (!closePosted) PostMessage(WM_CLOSE, 0, 0);
        closePosted = true;
        break;
      default: break;
    }
  }
}

}  // namespace detail

using detail::State;

void SetWindowProcedure(WindowProcedure proc) { State().proc = proc; }

// WM_QUIT never enters the queue; it becomes the quit flag, which PeekMessage hands out only after
// every queued message.
void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  if (message == WM_QUIT) {
    PostQuitMessage(static_cast<int>(wParam));
    return;
  }
  State().queue.push_back(Message{message, wParam, lParam});
}

// A second call before the quit is removed only replaces the code; one WM_QUIT results.
void PostQuitMessage(int exitCode) {
  auto& s = State();
  s.quitPosted = true;
  s.quitCode = exitCode;
}

// Events and audio notices are gathered first, so they land behind messages already queued; the
// quit flag is cleared when handed out, so WM_QUIT comes once per PostQuitMessage.
bool PeekMessage(Message& out) {
  auto& s = State();
  detail::PumpSdlEvents();
  detail::DeliverAudioNotifications();
  if (!s.queue.empty()) {
    out = s.queue.front();
    s.queue.pop_front();
    detail::NoteKeyMessage(out);
    return true;
  }
  if (s.quitPosted) {
    s.quitPosted = false;
    out = Message{WM_QUIT, static_cast<std::uintptr_t>(s.quitCode), 0};
    return true;
  }
  return false;
}

std::intptr_t DispatchMessage(const Message& msg) {
  auto& s = State();
  if (!s.proc) return 0;
  return s.proc(msg.message, msg.wParam, msg.lParam);
}

// Headless, each call moves the virtual clock 1 ms without waiting, so a Peek/Wait loop advances
// time. Real mode wakes every 100 ms and returns once SDL holds an event, left for the next
// PeekMessage, or once a served request or delivered notice has queued a message.
void WaitMessage() {
  auto& s = State();
  if (!s.queue.empty() || s.quitPosted) return;
  if (s.headless) {
    s.virtualNanos += 1000000;
    return;
  }
  if (!s.started) return;  // SDL ended: nothing more can come
  // Wake now and then to answer a second copy's request to come forward.
  while (SDL_WaitEventTimeout(nullptr, 100) == 0) {
    detail::ServeInstanceRequests();
    detail::DeliverAudioNotifications();
    if (!s.queue.empty()) return;
  }
}

// Only WM_SETCURSOR is acted on; every other message gets 0.
std::intptr_t DefaultWindowProcedure(std::uint32_t message, std::uintptr_t, std::intptr_t) {
  if (message == WM_SETCURSOR) {
    // the class cursor (the arrow) comes back
    State().cursorNone = false;
    detail::ApplyCursorVisibility();
  }
  return 0;
}

// The code is masked to 0..255 like NoteKeyMessage's index; the result is 0x80 or 0, with no
// toggle bit.
int GetKeyState(int vk) { return (State().keyDown[vk & 0xFF] != 0) ? 0x80 : 0; }

// Same lParam as PostKey without Alt (1 on press, 1 | 1<<30 on release), and never a system key,
// even for VK_MENU.
void InjectKey(int vk, bool down) {
  PostMessage(down ? WM_KEYDOWN : WM_KEYUP, static_cast<std::uintptr_t>(vk & 0xFF),
              down ? 1 : (1 | (std::intptr_t{1} << 30)));
}

// Coordinates go in as given, with no display mapping, and the move carries no button bits.
void InjectMouseMove(int x, int y) {
  PostMessage(WM_SETCURSOR, 0, 0);
  PostMessage(WM_MOUSEMOVE, 0, PackPoint(x, y));
}

// lParam 0 puts the click at (0, 0); injected presses never become double clicks.
void InjectMouseButton(bool left, bool down) {
  std::uint32_t msg = left ? (down ? WM_LBUTTONDOWN : WM_LBUTTONUP)
                           : (down ? WM_RBUTTONDOWN : WM_RBUTTONUP);
  PostMessage(msg, 0, 0);
}

void InjectActivation(bool active) { PostMessage(WM_ACTIVATEAPP, active ? 1 : 0, 0); }

void InjectClose() { PostMessage(WM_CLOSE, 0, 0); }

}  // namespace plat
