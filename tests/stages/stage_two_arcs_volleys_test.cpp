// Stage two's falling patterns run from a reset: arcs, V-rows, twins and
// volleys. Expected positions come from each pool's own numbers (start
// formation, drift, fall, triggers), worked out here in double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "engine/screen.h"
#include "game/enemy_shots.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/world_reset.h"
#include "platform/video.h"
#include "stages/bosses.h"
#include "stages/shot_pool.h"
#include "stages/stage_two_arcs_volleys.h"
#include "stages/stage_two_pools.h"
#include "tests/stages/pool_rules.h"
#include "tools/replay/headless_driver.h"

namespace {

constexpr double Tolerance = 0.02;
constexpr double BossX = 70, BossY = 0;

class StageTwoFallingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetStageObjects();
    ShotClearFlag = 0;
    FrameSeconds = 1.0f / 60;
    StageTwoBoss.x = static_cast<float>(BossX);
    StageTwoBoss.y = static_cast<float>(BossY);
    PlayerX = 290;
    PlayerY = 400;
    PlayerAlive = 0;  // the ship has its own tests below
  }
};

// ---- a few hundred frames from a reset --------------------------------------

struct GroupCase {
  std::string name;
  void (*tick)();
  void (*move)();
  void (*draw)();
  DropShot* shots;
  int count, groupSize;
  double xs[5], ys[5], drifts[5];  // by member, from the boss's corner
  double fall;
  int wrap;
  int triggers[10];
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

// The frame of a group's latest launch at or before `frame` when the pool is
// ticked on every frame from a reset (timer = frame mod wrap); 0 if none yet.
int LatestLaunch(int trigger, int wrap, int frame) {
  if (trigger >= wrap || frame < trigger) return 0;
  return trigger + (frame - trigger) / wrap * wrap;
}

class GroupPatternTest : public StageTwoFallingTest,
                         public ::testing::WithParamInterface<GroupCase> {};

// Every record on every frame: parked before its group's first trigger,
// then falling from the start formation until it passes the bottom. In
// 640x480 every group is out before its trigger recurs.
TEST_P(GroupPatternTest, EveryRecordWhereItsTriggersPutIt) {
  const GroupCase& c = GetParam();
  for (int frame = 1; frame <= 1000 && !HasFailure(); ++frame) {
    c.tick();
    c.move();
    c.draw();
    for (int i = 0; i < c.count; ++i) {
      const int g = i / c.groupSize, m = i % c.groupSize;
      const int launch = LatestLaunch(c.triggers[g], c.wrap, frame);
      const int steps = frame - launch + 1;
      const double y = BossY + c.ys[m] + steps * c.fall / 60;
      const std::string what = pool_rules::At(frame, i);
      if (launch != 0 && std::abs(y - 480) < 0.1) continue;  // too close to call in floats
      if (launch == 0 || y > 480) {
        EXPECT_EQ(c.shots[i].active, 0) << what;
        EXPECT_EQ(c.shots[i].y, 2550) << what;
        continue;
      }
      EXPECT_EQ(c.shots[i].active, 1) << what;
      EXPECT_NEAR(c.shots[i].x, BossX + c.xs[m] + steps * c.drifts[m] / 60, Tolerance) << what;
      EXPECT_NEAR(c.shots[i].y, y, Tolerance) << what;
    }
  }
}

constexpr double ArcDrifts[5] = {-100, -50, 0, 50, 100};

GroupCase Arc(const char* name, void (*tick)(), void (*move)(), void (*draw)(), ArcPool& pool,
              double x, int wrap, std::vector<int> triggers) {
  GroupCase c{name, tick, move, draw, pool.data(), 50, 5, {x, x, x, x, x}, {60, 83, 90, 83, 60},
              {}, 120, wrap, {}};
  std::copy(ArcDrifts, ArcDrifts + 5, c.drifts);
  std::copy(triggers.begin(), triggers.end(), c.triggers);
  return c;
}

const std::vector<int> EveryEighty{80, 160, 240, 320, 400, 480, 560, 640, 720, 800};
const std::vector<int> InBursts{10, 20, 30, 40, 100, 110, 120, 180, 190, 200};

INSTANTIATE_TEST_SUITE_P(
    StageTwo, GroupPatternTest,
    ::testing::Values(
        GroupCase{"Arc0", TickArcShots0, MoveArcShots0, DrawArcShots0, ArcPool0.data(), 50, 5,
                  {240, 240, 240, 240, 240}, {110, 133, 140, 133, 110},
                  {-100, -50, 0, 50, 100}, 130, 230,
                  {20, 40, 60, 80, 100, 120, 140, 160, 180, 200}},
        Arc("Arc1", TickArcShots1, MoveArcShots1, DrawArcShots1, ArcPool1, 200, 860, EveryEighty),
        Arc("Arc2", TickArcShots2, MoveArcShots2, DrawArcShots2, ArcPool2, 260, 860, EveryEighty),
        Arc("Arc3", TickArcShots3, MoveArcShots3, DrawArcShots3, ArcPool3, 110, 260, InBursts),
        Arc("Arc4", TickArcShots4, MoveArcShots4, DrawArcShots4, ArcPool4, 350, 260, InBursts),
        GroupCase{"VRow0", TickVRowShots0, MoveVRowShots0, DrawVRowShots0, VRowPool0.data(), 50,
                  5, {76, 98, 120, 142, 164}, {50, 73, 80, 73, 50}, {-100, 0, 0, 0, 100}, 180,
                  150, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        GroupCase{"VRow1", TickVRowShots1, MoveVRowShots1, DrawVRowShots1, VRowPool1.data(), 50,
                  5, {316, 338, 360, 382, 404}, {50, 73, 80, 73, 50}, {-100, 0, 0, 0, 100}, 180,
                  150, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        GroupCase{"Twin0", TickTwinShots0, MoveTwinShots0, DrawTwinShots0, TwinPool0.data(), 20,
                  2, {150, 310}, {130, 130}, {0, 0}, 280, 150,
                  {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}},
        GroupCase{"Twin1", TickTwinShots1, MoveTwinShots1, DrawTwinShots1, TwinPool1.data(), 20,
                  2, {150, 310}, {130, 130}, {-120, 120}, 250, 150,
                  {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}}),
    [](const auto& info) { return info.param.name; });

// Volleys: the window opens for 30 frames every 200; the first Fire of a
// window arms the volley, the others find it in flight.
struct VolleyCase {
  std::string name;
  void (*fire)();
  void (*move)();
  void (*draw)();
  DropShot* shots;
  int count;
  double mx, my;
  double drifts[4];
  double fall;
};

void PrintTo(const VolleyCase& c, std::ostream* os) { *os << c.name; }

class VolleyPatternTest : public StageTwoFallingTest,
                          public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(VolleyPatternTest, VolleyLeavesOncePerWindowAndSpreads) {
  const VolleyCase& c = GetParam();
  for (int frame = 1; frame <= 260; ++frame) {
    if (frame % 200 >= 1 && frame % 200 <= 30) c.fire();
    c.move();
    c.draw();
    if (frame == 190) {
      for (int k = 0; k < c.count; ++k) ASSERT_EQ(c.shots[k].active, 0) << "shot " << k;
    }
    if (frame != 60 && frame != 100 && frame != 250) continue;
    const int steps = frame > 200 ? frame - 200 : frame;
    for (int k = 0; k < c.count; ++k) {
      const DropShot& s = c.shots[k];
      const std::string what = "frame " + std::to_string(frame) + " shot " + std::to_string(k);
      EXPECT_EQ(s.active, 1) << what;
      EXPECT_NEAR(s.x, BossX + c.mx + steps * c.drifts[k] / 60, Tolerance) << what;
      EXPECT_NEAR(s.y, BossY + c.my + steps * c.fall / 60, Tolerance) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    StageTwo, VolleyPatternTest,
    ::testing::Values(
        VolleyCase{"Volley0", FireVolley0, MoveVolley0, DrawVolley0, VolleyPool0.data(), 2, 242,
                   200, {-30, 30}, 140},
        VolleyCase{"Volley1", FireVolley1, MoveVolley1, DrawVolley1, VolleyPool1.data(), 2, 212,
                   110, {-30, 30}, 140},
        VolleyCase{"Volley2", FireVolley2, MoveVolley2, DrawVolley2, VolleyPool2.data(), 2, 272,
                   110, {-30, 30}, 140},
        VolleyCase{"Volley3", FireVolley3, MoveVolley3, DrawVolley3, VolleyPool3.data(), 3, 242,
                   200, {-39, 0, 39}, 120},
        VolleyCase{"Volley4", FireVolley4, MoveVolley4, DrawVolley4, VolleyPool4.data(), 3, 192,
                   150, {-39, 0, 39}, 120},
        VolleyCase{"Volley5", FireVolley5, MoveVolley5, DrawVolley5, VolleyPool5.data(), 3, 292,
                   150, {-39, 0, 39}, 120},
        VolleyCase{"Volley6", FireVolley6, MoveVolley6, DrawVolley6, VolleyPool6.data(), 3, 162,
                   110, {-39, 0, 39}, 120},
        VolleyCase{"Volley7", FireVolley7, MoveVolley7, DrawVolley7, VolleyPool7.data(), 3, 322,
                   110, {-39, 0, 39}, 120},
        VolleyCase{"Volley8", FireVolley8, MoveVolley8, DrawVolley8, VolleyPool8.data(), 4, 242,
                   200, {-28, 28, -80, 80}, 110}),
    [](const auto& info) { return info.param.name; });

// ---- triggers and wraps -----------------------------------------------------

TEST_F(StageTwoFallingTest, WrapTickLaunchesNothingAndTheCycleGoesOn) {
  for (DropShot& s : ArcPool0) s.timer = 229;
  TickArcShots0();
  for (const DropShot& s : ArcPool0) {
    ASSERT_EQ(s.timer, 0);
    ASSERT_EQ(s.active, 0);
  }
  for (int t = 0; t < 19; ++t) TickArcShots0();
  EXPECT_EQ(ArcPool0[0].active, 0);
  TickArcShots0();  // 20
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ArcPool0[i].active, 1) << i;
  EXPECT_EQ(ArcPool0[5].active, 0);
}

// A frame where two windows meet ticks the pool twice; the trigger met by
// the first of the two values still launches its group.
TEST_F(StageTwoFallingTest, DoubleTickLaunchesOnEitherValue) {
  for (DropShot& s : ArcPool3) s.timer = 9;
  TickArcShots3();
  TickArcShots3();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ArcPool3[i].active, 1) << i;
  EXPECT_EQ(ArcPool3[5].active, 0);
  EXPECT_EQ(ArcPool3[0].timer, 11);
}

TEST_F(StageTwoFallingTest, TimersCarryOverBetweenWindows) {
  for (int t = 0; t < 73; ++t) TickVRowShots1();
  for (int f = 0; f < 100; ++f) MoveVRowShots1();  // no window
  for (const DropShot& s : VRowPool1) ASSERT_EQ(s.timer, 73);
  for (const DropShot& s : VRowPool0) ASSERT_EQ(s.timer, 0) << "each pool has its own timers";
  for (int t = 0; t < 6; ++t) TickVRowShots1();
  EXPECT_EQ(VRowPool1[35].active, 0) << "group 7 left before its trigger";
  TickVRowShots1();  // 80
  EXPECT_EQ(VRowPool1[35].active, 1);
}

// Pairs 8 and 9 (triggers 150 and 160 on a 150 wrap) never leave; pair 7 does.
TEST_F(StageTwoFallingTest, TwinPairsPastTheWrapNeverFly) {
  bool pairSevenFlew = false;
  for (int frame = 1; frame <= 1500; ++frame) {
    TickTwinShots0();
    TickTwinShots1();
    MoveTwinShots0();
    MoveTwinShots1();
    pairSevenFlew = pairSevenFlew || (TwinPool0[14].active == 1 && TwinPool1[15].active == 1);
    for (int i = 16; i < 20; ++i) {
      ASSERT_EQ(TwinPool0[i].active, 0) << i;
      ASSERT_EQ(TwinPool1[i].active, 0) << i;
    }
  }
  EXPECT_TRUE(pairSevenFlew);
  EXPECT_EQ(TwinPool1[17].y, 2550);
}

// ---- group launches over members still in flight ----------------------------

// An arc group due again: the free member starts under the boss, every
// member's height goes back to the start, and the flying ones keep their x.
TEST_F(StageTwoFallingTest, ArcLaunchPullsBackHeightsButNotX) {
  for (int t = 0; t < 80; ++t) {
    TickArcShots1();
    MoveArcShots1();
  }
  for (int f = 0; f < 50; ++f) MoveArcShots1();
  ArcPool1[2].active = 0;  // as if the middle shot had gone
  const float x0 = ArcPool1[0].x, x4 = ArcPool1[4].x;
  ASSERT_GT(ArcPool1[0].y, 150);
  StageTwoBoss.x = 100;
  StageTwoBoss.y = 10;
  for (DropShot& s : ArcPool1) s.timer = 79;
  TickArcShots1();
  const float heights[5] = {70, 93, 100, 93, 70};
  for (int m = 0; m < 5; ++m) EXPECT_EQ(ArcPool1[m].y, heights[m]) << m;
  EXPECT_EQ(ArcPool1[2].active, 1);
  EXPECT_EQ(ArcPool1[2].x, 300);
  EXPECT_EQ(ArcPool1[0].x, x0);
  EXPECT_EQ(ArcPool1[4].x, x4);
}

// A V-row group due again is set back whole to the V under the boss now.
TEST_F(StageTwoFallingTest, VRowLaunchResetsTheWholeV) {
  for (int t = 0; t < 10; ++t) {
    TickVRowShots0();
    MoveVRowShots0();
  }
  for (int f = 0; f < 40; ++f) MoveVRowShots0();
  VRowPool0[4].active = 0;
  StageTwoBoss.x = 100;
  StageTwoBoss.y = 10;
  for (DropShot& s : VRowPool0) s.timer = 9;
  TickVRowShots0();
  const float xs[5] = {176, 198, 220, 242, 264}, ys[5] = {60, 83, 90, 83, 60};
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(VRowPool0[m].active, 1) << m;
    EXPECT_EQ(VRowPool0[m].x, xs[m]) << m;
    EXPECT_EQ(VRowPool0[m].y, ys[m]) << m;
  }
}

TEST_F(StageTwoFallingTest, GroupStillWholeInFlightIsLeftAlone) {
  for (int t = 0; t < 10; ++t) {
    TickVRowShots0();
    MoveVRowShots0();
  }
  const std::array<DropShot, VRowPoolSize> before = VRowPool0;
  for (DropShot& s : VRowPool0) s.timer = 9;
  StageTwoBoss.x = 200;
  TickVRowShots0();
  for (int m = 0; m < 5; ++m) {
    EXPECT_EQ(VRowPool0[m].x, before[m].x) << m;
    EXPECT_EQ(VRowPool0[m].y, before[m].y) << m;
  }
}

TEST_F(StageTwoFallingTest, VolleyFireArmsOnlyFreeShots) {
  FireVolley8();
  for (int f = 0; f < 20; ++f) {
    MoveVolley8();
    DrawVolley8();
  }
  const auto before = VolleyPool8;
  FireVolley8();
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(VolleyPool8[k].x, before[k].x) << k;
    EXPECT_EQ(VolleyPool8[k].y, before[k].y) << k;
    EXPECT_EQ(VolleyPool8[k].frame, before[k].frame) << k;
  }
  VolleyPool8[2].active = 0;
  StageTwoBoss.x = 100;
  FireVolley8();
  EXPECT_EQ(VolleyPool8[2].active, 1);
  EXPECT_EQ(VolleyPool8[2].x, 342);
  EXPECT_EQ(VolleyPool8[2].y, 200);
  EXPECT_EQ(VolleyPool8[3].x, before[3].x);
}

// ---- one record of each family: retiring, hitting, cell ---------------------

struct PoolRecord {
  std::string name;
  void (*move)();
  void (*draw)();
  DropShot* shot;
  HitBox box;
  int cells;  // of the animated strip; 0 for a fixed cell
};

void PrintTo(const PoolRecord& c, std::ostream* os) { *os << c.name; }

class StageTwoRecordTest : public StageTwoFallingTest,
                           public ::testing::WithParamInterface<PoolRecord> {
 protected:
  // One Move with the record alone at (x, y), the frame standing still.
  void MoveAlone(float x, float y, int active, int clearFlag, int alive) {
    ResetStageObjects();
    FrameSeconds = 0;
    ShotClearFlag = clearFlag;
    PlayerAlive = alive;
    *GetParam().shot = DropShot{0, 0, x, y, 0, active};
    GetParam().move();
  }
};

TEST_P(StageTwoRecordTest, RetiresOnlyPastTheBottomOrOnTheClearFlag) {
  const DropShot& s = *GetParam().shot;
  struct Probe {
    const char* where;
    float x, y;
    int clearFlag;
    bool retires;
  };
  const Probe probes[] = {{"bottom edge", 300, 480, 0, false},
                          {"past the bottom", 300, 480.01f, 0, true},
                          {"past the right", 900, 200, 0, false},
                          {"past the left", -300, 200, 0, false},
                          {"above the top", 300, -100, 0, false},
                          {"clear flag", 300, 200, 1, true}};
  for (const Probe& q : probes) {
    MoveAlone(q.x, q.y, 1, q.clearFlag, 0);
    EXPECT_EQ(s.active, q.retires ? 0 : 1) << q.where;
    EXPECT_EQ(s.x, q.retires ? -500 : q.x) << q.where;
    EXPECT_EQ(s.y, q.retires ? 2550 : q.y) << q.where;
  }
  ShotClearFlag = 0;
}

// Box bounds are inclusive and compared in floats; a free record never hits.
TEST_P(StageTwoRecordTest, HitsOnItsBoxEdgesAndNeverWhenFree) {
  const HitBox& b = GetParam().box;
  struct Probe {
    const char* where;
    float dx, dy;
    int active;
    bool hits;
  };
  const Probe probes[] = {{"top left corner", b.dx0, b.dy0, 1, true},
                          {"bottom right corner", b.dx1, b.dy1, 1, true},
                          {"left of the box", b.dx0 - 0.01f, b.dy0, 1, false},
                          {"right of the box", b.dx1 + 0.01f, b.dy1, 1, false},
                          {"above the box", b.dx0, b.dy0 - 0.01f, 1, false},
                          {"below the box", b.dx1, b.dy1 + 0.01f, 1, false},
                          {"free in the box", (b.dx0 + b.dx1) / 2, (b.dy0 + b.dy1) / 2, 0, false}};
  for (const Probe& q : probes) {
    MoveAlone(PlayerX + q.dx, PlayerY + q.dy, q.active, 0, 1);
    EXPECT_EQ(PlayerAlive, q.hits ? 0 : 1) << q.where;
  }
}

// Every Draw moves an animated record, parked or not, one cell on along its
// strip; a fixed cell never changes.
TEST_P(StageTwoRecordTest, DrawAdvancesOnlyAnAnimatedCell) {
  const PoolRecord& p = GetParam();
  ASSERT_EQ(p.shot->y, 2550);
  const int last = p.cells != 0 ? p.cells - 1 : 7;
  for (int before : {0, 5, last}) {
    p.shot->frame = before;
    p.draw();
    const int after = p.cells == 0 ? before : (before + 1) % p.cells;
    EXPECT_EQ(p.shot->frame, after) << "from " << before;
  }
}

constexpr HitBox SmallBox{10, 30, 20, 30}, LargeBox{0, 20, 0, 20}, VolleyBox{14, 30, 24, 30};

INSTANTIATE_TEST_SUITE_P(
    StageTwo, StageTwoRecordTest,
    ::testing::Values(
        PoolRecord{"Arc0", MoveArcShots0, DrawArcShots0, &ArcPool0[12], SmallBox, 24},
        PoolRecord{"Arc2", MoveArcShots2, DrawArcShots2, &ArcPool2[3], LargeBox, 0},
        PoolRecord{"Arc4", MoveArcShots4, DrawArcShots4, &ArcPool4[49], LargeBox, 0},
        PoolRecord{"VRow1", MoveVRowShots1, DrawVRowShots1, &VRowPool1[20], SmallBox, 24},
        PoolRecord{"Twin0", MoveTwinShots0, DrawTwinShots0, &TwinPool0[5], LargeBox, 0},
        PoolRecord{"Twin1", MoveTwinShots1, DrawTwinShots1, &TwinPool1[0], LargeBox, 0},
        PoolRecord{"Volley2", MoveVolley2, DrawVolley2, &VolleyPool2[1], VolleyBox, 16},
        PoolRecord{"Volley8", MoveVolley8, DrawVolley8, &VolleyPool8[3], VolleyBox, 16}),
    [](const auto& info) { return info.param.name; });

// A shot that leaves by the side falls on, unseen, until it passes the bottom.
TEST_F(StageTwoFallingTest, TwinDriftedOffTheSideFallsOnUntilTheBottom) {
  TwinPool1[1] = DropShot{0, 0, 700, 400, 0, 1};
  for (int f = 0; f < 19; ++f) MoveTwinShots1();  // 400 + 19 * 250/60 = 479.2
  EXPECT_EQ(TwinPool1[1].active, 1);
  EXPECT_NEAR(TwinPool1[1].x, 700 + 19 * 2.0, 1e-3);
  MoveTwinShots1();
  EXPECT_EQ(TwinPool1[1].active, 0);
  EXPECT_EQ(TwinPool1[1].x, -500);
  EXPECT_EQ(TwinPool1[1].y, 2550);
}

// ---- hitting the ship -------------------------------------------------------

// A volley's drift is dealt out between its shots: shot k meets the ship
// with k + 1 thirds of the frame's drift, though every shot ends the Move
// with the whole of it. One-second frames make the thirds 13 px.
TEST_F(StageTwoFallingTest, VolleyShotIsTestedWithItsShareOfTheDrift) {
  FrameSeconds = 1;
  PlayerAlive = 1;
  // Shot 0 (drift -39) lies in the box only after all three thirds.
  VolleyPool3[0] = DropShot{0, 0, PlayerX + 20 + 39, PlayerY + 25 - 120, 0, 1};
  MoveVolley3();
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_FLOAT_EQ(VolleyPool3[0].x, PlayerX + 20);
  EXPECT_FLOAT_EQ(VolleyPool3[0].y, PlayerY + 25);

  // Shot 2 (drift +39) in the mirrored place is tested with all three.
  ResetStageObjects();
  VolleyPool3[2] = DropShot{0, 0, PlayerX + 20 - 39, PlayerY + 25 - 120, 0, 1};
  MoveVolley3();
  EXPECT_EQ(PlayerAlive, 0);
}

TEST_F(StageTwoFallingTest, HitShotFallsOnAndLaterShotsStillMove) {
  PlayerAlive = 1;
  FireVolley0();
  VolleyPool0[0].x = PlayerX + 20;
  VolleyPool0[0].y = PlayerY + 25;
  MoveVolley0();
  EXPECT_EQ(PlayerAlive, 0);
  EXPECT_EQ(VolleyPool0[0].active, 1);
  EXPECT_NEAR(VolleyPool0[1].y, 200 + 140.0 / 60, 1e-3);
}

// A shot retired in its Move is tested where it is parked, off the ship.
TEST_F(StageTwoFallingTest, ShotRetiredThisMoveCannotHit) {
  PlayerAlive = 1;
  PlayerY = 470;
  TwinPool0[2] = DropShot{0, 0, PlayerX + 10, 479, 0, 1};  // falls 4.67 px, past 480
  MoveTwinShots0();
  EXPECT_EQ(TwinPool0[2].active, 0);
  EXPECT_EQ(PlayerAlive, 1);
}

// ---- drawing ------------------------------------------------------------------

// Which cell of its picture a record shows, on real pixels: each picture is
// replaced by a strip whose cells are filled with colours of their own.
struct CellDrawCase {
  std::string name;
  void (*draw)();
  DropShot* shot;
  int* picture;
  int w, h, cells;  // of the strip
  int frame;        // the record's frame before the draw
  int shows;        // the cell that must show
};

void PrintTo(const CellDrawCase& c, std::ostream* os) { *os << c.name; }

class StageTwoCellDrawTest : public StageTwoFallingTest,
                             public ::testing::WithParamInterface<CellDrawCase> {
 protected:
  void SetUp() override {
    StageTwoFallingTest::SetUp();
    SetLoadColorKey(0);
    ASSERT_TRUE(headless::StartScreen());
    saved_ = ImageHandles;
  }
  void TearDown() override {
    ImageHandles = saved_;
    ReleaseScreen();
  }
  static std::uint32_t CellPixel(const plat::Surface& s, int k) {
    return plat::PixelFromRgb(s, static_cast<std::uint8_t>(8 + 8 * k), 200, 120);
  }
  static int Strip(int w, int h, int count) {
    const int id = znDraw::CreateObject(w * count, h, 2);
    plat::Surface* s = ObjectTable[id].surface;
    for (int k = 0; k < count; ++k)
      plat::ColourFill(s, plat::Rect{k * w, 0, k * w + w, h}, CellPixel(*s, k));
    return id;
  }
  // The cell whose colour is at (x, y) on the back buffer; -1 for none.
  static int CellAt(int x, int y, int count) {
    const std::uint32_t p = plat::ReadPixel(*BackBuffer, x, y);
    for (int k = 0; k < count; ++k)
      if (p == CellPixel(*BackBuffer, k)) return k;
    return -1;
  }

 private:
  ImageHandleTable saved_;
};

TEST_P(StageTwoCellDrawTest, RecordShowsItsCellAtItsTruncatedCorner) {
  const CellDrawCase& c = GetParam();
  *c.picture = Strip(c.w, c.h, c.cells);
  *c.shot = DropShot{c.frame, 0, 100.7f, 150.9f, 0, 1};
  c.draw();
  EXPECT_EQ(CellAt(100, 150, c.cells), c.shows);
  EXPECT_EQ(CellAt(100 + c.w - 1, 150 + c.h - 1, c.cells), c.shows);
  EXPECT_EQ(CellAt(100 + c.w, 150, c.cells), -1);
  EXPECT_EQ(CellAt(99, 150, c.cells), -1);
}

// Arcs 1 to 4 show the cell of the record's place in its group; the twins
// their fixed cells; the rest run through their strips.
INSTANTIATE_TEST_SUITE_P(
    StageTwo, StageTwoCellDrawTest,
    ::testing::Values(
        CellDrawCase{"Arc1Record7", DrawArcShots1, &ArcPool1[7], &ImageHandles.VAL402, 40, 40,
                     5, 3, 2},
        CellDrawCase{"Arc1Record0", DrawArcShots1, &ArcPool1[0], &ImageHandles.VAL402, 40, 40,
                     5, 3, 0},
        CellDrawCase{"Arc4Record49", DrawArcShots4, &ArcPool4[49], &ImageHandles.VAL402, 40, 40,
                     5, 0, 4},
        CellDrawCase{"Twin0Left", DrawTwinShots0, &TwinPool0[4], &ImageHandles.VAL405, 40, 40, 5,
                     1, 3},
        CellDrawCase{"Twin0Right", DrawTwinShots0, &TwinPool0[5], &ImageHandles.VAL405, 40, 40,
                     5, 1, 3},
        CellDrawCase{"Twin1Left", DrawTwinShots1, &TwinPool1[4], &ImageHandles.VAL405, 40, 40, 5,
                     1, 2},
        CellDrawCase{"Twin1Right", DrawTwinShots1, &TwinPool1[5], &ImageHandles.VAL405, 40, 40,
                     5, 1, 4},
        CellDrawCase{"Arc0Frame23", DrawArcShots0, &ArcPool0[12], &ImageHandles.VAL20241, 20, 20,
                     24, 23, 23},
        CellDrawCase{"VRow0Frame5", DrawVRowShots0, &VRowPool0[3], &ImageHandles.VAL20241, 20,
                     20, 24, 5, 5},
        CellDrawCase{"Volley8Frame9", DrawVolley8, &VolleyPool8[1], &ImageHandles.VAL1, 16, 16,
                     16, 9, 9}),
    [](const auto& info) { return info.param.name; });

}  // namespace
