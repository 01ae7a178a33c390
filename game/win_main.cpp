/*
 * Starts the program and runs its loop. Pending window messages are drained first. Only when none
 * wait does an idle pass time the frame, keep StateEntered and PrevGameState in step, and run one
 * frame of the current state (1 title, 2 stage one, 3 stage two, 4 ending) when the frame gate
 * allows. RunProgram brackets WinMain with the gate's timer set-up and restore.
 */
#include "game/win_main.h"

#include <cstdlib>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/input.h"
#include "engine/life_cycle.h"
#include "game/ending.h"
#include "game/game_keys.h"
#include "game/game_state.h"
#include "game/resources.h"
#include "game/title.h"
#include "platform/platform.h"
#include "stages/stage_one.h"
#include "stages/stage_two.h"

void (*AfterStateFrame)() = nullptr;

namespace {

void RunStateFrame() {
  switch (GameState) {
    case 1: RunTitleScreen(); break;
    case 2: RunStageOne(); break;
    case 3: RunStageTwo(); break;
    case 4: RunEndingSequence(); break;
    default: break;
  }
}

// Windowed builds get a playfield-sized client area and options that keep the game running while
// inactive. Full screen takes the desktop size instead, and bit 4 of WindowOptions starts the
// window hidden.
bool CreateGameWindow() {
  plat::SetWindowProcedure(WindowProc);
  if (!cfg::FullScreen) {
    // window layouts: not topmost, keep running while inactive
    WindowOptions = 3;
    FullScreenFlag = 0;
    ClientWidth = cfg::PlayfieldWidth;
    ClientHeight = cfg::H;
  }
  plat::WindowSpec want;
  want.title = cfg::WindowTitle;
  want.fullScreen = FullScreenFlag != 0;
  want.clientWidth = FullScreenFlag ? plat::DesktopWidth() : ClientWidth;
  want.clientHeight = FullScreenFlag ? plat::DesktopHeight() : ClientHeight;
  want.hidden = (WindowOptions & 4) != 0;
  return plat::CreateMainWindow(want);
}

// Window layouts hide the cursor while it is over the client area.
void TrackCursorOverClient() {
  int x = 0, y = 0;
  plat::GetCursorPos(x, y);
  const bool inside = x >= WindowOriginX && x < WindowOriginX + cfg::PlayfieldWidth &&
                      y >= WindowOriginY && y < WindowOriginY + cfg::H;
  if (inside && CursorShown) {
    plat::ShowCursor(false);
    CursorShown = 0;
  } else if (!inside && !CursorShown) {
    plat::ShowCursor(true);
    CursorShown = 1;
  }
}

void RunIdlePass() {
  const std::uint32_t now = plat::TimeGetTime();
  // Unsigned subtraction keeps passMs right across a wrap of the millisecond timer.
  const std::uint32_t passMs = now - LoopLastTime;
  LoopLastTime = plat::TimeGetTime();
  // With the gate, WaitFrame times the frames and bounds them itself.
  if (cfg::HasFrameGate) FrameSeconds = static_cast<float>(passMs) / 1000.0f;
  else TakeFrameTime(passMs);

  if (PrevGameState == 0 && GameState != 0) {
    StateEntered = 1;
    PrevGameState = GameState;
  }

  bool frameRan = false;
  if (GameState >= 1 && GameState <= 4) {
    if (!cfg::HasFrameGate || WaitFrame()) {
      RunStateFrame();
      frameRan = true;
      if (AfterStateFrame) AfterStateFrame();
    }
  }

  // A state change made during the frame leaves StateEntered at 1 for the new state's first frame.
  // Otherwise the flag is cleared only after a frame really ran, so a pass the gate held back
  // keeps it for the next frame.
  if (GameState != PrevGameState) StateEntered = 1;
  else if (frameRan) StateEntered = 0;
  PrevGameState = GameState;

  if (!FullScreenFlag && !plat::IsHeadless()) TrackCursorOverClient();

  if (!frameRan && cfg::HasFrameGate) SleepUntilFrameDue();
}

}  // namespace

int WinMain() {
  InitEngineState();
  InitGameState();
  SetKeyHandler(HandleGameKey);
  const int single = CheckSingleInstance(cfg::WindowTitle);
  // A positive result continues; zero exits with 0, and a negative result exits with 1.
  if (single <= 0) return single < 0 ? 1 : 0;
  if (!CreateGameWindow()) return 0;
  plat::ShowMainWindow();
  std::srand(static_cast<unsigned>(plat::CalendarTime()));
  EnableIme(0);
  LoadGameResources();
  ResetFrameClock();

  plat::Message msg;
  for (;;) {
    if (plat::PeekMessage(msg)) {
      if (msg.message == plat::WM_QUIT) return 0;
      plat::DispatchMessage(msg);
      continue;
    }
    // Without bit 2, an inactive window blocks on the next message instead of running idle passes.
    if (!AppActive && !(WindowOptions & 2)) {
      plat::WaitMessage();
      continue;
    }
    RunIdlePass();
  }
}

int RunProgram() {
  if (cfg::HasFrameGate) InitTimingStatics();
  const int result = WinMain();
  if (cfg::HasFrameGate) RestoreTimerResolution();
  return result;
}
