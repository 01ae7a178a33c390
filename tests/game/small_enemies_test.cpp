// The small enemies: their movement patterns over fixed frame times, the
// off-screen retire, the spawn and the explosion's life.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/frame_timer.h"
#include "game/coins.h"
#include "game/player.h"
#include "game/small_enemies.h"
#include "game/world_reset.h"
#include "platform/platform.h"

namespace {

// Where a retired slot is left: the retire and finished-explosion cases below expect the enemy at
// this point.
constexpr float ParkX = -500, ParkY = 2550;
// Pi / 180 in float, the angle the circling patterns turn per call.
constexpr float OneDegree = 0.017453292f;

class SmallEnemyTest : public ::testing::Test {
 protected:
  // Each case starts from reset shared objects with the ship at (290, 400) and a quarter-second
  // frame; the follow pattern steers by PlayerX, and the moves below scale with FrameSeconds.
  void SetUp() override {
    plat::StartHeadless({1800000000});
    ResetSharedObjects();
    PlayerX = 290;
    PlayerY = 400;
    FrameSeconds = 0.25f;
  }
};

// Sets position, speeds, pattern timer and angle and marks the slot active; kind, destroyed and
// the explosion fields keep whatever the slot held.
SmallEnemy& Place(int i, float x, float y, float vx, float vy, float t = 0, float angle = 0) {
  SmallEnemy& e = SmallEnemies[i];
  e.x = x;
  e.y = y;
  e.vx = vx;
  e.vy = vy;
  e.patternTimer = t;
  e.angle = angle;
  e.active = 1;
  return e;
}

// ---- patterns over a fixed frame-time sequence -----------------------------

struct Motion {
  // t is the patternTimer.
  float x, y, vx, vy, t;
};

struct PatternCase {
  std::string name;
  int pattern;
  Motion start;
  std::vector<float> frameTimes;
  Motion end;
  // Expected active flag, and the ship's x for this case; 290 matches SetUp.
  int active = 1;
  float playerX = 290;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class SmallEnemyPattern : public SmallEnemyTest, public ::testing::WithParamInterface<PatternCase> {};

// Slot 4 is placed, then moved once per listed frame time as an 80 x 80 enemy; the frame times are
// powers of two, so the expected floats come out exact.
TEST_P(SmallEnemyPattern, EndsWhereThePatternTakesIt) {
  const PatternCase& c = GetParam();
  PlayerX = c.playerX;
  Place(4, c.start.x, c.start.y, c.start.vx, c.start.vy, c.start.t);
  for (float dt : c.frameTimes) {
    FrameSeconds = dt;
    MoveSmallEnemy(4, c.pattern, 80, 80);
  }
  const SmallEnemy& e = SmallEnemies[4];
  EXPECT_FLOAT_EQ(e.x, c.end.x);
  EXPECT_FLOAT_EQ(e.y, c.end.y);
  EXPECT_FLOAT_EQ(e.vx, c.end.vx);
  EXPECT_FLOAT_EQ(e.vy, c.end.vy);
  EXPECT_FLOAT_EQ(e.patternTimer, c.end.t);
  EXPECT_EQ(e.active, c.active);
}

std::vector<float> Frames(int n, float dt) { return std::vector<float>(n, dt); }

// Traces: follow_right's first half-second moves x to 200 + 20 * 0.5 = 210 and y to 50, then sets
// vx to 50 toward the ship at 300, so the second frame gives 235. Swing falls 120 * 0.5 = 60 per
// frame and moves x to 216.5 with the spawn's vx, then 10 * 0.5 more to 221.5. By the numbers, the
// timer gains 10 a second in weave and swing, 40 in hook and 80 in u-turn; patterns 11 and -1
// change nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, SmallEnemyPattern,
    ::testing::Values(
        PatternCase{"straight", 0, {200, 10, 33, 100, 0}, Frames(2, 0.25f), {200, 60, 33, 100, 0}},
        // Speeds set after the move act from the next frame.
        PatternCase{"follow_right", 1, {200, 0, 20, 100, 0}, Frames(2, 0.5f), {235, 100, 50, 100, 0}, 1, 300},
        PatternCase{"follow_left", 1, {200, 0, 20, 100, 0}, Frames(2, 0.5f), {185, 100, -50, 100, 0}, 1, 100},
        // Level with the ship after the first move: vx stays, then turns.
        PatternCase{"follow_level", 1, {200, 0, 20, 0, 0}, Frames(1, 0.5f), {210, 0, 20, 0, 0}, 1, 210},
        PatternCase{"follow_level_then_past", 1, {200, 0, 20, 0, 0}, Frames(2, 0.5f), {220, 0, -50, 0, 0}, 1, 210},
        // Right while t <= 20, still at 20, left to 40, wrap past 41.
        PatternCase{"weave_cycle", 2, {200, 0, 20, 40, 0}, Frames(9, 0.5f), {190, 180, 20, 40, 0}},
        PatternCase{"weave_at_20", 2, {200, 0, 20, 0, 17.5f}, Frames(1, 0.25f), {200, 0, 20, 0, 20}},
        PatternCase{"weave_gap_40_5", 2, {200, 0, 20, 0, 38}, Frames(1, 0.25f), {200, 0, 20, 0, 40.5f}},
        PatternCase{"weave_wrap", 2, {200, 0, 20, 0, 40.5f}, Frames(1, 0.25f), {200, 0, 20, 0, 0}},
        // Falls at 120 whatever vy; the spawn's vx is used for one frame.
        PatternCase{"swing_right_next_frame", 3, {200, 0, 33, 999, 0}, Frames(2, 0.5f), {221.5f, 120, 10, 999, 10}},
        PatternCase{"swing_left", 4, {300, 0, 40, 70, 0}, Frames(1, 0.5f), {280, 60, 10, 70, 5}},
        PatternCase{"swing_gap", 3, {200, 0, 99, 0, 19.5f}, Frames(1, 0.0625f), {206.1875f, 7.5f, 99, 0, 20.125f}},
        PatternCase{"swing_row_21", 3, {200, 0, 0, 0, 18.5f}, Frames(1, 0.25f), {200, 30, 15, 0, 21}},
        PatternCase{"swing_last_row", 3, {200, 0, 0, 0, 377}, Frames(1, 0.25f), {200, 30, 180, 0, 379.5f}},
        PatternCase{"swing_wrap", 3, {200, 0, 180, 0, 380}, Frames(1, 0.125f), {222.5f, 15, 180, 0, 0}},
        PatternCase{"hook_right_next_frame", 5, {200, 0, 30, 100, 0}, Frames(2, 0.125f), {203.75f, 40, 0, 220, 10}},
        PatternCase{"hook_left", 6, {300, 0, 40, 100, 0}, Frames(1, 0.125f), {295, 12.5f, 0, 220, 5}},
        PatternCase{"hook_gap_10_625", 5, {200, 0, 7, 111, 10}, Frames(1, 0.015625f), {200.109375f, 1.734375f, 7, 111, 10.625f}},
        PatternCase{"hook_sweep_row", 5, {200, 0, 0, 220, 60}, Frames(1, 0.125f), {200, 27.5f, 310, 220, 65}},
        PatternCase{"hook_flat_row", 5, {200, 0, 0, 220, 90}, Frames(1, 0.125f), {200, 27.5f, 90, 0, 95}},
        PatternCase{"hook_gap_200_5", 5, {200, 0, 6, 5, 199.875f}, Frames(1, 0.015625f), {200.09375f, 0.078125f, 6, 5, 200.5f}},
        // Past 201 nothing is assigned, the timer restarts, the next frame dives.
        PatternCase{"hook_wrap", 5, {200, 0, 90, 0, 200}, Frames(2, 0.03125f), {205.625f, 0, 0, 220, 1.25f}},
        PatternCase{"uturn_right", 7, {200, 100, 10, 50, 0}, Frames(3, 0.125f), {206.25f, 181.25f, 110, 260, 30}},
        PatternCase{"uturn_stop_row", 7, {200, 100, 0, 0, 89}, Frames(1, 0.03125f), {200, 100, 90, 0, 91.5f}},
        PatternCase{"uturn_climb_row", 7, {200, 100, 0, 0, 100}, Frames(1, 0.03125f), {200, 100, 0, -90, 102.5f}},
        PatternCase{"uturn_left_climbs_right", 8, {300, 100, -60, -160, 130}, Frames(1, 0.125f), {307.5f, 80, -90, -190, 140}},
        PatternCase{"uturn_last_row", 7, {200, 100, 0, 0, 250}, Frames(1, 0.125f), {200, 100, -240, -220, 260}},
        PatternCase{"uturn_wrap", 7, {200, 100, -240, -220, 260}, Frames(1, 0.015625f), {196.25f, 96.5625f, -240, -220, 0}},
        // Climbing out of the top retires the slot.
        PatternCase{"uturn_climbs_out", 7, {200, -75, -240, -220, 200}, Frames(1, 0.125f), {ParkX, ParkY, -240, -220, 210}, 0},
        PatternCase{"unknown_pattern_11", 11, {200, 100, 30, 100, 5}, Frames(2, 0.5f), {200, 100, 30, 100, 5}},
        PatternCase{"unknown_pattern_minus_1", -1, {200, 100, 30, 100, 5}, Frames(2, 0.5f), {200, 100, 30, 100, 5}}),
    [](const auto& info) { return info.param.name; });

// ---- circling patterns -------------------------------------------------------

struct CircleCase {
  // Pattern 9 or 10, the angle before one move and the angle expected after it.
  int pattern;
  float startAngle, endAngle;
};

class SmallEnemyCircleTurn : public SmallEnemyTest, public ::testing::WithParamInterface<CircleCase> {};

// One degree per call, wrapping to one degree (not 0) past a full turn.
TEST_P(SmallEnemyCircleTurn, TurnsOneDegreePerCall) {
  const CircleCase& c = GetParam();
  Place(2, 300, 200, 0, 0, 0, c.startAngle);
  // Only the angle is compared, so the frame time just needs to be small.
  FrameSeconds = 0.001f;
  MoveSmallEnemy(2, c.pattern, 80, 80);
  EXPECT_FLOAT_EQ(SmallEnemies[2].angle, c.endAngle);
}

// 6.2 + 0.01745 stays below two pi and is kept, while 6.28 + 0.01745 passes it and comes back as
// one degree; pattern 10 mirrors this with negative angles.
INSTANTIATE_TEST_SUITE_P(Table, SmallEnemyCircleTurn,
                         ::testing::Values(CircleCase{9, 0, OneDegree}, CircleCase{9, 6.2f, 6.2f + OneDegree},
                                           CircleCase{9, 6.28f, OneDegree}, CircleCase{10, 0, -OneDegree},
                                           CircleCase{10, -6.2f, -6.2f - OneDegree},
                                           CircleCase{10, -6.28f, -OneDegree}));

// At 60 frames a second the circle's radius is 170 / 60 / (pi / 180), about
// 162 px: a quarter turn lands one radius aside, half a turn two radii down.
TEST_F(SmallEnemyCircleTurn, CircleGoesLeftThenDownAndReversedRightThenDown) {
  // At 170 px a second and 60 calls a second, each call moves about 2.83 px and turns one degree,
  // so 360 calls cover about 1020 px, a radius of about 162.
  const float radius = 170.0f / 60.0f / OneDegree;
  for (int pattern : {9, 10}) {
    SCOPED_TRACE(pattern);
    // Place resets position, speeds and angle for each pattern, so both runs start from the same
    // state.
    Place(2, 300, 100, 0, 0);
    FrameSeconds = 1.0f / 60;
    MoveSmallEnemy(2, pattern, 80, 80);
    // The first call moves only sideways, by 170 / 60 px: pattern 9 to the left, pattern 10 to the
    // right.
    const float firstStep = SmallEnemies[2].x - 300;
    EXPECT_FLOAT_EQ(SmallEnemies[2].y, 100);
    EXPECT_NEAR(std::abs(firstStep), 170.0f / 60, 1e-4);
    const float side = pattern == 9 ? -1.0f : 1.0f;
    EXPECT_EQ(firstStep < 0, side < 0);
    // Ninety calls in all make a quarter turn; the 4 px tolerance allows for the circle being
    // walked in straight one-degree steps.
    for (int n = 1; n < 90; ++n) MoveSmallEnemy(2, pattern, 80, 80);
    EXPECT_NEAR(SmallEnemies[2].x, 300 + side * radius, 4.0);
    EXPECT_NEAR(SmallEnemies[2].y, 100 + radius, 4.0);
    for (int n = 90; n < 180; ++n) MoveSmallEnemy(2, pattern, 80, 80);
    EXPECT_NEAR(SmallEnemies[2].x, 300, 4.0);
    EXPECT_NEAR(SmallEnemies[2].y, 100 + 2 * radius, 4.0);
  }
}

// ---- retire --------------------------------------------------------------------

struct RetireCase {
  std::string name;
  float x, y;
  bool retired;
};

void PrintTo(const RetireCase& c, std::ostream* os) { *os << c.name; }

class SmallEnemyRetire : public SmallEnemyTest, public ::testing::WithParamInterface<RetireCase> {};

// An 80 x 80 enemy on a 640 x 480 screen; the slot explodes, which the retire
// leaves alone.
TEST_P(SmallEnemyRetire, RetiresOnlyStrictlyOutside) {
  const RetireCase& c = GetParam();
  SmallEnemy& e = Place(6, c.x, c.y, 0, 0);
  // The slot is marked as exploding at cell 4 so the case can show the retire deactivates and
  // parks it without touching destroyed or explosionFrame.
  e.destroyed = 1;
  e.explosionFrame = 4;
  // Pattern 0 with zero speeds leaves the placed position as it is, so only the bounds decide.
  MoveSmallEnemy(6, 0, 80, 80);
  EXPECT_EQ(e.active, c.retired ? 0 : 1);
  EXPECT_FLOAT_EQ(e.x, c.retired ? ParkX : c.x);
  EXPECT_FLOAT_EQ(e.y, c.retired ? ParkY : c.y);
  EXPECT_EQ(e.destroyed, 1);
  EXPECT_EQ(e.explosionFrame, 4);
}

// The limits follow from the sizes: x may reach 640 and -80 (minus the width), y may reach -80 and
// 480 + 80 = 560; only a value strictly past them retires.
INSTANTIATE_TEST_SUITE_P(Table, SmallEnemyRetire,
                         ::testing::Values(RetireCase{"right_edge", 640, 200, false},
                                           RetireCase{"past_right", 640.001f, 200, true},
                                           RetireCase{"left_edge", -80, 200, false},
                                           RetireCase{"past_left", -80.01f, 200, true},
                                           RetireCase{"just_spawned", 300, -80, false},
                                           RetireCase{"past_top", 300, -80.01f, true},
                                           RetireCase{"bottom_edge", 300, 560, false},
                                           RetireCase{"past_bottom", 300, 560.01f, true}),
                         [](const auto& info) { return info.param.name; });

// ---- spawn ----------------------------------------------------------------------

// Four random numbers in a fixed order: column, kind, vy, vx.
TEST_F(SmallEnemyTest, SpawnDrawsColumnKindAndSpeedsInOrder) {
  // For each of 200 seeds the same seed is set twice, so the four numbers read here are the ones
  // SpawnSmallEnemy reads.
  for (unsigned s = 1; s <= 200; ++s) {
    SCOPED_TRACE(s);
    std::srand(s);
    const int r1 = std::rand(), r2 = std::rand(), r3 = std::rand(), r4 = std::rand();
    SmallEnemy& e = SmallEnemies[9];
    // The slot is cleared, then its explosion, timer, angle and destroyed fields are dirtied to
    // see which of them the spawn resets.
    e = SmallEnemy{};
    e.explosionLoop = 1;
    e.explosionFrame = 7;
    e.patternTimer = 33;
    e.angle = 2;
    e.destroyed = 1;
    std::srand(s);
    SpawnSmallEnemy(9, 80, 60);
    // Column 140 + r1 % 290 gives 140 to 429; y starts one height (the third argument, 60) above
    // the top; kind is 0 to 3, vy 70 to 139 and vx 20 to 39.
    EXPECT_FLOAT_EQ(e.x, 140 + r1 % 290);
    EXPECT_FLOAT_EQ(e.y, -60);
    EXPECT_EQ(e.kind, r2 % 4);
    EXPECT_FLOAT_EQ(e.vy, 70 + r3 % 70);
    EXPECT_FLOAT_EQ(e.vx, 20 + r4 % 20);
    EXPECT_GE(e.x, 140);
    EXPECT_LE(e.x, 429);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.destroyed, 0);
    EXPECT_EQ(e.explosionFrame, 0);
    EXPECT_FLOAT_EQ(e.patternTimer, 0);
    EXPECT_FLOAT_EQ(e.angle, 0);
    EXPECT_EQ(e.explosionLoop, 1);  // kept
  }
}

