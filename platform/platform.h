// Our stand-in for the desktop platform the game was written against:
// one window, a message queue, key state, clocks, cursor, error box and the
// single-instance lock. Only platform/ sees SDL; everything above talks to
// this header. In headless mode there is no window or device and the clocks
// are virtual: time moves only when the program sleeps or waits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace plat {

// ---- start-up --------------------------------------------------------------

struct HeadlessOptions {
  std::int64_t calendarStart = 0;  // calendar seconds at virtual time zero
  std::string programDirectory;    // non-empty: stands in for the program's directory
};

// Real mode: SDL video, events and timer. Must come before any other call.
// Fails loudly (a line on stderr, false) when SDL cannot start.
bool StartReal();
// Headless mode: virtual clocks, injected input, no window or device.
void StartHeadless(const HeadlessOptions& options);
bool IsHeadless();
// Real mode: ends SDL once the program has let go of its sound and screen,
// so nothing of it is left at exit. The window goes at once; DestroyMainWindow
// still sends the procedure its WM_DESTROY. Headless: nothing to end.
void EndReal();
// Back to a clean headless platform (empty queue, keys up, clock at zero);
// for tests that run the program more than once in one process.
void ResetHeadless(const HeadlessOptions& options);

// ---- messages --------------------------------------------------------------

enum : std::uint32_t {
  WM_NULL = 0x0000,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_ACTIVATEAPP = 0x001C,
  WM_SETCURSOR = 0x0020,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCOMMAND = 0x0112,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_HOTKEY = 0x0312,
  MM_MCINOTIFY = 0x03B9,
};

enum : std::uint32_t {
  SC_SCREENSAVE = 0xF140,
  MCI_NOTIFY_SUCCESSFUL = 0x0001,
  MCI_NOTIFY_SUPERSEDED = 0x0002,
  MCI_NOTIFY_ABORTED = 0x0004,
};

struct Message {
  std::uint32_t message = WM_NULL;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

using WindowProcedure = std::intptr_t (*)(std::uint32_t message, std::uintptr_t wParam,
                                          std::intptr_t lParam);

// The one window's procedure; DispatchMessage and DestroyWindow call it.
void SetWindowProcedure(WindowProcedure proc);

// Removes the next message, if any. Gathers pending SDL events first.
bool PeekMessage(Message& out);
void PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
void PostQuitMessage(int exitCode);
std::intptr_t DispatchMessage(const Message& msg);
// Blocks until a message arrives (headless: advances the clock by 1 ms).
void WaitMessage();
// What the window procedure hands on for the messages it does not take.
std::intptr_t DefaultWindowProcedure(std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam);

// Builds the lParam of a mouse message the way the desktop packs it.
inline std::intptr_t PackPoint(int x, int y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) |
                                    static_cast<std::uint32_t>(x & 0xFFFF));
}

// ---- virtual keys ----------------------------------------------------------

enum : int {
  VK_BACK = 8,
  VK_TAB = 9,
  VK_RETURN = 13,
  VK_SHIFT = 16,
  VK_CONTROL = 17,
  VK_MENU = 18,  // Alt
  VK_ESCAPE = 27,
  VK_SPACE = 32,
  VK_LEFT = 37,
  VK_UP = 38,
  VK_RIGHT = 39,
  VK_DOWN = 40,
  VK_F1 = 112,
  VK_F10 = 121,
  VK_F12 = 123,
};

// Down bit 0x80 while the key is down, as of the messages removed so far.
int GetKeyState(int vk);

// ---- injected input (headless) -----------------------------------------------

void InjectKey(int vk, bool down);
void InjectMouseMove(int x, int y);
void InjectMouseButton(bool left, bool down);
void InjectActivation(bool active);
void InjectClose();

// ---- window ----------------------------------------------------------------

