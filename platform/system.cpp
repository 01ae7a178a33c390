// Start-up of the layer, cursor, text input, joysticks, the error box and
// the program's directory.
#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/internal.h"

namespace plat {
namespace {

// SIGTERM and SIGINT: SDL's own handlers turn them into SDL_QUIT at the
// next look at the queue. Ours, in front, also notes the request, since an
// error box blocks the queue until someone dismisses it.
// Atomic, not volatile: the box watcher's thread reads it too.
std::atomic<int> quitRequested{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
struct sigaction sdlOnTerm, sdlOnInt;

void OnQuitSignal(int sig) {
  quitRequested = 1;
  const struct sigaction& sdl = sig == SIGTERM ? sdlOnTerm : sdlOnInt;
  if (sdl.sa_handler != SIG_DFL && sdl.sa_handler != SIG_IGN) sdl.sa_handler(sig);
}

// Only where SDL took the signal: one the program was started ignoring
// stays ignored.
void CatchQuitSignal(int sig, struct sigaction& sdl) {
  sigaction(sig, nullptr, &sdl);
  if (sdl.sa_handler == SIG_DFL || sdl.sa_handler == SIG_IGN) return;
  struct sigaction ours {};
  ours.sa_handler = OnQuitSignal;
  sigemptyset(&ours.sa_mask);
  sigaction(sig, &ours, nullptr);
}

void CatchQuitSignals() {
  CatchQuitSignal(SIGTERM, sdlOnTerm);
  CatchQuitSignal(SIGINT, sdlOnInt);
}

void ReleaseQuitSignals() {
  for (const int sig : {SIGTERM, SIGINT}) {
    struct sigaction now {};
    sigaction(sig, nullptr, &now);
    if (now.sa_handler == OnQuitSignal) sigaction(sig, sig == SIGTERM ? &sdlOnTerm : &sdlOnInt, nullptr);
  }
}

// The processes this thread has started: SDL shows each box in one.
std::set<pid_t> ChildrenOf(pid_t tid) {
  std::set<pid_t> pids;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/children", static_cast<int>(tid));
  if (std::FILE* f = std::fopen(path, "r")) {
    int pid = 0;
    while (std::fscanf(f, "%d", &pid) == 1) pids.insert(pid);
    std::fclose(f);
  }
  return pids;
}

// A quit request closes the box: its process, a new child of the showing
// thread, is killed. Through a pidfd, and only while the PID is still that
// thread's child once the pidfd holds it, so a PID reused since the list was
// read never names another process (the game may run as root).
void KillNewChildren(pid_t tid, const std::set<pid_t>& before) {
  for (const pid_t pid : ChildrenOf(tid)) {
    if (before.count(pid)) continue;
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (fd < 0) {
      // A kernel without pidfds, or a sandbox that refuses them: as good as it gets.
      if (errno == ENOSYS || errno == EPERM) kill(pid, SIGKILL);
      continue;
    }
    if (ChildrenOf(tid).count(pid)) syscall(SYS_pidfd_send_signal, fd, SIGKILL, nullptr, 0);
    close(fd);
  }
}

// While a box shows: a quit request closes it, so the program can end.
class BoxWatch {
 public:
  BoxWatch() : tid_(static_cast<pid_t>(syscall(SYS_gettid))), before_(ChildrenOf(tid_)) {
    std::string why;
    if (detail::StartThread(watcher_, [this] { Watch(); }, why)) return;
    static bool said = false;
    if (!said)
      std::fprintf(stderr,
                   "platform: no thread to watch error boxes, a quit request cannot close one: %s\n",
                   why.c_str());
    said = true;
  }
  ~BoxWatch() {
    showing_ = false;
    if (watcher_.joinable()) watcher_.join();
  }

 private:
  void Watch() {
    while (showing_) {
      if (quitRequested) KillNewChildren(tid_, before_);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  const pid_t tid_;
  const std::set<pid_t> before_;
  std::atomic<bool> showing_{true};
  std::thread watcher_;
};

// The game's PID while this thread shows a box, else 0. SDL forks the box's
// process, which shares the game's display connection: a game killed outright
// would leave it, with the game's window, on screen. Tied here, it dies with
// the game.
thread_local pid_t boxOwner = 0;

void TieBoxToGame() {
  if (boxOwner == 0) return;
  const pid_t game = boxOwner;
  boxOwner = 0;  // the box's own children are not boxes
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != game) _exit(1);  // the game died before the tie held
}

// SDL_Quit unloads the libraries it opened (the GL driver, D-Bus). What
// they still hold would then show in a leak checker as lost in an unknown
// place; kept loaded to the end it is theirs, by name.
void KeepLibrariesLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0])
          if (void* handle = dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE))
            dlclose(handle);
        return 0;
      },
      nullptr);
}

}  // namespace

namespace detail {

PlatformState& State() {
  static PlatformState state;
  return state;
}

namespace {
std::atomic<bool> failThreadStarts{false};
}

bool StartThread(std::thread& out, std::function<void()> body, std::string& why) {
  if (failThreadStarts) {
    why = std::system_category().message(EAGAIN);
    return false;
  }
  try {
    out = std::thread(std::move(body));
    return true;
  } catch (const std::system_error& e) {
    why = e.code().message();
    return false;
  }
}

void ApplyCursorVisibility() {
  auto& s = State();
  if (s.headless || !s.started) return;
  const bool visible = s.cursorCount >= 0 && !s.cursorNone;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace detail

using detail::State;

void FailThreadStartsForTest(bool fail) { detail::failThreadStarts = fail; }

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
  CatchQuitSignals();
  s.started = true;
  s.headless = false;
  return true;
}

void EndReal() {
  auto& s = State();
  if (s.headless || !s.started) return;
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  ReleaseQuitSignals();
  KeepLibrariesLoaded();
  SDL_Quit();
  s.started = false;  // from here the message queue is ours alone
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
  if (quitRequested) {
    std::fprintf(stderr, "%s: %s (no message box: the program is ending)\n", caption, text);
    return;
  }
  static const bool tied = [] {
    if (pthread_atfork(nullptr, nullptr, TieBoxToGame) == 0) return true;
    std::fprintf(stderr, "platform: an error box could outlive a killed game\n");
    return false;
  }();
  (void)tied;
  int shown;
  {
    BoxWatch watch;
    boxOwner = getpid();
    shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption, text, s.window);
    boxOwner = 0;
  }
  if (shown != 0 && quitRequested) {
    std::fprintf(stderr, "%s: %s (message box closed: the program is ending)\n", caption, text);
  } else if (shown != 0) {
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
