// State shared by the platform files; never included outside platform/.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>

#include "platform/platform.h"

namespace plat::detail {

struct PlatformState {
  bool started = false;
  bool headless = false;

  // message queue; the quit message is kept apart and comes last
  std::deque<Message> queue;
  bool quitPosted = false;
  int quitCode = 0;
  WindowProcedure proc = nullptr;
  unsigned char keyDown[256] = {};

  // window
  SDL_Window* window = nullptr;
  bool windowExists = false;  // headless has a window without SDL
  bool fullScreen = true;
  int clientWidth = 0;
  int clientHeight = 0;

  // virtual clock
  std::int64_t virtualNanos = 0;
  std::int64_t lastBlankNanos = -1;  // the last vertical blank waited for
  std::int64_t calendarStart = 0;
  std::string programDirectory;  // headless stand-in, when set

  // cursor
  int cursorCount = 0;
  bool cursorNone = false;
  bool cursorClipped = false;

  // error boxes seen (headless)
  int messageBoxes = 0;
  std::string lastMessageBox;
};

PlatformState& State();

// Real mode: turns pending SDL events into messages.
void PumpSdlEvents();
// Serves a second copy's requests to come to the front; never waits.
void ServeInstanceRequests();
void ApplyCursorVisibility();
void NoteKeyMessage(const Message& msg);
// Posts the music's end notifications that the audio thread has noted.
void DeliverAudioNotifications();
// The present's part in window and render events (video.cpp): what to send
// again, what to lay out again, what was lost.
void NoteWindowExposed();
void NoteWindowSizeChanged();
void NoteDisplayReset();
// A pointer position in the window to W x H display coordinates, on the
// display's nearest edge when it lies outside.
void MapPointToDisplay(int& x, int& y);
// Sets the window's icon from the embedded icon "MAIN", when there is one.
void ApplyWindowIcon(SDL_Window* window);
// Every thread of ours starts here. False, with nothing started and `why`
// set, when none can be made (a process limit): the caller then goes on
// without it, never aborts.
bool StartThread(std::thread& out, std::function<void()> body, std::string& why);

}  // namespace plat::detail
