// The title screen driven headless through the whole program: its options,
// the start of a game behind a transition, and 'T' back to the title.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "game/player_shots.h"
#include "platform/platform.h"
#include "stages/bosses.h"
#include "tools/replay/headless_driver.h"

namespace {

using headless::ScriptEvent;

// Keys that go down in one frame reach the title as one LastKey, the last
// of them; so every key here has a frame of its own.
using headless::KeyEvent;

struct AfterEnter {
  int gameState = 0, prevGameState = -1, lastKey = -1;
  TransitionRecord transition{};
};

TEST(TitleScreen, EnterStartsStageOneFromAFreshWorld) {
  headless::RunOptions run;
  run.frames = 4;
  run.calendarStart = 1800000000;
  run.events = {KeyEvent(3, plat::VK_RETURN)};
  AfterEnter seen;
  run.afterFrame = [&](int frame) {
    if (frame == 2) {
      // leftovers of an earlier game
      EXPECT_EQ(GameState, 1);
      LevelValue = 7;
      ScoreModeA = 0;
      ScoreModeB = 5;
      PlayerAlive = 0;
      Lives = 50;
      Score = 1234;
      PlayerX = 100;
      MainShots[5].active = 1;
      StageOneBoss.hitPoints = 3;
    }
    if (frame == 3)
      seen = {GameState, PrevGameState, LastKey, TransitionState};
  };
  headless::Run(run);
  EXPECT_EQ(seen.gameState, 2);
  EXPECT_EQ(seen.prevGameState, 0);
  EXPECT_EQ(seen.lastKey, 0);
  EXPECT_EQ(seen.transition.type, 3);
  EXPECT_EQ(seen.transition.steps, 26);
  EXPECT_EQ(seen.transition.counter, 26);
  EXPECT_EQ(seen.transition.direction, -1);
  EXPECT_EQ(PlayMode, 1);
  EXPECT_EQ(LevelValue, 1);
  EXPECT_EQ(ScoreModeA, 1);
  EXPECT_EQ(ScoreModeB, 0);
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_EQ(Lives, 1);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(PlayerX, 290);
  EXPECT_EQ(MainShots[5].active, 0);
  EXPECT_EQ(StageOneBoss.hitPoints, 1020);
}

TEST(TitleScreen, TReturnsToTheTitleAtOnce) {
  headless::RunOptions run;
  run.frames = 8;
  run.events = {KeyEvent(3, plat::VK_RETURN), KeyEvent(4, plat::VK_RETURN, false), KeyEvent(6, 'T')};
  std::vector<int> states;
  run.afterFrame = [&](int) { states.push_back(GameState); };
  headless::Run(run);
  EXPECT_EQ(states, (std::vector<int>{1, 1, 2, 2, 2, 1, 1, 1}));
  EXPECT_EQ(PlayMode, 0);
  EXPECT_EQ(LastKey, 'T');  // the title leaves keys it does not know
}

struct Options {
  const char* name;
  std::vector<ScriptEvent> events;  // before Enter on frame 10
  int mouse, keyboard, noDeath;
};

void PrintTo(const Options& o, std::ostream* os) { *os << o.name; }

class TitleOptions : public ::testing::TestWithParam<Options> {};

TEST_P(TitleOptions, ChosenOnTheTitleAndKeptIntoTheGame) {
  const Options& o = GetParam();
  headless::RunOptions run;
  run.frames = 11;
  run.events = o.events;
  run.events.push_back(KeyEvent(10, plat::VK_RETURN));
  int lastKeyBeforeEnter = -1;
  run.afterFrame = [&](int frame) {
    if (frame == 9) lastKeyBeforeEnter = LastKey;
  };
  headless::Run(run);
  EXPECT_EQ(GameState, 2);
  EXPECT_EQ(lastKeyBeforeEnter, 0);  // each option key is taken as it is read
  EXPECT_EQ(ControlMouse, o.mouse);
  EXPECT_EQ(ControlKeyboard, o.keyboard);
  EXPECT_EQ(NoDeathOption, o.noDeath);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, TitleOptions,
    ::testing::Values(Options{"Defaults", {}, 0, 1, 0},
                      Options{"M", {KeyEvent(3, 'M')}, 1, 0, 0},
                      Options{"MThenK", {KeyEvent(3, 'M'), KeyEvent(5, 'K')}, 0, 1, 0},
                      Options{"O", {KeyEvent(3, 'O')}, 0, 1, 1},
                      Options{"OThenKKeepsO", {KeyEvent(3, 'O'), KeyEvent(5, 'K')}, 0, 1, 1},
                      Options{"MAndO", {KeyEvent(3, 'M'), KeyEvent(5, 'O')}, 1, 0, 1}),
    [](const auto& info) { return info.param.name; });

TEST(TitleScreen, OtherKeysWaitInLastKeyAndChangeNothing) {
  headless::RunOptions run;
  run.frames = 6;
  run.events = {KeyEvent(3, 'X')};
  headless::Run(run);
  EXPECT_EQ(GameState, 1);
  EXPECT_EQ(LastKey, 'X');
  EXPECT_EQ(ControlKeyboard, 1);
  EXPECT_EQ(NoDeathOption, 0);
}

TEST(TitleScreen, AKeyDownWithEnterInOneFrameHidesEnter) {
  headless::RunOptions run;
  run.frames = 5;
  run.events = {KeyEvent(3, plat::VK_RETURN), KeyEvent(3, 'O')};
  headless::Run(run);
  EXPECT_EQ(GameState, 1);  // the title saw 'O' only
  EXPECT_EQ(NoDeathOption, 1);
}

TEST(TitleScreen, ReturningToTheTitleResetsItsOptions) {
  headless::RunOptions run;
  run.frames = 10;
  run.events = {KeyEvent(2, 'M'), KeyEvent(3, 'O'), KeyEvent(5, 'T')};
  headless::Run(run);
  EXPECT_EQ(GameState, 1);
  EXPECT_EQ(ControlMouse, 0);
  EXPECT_EQ(ControlKeyboard, 1);
  EXPECT_EQ(NoDeathOption, 0);
}

}  // namespace
