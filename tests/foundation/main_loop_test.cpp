// The main loop driven headless: state entry bookkeeping, the 'T' key,
// frame pacing and the quit paths.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/game.h"
#include "platform/platform.h"
#include "tools/replay/headless_driver.h"

namespace {

using headless::ScriptEvent;

using headless::KeyEvent;

TEST(MainLoop, StateEnteredIsRaisedForExactlyTheFirstFrameOfAState) {
  std::vector<int> entered;
  headless::RunOptions run;
  run.frames = 12;
  // 'T' re-enters the title between passes, with idle passes in between.
  run.events = {KeyEvent(5, 'T', true), KeyEvent(6, 'T', false), KeyEvent(9, 'T', true)};
  run.afterFrame = [&](int) { entered.push_back(StateEntered); };
  const auto result = headless::Run(run);
  ASSERT_EQ(result.framesRun, 12);
  const std::vector<int> expected = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_EQ(entered, expected);
  EXPECT_EQ(GameState, 1);
}

TEST(MainLoop, TitleKeyResetsTheTitleOptions) {
  headless::RunOptions run;
  run.frames = 4;
  run.events = {KeyEvent(3, 'T', true)};
  run.afterFrame = [&](int frame) {
    if (frame == 2) {
      ControlMouse = 1;
      ControlKeyboard = 0;
      NoDeathOption = 1;
      PlayMode = 1;
      ExplosionStyle = 0;
    }
  };
  headless::Run(run);
  EXPECT_EQ(ControlMouse, 0);
  EXPECT_EQ(ControlKeyboard, 1);
  EXPECT_EQ(ExplosionStyle, 1);
  EXPECT_EQ(NoDeathOption, 0);
  EXPECT_EQ(PlayMode, 0);
}

TEST(MainLoop, EscEndsTheRunThroughShutdown) {
  headless::RunOptions run;
  run.frames = 100;
  run.events = {KeyEvent(10, plat::VK_ESCAPE, true)};
  const auto result = headless::Run(run);
  EXPECT_TRUE(result.quit);
  EXPECT_EQ(result.framesRun, 9);
  EXPECT_EQ(ShutdownDone, 1);
  EXPECT_EQ(CloseState, 2);
}

TEST(MainLoop, FramesComeSixtyPerSecondOfVirtualTime) {
  std::vector<float> seconds;
  std::vector<std::int64_t> ends;  // virtual time at the end of each frame
  headless::RunOptions run;
  run.frames = 121;
  run.afterFrame = [&](int) {
    seconds.push_back(FrameSeconds);
    ends.push_back(plat::VirtualNanos());
  };
  headless::Run(run);
  if (cfg::HasFrameGate) {
    // the first frame is timed from the clock restart at the end of start-up
    for (std::size_t i = 1; i < seconds.size(); ++i)
      EXPECT_TRUE(seconds[i] == 0.016f || seconds[i] == 0.017f) << i << ": " << seconds[i];
    // 120 frame times between the first frame and the last; the title's own
    // short sleep after its present is inside each frame, not between them
    EXPECT_NEAR((ends.back() - ends.front()) / 1e9, 2.0, 0.02);
  }
}

TEST(MainLoop, ScriptParsingRejectsBadLines) {
  struct Case {
    const char* text;
    bool ok;
  };
  const Case cases[] = {
      {"20 down O\n22 up O\n40 down ENTER\n", true},
      {"5 mouse 10 20\n6 lbutton down\n7 rbutton up\n# comment\n\n", true},
      {"0 down A\n", false},
      {"x down A\n", false},
      {"5 down a\n", false},
      {"5 down F1\n", false},
      {"5 press A\n", false},
      {"5 mouse 10\n", false},
      {"5 lbutton middle\n", false},
      {"5 down A extra\n", false},
      {"99999999999999999999 down A\n", false},
      {"5 mouse 65536 10\n", false},
      {"5 mouse 10 -99999999999\n", false},
      {"5 mouse 65535 -32768\n", true},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.text);
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_EQ(headless::ParseScript(in, events, error), c.ok) << c.text << error;
  }
}

}  // namespace