TEST_F(SmallEnemyTest, SpawnLeavesAnActiveSlotAndTheRandomSequenceAlone) {
  // An active slot is left as it is; reseeding 77 and comparing the next rand shows the spawn drew
  // no random numbers either.
  SmallEnemy& e = Place(9, 321, 123, 5, 6, 7, 1);
  e.kind = 2;
  std::srand(77);
  const int next = std::rand();
  std::srand(77);
  SpawnSmallEnemy(9, 80, 60);
  EXPECT_EQ(std::rand(), next);
  EXPECT_FLOAT_EQ(e.x, 321);
  EXPECT_FLOAT_EQ(e.y, 123);
  EXPECT_EQ(e.kind, 2);
}

// ---- explosion --------------------------------------------------------------------

TEST_F(SmallEnemyTest, FlagOnlyMarksDestroyed) {
  // Flagging sets destroyed and leaves the slot active and its speeds unchanged; the enemy stops
  // only in a later move.
  SmallEnemy& e = Place(3, 200, 100, 30, 100);
  const SmallEnemy before = e;
  FlagSmallEnemyDestroyed(3);
  EXPECT_EQ(e.destroyed, 1);
  EXPECT_EQ(e.active, before.active);
  EXPECT_FLOAT_EQ(e.vx, before.vx);
  EXPECT_FLOAT_EQ(e.vy, before.vy);
}

