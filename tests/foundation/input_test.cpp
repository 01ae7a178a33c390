// Key states, LastKey, mouse words and window origin, through the message
// queue as the main loop would dispatch them.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "platform/platform.h"
#include "tests/test_support.h"

namespace {

using test_support::DispatchAll;

class Input : public ::testing::Test {
 protected:
  // Each test starts from a fresh headless platform with WindowProc receiving the messages, engine
  // and game state reinitialised and HandleGameKey installed as the key handler. TransitionState
  // is zeroed so that no test begins inside a transition; the transition test sets the counter
  // itself.
  void SetUp() override {
    plat::StartHeadless({});
    plat::SetWindowProcedure(WindowProc);
    InitEngineState();
    InitGameState();
    SetKeyHandler(HandleGameKey);
    TransitionState = {0, 0, 0, 0};
  }
};

// One call to UpdateKeyState: down is the physical key state wanted before the call, expected the
// value the call must leave in the state.
struct KeyStep {
  bool down;
  int expected;
};

struct KeySequence {
  const char* name;
  std::vector<KeyStep> steps;
};

// Gives gtest the sequence name to print when a case fails.
void PrintTo(const KeySequence& s, std::ostream* os) { *os << s.name; }

class KeyStates : public Input, public ::testing::WithParamInterface<KeySequence> {};

// A key event is injected only when a step's down differs from the previous one. Held or released
// steps therefore send nothing, and the state must still advance, one step per UpdateKeyState
// call.
TEST_P(KeyStates, AdvanceOncePerCall) {
  int state = 0;
  bool down = false;
  int call = 0;
  for (const KeyStep& step : GetParam().steps) {
    if (step.down != down) {
      plat::InjectKey('N', step.down);
      DispatchAll();
      down = step.down;
    }
    UpdateKeyState('N', state);
    EXPECT_EQ(state, step.expected) << "call " << call;
    ++call;
  }
}

// Traced from the tables: a press reads 1, then 3 while it is held; a release reads 2, then 0. A
// press that comes while the state is 2 goes straight to 3, not 1.
INSTANTIATE_TEST_SUITE_P(
    Sequences, KeyStates,
    ::testing::Values(
        KeySequence{"PressHoldRelease",
                    {{true, 1}, {true, 3}, {true, 3}, {false, 2}, {false, 0}, {false, 0}}},
        KeySequence{"PressedAgainRightAfterRelease", {{true, 1}, {false, 2}, {true, 3}, {true, 3}}},
        KeySequence{"TapBetweenCalls", {{false, 0}, {true, 1}, {false, 2}, {false, 0}}},
        KeySequence{"ReleasedFromPressed", {{true, 1}, {false, 2}, {false, 0}}}),
    [](const auto& info) { return info.param.name; });

// A non-zero transition counter makes UpdateKeyState report 0 even though shift is down. Once the
// counter is back at 0, the held key reads 1 again, not 3.
TEST_F(Input, KeysReadZeroDuringATransitionAndPressedAfterIt) {
  int state = 0;
  plat::InjectKey(plat::VK_SHIFT, true);
  DispatchAll();
  UpdateKeyState(plat::VK_SHIFT, state);
  EXPECT_EQ(state, 1);
  TransitionState.counter = 3;
  UpdateKeyState(plat::VK_SHIFT, state);
  EXPECT_EQ(state, 0);
  UpdateKeyState(plat::VK_SHIFT, state);
  EXPECT_EQ(state, 0);
  TransitionState.counter = 0;
  UpdateKeyState(plat::VK_SHIFT, state);
  EXPECT_EQ(state, 1);  // held through the transition: pressed again
}

// Two key-downs dispatched together leave LastKey at the later one. Releasing the other key leaves
// it untouched, and only B's own release clears it to 0.
TEST_F(Input, LastKeyClearsOnlyWhenItsOwnKeyIsReleased) {
  plat::InjectKey('A', true);
  plat::InjectKey('B', true);
  DispatchAll();
  EXPECT_EQ(LastKey, 'B');
  plat::InjectKey('A', false);
  DispatchAll();
  EXPECT_EQ(LastKey, 'B');
  plat::InjectKey('B', false);
  DispatchAll();
  EXPECT_EQ(LastKey, 0);
}

// In mode 0, WM_SYSKEYDOWN for both F10 and a letter leaves LastKey at 0. In mode 2, VK_MENU is
// still swallowed, but a letter gets through.
TEST_F(Input, SystemKeysAreSwallowed) {
  SetSysKeyMode(0);
  plat::PostMessage(plat::WM_SYSKEYDOWN, plat::VK_F10, 0);
  plat::PostMessage(plat::WM_SYSKEYDOWN, 'T', 0);
  DispatchAll();
  EXPECT_EQ(LastKey, 0);
  SetSysKeyMode(2);
  plat::PostMessage(plat::WM_SYSKEYDOWN, plat::VK_MENU, 0);
  DispatchAll();
  EXPECT_EQ(LastKey, 0);
  plat::PostMessage(plat::WM_SYSKEYDOWN, 'Q', 0);
  DispatchAll();
  EXPECT_EQ(LastKey, 'Q');
}

// What the window hands to the game's key handler: each message's key once,
// and nothing for releases or swallowed system keys.
struct HandedKey {
  const char* name;
  int sysKeyMode;
  // Posted with wParam and a zero lParam.
  std::uint32_t message;
  std::uintptr_t wParam;
  // Keys the handler must receive, in order; empty means the handler is never called.
  std::vector<int> expected;
};

void PrintTo(const HandedKey& k, std::ostream* os) { *os << k.name; }

// RecordKey appends to this file-scope vector, which persists across parameter runs, so each run
// clears it first.
std::vector<int> handedKeys;
void RecordKey(int key) { handedKeys.push_back(key); }

class KeysHandedToTheGame : public Input, public ::testing::WithParamInterface<HandedKey> {};

// The handler is swapped back right after the dispatch, so only the keys from this one posted
// message are recorded.
TEST_P(KeysHandedToTheGame, ThroughTheRegisteredHandler) {
  const HandedKey& k = GetParam();
  handedKeys.clear();
  SetKeyHandler(RecordKey);
  SetSysKeyMode(k.sysKeyMode);
  plat::PostMessage(k.message, k.wParam, 0);
  DispatchAll();
  SetKeyHandler(HandleGameKey);
  EXPECT_EQ(handedKeys, k.expected);
}

// Hot-key wParams 0xBF01 and 0xBF02 reach the handler as 44 and 257, while 0xBF03 reaches it as
// nothing. A system-key letter is handed on in mode 1 but not in mode 0.
INSTANTIATE_TEST_SUITE_P(
    Messages, KeysHandedToTheGame,
    ::testing::Values(HandedKey{"KeyDown", 0, plat::WM_KEYDOWN, 'S', {'S'}},
                      HandedKey{"KeyUp", 0, plat::WM_KEYUP, 'S', {}},
                      HandedKey{"SysKeyLetter", 1, plat::WM_SYSKEYDOWN, 'T', {'T'}},
                      HandedKey{"SysKeySwallowed", 0, plat::WM_SYSKEYDOWN, 'T', {}},
                      HandedKey{"AltSwallowedInMode2", 2, plat::WM_SYSKEYDOWN, plat::VK_MENU, {}},
                      HandedKey{"CommaHotKey", 0, plat::WM_HOTKEY, 0xBF01, {44}},
                      HandedKey{"ExtraHotKey", 0, plat::WM_HOTKEY, 0xBF02, {257}},
                      HandedKey{"OtherHotKey", 0, plat::WM_HOTKEY, 0xBF03, {}}),
    [](const auto& info) { return info.param.name; });

// An injected coordinate pair and the values the globals must hold after dispatch.
struct Point {
  int x, y;
  int expectX, expectY;
};

// Coordinates come back as unsigned 16-bit words: -1 reads 65535, -2 reads 65534, and 32768 stays
// 32768.
TEST_F(Input, MouseWordsAreUnsigned16Bits) {
  const Point cases[] = {{0, 0, 0, 0}, {359, 479, 359, 479}, {-1, -2, 65535, 65534},
                         {65535, 32768, 65535, 32768}};
  for (const auto& c : cases) {
    plat::InjectMouseMove(c.x, c.y);
    DispatchAll();
    EXPECT_EQ(MouseX, c.expectX);
    EXPECT_EQ(MouseY, c.expectY);
  }
}

// WM_MOVE words above 32768 are read as signed: 32769 gives -32767, 65535 gives -1 and 65526 gives
// -10, while 32768 itself stays positive. WindowRect's right and bottom edges are the origin plus
// the 360 by 480 size set here.
TEST_F(Input, WindowOriginWordsAboveHalfAreNegative) {
  ScreenWidth = 360;
  ScreenHeight = 480;
  const Point cases[] = {{10, 20, 10, 20},          {32768, 32768, 32768, 32768},
                         {32769, 65535, -32767, -1}, {65526, 5, -10, 5}};
  for (const auto& c : cases) {
    plat::PostMessage(plat::WM_MOVE, 0, plat::PackPoint(c.x, c.y));
    DispatchAll();
    EXPECT_EQ(WindowOriginX, c.expectX);
    EXPECT_EQ(WindowOriginY, c.expectY);
    EXPECT_EQ(WindowRect.right, c.expectX + 360);
    EXPECT_EQ(WindowRect.bottom, c.expectY + 480);
  }
}

// Button-downs set both held flags and button-ups clear them. A double-click message afterwards
// leaves the left flag at 0.
TEST_F(Input, ButtonsHeldUntilReleasedAndDoubleClicksSetNothing) {
  plat::InjectMouseButton(true, true);
  plat::InjectMouseButton(false, true);
  DispatchAll();
  EXPECT_EQ(LeftButtonHeld, 1);
  EXPECT_EQ(RightButtonHeld, 1);
  plat::InjectMouseButton(true, false);
  plat::InjectMouseButton(false, false);
  DispatchAll();
  EXPECT_EQ(LeftButtonHeld, 0);
  EXPECT_EQ(RightButtonHeld, 0);
  plat::PostMessage(plat::WM_LBUTTONDBLCLK, 0, 0);
  DispatchAll();
  EXPECT_EQ(LeftButtonHeld, 0);
}

// Each 'S' key-down flips PauseFlag (1, 0, 1). While ContinuePrompt is set, the flag stays at 1.
// ContinuePrompt is cleared at the end because it is a global.
TEST_F(Input, PauseTogglesUnlessTheContinuePromptShows) {
  PauseFlag = 0;
  ContinuePrompt = 0;
  for (int expected : {1, 0, 1}) {
    plat::InjectKey('S', true);  // a repeat is another key-down
    DispatchAll();
    EXPECT_EQ(PauseFlag, expected);
  }
  ContinuePrompt = 1;
  plat::InjectKey('S', true);
  DispatchAll();
  EXPECT_EQ(PauseFlag, 1);
  ContinuePrompt = 0;
}

// After a five-second sleep, activation sets AppActive, zeroes FrameSeconds and sets LoopLastTime
// to the current time, so the next frame is not timed across the sleep.
TEST_F(Input, ActivationRestartsTheFrameClock) {
  plat::SleepMs(5000);
  FrameSeconds = 1.0f;
  plat::InjectActivation(true);
  DispatchAll();
  EXPECT_EQ(AppActive, 1);
  EXPECT_EQ(FrameSeconds, 0.0f);
  EXPECT_EQ(LoopLastTime, plat::TimeGetTime());
  plat::InjectActivation(false);
  DispatchAll();
  EXPECT_EQ(AppActive, 0);
}

}  // namespace
