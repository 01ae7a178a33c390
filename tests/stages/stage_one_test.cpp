// Stage one's frame driven directly on a headless screen with the game's own
// pictures: the boss's timeline, the wave table, the death sequence and the
// time-out, pause and continue, the damage effects, and the spawn windows.
// Most frames are 1/64 s long, so clocks step by exact binary amounts
// (0.3125 stage clock units, 0.15625 boss clock units) and every bound can
// be hit exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/game.h"
#include "game/enemy_shots.h"
#include "game/small_enemies.h"
#include "game/weapons.h"
#include "platform/video.h"
#include "stages/bosses.h"
#include "stages/stage_one.h"
#include "stages/stage_one_pools.h"
#include "tests/game/player_setup.h"
#include "tools/replay/headless_driver.h"

namespace {

// A 1/64 s frame is exact in binary, so the stage clock's step of 0.3125 (20 units a second) and
// the boss clock's step of 0.15625 (10 units a second) add with no rounding, and a bound such as
// 1460 or 70 is reached exactly rather than stepped over.
constexpr float Dt = 1.0f / 64;
// Where the tests expect unused records to sit: blasts after a reset, the intro picture once it
// has flown off, and freed shots all go back to this point.
constexpr float ParkX = -500, ParkY = 2550;
// The boss's resting corner; the boss timeline puts x here from clock 60, and the descent ends
// with y here.
constexpr float RestX = cfg::X0 - 40, RestY = 0;

// Each test starts on a headless screen already inside stage one, so the shared globals it sets
// come from a fresh entry and not from an earlier test.
class StageOne : public ::testing::Test {
 protected:
  void SetUp() override {
    // An ASSERT here ends the test at once if the game data cannot be loaded, before any frame
    // touches missing pictures.
    ASSERT_TRUE(headless::StartWithGameData(GAME_DATA_DIR "/", 1800000000));
    headless::EnterStageOne(true, Dt);
  }
  // Releasing the screen after every test lets the next SetUp start its own.
  void TearDown() override { ReleaseScreen(); }

  // Runs one whole stage-one frame of the given length. StateEntered is cleared afterwards so that
  // only a frame a test marks on purpose counts as the first frame of the state; that first frame
  // clears a pause (see EnteringTheStageClearsAPause).
  static void Frame(float seconds = Dt) {
    FrameSeconds = seconds;
    RunStageOne();
    StateEntered = 0;
  }

