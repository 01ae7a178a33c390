// Runs the game headless from a script of input events: the replay runner
// and the tests share it.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace headless {

struct ScriptEvent {
  enum Kind { KeyDown, KeyUp, MouseMove, LeftButton, RightButton, Activate, Close };
  int frame = 0;
  Kind kind = KeyDown;
  int a = 0;  // key code, x, or 1 for down
  int b = 0;  // y
};

// A key going down (or up) at the start of frame `frame`.
inline ScriptEvent KeyEvent(int frame, int vk, bool down = true) {
  ScriptEvent e;
  e.frame = frame;
  e.kind = down ? ScriptEvent::KeyDown : ScriptEvent::KeyUp;
  e.a = vk;
  return e;
}

// Lines "FRAME down KEY", "FRAME up KEY", "FRAME mouse X Y",
// "FRAME lbutton down|up", "FRAME rbutton down|up"; '#' starts a comment.
bool ParseScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error);
// A letter A-Z or ENTER ESC SPACE LEFT RIGHT UP DOWN SHIFT CTRL; 0 if unknown.
int KeyCodeOf(const std::string& name);

struct RunOptions {
  int frames = 0;  // state frames to run; the run also ends if the game quits
  std::int64_t calendarStart = 0;  // calendar seconds at the start; rand() starts from it
  std::vector<ScriptEvent> events;
  // Called after each state frame with its number (1-based).
  std::function<void(int frame)> afterFrame;
};

struct RunResult {
  int framesRun = 0;
  bool quit = false;  // the game ended itself before the frames were done
};

// Starts a fresh headless platform and runs the whole program.
RunResult Run(const RunOptions& options);

// One report line of the game's state after a frame.
std::string ReportLine(int frame);

}  // namespace headless

namespace headless {
// Writes the back buffer as a 24-bit BMP; false, with a message, on failure.
bool DumpBackBuffer(const std::string& path);
// A 24-bit BMP of 0x00RRGGBB pixels, rows top-down.
std::vector<std::uint8_t> EncodeBmp24(int width, int height, const std::vector<std::uint32_t>& rgb);
// A fresh headless platform with this layout's window and the screen up, as
// the game's start-up leaves them; for tests and fuzz targets. False on failure.
bool StartScreen();
// As the game's start-up leaves things, with its pictures (and sounds, where
// a device is up) loaded from dataDirectory ("DIR/"): the title is next.
// False on failure.
bool StartWithGameData(const std::string& dataDirectory, std::int64_t calendarStart);
// A new game as the title starts it (keyboard control, with or without the
// invincible option) with no transition running, and stage one's first frame
// run at frameSeconds.
void EnterStageOne(bool invincible, float frameSeconds);
// The back buffer as 0x00RRGGBB pixels, rows top-down; empty without a screen.
std::vector<std::uint32_t> BackBufferRgb();
}  // namespace headless