struct WindowSpec {
  const char* title = "";
  bool fullScreen = true;  // borderless over the whole display
  int clientWidth = 0;     // window layouts: client area, centred
  int clientHeight = 0;
  bool hidden = false;
};

bool CreateMainWindow(const WindowSpec& want);
bool HasMainWindow();
void ShowMainWindow();
// Calls the window procedure with WM_DESTROY, then destroys the window.
void DestroyMainWindow();
void MinimizeMainWindow();
void RaiseMainWindow();
int DesktopWidth();
int DesktopHeight();

// ---- cursor ----------------------------------------------------------------

// Counted like the desktop's: the cursor shows while the count is >= 0.
int ShowCursor(bool show);
// No cursor over the window until the next default WM_SETCURSOR handling.
void SetCursorNone();
void GetCursorPos(int& x, int& y);  // screen coordinates
void ClipCursorToWindow(bool clip);

// ---- text input and joysticks ----------------------------------------------

void EnableTextInput(bool on);
// Position of joystick id (0 or 1); false when there is none.
bool ReadJoystick(int id, int& x, int& y);

// ---- time ------------------------------------------------------------------

std::uint32_t TimeGetTime();  // milliseconds, wrapping
std::int64_t QueryPerformanceCounter();
std::int64_t QueryPerformanceFrequency();
void SleepMs(std::uint32_t ms);
void SleepNanos(std::int64_t ns);
std::time_t CalendarTime();  // seconds; rand() starts from it
// Headless only: virtual nanoseconds since start.
std::int64_t VirtualNanos();

// Waits for the display's next vertical blank; where none can be waited for,
// sleeps to the next 1/60-second boundary of the clock.
void WaitForVerticalBlank();

// ---- error box and beep ----------------------------------------------------

// Blocking warning box; headless writes one line to stderr instead.
void MessageBox(const char* text, const char* caption);
void MessageBeep();
// Headless observation for tests: boxes shown so far and the last text.
int MessageBoxCount();
std::string LastMessageBoxText();

// ---- sound device and buffers -----------------------------------------------

// One output stream (44.1 kHz stereo) mixing the sound buffers and the music.
// Headless runs have no device unless a test asked for the disk driver.
// A device that cannot open says why on stderr, once; the caller runs silent.
bool OpenSoundDevice();
// Closes the music sequencer too.
void CloseSoundDevice();
// Tests: headless runs open SDL's disk driver writing the stream to `file`
// (raw signed 16-bit stereo at 44.1 kHz); nullptr goes back to no device.
void UseDiskAudioWhenHeadless(const char* file);
// Tests: the only soundfont the music tries (nullptr: the usual ones); a
// synthesizer that failed is tried again after this.
void UseSoundFont(const char* path);
// Tests: every thread the layer itself starts fails to start, as under a
// process limit, until this is called again with false.
void FailThreadStartsForTest(bool fail);
// Tests: the sound's once-a-run lines (no device, no soundfont, no thread)
// are forgotten, so the next cause met is said again.
void ForgetSoundLinesForTest();

struct PcmFormat {
  std::uint16_t formatTag = 0;  // 1: PCM
  std::uint16_t channels = 0;
  std::uint32_t samplesPerSec = 0;
  std::uint32_t avgBytesPerSec = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bitsPerSample = 0;
};

struct SoundBuffer;
// Null, with a line on stderr, when the device is closed or the format is not
// 8/16-bit PCM, mono or stereo, 1 Hz to 192 kHz.
SoundBuffer* CreateSoundBuffer(const PcmFormat& format, std::uint32_t bytes);
// The buffer is one block, so the second part is always empty.
bool LockSoundBuffer(SoundBuffer* buffer, std::uint32_t offset, std::uint32_t bytes,
                     void** part1, std::uint32_t* size1, void** part2, std::uint32_t* size2);
