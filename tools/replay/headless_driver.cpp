/*
 * Runs the game without a real display, driven by a script of timed input events. ParseScript
 * turns lines of text into events. Run starts the headless platform, clears process-wide engine
 * state, sorts the events by frame and installs AfterFrame as the per-frame hook. Through
 * ActiveRun, that hook counts frames, calls the caller's observer, injects the next frame's input
 * and posts quit once the frame budget is spent. Other helpers bring up a bare screen, load the
 * game data, step straight into stage one, print a one-line state report, and save the back buffer
 * as a 24-bit BMP.
 */
#include "tools/replay/headless_driver.h"

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <istream>
#include <sstream>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/game.h"
#include "platform/platform.h"
#include "stages/bosses.h"
#include "stages/stage_one.h"
#include "platform/video.h"

namespace headless {

namespace {

struct NamedKey {
  const char* name;
  int vk;
};

// Names are matched case-sensitively, so "enter" is not recognised.
constexpr NamedKey kNamedKeys[] = {
    {"ENTER", plat::VK_RETURN}, {"ESC", plat::VK_ESCAPE},  {"SPACE", plat::VK_SPACE},
    {"LEFT", plat::VK_LEFT},    {"RIGHT", plat::VK_RIGHT}, {"UP", plat::VK_UP},
    {"DOWN", plat::VK_DOWN},    {"SHIFT", plat::VK_SHIFT}, {"CTRL", plat::VK_CONTROL},
};

void Inject(const ScriptEvent& e) {
  switch (e.kind) {
    case ScriptEvent::KeyDown: plat::InjectKey(e.a, true); break;
    case ScriptEvent::KeyUp: plat::InjectKey(e.a, false); break;
    case ScriptEvent::MouseMove: plat::InjectMouseMove(e.a, e.b); break;
    case ScriptEvent::LeftButton: plat::InjectMouseButton(true, e.a != 0); break;
    case ScriptEvent::RightButton: plat::InjectMouseButton(false, e.a != 0); break;
    // ParseScript emits neither Activate nor Close; these kinds reach Inject only through events
    // placed in RunOptions directly.
    case ScriptEvent::Activate: plat::InjectActivation(e.a != 0); break;
    case ScriptEvent::Close: plat::InjectClose(); break;
  }
}

// Engine state that lives for a whole process; a second run in the same
// process starts from load-time values.
void ResetProcessState() {
  ShutdownDone = 0;
  InstanceMutex = 0;
  TransitionState = {0, 0, 0, 0};
  UnarmWaitTimers();
  FrameTimer = {};
}

}  // namespace

int KeyCodeOf(const std::string& name) {
  // A single capital letter maps to its own character code, so "Z" gives 90. Lowercase letters and
  // unknown names give 0, which callers treat as failure.
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return name[0];
  for (const auto& k : kNamedKeys)
    if (name == k.name) return k.vk;
  return 0;
}

bool ParseScript(std::istream& in, std::vector<ScriptEvent>& out, std::string& error) {
  std::string line;
  int lineNo = 0;
  // Each line has the form "FRAME VERB ARGS", with anything after '#' ignored. An example is "12
  // down LEFT". Lines left blank are skipped.
  while (std::getline(in, line)) {
    ++lineNo;
    const auto hash = line.find('#');
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;
    auto fail = [&](const std::string& why) {
      error = "script line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    ScriptEvent e;
    char* end = nullptr;
    const long frame = std::strtol(frameText.c_str(), &end, 10);
    // strtol must use the whole token, so "12x" is rejected. The frame must lie between 1 and
    // 100000000.
    if (*end != '\0' || frame < 1 || frame > 100000000) return fail("bad frame number");
    e.frame = static_cast<int>(frame);
    if (!(words >> verb)) return fail("missing event");
    std::string arg;
    if (verb == "down" || verb == "up") {
      if (!(words >> arg) || (e.a = KeyCodeOf(arg)) == 0) return fail("unknown key");
      e.kind = verb == "down" ? ScriptEvent::KeyDown : ScriptEvent::KeyUp;
    } else if (verb == "mouse") {
      if (!(words >> e.a >> e.b)) return fail("mouse needs X Y");
      // The window message carries each coordinate in a 16-bit word.
      if (e.a < -32768 || e.a > 65535 || e.b < -32768 || e.b > 65535)
        return fail("mouse X Y must fit in 16 bits");
      e.kind = ScriptEvent::MouseMove;
    } else if (verb == "lbutton" || verb == "rbutton") {
      if (!(words >> arg) || (arg != "down" && arg != "up")) return fail("button needs down or up");
      e.kind = verb == "lbutton" ? ScriptEvent::LeftButton : ScriptEvent::RightButton;
      e.a = arg == "down" ? 1 : 0;
    } else {
      return fail("unknown event '" + verb + "'");
    }
    // A trailing word is an error, not something to ignore. On any error, events from earlier
    // lines stay in out.
    if (words >> arg) return fail("unexpected '" + arg + "'");
    out.push_back(e);
  }
  return true;
}

namespace {

// The frame hook is a plain function pointer; the run it serves lives here.
struct ActiveRun {
  const RunOptions* options = nullptr;
  std::vector<ScriptEvent> events;  // by frame, script order kept within a frame
  std::size_t next = 0;
  RunResult result;

  void InjectUpTo(int frame) {
    while (next < events.size() && events[next].frame <= frame) Inject(events[next++]);
  }
};

// Points at the run inside Run and is set only while RunProgram is executing. AfterFrame
// dereferences it without checking.
ActiveRun* activeRun = nullptr;

void AfterFrame() {
  ActiveRun& run = *activeRun;
  // Frames are numbered from 1. Events for frame + 1 are injected right after frame is counted, so
  // they are queued before that frame runs.
  const int frame = ++run.result.framesRun;
  if (run.options->afterFrame) run.options->afterFrame(frame);
  run.InjectUpTo(frame + 1);
  // With frames 3, the third call posts the quit message and the program stops there.
  if (frame >= run.options->frames) plat::PostQuitMessage(0);
}

}  // namespace

RunResult Run(const RunOptions& options) {
  plat::HeadlessOptions ho;
  ho.calendarStart = options.calendarStart;
  plat::StartHeadless(ho);
  ResetProcessState();

  ActiveRun run;
  run.options = &options;
  run.events = options.events;
  // A stable sort keeps script order among events that share a frame number, so a key down and up
  // on one frame stay in sequence.
  std::stable_sort(run.events.begin(), run.events.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.frame < y.frame; });
  // Frame-1 events are queued before the program starts, because no hook call comes before the
  // first frame.
  run.InjectUpTo(1);
  activeRun = &run;
  AfterStateFrame = AfterFrame;
  if (options.frames > 0) RunProgram();
  AfterStateFrame = nullptr;
  activeRun = nullptr;
  // quit is true only when the program ended before using up the frame budget. With frames 0 or
  // less nothing runs and quit is false.
  run.result.quit = run.result.framesRun < options.frames;
  return run.result;
}

std::string ReportLine(int frame) {
  // snprintf cuts a longer report to 511 characters rather than overflowing.
  char line[512];
  std::snprintf(line, sizeof line,
                "frame=%d state=%d clock=%.3f score=%d hiscore=%d lives=%d alive=%d x=%.3f "
                "y=%.3f boss1=%.3f boss2=%.3f transition=%d",
                frame, GameState, StageClock, Score, HiScore, Lives, PlayerAlive, PlayerX, PlayerY,
                StageOneBoss.hitPoints, StageTwoBoss.hitPoints, TransitionState.counter);
  return line;
}

}  // namespace headless