// Two runs through the ten cells, the sound at the start of each run (cell 0),
// one coin over all twenty frames, then the slot is free and parked.
TEST_F(SmallEnemyTest, ExplosionLastsTwentyFramesAndDropsOneCoin) {
  FrameSeconds = 0.015625f;  // the coin stays on the screen
  SmallEnemy& e = Place(3, 200, 100, 30, 100);
  e.kind = 2;
  FlagSmallEnemyDestroyed(3);
  std::vector<int> cells, loops, soundFrames;
  float coinY = 0;
  for (int frame = 1; frame <= 20; ++frame) {
    SCOPED_TRACE(frame);
    // The cell is read after the move and before the draw, so each draw advances it: frame 1
    // records cell 0, and frame 11 cell 0 again with the loop count at 1.
    MoveSmallEnemy(3, 0, 80, 80);
    cells.push_back(e.explosionFrame);
    loops.push_back(e.explosionLoop);
    if (e.explosionFrame == 0) soundFrames.push_back(frame);
    DrawSmallEnemy(3, 1);
    // The coin slot shares the enemy's index.
    const Coin& coin = EnemyCoins[3];
    if (frame == 1) {
      // The first move still uses vy (100 / 64), then the enemy stops.
      EXPECT_FLOAT_EQ(coin.x, 220);
      EXPECT_FLOAT_EQ(coin.y, 121.5625f);
      EXPECT_GE(coin.fallSpeed, 110);
      EXPECT_LE(coin.fallSpeed, 269);
    } else {
      // A rising y each frame shows the coin keeps falling on its own instead of being dropped
      // again at the enemy.
      EXPECT_GT(coin.y, coinY);  // falling, never dropped again
    }
    EXPECT_EQ(coin.active, 1);
    coinY = coin.y;
    MoveEnemyCoin(3);
    if (frame < 20) {
      EXPECT_EQ(e.destroyed, 1);
      // From the first move on, the enemy stays at 101.5625 with both speeds 0 until the explosion
      // ends.
      EXPECT_FLOAT_EQ(e.y, 101.5625f);
      EXPECT_FLOAT_EQ(e.vx, 0);
      EXPECT_FLOAT_EQ(e.vy, 0);
    }
  }
  const std::vector<int> expectedCells = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const std::vector<int> expectedLoops = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(cells, expectedCells);
  EXPECT_EQ(loops, expectedLoops);
  EXPECT_EQ(soundFrames, (std::vector<int>{1, 11}));
  // After the twentieth draw the slot is inactive, its explosion fields and hitGuard are cleared
  // and it is parked.
  EXPECT_EQ(e.active, 0);
  EXPECT_EQ(e.destroyed, 0);
  EXPECT_EQ(e.hitGuard, 0);
  EXPECT_EQ(e.explosionFrame, 0);
  EXPECT_EQ(e.explosionLoop, 0);
  EXPECT_FLOAT_EQ(e.x, ParkX);
  EXPECT_FLOAT_EQ(e.y, ParkY);
}