void UnlockSoundBuffer(SoundBuffer* buffer);
void PlaySoundBuffer(SoundBuffer* buffer);  // once, from its position
void StopSoundBuffer(SoundBuffer* buffer);
void SetSoundBufferPosition(SoundBuffer* buffer, std::uint32_t byteOffset);
std::uint32_t GetSoundBufferFrequency(SoundBuffer* buffer);
void SetSoundBufferFrequency(SoundBuffer* buffer, std::uint32_t hz);  // 0: its own rate
// Hundredths of a decibel: volume -10000..0, pan -10000 (left) .. 10000 (right).
void SetSoundBufferVolume(SoundBuffer* buffer, int volume);
void SetSoundBufferPan(SoundBuffer* buffer, int pan);
bool IsSoundBufferPlaying(SoundBuffer* buffer);
void ReleaseSoundBuffer(SoundBuffer* buffer);

// ---- music command strings -------------------------------------------------

// The sequencer's command strings: "open \"PATH\" type sequencer alias A",
// "seek A to start", "play A [notify]", "stop A", "close A",
// "status A mode" (answer "playing" or "stopped"). 0 when done, else an error
// number. With notify, the end of the piece posts MM_MCINOTIFY with
// MCI_NOTIFY_SUCCESSFUL; a stop, seek or close before it aborts it and a
// second play supersedes it.
std::uint32_t MciSendString(const char* command, char* answer, std::size_t answerSize,
                            bool notify);
// Headless observation for tests: every command received so far.
int MciCommandCount();
std::string MciCommand(int index);

// ---- single instance and program directory ---------------------------------

// kRun when no other copy of our user on this display holds the lock named
// `name`; kOtherCopyAsked when one does and was asked to come to the front;
// kOtherCopyUnreachable, with a line on stderr, when one does but the request
// could not be delivered (its socket gone, its queue full for half a second).
// The lock lives in $XDG_RUNTIME_DIR, else (unset, or refused) in
// ${TMPDIR:-/tmp}/kestravolden-<euid> (made 0700 when missing). When
// neither gives a lock: a line on stderr, and kRun. A first copy whose
// request socket cannot be bound (its path too long) keeps the lock and says
// once that it cannot be brought forward.
// Headless runs never take the lock and always get kRun.
enum class InstanceStart { kRun, kOtherCopyAsked, kOtherCopyUnreachable };
InstanceStart AcquireInstanceLock(const std::string& name);
// Gives up ownership; the lock itself is held until the process ends.
void ReleaseInstanceLock();
// The lock for `key` in `dir`, below AcquireInstanceLock (tests call it
// directly). `dir` is refused unless it is a directory (not a link) of our
// own user that nobody else can enter. First copy: the locked file and the
// socket where requests arrive (-1, with the reason in error, when it could
// not be bound).
// A copy of ours holds it: otherCopy, and asked when that copy's socket took
// our request to come forward (when not, the reason in error).
// Otherwise neither, and the reason.
struct InstanceClaim {
  int lockFd = -1;
  int requestFd = -1;
  bool otherCopy = false;
  bool asked = false;
  std::string error;
};
InstanceClaim ClaimInstance(std::string dir, const std::string& key);
// Reads the requests waiting on a first copy's socket, never waiting for
// more and at most kInstanceRequestsPerPass of them. Returns how many asked
// to come forward from our own user; everything else is dropped.
constexpr int kInstanceRequestsPerPass = 8;
int TakeInstanceRequests(int requestFd);

// The program file's directory with a trailing '/', or empty when unknown.
std::string ProgramDirectory();

// ---- resources inside the program ------------------------------------------

// Data embedded in the program file under its relative name ("SOUND/SHOT.WAV")
// and a type ("WAVE", "RCDATA", "BITMAP"). False when there is none.
// ICON/MAIN.BMP is the icon "MAIN".
bool FindResource(const char* type, const char* name, const void*& data, std::size_t& size);

// Loud failure of a call the layer cannot honour.
[[noreturn]] void Unsupported(const char* what);

}  // namespace plat
