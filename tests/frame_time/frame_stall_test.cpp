// A long stall while the game runs (a suspend and resume with the window
// still active, a frozen desktop, a debugger break), driven through the
// virtual clock of whole headless runs: the frame after it must not carry
// the stage clocks past their windows, while ordinary slow frames keep
// their measured time and a machine too slow for two frames a second still
// plays on.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/game.h"
#include "platform/platform.h"
#include "stages/bosses.h"
#include "tools/replay/headless_driver.h"

namespace {

using headless::KeyEvent;

constexpr std::int64_t kCalendarStart = 1800000000;
constexpr std::uint32_t kMinute = 60000;

// Sleeps until the next frame will measure `ms` milliseconds: the gate times
// a frame from the last one it let through, the ungated loop from its last
// pass.
void MakeNextFrameLast(std::uint32_t ms) {
  const std::uint32_t since = cfg::HasFrameGate ? FrameTimer.lastFrameMs : LoopLastTime;
  plat::SleepMs(since + ms - plat::TimeGetTime());
}

// ---- one long frame on the title ----------------------------------------------------

struct LongFrame {
  const char* name;
  std::uint32_t ms;    // how long the seventh frame takes
  float frameSeconds;  // what that frame is given
};

std::ostream& operator<<(std::ostream& os, const LongFrame& c) { return os << c.name; }

class FrameTime : public ::testing::TestWithParam<LongFrame> {};

TEST_P(FrameTime, SlowFramesKeepTheirTimeUpToHalfASecond) {
  const LongFrame c = GetParam();
  headless::RunOptions run{12, kCalendarStart};
  std::vector<float> seconds;
  run.afterFrame = [&](int frame) {
    seconds.push_back(FrameSeconds);
    if (frame == 6) MakeNextFrameLast(c.ms);
  };
  headless::Run(run);
  ASSERT_EQ(seconds.size(), 12u);
  EXPECT_EQ(seconds[6], c.frameSeconds);
  // the frames after it are timed from it: none longer than two frames
  // (where the blank falls after a long frame moves a frame by a few ms)
  for (std::size_t i = 7; i < seconds.size(); ++i) EXPECT_LE(seconds[i], 0.034f) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Measured, FrameTime,
    ::testing::Values(LongFrame{"ThirtyPerSecond", 33, 0.033f},
                      LongFrame{"TwentyPerSecond", 50, 0.05f},
                      LongFrame{"FifthOfASecond", 200, 0.2f},
                      LongFrame{"HalfASecond", 500, 0.5f},
                      // past the bound: counted as the bound
                      LongFrame{"JustPastHalfASecond", 501, 0.5f},
                      LongFrame{"SixHundredMs", 600, 0.5f},
                      LongFrame{"TenMinutes", 10 * kMinute, 0.5f}),
    [](const auto& info) { return info.param.name; });

// ---- a stall in a stage, then the rest of the stage ---------------------------------

struct StageStall {
  const char* name;
  int state;        // 2 stage one, 3 stage two
  float clockFrom;  // stall after the first frame whose StageClock reaches this
  std::uint32_t ms;
};

std::ostream& operator<<(std::ostream& os, const StageStall& c) { return os << c.name; }

struct StageFacts {
  float bossFrom, bossTo;  // the boss phase runs strictly between these
  float timeOut;
  const BossState* boss;
  int next;
  float clockRate;  // StageClock units a second
};

StageFacts FactsOf(int state) {
  if (state == 2) return {1460, 10100, 10000, &StageOneBoss, 3, 20};
  return {350, 11100, 11000, &StageTwoBoss, 4, cfg::Revision == 1 ? 18.0f : 20.0f};
}

// What one frame at the bound adds to a clock running at `rate`.
float LongestStep(float rate) { return static_cast<float>(LongestFrameMs) / 1000.0f * rate; }

struct StageSeen {
  float clockAtStall = -1;     // on the frame before the stall
  float clockAfterStall = -1;  // on the frame after it
  int bossFramesAfterStall = 0;
  float lastClock = -1;  // on the stage's last frame
  int leftFor = 0;       // the state the stage handed over to
};

// An invincible ship that never fires, so the boss's time-out ends the stage.
std::vector<headless::ScriptEvent> InvincibleStart() {
  return {KeyEvent(20, 'O'), KeyEvent(22, 'O', false), KeyEvent(40, plat::VK_RETURN),
          KeyEvent(42, plat::VK_RETURN, false)};
}

// Hands stage one's first frame straight on to `state`, as the end of the
// stage before it leaves the world.
void SkipTo(int state) {
  ResetSharedObjects();
  ResetStageObjects();
  ChangeGameState(state, state == 3 ? 30 : 60);
}

StageSeen RunThroughStall(const StageStall& c) {
  const StageFacts f = FactsOf(c.state);
  StageSeen seen;
  bool stalled = false, justStalled = false;
  headless::RunOptions run{45000, kCalendarStart};
  run.events = InvincibleStart();
  run.afterFrame = [&](int) {
    if (GameState == 2 && c.state != 2) return SkipTo(c.state);
    if (GameState != c.state) {
      if (seen.lastClock >= 0) {
        seen.leftFor = GameState;
        plat::PostQuitMessage(0);
      }
      return;
    }
    if (justStalled) seen.clockAfterStall = StageClock;
    justStalled = false;
    if (stalled && StageClock > f.bossFrom && StageClock < f.bossTo) ++seen.bossFramesAfterStall;
    if (!stalled && StageClock >= c.clockFrom && f.boss->hitPoints > 0) {
      seen.clockAtStall = StageClock;
      plat::SleepMs(c.ms);
      stalled = justStalled = true;
    }
    seen.lastClock = StageClock;
  };
  headless::Run(run);
  return seen;
}

class StallInAStage : public ::testing::TestWithParam<StageStall> {};

TEST_P(StallInAStage, TheBossStillComesAndTheTimeOutEndsTheStage) {
  const StageStall c = GetParam();
  const StageFacts f = FactsOf(c.state);
  const StageSeen seen = RunThroughStall(c);
  ASSERT_GE(seen.clockAtStall, c.clockFrom) << "the stall never came";
  // the frame after the stall counts as one frame at the bound
  EXPECT_FLOAT_EQ(seen.clockAfterStall, seen.clockAtStall + LongestStep(f.clockRate));
  EXPECT_GT(seen.bossFramesAfterStall, 0);
  EXPECT_GE(seen.lastClock, f.timeOut);
  EXPECT_LT(seen.lastClock, f.bossTo);
  EXPECT_EQ(seen.leftFor, f.next) << "last clock " << seen.lastClock;
}

// Each stall alone, unbounded, would carry the clock past the end of the
// boss phase (stage two's clock runs at 18 a second in the first revision,
// 20 in the second).
INSTANTIATE_TEST_SUITE_P(
    Stages, StallInAStage,
    ::testing::Values(StageStall{"StageOneTenMinutesBeforeTheBoss", 2, 100, 10 * kMinute},
                      StageStall{"StageOneSixSecondsBeforeTheTimeOut", 2, 9990, 6000},
                      StageStall{"StageTwoTenMinutesBeforeTheBoss", 3, 300, 10 * kMinute},
                      StageStall{"StageTwoSixSecondsBeforeTheTimeOut", 3, 10995, 6000}),
    [](const auto& info) { return info.param.name; });

// ---- a stall in the ending ---------------------------------------------------------

TEST(StallInTheEnding, EveryPartStillShowsThenTheTitle) {
  constexpr float kEndingRate = cfg::Revision == 1 ? 18 : 20;
  constexpr float kParts[][2] = {{0, 300}, {301, 500}, {501, 700}, {701, 900}, {901, 1100}};
  bool shown[5] = {};
  float clockAtStall = -1, clockAfterStall = -1;
  bool stalled = false, justStalled = false;
  int leftFor = 0;
  headless::RunOptions run{8000, kCalendarStart};
  run.events = InvincibleStart();
  run.afterFrame = [&](int) {
    if (GameState == 2) return SkipTo(4);
    if (GameState != 4) {
      if (stalled && leftFor == 0) {
        leftFor = GameState;
        plat::PostQuitMessage(0);
      }
      return;
    }
    if (justStalled) clockAfterStall = StageClock;
    justStalled = false;
    for (int k = 0; k < 5; ++k)
      if (StageClock >= kParts[k][0] && StageClock <= kParts[k][1]) shown[k] = true;
    if (!stalled && StageClock >= 100) {
      clockAtStall = StageClock;
      plat::SleepMs(10 * kMinute);
      stalled = justStalled = true;
    }
  };
  headless::Run(run);
  ASSERT_TRUE(stalled);
  EXPECT_FLOAT_EQ(clockAfterStall, clockAtStall + LongestStep(kEndingRate));
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(shown[k]) << "part " << k;
  EXPECT_EQ(leftFor, 1);
}

// ---- a machine too slow for two frames a second ------------------------------------

TEST(SlowMachine, EveryFrameStillMovesTheStageClock) {
  constexpr std::size_t kSlowFrames = 100;
  constexpr float kStageOneRate = 20;
  std::vector<float> clocks;
  headless::RunOptions run{5000, kCalendarStart};
  run.events = InvincibleStart();
  run.afterFrame = [&](int) {
    if (GameState != 2 || StageClock < 40 || clocks.size() > kSlowFrames) return;
    clocks.push_back(StageClock);
    if (clocks.size() > kSlowFrames) return plat::PostQuitMessage(0);
    MakeNextFrameLast(600);
  };
  headless::Run(run);
  ASSERT_EQ(clocks.size(), kSlowFrames + 1);
  for (std::size_t i = 1; i < clocks.size(); ++i)
    EXPECT_FLOAT_EQ(clocks[i], clocks[i - 1] + LongestStep(kStageOneRate)) << "slow frame " << i;
}

}  // namespace
