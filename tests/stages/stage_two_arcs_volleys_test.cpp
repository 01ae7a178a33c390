// Stage two's falling patterns run from a reset: arcs, V-rows, twins and
// volleys. Expected positions come from each pool's own numbers (start
// formation, drift, fall, triggers), worked out here in double precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/frame_timer.h"
#include "game/enemy_shots.h"
#include "game/player.h"
#include "game/world_reset.h"
#include "stages/bosses.h"
#include "stages/stage_two_arcs_volleys.h"
#include "stages/stage_two_pools.h"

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

struct GroupCheck {
  int frame, group, steps;  // steps: Moves since the group's launch, that one included
};

struct GroupCase {
  std::string name;
  void (*tick)();
  void (*move)();
  void (*draw)();
  DropShot* shots;
  int count, groupSize;
  double xs[5], ys[5], drifts[5];  // by member, from the boss's corner
  double fall;
  std::vector<GroupCheck> checks;
  int firstNever;  // records from here on never fly (count if none)
};

void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupPatternTest : public StageTwoFallingTest,
                         public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupPatternTest, GroupsFallFromTheirStartFormation) {
  const GroupCase& c = GetParam();
  int last = 0;
  for (const GroupCheck& g : c.checks) last = std::max(last, g.frame);
  for (int frame = 1; frame <= last; ++frame) {
    c.tick();
    c.move();
    c.draw();
    for (int i = c.firstNever; i < c.count; ++i) ASSERT_EQ(c.shots[i].active, 0) << i;
    for (const GroupCheck& g : c.checks) {
      if (g.frame == frame + g.steps) {  // the frame before the launch
        EXPECT_EQ(c.shots[g.group * c.groupSize].active, 0)
            << "frame " << frame << " group " << g.group << " early";
      }
      if (g.frame != frame) continue;
      for (int m = 0; m < c.groupSize; ++m) {
        const DropShot& s = c.shots[g.group * c.groupSize + m];
        const std::string what = "frame " + std::to_string(frame) + " group " +
                                 std::to_string(g.group) + " member " + std::to_string(m);
        EXPECT_EQ(s.active, 1) << what;
        EXPECT_NEAR(s.x, BossX + c.xs[m] + g.steps * c.drifts[m] / 60, Tolerance) << what;
        EXPECT_NEAR(s.y, BossY + c.ys[m] + g.steps * c.fall / 60, Tolerance) << what;
      }
    }
  }
}

