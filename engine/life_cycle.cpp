/*
 * Holds the engine's process-wide state and its start and end steps: start-up defaults, the
 * single-instance lock, the error box, the program directory and data paths, bounded formatting,
 * and Shutdown. Shutdown runs once, releasing the cursor, font, sound and screen before the lock.
 * It works with the window procedure through CloseState, so a close and a shutdown each happen
 * once, whichever comes first.
 */
#include "engine/life_cycle.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/frame_timer.h"
#include "engine/input.h"
#include "engine/screen.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "platform/platform.h"

int InstanceMutex = 0;
int ShutdownDone = 0;
int CloseState = 0;
char BaseDirectory[256] = {};

int FullScreenFlag = 1;
int WindowOptions = 0;
int ClientWidth = 0, ClientHeight = 0;

namespace {

constexpr const char* kErrorCaption = "エラー発生";

// Cuts a UTF-8 string to at most max bytes without splitting a character.
void CopyCut(char* out, const std::string& text, std::size_t max) {
  std::size_t n = text.size() < max ? text.size() : max;
  while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

int FormatInto(char* buffer, std::size_t size, const char* format, va_list args) {
  const int n = std::vsnprintf(buffer, size, format, args);
  // Both an encoding error (a negative result) and truncation give -1 with an empty buffer.
  if (n < 0 || static_cast<std::size_t>(n) >= size) {
    buffer[0] = '\0';
    return -1;
  }
  return n;
}

}  // namespace

void InitEngineState() {
  FrameSeconds = 0.0f;
  LoopLastTime = plat::TimeGetTime();
  MouseX = MouseY = 0;
  LeftButtonHeld = RightButtonHeld = 0;
  LastKey = 0;
  AppActive = 0;
  WindowOptions = 0;
  CloseState = 0;
  CursorClipOption = 0;
  FullScreenFlag = 1;
  CursorShown = 1;
}

int CheckSingleInstance(const char* title) {
  const std::string name = std::string(title) + ":ZnMutex";
  switch (plat::AcquireInstanceLock(name)) {
    case plat::InstanceStart::kOtherCopyAsked: return 0;
    case plat::InstanceStart::kOtherCopyUnreachable: return -1;  // said on stderr
    case plat::InstanceStart::kRun: break;
  }
  // Marks the lock as held, so that Shutdown releases it.
  InstanceMutex = 1;
  return 1;
}

void EnableIme(int flag) { plat::EnableTextInput(flag != 0); }

int ErrorBox(const char* where, const char* what) {
  char text[256];
  CopyCut(text, std::string(where) + " : " + what, 255);
  // With the screen up, it flips to the GDI surface before the box is shown.
  if (IsScreenUp()) FlipToGDISurface();
  ErrorBeep();
  plat::MessageBox(text, kErrorCaption);
  return 0;
}

void ErrorBeep() { plat::MessageBeep(); }

const char* GetBaseDirectory(int) {
  const std::string dir = plat::ProgramDirectory();
  // A directory that would not fit with its terminator leaves the buffer empty rather than cut.
  // BuildDataPath and PlayMidi read an empty buffer as an unknown directory.
  if (dir.size() >= sizeof BaseDirectory) BaseDirectory[0] = '\0';
  else std::memcpy(BaseDirectory, dir.c_str(), dir.size() + 1);
  return BaseDirectory;
}

bool BuildDataPath(char* out, std::size_t size, const char* relative) {
  const char* dir = GetBaseDirectory(0);
  if (size == 0) return false;
  out[0] = '\0';
  if (dir[0] == '\0') return false;
  // No separator is added between the directory and the relative name.
  const int n = std::snprintf(out, size, "%s%s", dir, relative);
  if (n < 0 || static_cast<std::size_t>(n) >= size) {
    out[0] = '\0';
    return false;
  }
  return true;
}

int FormatString256(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatInto(buffer, 256, format, args);
  va_end(args);
  return n;
}

int FormatString32(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FormatInto(buffer, 32, format, args);
  va_end(args);
  return n;
}

int Shutdown() {
  // Later calls return 1 at once, so the window procedure's second call does nothing.
  if (ShutdownDone) return 1;
  ShutdownDone = 1;
  FreeCursor();
  FreeFontDesc();
  ReleaseSound();
  ReleaseScreen();
  if (InstanceMutex) {
    plat::ReleaseInstanceLock();
    InstanceMutex = 0;
  }
  plat::EndReal();
  // Posts a close only when no close started this shutdown, so the window is still destroyed
  // through WM_CLOSE. Either way, CloseState ends at 2.
  if (CloseState == 0) plat::PostMessage(plat::WM_CLOSE, 0, 0);
  CloseState = 2;
  return 1;
}
