// Stage one's boss patterns run from a reset for a few hundred frames. The
// expected positions come from each pattern's own numbers (muzzle, heading,
// speed, triggers), worked out here in double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/frame_timer.h"
#include "game/enemy_shots.h"
#include "game/player.h"
#include "game/world_reset.h"
#include "stages/bosses.h"
#include "stages/stage_one_patterns.h"
#include "stages/stage_one_pools.h"
#include "tests/stages/pool_rules.h"

namespace {

using pool_rules::At;
using pool_rules::DegToRad;
using pool_rules::ExpectFlown;
using pool_rules::HeadingTo;
using pool_rules::StepsToLeave;
constexpr double Tolerance = 0.02;

class StageOnePatternTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStageObjects();
    ShotClearFlag = 0;
    FrameSeconds = 1.0f / 60;
    StageOneBoss.x = 100;
    StageOneBoss.y = 0;
    PlayerAlive = 0;  // the ship is tested elsewhere; here only the flight
  }
};

// ---- aimed lines ----------------------------------------------------------

struct LineCase {
  std::string name;
  void (*fire)();
  void (*move)();
  void (*draw)();
  LineShotPool* pool;
  double ox;  // muzzle x from the boss; every muzzle is 100 down
  double aimOffset;
  double turnDeg;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LinePatternTest : public StageOnePatternTest,
                        public ::testing::WithParamInterface<LineCase> {};

// Fired on every frame: a line leaves, ends when its slowest shot leaves the
// screen, and the next frame starts the next line.
TEST_P(LinePatternTest, StreamsLineAfterLine) {
  const LineCase& c = GetParam();
  const double mx = 100 + c.ox, my = 100;
  // The aim point 100 right of and 200 below the muzzle.
  PlayerX = static_cast<float>(mx + 100 - c.aimOffset);
  PlayerY = static_cast<float>(my + 200 - c.aimOffset);
  const double heading = HeadingTo(mx, my, mx + 100, my + 200) + c.turnDeg;
  const double speeds[5] = {260, 280, 300, 320, 340};
  // Until the slowest shot is past an edge (30 px margin left and top).
  const int life = StepsToLeave(mx, my, heading, 260, 30);

  for (int frame = 1; frame <= 300; ++frame) {
    c.fire();
    c.move();
    c.draw();
    // The line ends in the frame its slowest shot leaves, freed where it is.
    const bool ends = frame % life == 0;
    const int steps = ends ? life : frame % life;
    if (ends || frame == 50 || frame == life + 1 || frame == 300) {
      for (int k = 0; k < 5; ++k)
        ExpectFlown((*c.pool)[k], mx, my, heading, speeds[k], steps, At(frame, k), !ends);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LinePatternTest,
    ::testing::Values(
        LineCase{"LeftPlus", FireLineShotLeftPlus, MoveLineShotLeftPlus, DrawLineShotLeftPlus,
                 &LineShotLeftPlusPool, 85, 15, 18},
        LineCase{"LeftCentre", FireLineShotLeftCentre, MoveLineShotLeftCentre,
                 DrawLineShotLeftCentre, &LineShotLeftCentrePool, 85, 9, 0},
        LineCase{"LeftMinus", FireLineShotLeftMinus, MoveLineShotLeftMinus,
                 DrawLineShotLeftMinus, &LineShotLeftMinusPool, 85, 9, -18},
        LineCase{"RightPlus", FireLineShotRightPlus, MoveLineShotRightPlus,
                 DrawLineShotRightPlus, &LineShotRightPlusPool, 325, 15, 18},
        LineCase{"RightCentre", FireLineShotRightCentre, MoveLineShotRightCentre,
                 DrawLineShotRightCentre, &LineShotRightCentrePool, 325, 15, 0},
        LineCase{"RightMinus", FireLineShotRightMinus, MoveLineShotRightMinus,
                 DrawLineShotRightMinus, &LineShotRightMinusPool, 325, 15, -18},
        LineCase{"InnerLeft", FireLineShotInnerLeft, MoveLineShotInnerLeft,
                 DrawLineShotInnerLeft, &LineShotInnerLeftPool, 105, 15, 0},
        LineCase{"InnerRight", FireLineShotInnerRight, MoveLineShotInnerRight,
                 DrawLineShotInnerRight, &LineShotInnerRightPool, 305, 15, 0}),
    [](const auto& info) { return info.param.name; });

// ---- aimed fans -----------------------------------------------------------

struct FanCase {
  std::string name;
  void (*tick)();
  void (*move)();
  void (*draw)();
  AngleShot* shots;
  int groupSize;
  double ox, aimOffset;  // muzzle 130 down
  double spread0Deg, speed;
  int wrap, trigger0, trigger1;
  int stillFlying;  // member of group 0 still on its first flight at the wrap's trigger, or -1
};

void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

class FanPatternTest : public StageOnePatternTest, public ::testing::WithParamInterface<FanCase> {};

TEST_P(FanPatternTest, FansLeaveOnTheirTriggersAndComeAgainAfterTheWrap) {
  const FanCase& c = GetParam();
  const double mx = 100 + c.ox, my = 130;
  PlayerX = static_cast<float>(mx + 100 - c.aimOffset);
  PlayerY = static_cast<float>(my + 200 - c.aimOffset);
  const double aim = HeadingTo(mx, my, mx + 100, my + 200);
  const int second = c.trigger1 + 20, again = c.wrap + c.trigger0 + 20;

  auto expectGroup = [&](int g, int steps, int frame) {  // every member on its first flight
    for (int m = 0; m < c.groupSize; ++m) {
      const int i = g * c.groupSize + m;
      ExpectFlown(c.shots[i], mx, my, aim + 12 * m - c.spread0Deg, c.speed, steps, At(frame, i));
    }
  };
  for (int frame = 1; frame <= again; ++frame) {
    c.tick();
    c.move();
    c.draw();
    if (frame == c.trigger0 - 1) {
      EXPECT_EQ(c.shots[0].active, 0) << "group 0 left early";
    }
    if (frame == c.trigger1) {
      EXPECT_EQ(c.shots[2 * c.groupSize].active, 0) << "group 2 early";
    }
    if (frame == second) {
      expectGroup(0, second - c.trigger0 + 1, frame);
      expectGroup(1, 21, frame);
    }
  }
  // Group 0 again; a member still out when its trigger came is left out.
  for (int m = 0; m < c.groupSize; ++m) {
    const std::string what = "second flight, member " + std::to_string(m);
    if (m == c.stillFlying)
      EXPECT_EQ(c.shots[m].y, 2550) << what;
    else
      ExpectFlown(c.shots[m], mx, my, aim + 12 * m - c.spread0Deg, c.speed, 21, what);
  }
}

// Seven-spin member 2 heads 51.4 degrees and needs 135 steps (to frame 154)
// to pass y 480, so it misses its group's second launch at frame 150.
INSTANTIATE_TEST_SUITE_P(
    Fans, FanPatternTest,
    ::testing::Values(FanCase{"FiveBig", TickFanFiveBig, MoveFanFiveBig, DrawFanFiveBig,
                              FanFiveBigPool.data(), 5, 200, 10, 24, 220, 260, 40, 80, -1},
                      FanCase{"FiveSpin", TickFanFiveSpin, MoveFanFiveSpin, DrawFanFiveSpin,
                              FanFiveSpinPool.data(), 5, 210, 20, 24, 220, 260, 40, 80, -1},
                      FanCase{"SevenPlain", TickFanSevenPlain, MoveFanSevenPlain,
                              DrawFanSevenPlain, FanSevenPlainPool.data(), 7, 210, 20, 36, 200,
                              150, 30, 60, -1},
                      FanCase{"SevenSpin", TickFanSevenSpin, MoveFanSevenSpin, DrawFanSevenSpin,
                              FanSevenSpinPool.data(), 7, 210, 20, 36, 200, 130, 20, 40, 2}),
    [](const auto& info) { return info.param.name; });

// The middle shot of a fan aimed straight down reaches the ship's box
// (0..30 below its corner) on its 74th step: 130 + 74 * 220/60 = 401.3.
TEST_F(StageOnePatternTest, FanFiveBigHitsTheShipWhenItGetsThere) {
  PlayerAlive = 1;
  PlayerX = 290;  // aim point (300, 410), straight below the muzzle (300, 130)
  PlayerY = 400;
  for (int frame = 1; frame <= 112; ++frame) {
    TickFanFiveBig();
    MoveFanFiveBig();
    ASSERT_EQ(PlayerAlive, 1) << "frame " << frame;
  }
  TickFanFiveBig();
  MoveFanFiveBig();
  EXPECT_EQ(PlayerAlive, 0);
  EXPECT_EQ(FanFiveBigPool[2].active, 1);
}

// ---- spirals --------------------------------------------------------------

struct SpiralCase {
  std::string name;
  void (*tick)();
  void (*move)();
  void (*draw)();
  SpiralPool* pool;
  double ox;  // origin 130 down
  bool clockwise;
};

void PrintTo(const SpiralCase& c, std::ostream* os) { *os << c.name; }

class SpiralPatternTest : public StageOnePatternTest,
                          public ::testing::WithParamInterface<SpiralCase> {};

// Shot k leaves on tick 10(k + 1) at 110 px/s, heading 10k degrees clockwise
// or 180 - 10k counter-clockwise; after tick 359 the counter restarts at 10.
TEST_P(SpiralPatternTest, ShotsLeaveTenTicksApartTenDegreesOn) {
  const SpiralCase& c = GetParam();
  const double mx = 100 + c.ox, my = 130;
  auto heading = [&](int k) { return c.clockwise ? 10.0 * k : 180 - 10.0 * k; };
  auto expectShot = [&](int k, int launchTick, int frame) {
    ExpectFlown((*c.pool)[k], mx, my, heading(k), 110, frame - launchTick + 1,
                "frame " + std::to_string(frame) + " shot " + std::to_string(k));
  };
  for (int frame = 1; frame <= 400; ++frame) {
    c.tick();
    c.move();
    c.draw();
    ASSERT_EQ((*c.pool)[35].active, 0);
    if (frame == 9) {
      EXPECT_EQ((*c.pool)[0].active, 0);
    }
    if (frame == 120) expectShot(9, 100, frame);
    if (frame == 300) {
      expectShot(13, 140, frame);
      expectShot(18, 190, frame);
      expectShot(27, 280, frame);
      EXPECT_EQ((*c.pool)[9].active, 0) << "shot 9 fell out at y 480";
      EXPECT_EQ((*c.pool)[9].y, 2550);
    }
    if (frame == 359) {
      EXPECT_EQ((*c.pool)[0].active, 0);
    }
  }
  expectShot(0, 360, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Spirals, SpiralPatternTest,
    ::testing::Values(
        SpiralCase{"CentreCcw", TickSpiralCentreCcw, MoveSpiralCentreCcw, DrawSpiralCentreCcw,
                   &SpiralCentreCcwPool, 210, false},
        SpiralCase{"CentreCw", TickSpiralCentreCw, MoveSpiralCentreCw, DrawSpiralCentreCw,
                   &SpiralCentreCwPool, 210, true},
        SpiralCase{"LeftCcw", TickSpiralLeftCcw, MoveSpiralLeftCcw, DrawSpiralLeftCcw,
                   &SpiralLeftCcwPool, 120, false},
        SpiralCase{"RightCw", TickSpiralRightCw, MoveSpiralRightCw, DrawSpiralRightCw,
                   &SpiralRightCwPool, 300, true},
        SpiralCase{"LeftCw", TickSpiralLeftCw, MoveSpiralLeftCw, DrawSpiralLeftCw,
                   &SpiralLeftCwPool, 120, true},
        SpiralCase{"RightCcw", TickSpiralRightCcw, MoveSpiralRightCcw, DrawSpiralRightCcw,
                   &SpiralRightCcwPool, 300, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(StageOnePatternTest, SpiralCountersAreTheirOwn) {
  for (int t = 0; t < 25; ++t) TickSpiralRightCw();
  for (int t = 0; t < 7; ++t) TickSpiralLeftCcw();
  EXPECT_EQ(SpiralCounters[3], 25);
  EXPECT_EQ(SpiralCounters[2], 7);
  EXPECT_EQ(SpiralCounters[0] + SpiralCounters[1] + SpiralCounters[4] + SpiralCounters[5], 0);
}

// ---- falling groups -------------------------------------------------------

struct GroupCheck {
  int frame, group, steps;
};

struct FallingCase {
  std::string name;
  void (*tick)();
  void (*move)();
  void (*draw)();
  DropShot* shots;
  int count, groupSize;
  double xs[7], ys[7], drifts[7];  // by member, from the boss's corner
  double fall;
  std::vector<GroupCheck> checks;
  int firstNever;  // records from here on never fly (count if none)
};

void PrintTo(const FallingCase& c, std::ostream* os) { *os << c.name; }

class FallingPatternTest : public StageOnePatternTest,
                           public ::testing::WithParamInterface<FallingCase> {};

TEST_P(FallingPatternTest, GroupsFallFromTheirStartFormation) {
  const FallingCase& c = GetParam();
  int last = 0;
  for (const GroupCheck& g : c.checks) last = std::max(last, g.frame);
  for (int frame = 1; frame <= last; ++frame) {
    c.tick();
    c.move();
    c.draw();
    for (int i = c.firstNever; i < c.count; ++i) ASSERT_EQ(c.shots[i].active, 0) << i;
    for (const GroupCheck& g : c.checks) {
      if (g.frame != frame) continue;
      for (int m = 0; m < c.groupSize; ++m) {
        const DropShot& s = c.shots[g.group * c.groupSize + m];
        const std::string what = "frame " + std::to_string(frame) + " group " +
                                 std::to_string(g.group) + " member " + std::to_string(m);
        EXPECT_EQ(s.active, 1) << what;
        EXPECT_NEAR(s.x, 100 + c.xs[m] + g.steps * c.drifts[m] / 60, Tolerance) << what;
        EXPECT_NEAR(s.y, c.ys[m] + g.steps * c.fall / 60, Tolerance) << what;
      }
    }
  }
}

// Triggers: pairs 10, 20, 30, 70, 80, 90, 130, 140 (150 and 160 never) on a
// 150 wrap; trios 60(g + 1) on 800; twins 10..50, 80..120 on 140; arcs
// 25(g + 1) on 140. A group's second flight starts at wrap + trigger.
INSTANTIATE_TEST_SUITE_P(
    Falling, FallingPatternTest,
    ::testing::Values(
        FallingCase{"DropPairs", TickDropPairs, MoveDropPairs, DrawDropPairs,
                    DropPairsPool.data(), 20, 2, {120, 280}, {130, 130}, {0, 0}, 280,
                    {{40, 0, 31}, {40, 1, 21}, {180, 0, 21}, {300, 7, 11}}, 16},
        FallingCase{"SpreadDropPairs", TickSpreadDropPairs, MoveSpreadDropPairs,
                    DrawSpreadDropPairs, SpreadDropPairsPool.data(), 20, 2, {120, 280},
                    {130, 130}, {-120, 120}, 250,
                    {{40, 0, 31}, {40, 1, 21}, {180, 0, 21}, {300, 7, 11}}, 16},
        FallingCase{"TrioDropsLeft", TickTrioDropsLeft, MoveTrioDropsLeft, DrawTrioDropsLeft,
                    TrioDropsLeftPool.data(), 30, 3, {90, 90, 90}, {90, 113, 120},
                    {30, 60, 90}, 120, {{140, 0, 81}, {140, 1, 21}, {300, 2, 121}, {300, 4, 1}},
                    30},
        FallingCase{"TrioDropsRight", TickTrioDropsRight, MoveTrioDropsRight,
                    DrawTrioDropsRight, TrioDropsRightPool.data(), 30, 3, {330, 330, 330},
                    {90, 113, 120}, {-30, -60, -90}, 120,
                    {{140, 0, 81}, {140, 1, 21}, {300, 2, 121}, {300, 4, 1}}, 30},
        FallingCase{"TwinDropsInner", TickTwinDropsInner, MoveTwinDropsInner,
                    DrawTwinDropsInner, TwinDropsInnerPool.data(), 20, 2, {110, 310},
                    {170, 170}, {0, 0}, 200,
                    {{40, 0, 31}, {40, 1, 21}, {170, 0, 21}, {300, 5, 81}}, 20},
        FallingCase{"TwinDropsOuter", TickTwinDropsOuter, MoveTwinDropsOuter,
                    DrawTwinDropsOuter, TwinDropsOuterPool.data(), 20, 2, {75, 345},
                    {150, 150}, {0, 0}, 200,
                    {{40, 0, 31}, {40, 1, 21}, {170, 0, 21}, {300, 5, 81}}, 20},
        FallingCase{"ArcGroups", TickArcGroups, MoveArcGroups, DrawArcGroups,
                    ArcGroupsPool.data(), 35, 7, {200, 200, 200, 200, 200, 200, 200},
                    {154, 183, 194, 200, 194, 183, 154}, {-210, -140, -70, 0, 70, 140, 210},
                    200, {{70, 0, 46}, {70, 1, 21}, {84, 0, 60}, {185, 0, 21}, {250, 2, 36}},
                    35}),
    [](const auto& info) { return info.param.name; });

// A trio due again while some of it still falls: the free member starts at
// the muzzle, and every member's height is set back, those in flight too.
TEST_F(StageOnePatternTest, TrioLaunchPullsBackMembersInFlight) {
  for (int t = 0; t < 60; ++t) {
    TickTrioDropsLeft();
    MoveTrioDropsLeft();
  }
  for (int f = 0; f < 50; ++f) MoveTrioDropsLeft();
  TrioDropsLeftPool[0].active = 0;  // as if member 0 had gone
  const float x1 = TrioDropsLeftPool[1].x, x2 = TrioDropsLeftPool[2].x;
  ASSERT_GT(TrioDropsLeftPool[2].y, 200);
  StageOneBoss.y = 10;
  for (DropShot& s : TrioDropsLeftPool) s.timer = 59;
  TickTrioDropsLeft();
  EXPECT_EQ(TrioDropsLeftPool[0].active, 1);
  EXPECT_EQ(TrioDropsLeftPool[0].x, 190);
  EXPECT_EQ(TrioDropsLeftPool[0].y, 100);
  EXPECT_EQ(TrioDropsLeftPool[1].y, 123);
  EXPECT_EQ(TrioDropsLeftPool[2].y, 130);
  EXPECT_EQ(TrioDropsLeftPool[1].x, x1);
  EXPECT_EQ(TrioDropsLeftPool[2].x, x2);
}

// A parked spread shot drifts sideways but stays out of sight; a live one
// that has drifted off the side falls on until it passes the bottom.
TEST_F(StageOnePatternTest, SpreadShotsDriftParkedOrOffTheSide) {
  MoveSpreadDropPairs();
  EXPECT_NEAR(SpreadDropPairsPool[4].x, -500 - 2.0, 1e-3);
  EXPECT_NEAR(SpreadDropPairsPool[5].x, -500 + 2.0, 1e-3);
  EXPECT_EQ(SpreadDropPairsPool[4].y, 2550);

  SpreadDropPairsPool[1] = DropShot{0, 0, 700, 400, 0, 1};
  for (int f = 0; f < 19; ++f) MoveSpreadDropPairs();  // 400 + 19 * 250/60 = 479.2
  EXPECT_EQ(SpreadDropPairsPool[1].active, 1);
  EXPECT_NEAR(SpreadDropPairsPool[1].x, 700 + 19 * 2.0, 1e-3);
  MoveSpreadDropPairs();
  EXPECT_EQ(SpreadDropPairsPool[1].active, 0);
  EXPECT_EQ(SpreadDropPairsPool[1].x, -500);
}

}  // namespace