// Arc 0: a group every 20 ticks from 20, cycle 230. Arcs 1 and 2: every 80
// from 80, cycle 860. Arcs 3 and 4: 10..40, 100..120, 180..200, cycle 260.
// V-rows: 10..100, cycle 150. Twins: 10, 20, 30, 70, 80, 90, 130, 140 and
// never 150 or 160, cycle 150. A second flight starts at cycle + trigger.
INSTANTIATE_TEST_SUITE_P(
    StageTwo, GroupPatternTest,
    ::testing::Values(
        GroupCase{"Arc0", TickArcShots0, MoveArcShots0, DrawArcShots0, ArcPool0.data(), 50, 5,
                  {240, 240, 240, 240, 240}, {110, 133, 140, 133, 110},
                  {-100, -50, 0, 50, 100}, 130,
                  {{100, 0, 81}, {100, 3, 21}, {175, 0, 156}, {220, 9, 21}, {260, 0, 11}}, 50},
        GroupCase{"Arc1", TickArcShots1, MoveArcShots1, DrawArcShots1, ArcPool1.data(), 50, 5,
                  {200, 200, 200, 200, 200}, {60, 83, 90, 83, 60}, {-100, -50, 0, 50, 100},
                  120, {{100, 0, 21}, {200, 0, 121}, {200, 1, 41}, {270, 0, 191}, {270, 2, 31}},
                  50},
        GroupCase{"Arc2", TickArcShots2, MoveArcShots2, DrawArcShots2, ArcPool2.data(), 50, 5,
                  {260, 260, 260, 260, 260}, {60, 83, 90, 83, 60}, {-100, -50, 0, 50, 100},
                  120, {{100, 0, 21}, {200, 0, 121}, {200, 1, 41}, {270, 0, 191}, {270, 2, 31}},
                  50},
        GroupCase{"Arc3", TickArcShots3, MoveArcShots3, DrawArcShots3, ArcPool3.data(), 50, 5,
                  {110, 110, 110, 110, 110}, {60, 83, 90, 83, 60}, {-100, -50, 0, 50, 100},
                  120,
                  {{50, 0, 41}, {50, 3, 11}, {150, 4, 51}, {200, 0, 191}, {200, 9, 1},
                   {280, 0, 11}, {300, 1, 21}},
                  50},
        GroupCase{"Arc4", TickArcShots4, MoveArcShots4, DrawArcShots4, ArcPool4.data(), 50, 5,
                  {350, 350, 350, 350, 350}, {60, 83, 90, 83, 60}, {-100, -50, 0, 50, 100},
                  120,
                  {{50, 0, 41}, {50, 3, 11}, {150, 4, 51}, {200, 0, 191}, {200, 9, 1},
                   {280, 0, 11}, {300, 1, 21}},
                  50},
        GroupCase{"VRow0", TickVRowShots0, MoveVRowShots0, DrawVRowShots0, VRowPool0.data(), 50,
                  5, {76, 98, 120, 142, 164}, {50, 73, 80, 73, 50}, {-100, 0, 0, 0, 100}, 180,
                  {{60, 0, 51}, {60, 4, 11}, {140, 0, 131}, {140, 9, 41}, {170, 0, 11},
                   {300, 5, 91}},
                  50},
        GroupCase{"VRow1", TickVRowShots1, MoveVRowShots1, DrawVRowShots1, VRowPool1.data(), 50,
                  5, {316, 338, 360, 382, 404}, {50, 73, 80, 73, 50}, {-100, 0, 0, 0, 100}, 180,
                  {{60, 0, 51}, {60, 4, 11}, {140, 0, 131}, {140, 9, 41}, {170, 0, 11},
                   {300, 5, 91}},
                  50},
        GroupCase{"Twin0", TickTwinShots0, MoveTwinShots0, DrawTwinShots0, TwinPool0.data(), 20,
                  2, {150, 310}, {130, 130}, {0, 0}, 280,
                  {{40, 0, 31}, {40, 1, 21}, {100, 3, 31}, {180, 0, 21}, {300, 7, 11}}, 16},
        GroupCase{"Twin1", TickTwinShots1, MoveTwinShots1, DrawTwinShots1, TwinPool1.data(), 20,
                  2, {150, 310}, {130, 130}, {-120, 120}, 250,
                  {{40, 0, 31}, {40, 1, 21}, {70, 0, 61}, {180, 0, 21}, {300, 7, 11}}, 16}),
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

// ---- retiring ---------------------------------------------------------------

struct RetireCase {
  std::string name;
  void (*move)();
  DropShot* shot;
  float x, y;
  int clearFlag;
  bool retires;
};

void PrintTo(const RetireCase& c, std::ostream* os) { *os << c.name; }

class StageTwoRetireTest : public StageTwoFallingTest,
                           public ::testing::WithParamInterface<RetireCase> {};

TEST_P(StageTwoRetireTest, OnlyPastTheBottomOrTheClearFlag) {
  const RetireCase& c = GetParam();
  FrameSeconds = 0;  // the shot stays where it is put
  ShotClearFlag = c.clearFlag;
  *c.shot = DropShot{0, 0, c.x, c.y, 0, 1};
  c.move();
  EXPECT_EQ(c.shot->active, c.retires ? 0 : 1);
  EXPECT_EQ(c.shot->x, c.retires ? -500 : c.x);
  EXPECT_EQ(c.shot->y, c.retires ? 2550 : c.y);
}

std::vector<RetireCase> RetireCases() {
  struct Pool {
    const char* name;
    void (*move)();
    DropShot* shot;
  };
  const Pool pools[] = {{"Arc0", MoveArcShots0, &ArcPool0[7]},
                        {"Arc4", MoveArcShots4, &ArcPool4[49]},
                        {"VRow1", MoveVRowShots1, &VRowPool1[20]},
                        {"Twin1", MoveTwinShots1, &TwinPool1[3]},
                        {"Volley8", MoveVolley8, &VolleyPool8[3]}};
  std::vector<RetireCase> cases;
  for (const Pool& p : pools) {
    auto add = [&](const char* where, float x, float y, int flag, bool retires) {
      cases.push_back({std::string(p.name) + where, p.move, p.shot, x, y, flag, retires});
    };
    add("_BottomEdge", 300, 480, 0, false);
    add("_PastBottom", 300, 480.01f, 0, true);
    add("_PastRight", 900, 200, 0, false);
    add("_PastLeft", -300, 200, 0, false);
    add("_AboveTop", 300, -100, 0, false);
    add("_ClearFlag", 300, 200, 1, true);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(StageTwo, StageTwoRetireTest, ::testing::ValuesIn(RetireCases()),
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

struct BoxCase {
  std::string name;
  void (*move)();
  DropShot* shot;
  float dx, dy;
  int active;
  bool hits;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class StageTwoHitBoxTest : public StageTwoFallingTest,
                           public ::testing::WithParamInterface<BoxCase> {};

TEST_P(StageTwoHitBoxTest, BoundsAreInclusiveAndFreeShotsNeverHit) {
  const BoxCase& c = GetParam();
  FrameSeconds = 0;
  PlayerAlive = 1;
  *c.shot = DropShot{0, 0, PlayerX + c.dx, PlayerY + c.dy, 0, c.active};
  c.move();
  EXPECT_EQ(PlayerAlive, c.hits ? 0 : 1);
}

std::vector<BoxCase> BoxCases() {
  struct Pool {
    const char* name;
    void (*move)();
    DropShot* shot;
    float dx0, dx1, dy0, dy1;
  };
  const Pool pools[] = {
      {"Arc0", MoveArcShots0, &ArcPool0[12], 10, 30, 20, 30},
      {"Arc2", MoveArcShots2, &ArcPool2[3], 0, 20, 0, 20},
      {"Arc3", MoveArcShots3, &ArcPool3[44], 0, 20, 0, 20},
      {"VRow0", MoveVRowShots0, &VRowPool0[9], 10, 30, 20, 30},
      {"Twin0", MoveTwinShots0, &TwinPool0[5], 0, 20, 0, 20},
      {"Twin1", MoveTwinShots1, &TwinPool1[0], 0, 20, 0, 20},
      {"Volley2", MoveVolley2, &VolleyPool2[1], 14, 30, 24, 30},
      {"Volley7", MoveVolley7, &VolleyPool7[1], 14, 30, 24, 30},  // no drift
  };
  std::vector<BoxCase> cases;
  for (const Pool& p : pools) {
    auto add = [&](const char* what, float dx, float dy, int active, bool hits) {
      cases.push_back({std::string(p.name) + what, p.move, p.shot, dx, dy, active, hits});
    };
    add("_TopLeftCorner", p.dx0, p.dy0, 1, true);
    add("_BottomRightCorner", p.dx1, p.dy1, 1, true);
    add("_LeftOfBox", p.dx0 - 0.01f, p.dy0, 1, false);
    add("_RightOfBox", p.dx1 + 0.01f, p.dy1, 1, false);
    add("_AboveBox", p.dx0, p.dy0 - 0.01f, 1, false);
    add("_BelowBox", p.dx1, p.dy1 + 0.01f, 1, false);
    add("_FreeInTheBox", (p.dx0 + p.dx1) / 2, (p.dy0 + p.dy1) / 2, 0, false);
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(StageTwo, StageTwoHitBoxTest, ::testing::ValuesIn(BoxCases()),
                         [](const auto& info) { return info.param.name; });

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

// ---- drawing ----------------------------------------------------------------

struct CellCase {
  std::string name;
  void (*draw)();
  int* frame;
  int before, after;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class StageTwoCellTest : public StageTwoFallingTest,
                         public ::testing::WithParamInterface<CellCase> {};

TEST_P(StageTwoCellTest, ParkedRecordAdvancesItsCellOnlyWhenAnimated) {
  const CellCase& c = GetParam();
  *c.frame = c.before;
  c.draw();
  EXPECT_EQ(*c.frame, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    StageTwo, StageTwoCellTest,
    ::testing::Values(CellCase{"Arc0Step", DrawArcShots0, &ArcPool0[49].frame, 22, 23},
                      CellCase{"Arc0Wrap", DrawArcShots0, &ArcPool0[0].frame, 23, 0},
                      CellCase{"VRow1Wrap", DrawVRowShots1, &VRowPool1[17].frame, 23, 0},
                      CellCase{"VolleyStep", DrawVolley8, &VolleyPool8[3].frame, 14, 15},
                      CellCase{"VolleyWrap", DrawVolley0, &VolleyPool0[0].frame, 15, 0},
                      CellCase{"Arc1Fixed", DrawArcShots1, &ArcPool1[7].frame, 5, 5},
                      CellCase{"Twin1Fixed", DrawTwinShots1, &TwinPool1[0].frame, 5, 5}),
    [](const auto& info) { return info.param.name; });

}  // namespace