namespace headless {

std::vector<std::uint8_t> EncodeBmp24(int width, int height,
                                      const std::vector<std::uint32_t>& rgb) {
  // Each BMP row is padded to a multiple of 4 bytes. Width 5 needs 15 bytes and takes 16.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const std::size_t pixelBytes = rowBytes * static_cast<std::size_t>(height);
  // The 54 header bytes are the 14-byte file header followed by the 40-byte info header. Fields
  // not written here stay zero, which includes no compression.
  std::vector<std::uint8_t> out(54 + pixelBytes, 0);
  auto put = [&out](std::size_t at, std::uint32_t v, int bytes) {
    // Writes v little-endian, low byte first, as BMP fields need.
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  out[0] = 'B';
  out[1] = 'M';
  put(2, static_cast<std::uint32_t>(out.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<std::uint32_t>(width), 4);
  put(22, static_cast<std::uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  put(34, static_cast<std::uint32_t>(pixelBytes), 4);
  for (int y = 0; y < height; ++y) {  // bottom-up rows
    // A positive height means the rows are stored bottom-up, so input row y goes to stored row
    // height-1-y.
    std::uint8_t* row = out.data() + 54 + rowBytes * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = rgb[static_cast<std::size_t>(y) * width + x];
      // Input pixels are 0xRRGGBB and BMP wants them stored as blue, green, red.
      row[3 * x] = static_cast<std::uint8_t>(p);
      row[3 * x + 1] = static_cast<std::uint8_t>(p >> 8);
      row[3 * x + 2] = static_cast<std::uint8_t>(p >> 16);
    }
  }
  return out;
}

std::vector<std::uint32_t> BackBufferRgb() {
  std::vector<std::uint32_t> rgb;
  if (!BackBuffer) return rgb;
  rgb.reserve(static_cast<std::size_t>(BackBuffer->width) * BackBuffer->height);
  for (int y = 0; y < BackBuffer->height; ++y)
    for (int x = 0; x < BackBuffer->width; ++x) {
      std::uint8_t r, g, b;
      plat::RgbFromPixel(*BackBuffer, plat::ReadPixel(*BackBuffer, x, y), r, g, b);
      // Packs 0xRRGGBB in row-major, top-down order, the layout EncodeBmp24 expects.
      rgb.push_back((static_cast<std::uint32_t>(r) << 16) | (g << 8) | b);
    }
  return rgb;
}

namespace {

bool OpenWindow() {
  // Engine and game state are initialised and the key handler installed before the window is
  // created.
  InitEngineState();
  InitGameState();
  SetKeyHandler(HandleGameKey);
  FullScreenFlag = cfg::FullScreen ? 1 : 0;
  plat::WindowSpec want;
  want.fullScreen = cfg::FullScreen;
  want.clientWidth = cfg::W;
  want.clientHeight = cfg::H;
  return plat::CreateMainWindow(want);
}

}  // namespace

bool StartScreen() {
  plat::StartHeadless({});
  // Gives a bare screen with no game data and no process-state reset. Screen returning 1 counts as
  // success.
  return OpenWindow() && znDraw::Screen(cfg::W, cfg::H, 2) == 1;
}

bool StartWithGameData(const std::string& dataDirectory, std::int64_t calendarStart) {
  plat::HeadlessOptions options;
  options.calendarStart = calendarStart;
  options.programDirectory = dataDirectory;
  plat::StartHeadless(options);
  ResetProcessState();
  // The window procedure is set before OpenWindow creates the window.
  plat::SetWindowProcedure(WindowProc);
  if (!OpenWindow()) return false;
  LoadGameResources();
  // Any message box shown while loading counts as failure, even when the back buffer exists.
  return BackBuffer != nullptr && plat::MessageBoxCount() == 0;
}

void EnterStageOne(bool invincible, float frameSeconds) {
  // Through the title: its first frame sets the options back, then 'O'
  // where asked and Enter start the game.
  GameState = PrevGameState = 1;
  StateEntered = 1;
  LastKey = 0;
  RunTitleScreen();
  StateEntered = 0;
  // The invincibility flag is set after the title's entry frame has restored default options, so
  // that reset cannot clear it.
  NoDeathOption = invincible ? 1 : 0;
  LastKey = plat::VK_RETURN;
  RunTitleScreen();
  TransitionState = {0, 0, 0, 0};
  // Whatever state the title moved to becomes the previous state. StateEntered then marks the
  // stage's first frame.
  PrevGameState = GameState;
  StateEntered = 1;
  FrameSeconds = frameSeconds;
  RunStageOne();
  StateEntered = 0;
}

bool DumpBackBuffer(const std::string& path) {
  if (!BackBuffer) {
    std::fprintf(stderr, "replay: cannot dump %s: the screen is not up\n", path.c_str());
    return false;
  }
  const std::vector<std::uint8_t> bmp =
      EncodeBmp24(BackBuffer->width, BackBuffer->height, BackBufferRgb());
  std::FILE* f = std::fopen(path.c_str(), "wb");
  const bool ok = f && std::fwrite(bmp.data(), 1, bmp.size(), f) == bmp.size();
  // A failed close is reported and fails the dump even when every byte was written. A failed open
  // or write is reported once below.
  if (f && std::fclose(f) != 0) {
    std::fprintf(stderr, "replay: cannot write %s\n", path.c_str());
    return false;
  }
  if (!ok) std::fprintf(stderr, "replay: cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace headless