  // The boss at rest mid-fight.
  static void BossAtRest(float hitPoints) {
    StageClock = 3000;
    StageOneBoss.x = RestX;
    StageOneBoss.y = RestY;
    StageOneBoss.clock = 140;
    StageOneBoss.hitPoints = hitPoints;
  }
};

// ---- timeline ----------------------------------------------------------------

struct PhaseCase {
  const char* name;
  // The bounds are open, so 1459.6875 + 0.3125 = 1460 exactly stays outside, while 1459.69 +
  // 0.3125 ≈ 1460.0025 is inside.
  float clockBefore;  // StageClock; the frame adds 0.3125
  bool phase;
};

void PrintTo(const PhaseCase& c, std::ostream* os) { *os << c.name; }

class BossPhaseBounds : public StageOne, public ::testing::WithParamInterface<PhaseCase> {};

// In the phase, one frame moves the boss clock and the smoke cell on; outside it, both stay put.
// At the upper end, 10099.375 + 0.3125 = 10099.6875 still runs, and 10099.6875 + 0.3125 = 10100
// does not.
TEST_P(BossPhaseBounds, RunsOnlyStrictlyBetween1460And10100) {
  const PhaseCase& c = GetParam();
  StageClock = c.clockBefore;
  StageOneBoss.clock = 140;
  const int smoke = StageOneBossSmoke.frame;
  Frame();
  EXPECT_EQ(StageOneBoss.clock, c.phase ? 140.15625f : 140);
  EXPECT_EQ(StageOneBossSmoke.frame, c.phase ? smoke + 1 : smoke);
  // The time-out step belongs to the phase.
  EXPECT_EQ(StageOneBoss.hitPoints, c.phase && StageClock >= 10000 ? 0 : 1020);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, BossPhaseBounds,
    ::testing::Values(PhaseCase{"Exactly1460", 1459.6875f, false},
                      PhaseCase{"JustAbove1460", 1459.69f, true},
                      PhaseCase{"JustBelow10100", 10099.375f, true},
                      PhaseCase{"Exactly10100", 10099.6875f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One row of the boss timeline: the clock, the intro picture and the boss position before a frame
// of the given length, and what all three must be after it.
struct BossClockCase {
  const char* name;
  float clock;  // boss clock before the frame
  float seconds;
  IntroPicture intro;
  float bossX, bossY;
  // after the frame
  float clockAfter;
  IntroPicture introAfter;
  float bossXAfter, bossYAfter;
};

void PrintTo(const BossClockCase& c, std::ostream* os) { *os << c.name; }

class BossClockRows : public StageOne, public ::testing::WithParamInterface<BossClockCase> {};

// StageClock is held at 3000 so the phase runs and only the boss clock chooses which rows act.
TEST_P(BossClockRows, EachRowActsOnItsOwnBand) {
  const BossClockCase& c = GetParam();
  StageClock = 3000;
  StageOneBoss.clock = c.clock;
  StageOneIntro = c.intro;
  StageOneBoss.x = c.bossX;
  StageOneBoss.y = c.bossY;
  Frame(c.seconds);
  EXPECT_EQ(StageOneBoss.clock, c.clockAfter);
  EXPECT_EQ(StageOneIntro.x, c.introAfter.x);
  EXPECT_EQ(StageOneIntro.y, c.introAfter.y);
  EXPECT_EQ(StageOneIntro.speed, c.introAfter.speed);
  EXPECT_EQ(StageOneBoss.x, c.bossXAfter);
  EXPECT_EQ(StageOneBoss.y, c.bossYAfter);
}

// The intro picture parked and stopped.
constexpr IntroPicture Parked{ParkX, ParkY, 0};
// The intro picture waiting at the bottom edge, set to rise at 400 px a second.
constexpr IntroPicture Below{cfg::X0 - 60, cfg::H, 400};

// With 1/64 s frames the boss clock steps 0.15625 and the intro rises 400/64 = 6.25 px. A row
// reached by exactly landing on 21, 60 or 91 does not act on that frame. The intro parks only once
// it has passed -480: -475 - 6.25 = -481.25 parks, but -473.75 - 6.25 = -480 does not. The descent
// moves 1.25 px a frame (80 px a second), from -300 to -298.75.
INSTANTIATE_TEST_SUITE_P(
    Rows, BossClockRows,
    ::testing::Values(
        BossClockCase{"IntroWaitsBelow", 0, Dt, Parked, ParkX, ParkY, 0.15625f, Below, ParkX, ParkY},
        BossClockCase{"Gap20To21", 20.84375f, Dt, Below, ParkX, ParkY, 21, Below, ParkX, ParkY},
        BossClockCase{"IntroFliesUp", 21, Dt, Below, ParkX, ParkY, 21.15625f,
                      {cfg::X0 - 60, cfg::H - 6.25f, 400}, ParkX, ParkY},
        BossClockCase{"IntroGoneAbove", 40, Dt, {cfg::X0 - 60, -475, 400}, ParkX, ParkY, 40.15625f,
                      Parked, ParkX, ParkY},
        BossClockCase{"IntroStillOnAt480", 40, Dt, {cfg::X0 - 60, -473.75f, 400}, ParkX, ParkY,
                      40.15625f, {cfg::X0 - 60, -480, 400}, ParkX, ParkY},
        BossClockCase{"Gap59To60", 59.84375f, Dt, Parked, ParkX, ParkY, 60, Parked, ParkX, ParkY},
        BossClockCase{"BossAboveTheScreen", 60, Dt, Parked, ParkX, ParkY, 60.15625f, Parked, RestX, -360},
        BossClockCase{"Gap90To91", 90, Dt, Parked, RestX, -300, 90.15625f, Parked, RestX, -300},
        BossClockCase{"DescentFrom91", 90.84375f, Dt, Parked, RestX, -300, 91, Parked, RestX, -298.75f},
        BossClockCase{"DescentJustBefore135", 134.6875f, Dt, Parked, RestX, -8, 134.84375f, Parked,
                      RestX, -6.75f},
        // Descent and hold both act: the boss ends the frame at rest.
        BossClockCase{"Exactly135", 134.84375f, Dt, Parked, RestX, -8, 135, Parked, RestX, RestY},
        // The decided hold: back to 138 on reaching 160, after the rows.
        BossClockCase{"HoldWrapsAt160", 159.84375f, Dt, Parked, RestX, RestY, 138, Parked, RestX, RestY},
        // Only a frame longer than 0.2 s reaches a sway row: 159 + 3.125.
        BossClockCase{"LongFrameSways", 159, 0.3125f, Parked, RestX, RestY, 138, Parked, RestX + 25,
                      RestY}),
    [](const auto& info) { return std::string(info.param.name); });

// From the clock before the phase, at 16 and 17 ms frames: the boss comes in
// and, once its clock has passed 135, stays at rest for the whole fight.
TEST_F(StageOne, BossComesInAndStaysAtRest) {
  // One frame from here lands exactly on 1460, so the phase has not yet run and the boss clock is
  // still 0.
  StageClock = 1459.6875f;
  Frame();
  EXPECT_EQ(StageClock, 1460);
  EXPECT_EQ(StageOneBoss.clock, 0);
  bool atRest = false;
  bool introSeen = false;
  for (int frame = 0; frame < 3000; ++frame) {
    // Alternating 16 and 17 ms frames average 16.5 ms, so the boss clock gains 0.16 and 0.17 in
    // turn.
    Frame(frame % 2 ? 0.017f : 0.016f);
    if (frame == 0) {
      EXPECT_FLOAT_EQ(StageOneBoss.clock, 0.16f);
      EXPECT_EQ(StageOneIntro.y, cfg::H);
    }
    // The intro counts as seen while it lies anywhere between the top edge and its parking height.
    introSeen = introSeen || (StageOneIntro.y > -480 && StageOneIntro.y < 0);
    if (!atRest && StageOneBoss.clock >= 135) {
      atRest = true;
      // 135 boss clock units at 10 a second take 13.5 s, and 13.5 / 0.0165 ≈ 818 frames, which is
      // inside these bounds.
      EXPECT_GT(frame, 800);  // 13.5 s of boss clock
      EXPECT_LT(frame, 830);
      // Flown off the top and parked; the row then puts x back on every
      // frame up to clock 59, so only y and the speed stay parked.
      EXPECT_EQ(StageOneIntro.y, ParkY);
      EXPECT_EQ(StageOneIntro.speed, 0);
    }
    if (atRest) {
      ASSERT_EQ(StageOneBoss.x, RestX) << "frame " << frame;
      ASSERT_EQ(StageOneBoss.y, RestY) << "frame " << frame;
      ASSERT_GE(StageOneBoss.clock, 135) << "frame " << frame;
      ASSERT_LT(StageOneBoss.clock, 160) << "frame " << frame;
    }
  }
  EXPECT_TRUE(introSeen);
  EXPECT_TRUE(atRest);
  // GameState 2 is the value the stage holds while it runs; the death tests expect 3 once stage
  // two begins.
  EXPECT_EQ(GameState, 2);
}

// ---- wave table -----------------------------------------------------------------

// Each call the wave table can make, seen through its pool: a tick advances
// the pool's cycle timer or spiral counter, a line fire arms the line.
enum Call {
  // Each name is an index into Marks(); the order here must match the order of the values there,
  // and CallCount sizes the array.
  FanFiveBig, FanFiveSpin, FanSevenPlain, FanSevenSpin,
  DropPairs, SpreadDropPairs, TwinDropsInner, TwinDropsOuter, TrioDropsLeft, TrioDropsRight,
  ArcGroups,
  SpiralCentreCcw, SpiralCentreCw, SpiralLeftCcw, SpiralRightCw, SpiralLeftCw, SpiralRightCcw,
  LeftPlus, LeftCentre, LeftMinus, RightPlus, RightCentre, RightMinus, InnerLeft, InnerRight,
  CallCount
};

// Record 0's timer stands for a fan or drop pattern's tick, the six spiral counters for the
// spirals, and record 0's active flag for a line fire. A row has run if its mark differs after the
// frame.
std::array<int, CallCount> Marks() {
  return {FanFiveBigPool[0].timer, FanFiveSpinPool[0].timer, FanSevenPlainPool[0].timer,
          FanSevenSpinPool[0].timer, DropPairsPool[0].timer, SpreadDropPairsPool[0].timer,
          TwinDropsInnerPool[0].timer, TwinDropsOuterPool[0].timer, TrioDropsLeftPool[0].timer,
          TrioDropsRightPool[0].timer, ArcGroupsPool[0].timer,
          SpiralCounters[0], SpiralCounters[1], SpiralCounters[2], SpiralCounters[3],
          SpiralCounters[4], SpiralCounters[5],
          LineShotLeftPlusPool[0].active, LineShotLeftCentrePool[0].active,
          LineShotLeftMinusPool[0].active, LineShotRightPlusPool[0].active,
          LineShotRightCentrePool[0].active, LineShotRightMinusPool[0].active,
          LineShotInnerLeftPool[0].active, LineShotInnerRightPool[0].active};
}

// Snapshots the marks around one call of frame and returns the index of every mark that changed; a
// row that runs but leaves its mark unchanged does not appear.
std::set<int> CallsOfOneFrame(void (*frame)()) {
  const auto before = Marks();
  frame();
  const auto after = Marks();
  std::set<int> calls;
  for (int k = 0; k < CallCount; ++k)
    if (after[k] != before[k]) calls.insert(k);
  return calls;
}

// Side lines and inner lines often run together in a row, so they are kept as sets and merged with
// Join.
const std::set<int> SixSideLines = {LeftPlus, LeftCentre, LeftMinus, RightPlus, RightCentre, RightMinus};
const std::set<int> InnerLines = {InnerLeft, InnerRight};

// Merges the sets; as a std::set holds each value once, a call named twice counts once.
std::set<int> Join(std::initializer_list<std::set<int>> parts) {
  std::set<int> all;
  for (const auto& p : parts) all.insert(p.begin(), p.end());
  return all;
}

struct WaveCase {
  int c;  // the counter after its increment
  std::set<int> calls;
};

void PrintTo(const WaveCase& w, std::ostream* os) { *os << "c=" << w.c; }

class WaveRows : public StageOne, public ::testing::WithParamInterface<WaveCase> {};

// The counter is set one below the row's value, so the frame's increment lands exactly on c before
// the table is read. Pairs such as 200 and 201 lie on either side of a window edge: FanFiveBig and
// the side lines run at 200 but not at 201.
TEST_P(WaveRows, RunExactlyTheRowsWhoseWindowHoldsTheCounter) {
  const WaveCase& w = GetParam();
  BossAtRest(1000);
  StageOneWaveCounter = w.c - 1;
  EXPECT_EQ(CallsOfOneFrame([] { Frame(); }), w.calls);
  // 4300 is the top of the table; the frame runs the rows for 4300, then the counter wraps to 0.
  EXPECT_EQ(StageOneWaveCounter, w.c == 4300 ? 0 : w.c);
}

INSTANTIATE_TEST_SUITE_P(
    Counter, WaveRows,
    ::testing::Values(
        WaveCase{1, {FanFiveBig, SpiralLeftCcw, SpiralRightCw}},
        WaveCase{170, Join({{FanFiveBig, SpiralLeftCcw, SpiralRightCw}, InnerLines, SixSideLines})},
        WaveCase{200, Join({{FanFiveBig, SpiralLeftCcw, SpiralRightCw, FanFiveSpin}, SixSideLines})},
        WaveCase{201, {SpiralLeftCcw, SpiralRightCw, FanFiveSpin}},
        WaveCase{600, Join({{FanFiveBig, SpiralLeftCcw, SpiralRightCw, DropPairs, SpreadDropPairs,
                             TwinDropsInner, TwinDropsOuter},
                            InnerLines})},
        WaveCase{900, {FanFiveBig, SpiralLeftCcw, SpiralRightCw, TrioDropsLeft, TrioDropsRight,
                       DropPairs, SpreadDropPairs, ArcGroups}},
        WaveCase{1400, Join({{FanFiveBig, SpiralLeftCcw, SpiralRightCw, SpiralCentreCcw,
                              SpiralCentreCw},
                             SixSideLines})},
        WaveCase{3000, {SpiralLeftCcw, SpiralRightCw, SpiralCentreCcw, SpiralCentreCw,
                        SpiralLeftCw, SpiralRightCcw}},
        WaveCase{3600, Join({{SpiralCentreCcw, SpiralCentreCw, SpiralLeftCw, SpiralRightCcw},
                             InnerLines, SixSideLines})},
        WaveCase{4251, {SpiralCentreCcw, SpiralCentreCw, SpiralLeftCw, SpiralRightCcw}},
        WaveCase{4300, {SpiralCentreCcw, SpiralCentreCw, SpiralLeftCw, SpiralRightCcw}}),
    [](const auto& info) { return "c" + std::to_string(info.param.c); });

// After the wrap to 0 the next frame counts 1 and makes the same calls as the c=1 row, so the
// table repeats from its start.
TEST_F(StageOne, AfterTheWrapTheNextFightFrameCountsOne) {
  BossAtRest(1000);
  StageOneWaveCounter = 4299;
  Frame();
  EXPECT_EQ(StageOneWaveCounter, 0);
  EXPECT_EQ(CallsOfOneFrame([] { Frame(); }),
            (std::set<int>{FanFiveBig, SpiralLeftCcw, SpiralRightCw}));
  EXPECT_EQ(StageOneWaveCounter, 1);
}

struct GateCase {
  const char* name;
  float hitPoints;
  int counterAfter;
  bool dying;
};

void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class WaveGate : public StageOne, public ::testing::WithParamInterface<GateCase> {};

// The wave counter moves only when the hit points are strictly between 0 and 1010. At exactly 0
// the boss is dying instead, and its ending timer gains 0.15625 in a 1/64 s frame.
TEST_P(WaveGate, CounterMovesOnlyStrictlyBetween0And1010) {
  const GateCase& c = GetParam();
  BossAtRest(c.hitPoints);
  StageOneWaveCounter = 0;
  Frame();
  EXPECT_EQ(StageOneWaveCounter, c.counterAfter);
  EXPECT_EQ(StageOneBoss.endTimer, c.dying ? 0.15625f : 0);
}

INSTANTIATE_TEST_SUITE_P(
    HitPoints, WaveGate,
    ::testing::Values(GateCase{"Full", 1020, 0, false}, GateCase{"Exactly1010", 1010, 0, false},
                      GateCase{"Just below 1010", 1009.9f, 1, false},
                      GateCase{"Barely alive", 0.01f, 1, false}, GateCase{"Exactly0", 0, 0, true}),
    [](const auto& info) {
      // gtest parameter names may hold only letters, digits and underscores, so spaces become
      // underscores.
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// ---- death sequence and time-out -------------------------------------------------

void ExpectStageTwoOnAResetWorld() {
  EXPECT_EQ(GameState, 3);
  EXPECT_EQ(PrevGameState, 0);
  EXPECT_EQ(StageClock, 0);
  EXPECT_EQ(StageOneBoss.hitPoints, 1020);
  EXPECT_EQ(StageOneBoss.endTimer, 0);
  EXPECT_EQ(StageOneBoss.x, ParkX);
  EXPECT_EQ(StageOneWaveCounter, 0);
  for (const Explosion& e : BossBlastPool) {
    EXPECT_EQ(e.x, ParkX);
    EXPECT_EQ(e.y, ParkY);
    EXPECT_EQ(e.frame, 0);
  }
  for (const auto& s : SpiralCentreCwPool) EXPECT_EQ(s.active, 0);
  EXPECT_EQ(TransitionState.type, 3);
  EXPECT_EQ(TransitionState.steps, 30);
  EXPECT_EQ(TransitionState.direction, -1);
}

// 69.84375 + 0.15625 = 70 is not above 70, so the first call does not switch; the second reaches
// 70.15625 and does. Nothing was presented in between, so the transition counter is still at its
// full 30.
TEST_F(StageOne, FinishSwitchesOnlyAboveSeventy) {
  BossAtRest(0);
  StageOneBoss.endTimer = 69.84375f;
  FrameSeconds = Dt;
  FinishStageOneBoss();
  EXPECT_EQ(StageOneBoss.endTimer, 70);
  EXPECT_EQ(GameState, 2);
  FinishStageOneBoss();
  ExpectStageTwoOnAResetWorld();
  EXPECT_EQ(TransitionState.counter, 30);
}

// 0.01 hit points still counts as alive, so the ending timer and the blasts are left untouched.
TEST_F(StageOne, FinishDoesNothingWhileTheBossLives) {
  BossAtRest(0.01f);
  FrameSeconds = Dt;
  FinishStageOneBoss();
  EXPECT_EQ(StageOneBoss.endTimer, 0);
  EXPECT_EQ(BossBlastPool[0].x, ParkX);
}

// 70 units at 0.15625 a frame: exactly 70 after 448 frames, the switch on
// the 449th; the present of that frame shows the first transition step.
TEST_F(StageOne, DeathSequenceRunsSevenSecondsThenStageTwo) {
  // 448 frames at 0.15625 make exactly 70, which does not switch yet; the 449th frame passes 70
  // and switches, and its present takes the transition counter from 30 to 29.
  BossAtRest(0);
  for (int frame = 1; frame <= 448; ++frame) {
    Frame();
    ASSERT_EQ(GameState, 2) << "frame " << frame;
  }
  EXPECT_EQ(StageOneBoss.endTimer, 70);
  EXPECT_EQ(StageOneWaveCounter, 0);
  Frame();
  ExpectStageTwoOnAResetWorld();
  EXPECT_EQ(TransitionState.counter, 29);
}

// At 16 and 17 ms frames the ending timer gains ten times the frame length, so it no longer lands
// on 70 exactly. The loop checks that the stage stays while the timer is at most 70 and switches
// on the frame that takes it past 70.
TEST_F(StageOne, DeathSequenceAtSixtyFramesASecond) {
  BossAtRest(0);
  int frames = 0;
  float seconds = 0.016f;
  while (GameState == 2 && frames < 1000) {
    seconds = frames % 2 ? 0.017f : 0.016f;
    const float before = StageOneBoss.endTimer;
    Frame(seconds);
    ++frames;
    if (GameState == 2) ASSERT_LE(StageOneBoss.endTimer, 70);
    else EXPECT_GT(before + seconds * 10, 70);
  }
  // 70 / (10 × 0.0165) ≈ 424 frames, inside these bounds.
  EXPECT_GE(frames, 415);
  EXPECT_LE(frames, 430);
  ExpectStageTwoOnAResetWorld();
}

// At 10000 the boss dies and its ending runs twice a frame: 0.15625 on the
// first frame (the boss still lived when DrawStageOneBoss ran), 0.3125 on
// each after, past 70 on the 225th frame, at StageClock 10070.
TEST_F(StageOne, TimeOutKillsTheBossAndEndsTheStageTwiceAsFast) {
  BossAtRest(1000);
  StageClock = 9999.6875f;
  Frame();
  EXPECT_EQ(StageClock, 10000);
  EXPECT_EQ(StageOneBoss.hitPoints, 0);
  EXPECT_EQ(StageOneBoss.endTimer, 0.15625f);
  EXPECT_EQ(StageOneWaveCounter, 1);  // the waves ran before the time-out
  Frame();
  // From the second frame both runs act: 0.15625 + 0.3125 = 0.46875.
  EXPECT_EQ(StageOneBoss.endTimer, 0.46875f);
  for (int frame = 3; frame <= 224; ++frame) {
    Frame();
    ASSERT_EQ(GameState, 2) << "frame " << frame;
  }
  // After frame 224: 0.46875 + 222 × 0.3125 = 69.84375, and the stage clock is 10000 + 223 ×
  // 0.3125 = 10069.6875. The next frame reaches 70.15625 and switches.
  EXPECT_EQ(StageOneBoss.endTimer, 69.84375f);
  EXPECT_EQ(StageClock, 10069.6875f);
  Frame();
  ExpectStageTwoOnAResetWorld();
}

// A boss already at 0 hit points gets both ending runs from the very first frame, so the timer
// gains 2 × 0.15625.
TEST_F(StageOne, TimeOutRunsWhateverTheHitPoints) {
  BossAtRest(0);
  StageClock = 9999.6875f;
  Frame();
  EXPECT_EQ(StageOneBoss.endTimer, 0.3125f);
}

// ---- pause and continue ------------------------------------------------------------

struct Snapshot {
  float clock, bossClock;
  int frameCounter, waveCounter, smoke, transition;
  std::uint32_t corner;
  bool operator==(const Snapshot& o) const {
    return clock == o.clock && bossClock == o.bossClock && frameCounter == o.frameCounter &&
           waveCounter == o.waveCounter && smoke == o.smoke && transition == o.transition &&
           corner == o.corner;
  }
};

Snapshot Take() {
  return {StageClock, StageOneBoss.clock, StageFrameCounter, StageOneWaveCounter,
          StageOneBossSmoke.frame, TransitionState.counter, plat::ReadPixel(*BackBuffer, 0, 0)};
}

// A transition in its middle counts down on every present; a mark in the
// back buffer's corner shows whether the frame cleared it.
void MarkScreenAndTransition() {
  // A magenta corner pixel is overwritten if the frame clears the back buffer.
  plat::WritePixel(*BackBuffer, 0, 0, plat::PixelFromRgb(*BackBuffer, 255, 0, 255));
  // The transition is put part way through, counter 12, so a present shows as a drop to 11.
  TransitionState = {3, 30, 12, -1};
}

// Pressing and releasing S toggles PauseFlag. Three paused frames must leave the whole snapshot
// unchanged; after S again, the very next frame moves everything by one normal step.
TEST_F(StageOne, SPausesTheWholeFrameAndSAgainGoesOn) {
  BossAtRest(1000);
  Frame();
  player_setup::Press({'S'});
  player_setup::Release({'S'});
  ASSERT_EQ(PauseFlag, 1);
  MarkScreenAndTransition();
  const Snapshot paused = Take();
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(Take() == paused) << "a paused frame moves, clears or presents";
  player_setup::Press({'S'});
  player_setup::Release({'S'});
  ASSERT_EQ(PauseFlag, 0);
  Frame();
  EXPECT_EQ(StageClock, paused.clock + 0.3125f);
  EXPECT_EQ(TransitionState.counter, 11);
  EXPECT_EQ(StageOneWaveCounter, paused.waveCounter + 1);
}

struct ContinueCase {
  const char* name;
  int prompt;
  int key;
  bool continues;
};

void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.name; }

class ContinueKey : public StageOne, public ::testing::WithParamInterface<ContinueCase> {};

// Only Y while the continue prompt is up gives 111 lives, a score of 0 and a respawn, and
// unpauses; any other key, or Y without the prompt, leaves the game paused and unchanged.
TEST_P(ContinueKey, OnlyYAtThePromptContinues) {
  const ContinueCase& c = GetParam();
  BossAtRest(1000);
  Lives = 0;
  Score = 4321;
  PlayerAlive = 0;
  RespawnFlag = 0;
  PauseFlag = 1;
  ContinuePrompt = c.prompt;
  player_setup::Press({c.key});  // held: its release would clear LastKey
  MarkScreenAndTransition();
  const Snapshot before = Take();
  Frame();
  EXPECT_TRUE(Take() == before) << "the continue frame itself draws and moves nothing";
  EXPECT_EQ(LastKey, c.key);
  EXPECT_EQ(PauseFlag, c.continues ? 0 : 1);
  EXPECT_EQ(ContinuePrompt, c.continues ? 0 : c.prompt);
  EXPECT_EQ(Lives, c.continues ? 111 : 0);
  EXPECT_EQ(Score, c.continues ? 0 : 4321);
  EXPECT_EQ(RespawnFlag, c.continues ? 1 : 0);
  EXPECT_EQ(PlayerAlive, c.continues ? 1 : 0);
  // A second frame shows the effect: only after a continue does the stage clock move on by 0.3125.
  Frame();
  EXPECT_EQ(StageClock, c.continues ? before.clock + 0.3125f : before.clock);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ContinueKey,
    ::testing::Values(ContinueCase{"YAtThePrompt", 1, 'Y', true},
                      ContinueCase{"YWithoutThePrompt", 0, 'Y', false},
                      ContinueCase{"NAtThePrompt", 1, 'N', false},
                      ContinueCase{"SAtThePrompt", 1, 'S', false}),
    [](const auto& info) { return std::string(info.param.name); });

// A frame marked as the first of the state clears both the pause and the prompt, and then runs as
// a normal frame.
TEST_F(StageOne, EnteringTheStageClearsAPause) {
  PauseFlag = 1;
  ContinuePrompt = 1;
  const float clock = StageClock;
  StateEntered = 1;
  Frame();
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(ContinuePrompt, 0);
  EXPECT_EQ(StageClock, clock + 0.3125f);
}

// One frame from 100999998 gives 0, not 100999999, and counting resumes at 1 on the next frame.
TEST_F(StageOne, MusicCounterStartsAgainAfterItsLastValue) {
  StageFrameCounter = 100999998;
  Frame();
  EXPECT_EQ(StageFrameCounter, 0);
  Frame();
  EXPECT_EQ(StageFrameCounter, 1);
}

// ---- damage effects -------------------------------------------------------------

// The next n values of rand() from a given start, as the boss will draw them.
std::vector<int> Rolls(unsigned start, int n) {
  // Seeding, reading n values and then seeding again with the same start means the boss's own
  // rand() calls draw exactly the values returned here, in the same order.
  std::srand(start);
  std::vector<int> r;
  for (int i = 0; i < n; ++i) r.push_back(std::rand());
  std::srand(start);
  return r;
}

struct BandCase {
  float hitPoints;
  bool blasts;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << "hp " << c.hitPoints; }

class DamageBands : public StageOne, public ::testing::WithParamInterface<BandCase> {};

// In a band every blast record is drawn, steps its cell (3 wraps to 0) and
// jumps to a fresh point around the boss, its x number drawn first.
TEST_P(DamageBands, BlastsJumpAroundTheBossOnlyInsideABand) {
  // The hit flag set before the draw must be consumed by it. The cells start at i % 4, so after
  // one step a record at 3 shows 0.
  const BandCase& c = GetParam();
  BossAtRest(c.hitPoints);
  StageOneBoss.hitFlag = 1;
  for (int i = 0; i < BossBlastCount; ++i) BossBlastPool[i].frame = i % 4;
  // Two values per blast, x before y, so blast i uses r[2i] and r[2i + 1].
  const std::vector<int> r = Rolls(77, 2 * BossBlastCount);
  DrawStageOneBoss();
  EXPECT_EQ(StageOneBoss.hitFlag, 0);
  for (int i = 0; i < BossBlastCount; ++i) {
    const Explosion& e = BossBlastPool[i];
    if (c.blasts) {
      EXPECT_EQ(e.frame, (i + 1) % 4) << i;
      // x lands from 100 left of the boss to 339 right of its corner (440 values), y from 100
      // above to 259 below.
      EXPECT_EQ(e.x, RestX + (r[2 * i] % 440 - 100)) << i;
      EXPECT_EQ(e.y, RestY + (r[2 * i + 1] % 360 - 100)) << i;
    } else {
      EXPECT_EQ(e.frame, i % 4) << i;
      EXPECT_EQ(e.x, ParkX) << i;
      EXPECT_EQ(e.y, ParkY) << i;
    }
  }
}

// From these points: blasts show for 470 < hp ≤ 530 (530 and 470.01 yes, 530.01 and 470 no), and
// at 330, 180 and 150; not at 1000, 270, 120 or 90.
INSTANTIATE_TEST_SUITE_P(
    HitPoints, DamageBands,
    ::testing::Values(BandCase{1000, false}, BandCase{530.01f, false}, BandCase{530, true},
                      BandCase{500, true}, BandCase{470.01f, true}, BandCase{470, false},
                      BandCase{330, true}, BandCase{270, false}, BandCase{180, true},
                      BandCase{150, true}, BandCase{120, false}, BandCase{90, false}),
    [](const auto& info) {
      // The float's text holds a dot, which a gtest name may not contain.
      std::string n = std::to_string(info.param.hitPoints);
      for (char& ch : n)
        if (ch == '.') ch = '_';
      return "hp" + n;
    });

// Dead: the blasts land below the boss's top (no -100 on y), then the six
// sparks (cells wrap after 9), one ending step per call.
TEST_F(StageOne, DeathMovesBlastsThenSparks) {
  // The blasts take the first 2 × BossBlastCount rolls and the sparks the rest. Sparks start on
  // cells 4 to 9, so the last one wraps to 0: (4 + 5 + 1) % 10 = 0. A spark's x goes from 40 left
  // of the corner to 399 right of it.
  BossAtRest(0);
  for (int i = 0; i < EndSparkCount; ++i) StageOneEndSparkPool[i].frame = 4 + i;
  const std::vector<int> r = Rolls(5, 2 * (BossBlastCount + EndSparkCount));
  FrameSeconds = Dt;
  DrawStageOneBoss();
  for (int i = 0; i < BossBlastCount; ++i) {
    EXPECT_EQ(BossBlastPool[i].frame, 1) << i;
    EXPECT_EQ(BossBlastPool[i].x, RestX + (r[2 * i] % 440 - 100)) << i;
    EXPECT_EQ(BossBlastPool[i].y, RestY + r[2 * i + 1] % 360) << i;
  }
  for (int i = 0; i < EndSparkCount; ++i) {
    const int k = 2 * (BossBlastCount + i);
    EXPECT_EQ(StageOneEndSparkPool[i].frame, (5 + i) % 10) << i;
    EXPECT_EQ(StageOneEndSparkPool[i].x, RestX + (r[k] % 440 - 40)) << i;
    EXPECT_EQ(StageOneEndSparkPool[i].y, RestY + r[k + 1] % 360) << i;
  }
  // The dying draw advances the ending timer once: 0.15625 in a 1/64 s frame.
  EXPECT_EQ(StageOneBoss.endTimer, 0.15625f);
}

// The smoke, seen in the back buffer: each puff's 80x80 cell is compared
// with the same boss drawn unhurt.
struct SmokeCase {
  float hitPoints;
  int frame;
  int puffs;  // 2 upper, 4 with the lower pair, 0 none
};

void PrintTo(const SmokeCase& c, std::ostream* os) {
  *os << "hp " << c.hitPoints << " frame " << c.frame;
}

class Smoke : public StageOne, public ::testing::WithParamInterface<SmokeCase> {};

// Clears the screen, draws the boss with the given hit points and smoke cell, and returns a copy
// of the back buffer. The draw also moves the smoke cell on, which is why it is set again before
// each drawing.
std::vector<std::uint32_t> BossDrawnWith(float hitPoints, int smokeFrame) {
  ClearScreen();
  StageOneBoss.hitPoints = hitPoints;
  StageOneBossSmoke.frame = smokeFrame;
  DrawStageOneBoss();
  return headless::BackBufferRgb();
}

// Scans an 80x80 block of the row-major buffer, cfg::W pixels wide, from its top-left corner, and
// stops at the first pixel that differs.
bool CellDiffers(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int x,
                 int y) {
  for (int j = y; j < y + 80; ++j)
    for (int i = x; i < x + 80; ++i)
      if (a[j * cfg::W + i] != b[j * cfg::W + i]) return true;
  return false;
}

TEST_P(Smoke, PuffsByHitPointsSlideDownWithTheFrame) {
  const SmokeCase& c = GetParam();
  BossAtRest(1000);
  FrameSeconds = Dt;
  const auto unhurt = BossDrawnWith(1000, c.frame);
  const auto hurt = BossDrawnWith(c.hitPoints, c.frame);
  // The cell was set to c.frame before the second draw, so one draw leaves it at c.frame + 1,
  // wrapped at 10: 9 becomes 0.
  EXPECT_EQ(StageOneBossSmoke.frame, (c.frame + 1) % 10);
  // Each smoke cell moves the puffs 28 px lower: at cell 4 they sit 112 px below where cell 0
  // shows them.
  const int X = static_cast<int>(RestX), Y = static_cast<int>(RestY), down = 28 * c.frame;
  const struct {
    int x, y;
    bool shown;
  } puffs[] = {{X + 140, Y + 50 + down, c.puffs >= 2},
               {X + 220, Y + 50 + down, c.puffs >= 2},
               {X + 60, Y + 100 + down, c.puffs == 4},
               {X + 300, Y + 100 + down, c.puffs == 4}};
  for (const auto& p : puffs)
    EXPECT_EQ(CellDiffers(unhurt, hurt, p.x, p.y), p.shown) << "puff at " << p.x << "," << p.y;
}

// Smoke shows only for 0 < hp ≤ 90 (91, 0 and -3 show none), and the lower pair joins at hp ≤ 70
// (70.01 still shows two).
INSTANTIATE_TEST_SUITE_P(
    HitPoints, Smoke,
    ::testing::Values(SmokeCase{91, 0, 0}, SmokeCase{90, 0, 2}, SmokeCase{70.01f, 4, 2},
                      SmokeCase{70, 0, 4}, SmokeCase{0.5f, 9, 4}, SmokeCase{0, 0, 0},
                      SmokeCase{-3, 2, 0}));

// ---- windows on the stage clock ------------------------------------------------------

struct WindowCase {
  const char* name;
  float clockBefore;  // the frame adds 0.3125
  bool opens;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class PowerUpWindows : public StageOne, public ::testing::WithParamInterface<WindowCase> {};

// Each window includes both bounds: 499.6875 + 0.3125 = 500 opens and 999.6875 + 0.3125 = 1000
// still opens, while 1000 + 0.3125 and 550 + 0.3125 do not.
TEST_P(PowerUpWindows, SpawnOnBothBounds) {
  const WindowCase& c = GetParam();
  StageClock = c.clockBefore;
  Frame();
  EXPECT_EQ(PowerUpItem.active, c.opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, PowerUpWindows,
    ::testing::Values(WindowCase{"Before500", 499.375f, false}, WindowCase{"At500", 499.6875f, true},
                      WindowCase{"At550", 549.6875f, true}, WindowCase{"After550", 550, false},
                      WindowCase{"At800", 799.6875f, true}, WindowCase{"At850", 849.6875f, true},
                      WindowCase{"Between", 900, false}, WindowCase{"At950", 949.6875f, true},
                      WindowCase{"At1000", 999.6875f, true}, WindowCase{"After1000", 1000, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct SlotWindowCase {
  const char* name;
  float clockBefore;
  std::vector<int> spawned;  // slots started this frame, all others idle
};

void PrintTo(const SlotWindowCase& c, std::ostream* os) { *os << c.name; }

class SmallEnemyWindows : public StageOne, public ::testing::WithParamInterface<SlotWindowCase> {};

// All 15 slots are checked, so a slot that starts outside its window fails as surely as one that
// stays idle inside it.
TEST_P(SmallEnemyWindows, SpawnOnlyStrictlyInside) {
  const SlotWindowCase& c = GetParam();
  StageClock = c.clockBefore;
  Frame();
  for (int slot = 0; slot < 15; ++slot) {
    const bool expected =
        std::find(c.spawned.begin(), c.spawned.end(), slot) != c.spawned.end();
    EXPECT_EQ(SmallEnemies[slot].active, expected ? 1 : 0) << "slot " << slot;
  }
}

// A frame that lands exactly on 120, 1500 or another open bound starts nothing: 119.6875 gives 120
// and no slots, while 119.6975 gives about 120.01 and starts slots 9 and 10. 1499.375 gives
// 1499.6875, still inside the window for slots 13 and 14.
INSTANTIATE_TEST_SUITE_P(
    Clock, SmallEnemyWindows,
    ::testing::Values(SlotWindowCase{"At120", 119.6875f, {}},
                      SlotWindowCase{"Above120", 119.6975f, {9, 10}},
                      SlotWindowCase{"At250", 249.6875f, {9, 10}},
                      SlotWindowCase{"Above250", 250, {0, 9, 10}},
                      SlotWindowCase{"At700", 699.6875f, {3}},
                      SlotWindowCase{"At1200", 1199.6875f, {6}},
                      SlotWindowCase{"Above1200", 1200, {6, 9}},
                      SlotWindowCase{"At1500", 1499.6875f, {}},
                      SlotWindowCase{"Below1500", 1499.375f, {13, 14}}),
    [](const auto& info) { return std::string(info.param.name); });

// Their shots are armed and then never moved: they stay where they started.
TEST_F(StageOne, SlotsNineAndTenFireOnlyInTheirSecondWindow) {
  // Bursts are stored five to a slot, so slot 9's first burst record is index 45.
  constexpr int BurstSize = 5;
  // A frame from 500 starts slots 9 and 10 without any shot or burst.
  StageClock = 500;
  Frame();
  for (int slot : {9, 10}) {
    ASSERT_EQ(SmallEnemies[slot].active, 1) << slot;
    EXPECT_EQ(EnemyShots[slot].active, 0) << slot;
    EXPECT_EQ(EnemyBursts[BurstSize * slot].active, 0) << slot;
  }
  // Slot 9 is cleared so that the frame from 1250 starts it again inside its second window, where
  // it fires.
  SmallEnemies[9].active = 0;
  StageClock = 1250;
  Frame();
  ASSERT_EQ(SmallEnemies[9].active, 1);
  EXPECT_EQ(EnemyShots[9].active, 1);
  EXPECT_EQ(EnemyBursts[BurstSize * 9].active, 1);
  const float x = EnemyShots[9].x, y = EnemyShots[9].y;
  Frame();
  EXPECT_EQ(EnemyShots[9].x, x);
  EXPECT_EQ(EnemyShots[9].y, y);
}

struct MoveCase {
  const char* name;
  float clockBefore;
  float x;  // from 290, LEFT held
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class PlayerMoves : public StageOne, public ::testing::WithParamInterface<MoveCase> {};

// LEFT held moves the ship 2.5 px in a 1/64 s frame (160 px a second), but only once the frame
// lands at or past 150: 149.375 gives 149.6875 and no move.
TEST_P(PlayerMoves, FromClock150) {
  const MoveCase& c = GetParam();
  StageClock = c.clockBefore;
  PlayerX = 290;
  player_setup::Press({plat::VK_LEFT});
  PlayerKeyStates[KeyLeft] = 1;  // down since the frame before
  Frame();
  EXPECT_EQ(PlayerX, c.x);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, PlayerMoves,
    ::testing::Values(MoveCase{"Before150", 149.375f, 290}, MoveCase{"At150", 149.6875f, 287.5f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