// The swing falls at its own speed, so it keeps falling while it explodes;
// a flag during the explosion changes nothing.
TEST_F(SmallEnemyTest, ExplodingSwingKeepsFalling) {
  // Pattern 3 falls at 120 a second, 30 per quarter-second frame, so four moves take y from 100 to
  // 220 despite the explosion.
  SmallEnemy& e = Place(5, 200, 100, 30, 70);
  FlagSmallEnemyDestroyed(5);
  for (int frame = 0; frame < 4; ++frame) {
    MoveSmallEnemy(5, 3, 80, 80);
    DrawSmallEnemy(5, 5);
  }
  // A second flag while exploding leaves the cell at 4, so the explosion does not restart.
  FlagSmallEnemyDestroyed(5);
  EXPECT_EQ(e.explosionFrame, 4);
  EXPECT_FLOAT_EQ(e.y, 100 + 4 * 30);
  EXPECT_FLOAT_EQ(e.x, 200 + 30 * 0.25f);  // only the first move had a vx
}

// Leaving the screen mid-explosion parks the slot but the explosion runs on.
TEST_F(SmallEnemyTest, ExplosionFinishesOffTheView) {
  // From y 550, one move at 100 a second over a quarter second reaches 575, past 560, so the first
  // move retires the slot.
  SmallEnemy& e = Place(7, 300, 550, 0, 100);
  FlagSmallEnemyDestroyed(7);
  MoveSmallEnemy(7, 0, 80, 80);
  EXPECT_EQ(e.active, 0);
  EXPECT_FLOAT_EQ(e.y, ParkY);
  // Draws keep counting the explosion on the parked slot: after nineteen, the cell is 9 of the
  // second run, and the twentieth ends it.
  for (int frame = 1; frame <= 19; ++frame) {
    DrawSmallEnemy(7, 0);
    MoveSmallEnemy(7, 0, 80, 80);
  }
  EXPECT_EQ(e.destroyed, 1);
  EXPECT_EQ(e.explosionFrame, 9);
  DrawSmallEnemy(7, 0);
  EXPECT_EQ(e.destroyed, 0);
  EXPECT_EQ(e.explosionLoop, 0);
}

// A respawn mid-explosion keeps the loop count, so the next explosion runs
// one set of ten cells only.
TEST_F(SmallEnemyTest, RespawnMidExplosionShortensTheNextOne) {
  SmallEnemy& e = Place(8, 300, 200, 0, 0);
  FlagSmallEnemyDestroyed(8);
  // Twelve draws leave the explosion in its second run at cell 2.
  for (int frame = 0; frame < 12; ++frame) DrawSmallEnemy(8, 0);
  e.x = 700;  // off to the right
  // x 700 is past 640, so this move retires the slot and the spawn can reuse it.
  MoveSmallEnemy(8, 0, 80, 80);
  SpawnSmallEnemy(8, 80, 80);
  EXPECT_EQ(e.destroyed, 0);
  EXPECT_EQ(e.explosionLoop, 1);
  FlagSmallEnemyDestroyed(8);
  int frames = 0;
  // With the loop count already at 1, ten draws finish the next explosion; the 30 cap stops the
  // loop if it never ends.
  while (e.destroyed && frames < 30) {
    DrawSmallEnemy(8, 0);
    ++frames;
  }
  EXPECT_EQ(frames, 10);
}

}  // namespace
