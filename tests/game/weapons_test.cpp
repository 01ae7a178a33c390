// Homing missiles, the laser beam and the power-up item.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "config/build_config.h"
#include "game/image_handles.h"
#include "tests/game/hit_world.h"

namespace {

using namespace hitworld;

class Weapons : public ::testing::Test {
 protected:
  void SetUp() override { StartPlay(); }
};

// ---- missile cadence ----------------------------------------------------------

// Groups launched on each call of a held 'M' from a zero counter, over two
// 48-frame cycles and a bit.
const std::map<int, int> LaunchCalls = {
    {3, 1},  {6, 2},  {9, 3},  {12, 4}, {15, 5}, {18, 6}, {21, 7}, {24, 0},
    {27, 1}, {30, 2}, {33, 3}, {36, 4}, {39, 5}, {42, 6}, {45, 7},
    {51, 1}, {54, 2}, {57, 3}, {60, 4}, {63, 5}, {66, 6}, {69, 7}, {72, 0},
    {75, 1}, {78, 2}, {81, 3}, {84, 4}, {87, 5}, {90, 6}, {93, 7}, {99, 1},
};

std::set<int> ActiveMissiles() {
  std::set<int> on;
  for (int i = 0; i < HomingMissileCount; ++i)
    if (HomingMissiles[i].active) on.insert(i);
  return on;
}

// Every missile is freed after each call, so each call shows what it launched.
TEST_F(Weapons, HeldFireLaunchesGroupsOnTheirCounts) {
  for (int call = 1; call <= 100; ++call) {
    FireHomingMissiles();
    std::set<int> want;
    const auto it = LaunchCalls.find(call);
    if (it != LaunchCalls.end())
      for (int k = 0; k < 5; ++k) want.insert(5 * it->second + k);
    EXPECT_EQ(ActiveMissiles(), want) << "call " << call;
    if (call == 48 || call == 96) {
      EXPECT_EQ(MissileCounter, 0) << "call " << call;
    }
    for (auto& m : HomingMissiles) m.active = 0;
  }
}

TEST_F(Weapons, ReleasedKeyKeepsTheCount) {
  FireHomingMissiles();
  FireHomingMissiles();  // count 2: nothing yet
  EXPECT_TRUE(ActiveMissiles().empty());
  FireHomingMissiles();  // count 3 after the pause
  EXPECT_EQ(ActiveMissiles(), (std::set<int>{5, 6, 7, 8, 9}));
}

// A missile still flying is skipped when its group comes round again; the
// others start afresh from the ship.
TEST_F(Weapons, FlyingMissileIsNotRelaunched) {
  PlayerX = 200.7f;
  PlayerY = 300.9f;
  for (int call = 0; call < 3; ++call) FireHomingMissiles();
  for (int i = 5; i < 10; ++i) {
    EXPECT_EQ(HomingMissiles[i].x, 190) << i;
    EXPECT_EQ(HomingMissiles[i].y, 290) << i;
    EXPECT_EQ(HomingMissiles[i].speed, -30) << i;
  }
  for (int i : {5, 7, 8, 9}) HomingMissiles[i].active = 0;
  HomingMissiles[6].x = 77;
  HomingMissiles[6].y = 88;
  PlayerX = 250;
  PlayerY = 350;
  for (int call = 3; call < 27; ++call) FireHomingMissiles();
  EXPECT_EQ(HomingMissiles[6].x, 77);
  EXPECT_EQ(HomingMissiles[6].y, 88);
  for (int i : {5, 7, 8, 9}) {
    EXPECT_EQ(HomingMissiles[i].active, 1) << i;
    EXPECT_EQ(HomingMissiles[i].x, 240) << i;
  }
}

TEST_F(Weapons, OnlyTheFirstFortyMissilesEverFly) {
  for (int call = 0; call < 500; ++call) {
    FireHomingMissiles();
    UpdateHomingMissiles();
  }
  for (int i = 40; i < HomingMissileCount; ++i) {
    EXPECT_EQ(HomingMissiles[i].active, 0) << i;
    EXPECT_EQ(HomingMissiles[i].x, -500) << i;
  }
}

// ---- missile flight -----------------------------------------------------------

// One step of missile i worked by hand: the launch angle and both products in
// single precision, each partial result rounded, each component truncated.
Point ExpectedStep(int i) {
  float angle = static_cast<float>(i - 5) * 0.17453292f;
  angle = angle + 1.5707964f;
  angle = angle - 0.34906584f;
  angle = angle + 3.1415927f;
  const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
  const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
  return {static_cast<int>(c * -30.0f), static_cast<int>(s * -30.0f)};
}

Point StepOfMissile(int i) {
  HomingMissiles[i].active = 0;
  LaunchHomingMissile(i);
  const Point from{HomingMissiles[i].x, HomingMissiles[i].y};
  UpdateHomingMissiles();
  return {HomingMissiles[i].x - from.x, HomingMissiles[i].y - from.y};
}

TEST_F(Weapons, EachMissileStepsAsTheSinglePrecisionAngleSays) {
  PlayerX = 300;
  PlayerY = 240;
  for (int i = 0; i < 40; ++i) {
    const Point got = StepOfMissile(i);
    const Point want = ExpectedStep(i);
    EXPECT_EQ(got.x, want.x) << "missile " << i;
    EXPECT_EQ(got.y, want.y) << "missile " << i;
    // Flies about 30 px toward (i - 5) x 10 + 70 degrees, clockwise on screen.
    const double heading = ((i - 5) * 10 + 70) * M_PI / 180;
    EXPECT_NEAR(got.x, 30 * std::cos(heading), 1.01) << "missile " << i;
    EXPECT_NEAR(got.y, 30 * std::sin(heading), 1.01) << "missile " << i;
  }
}

// Missiles whose step differs when the angle or the sine is taken in double.
struct KnownStep {
  int missile;
  int dx, dy;
};

class MissileSteps : public Weapons, public ::testing::WithParamInterface<KnownStep> {};

TEST_P(MissileSteps, Exactly) {
  PlayerX = 300;
  PlayerY = 240;
  const Point got = StepOfMissile(GetParam().missile);
  EXPECT_EQ(got.x, GetParam().dx);
  EXPECT_EQ(got.y, GetParam().dy);
}

INSTANTIATE_TEST_SUITE_P(Directions, MissileSteps,
                         ::testing::Values(KnownStep{0, 28, 10}, KnownStep{4, 14, 25},
                                           KnownStep{7, 0, 30}, KnownStep{13, -25, 15},
                                           KnownStep{16, -30, 0}, KnownStep{19, -25, -15},
                                           KnownStep{25, 0, -30}, KnownStep{31, 25, -14},
                                           KnownStep{34, 30, 0}, KnownStep{39, 19, 22}),
                         [](const auto& info) { return "Missile" + std::to_string(info.param.missile); });

// Leaving the screen parks the missile; the edges themselves stay.
struct ScreenEdge {
  const char* name;
  int missile;  // 7 flies down, 25 up, 16 left, 34 right
  int x, y;     // where its step ends
  bool parked;
};

void PrintTo(const ScreenEdge& c, std::ostream* os) { *os << c.name; }

class MissileScreenEdges : public Weapons, public ::testing::WithParamInterface<ScreenEdge> {};

TEST_P(MissileScreenEdges, ParkOnlyPastTheEdge) {
  const ScreenEdge& c = GetParam();
  const Point step = ExpectedStep(c.missile);
  LaunchHomingMissile(c.missile);
  HomingMissile& m = HomingMissiles[c.missile];
  m.x = c.x - step.x;
  m.y = c.y - step.y;
  UpdateHomingMissiles();
  EXPECT_EQ(m.active, c.parked ? 0 : 1);
  EXPECT_EQ(m.x, c.parked ? -500 : c.x);
  EXPECT_EQ(m.y, c.parked ? 500 : c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Screen, MissileScreenEdges,
    ::testing::Values(ScreenEdge{"Bottom", 7, 300, cfg::H, false},
                      ScreenEdge{"PastBottom", 7, 300, cfg::H + 1, true},
                      ScreenEdge{"Top", 25, 300, -80, false},
                      ScreenEdge{"PastTop", 25, 300, -81, true},
                      ScreenEdge{"Left", 16, -80, 200, false},
                      ScreenEdge{"PastLeft", 16, -81, 200, true},
                      ScreenEdge{"Right", 34, cfg::W, 200, false},
                      ScreenEdge{"PastRight", 34, cfg::W + 1, 200, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The screen test comes first: a missile that leaves makes no hit that frame,
// even where a box reaches past the screen.
TEST_F(Weapons, MissileLeavingTheScreenHitsNothing) {
  const Point step = ExpectedStep(7);
  LaunchHomingMissile(7);
  HomingMissiles[7].x = 300 - step.x;
  HomingMissiles[7].y = cfg::H + 1 - step.y;
  PlaceSmallEnemy(3, 300, static_cast<float>(cfg::H - 20));  // box y to H + 30
  UpdateHomingMissiles();
  EXPECT_EQ(HomingMissiles[7].active, 0);
  EXPECT_EQ(Score, 0);
}

// A missile flies on through small enemies and ends at the first boss it
// meets; the second boss is still tested at the same point.
TEST_F(Weapons, MissileFliesThroughEnemiesAndEndsAtABoss) {
  ArmToTestAt(Weapon::Missile, 200, 150);
  PlaceSmallEnemy(0, 200, 150);
  PlaceSmallEnemy(20, 210.5f, 140.5f);
  UpdateHomingMissiles();
  EXPECT_EQ(Score, 200);
  EXPECT_EQ(HomingMissiles[MissileRecord].active, 1);

  Score = 0;
  for (int i : {0, 20}) SmallEnemies[i].y = 2550;
  ArmToTestAt(Weapon::Missile, 200, 150);
  PlaceBoss(StageOneBoss, 0, 0);
  PlaceBoss(StageTwoBoss, 0, 0);
  UpdateHomingMissiles();
  EXPECT_EQ(Score, 100 + 250);
  EXPECT_EQ(StageOneBoss.hitFlag, 1);
  EXPECT_EQ(StageTwoBoss.hitFlag, 1);
  EXPECT_FLOAT_EQ(StageOneBoss.hitPoints, 1020 - 100 * FrameTime);
  EXPECT_FLOAT_EQ(StageTwoBoss.hitPoints, 1000 - 100 * FrameTime);
  EXPECT_EQ(HomingMissiles[MissileRecord].active, 0);
  EXPECT_EQ(HomingMissiles[MissileRecord].x, 5000);
  EXPECT_EQ(HomingMissiles[MissileRecord].y, 5000);
}

// A missile crossing an enemy scores on every frame of overlap.
TEST_F(Weapons, MissileScoresOnEveryFrameOfOverlap) {
  LaunchHomingMissile(16);  // flies left 30 px a frame
  HomingMissiles[16].x = 330;
  HomingMissiles[16].y = 200;
  PlaceSmallEnemy(5, 250, 200);  // box x 210..300
  for (int frame = 0; frame < 5; ++frame) UpdateHomingMissiles();
  // x 300, 270, 240 and 210 are inside, 180 is not.
  EXPECT_EQ(Score, 400);
}

// ---- laser beam ---------------------------------------------------------------

// Handles as a table would hold them after loads that went wrong in places:
// not consecutive, and one failed load (0).
void GiveLaserPicturesScatteredHandles() {
  int* handles[16] = {
      &ImageHandles.MYRCL51G, &ImageHandles.MYRCL52G, &ImageHandles.MYRCL53G,
      &ImageHandles.MYRCL54G, &ImageHandles.MYRCL55G, &ImageHandles.MYRCL56G,
      &ImageHandles.MYRCL57G, &ImageHandles.MYRCL58G, &ImageHandles.MYRCL59G,
      &ImageHandles.MYRCL60G, &ImageHandles.MYRCL61G, &ImageHandles.MYRCL62G,
      &ImageHandles.MYRCL63G, &ImageHandles.MYRCL64G, &ImageHandles.MYRCL65G,
      &ImageHandles.MYRCL66G,
  };
  for (int k = 0; k < 16; ++k) *handles[k] = 300 - 7 * k;
  ImageHandles.MYRCL54G = 0;
}

int ScatteredHandle(int k) { return k == 3 ? 0 : 300 - 7 * k; }

// Frames 1-16 draw the left halves of the sixteen pictures on segments 0-15,
// frames 41-56 the right halves of the same pictures in the same order on
// segments 16-31, and the other frames of the 81 no beam.
TEST_F(Weapons, LaserCellForEveryFrameOfTheCycle) {
  GiveLaserPicturesScatteredHandles();
  for (int f = 0; f <= 82; ++f) {
    const LaserBeamCell cell = LaserBeamCellOf(f);
    if (f >= 1 && f <= 16) {
      EXPECT_EQ(cell.segment, f - 1) << f;
      EXPECT_EQ(cell.picture, ScatteredHandle(f - 1)) << f;
      EXPECT_EQ(cell.left, 0) << f;
    } else if (f >= 41 && f <= 56) {
      EXPECT_EQ(cell.segment, f - 25) << f;
      EXPECT_EQ(cell.picture, ScatteredHandle(f - 41)) << f;
      EXPECT_EQ(cell.left, 120) << f;
    } else {
      EXPECT_EQ(cell.segment, -1) << f;
    }
  }
}

void PowerUpAndFireOnce() {
  WeaponLevelWide = 1;
  WeaponLevelFast = 1;
  for (auto& s : LaserSegments) s.enabled = 1;  // as a powered front volley leaves them
}

TEST_F(Weapons, LaserCycleIsEightyOneFrames) {
  PowerUpAndFireOnce();
  for (int call = 1; call <= 81; ++call) {
    UpdateLaserBeam();
    EXPECT_EQ(LaserFrame, call == 81 ? 0 : call) << call;
  }
  UpdateLaserBeam();
  EXPECT_EQ(LaserFrame, 1);
}

TEST_F(Weapons, LaserRestsWithoutThePowerUpOrOutOfPlay) {
  for (auto& s : LaserSegments) s.enabled = 1;
  UpdateLaserBeam();
  EXPECT_EQ(LaserFrame, 0);
  EXPECT_EQ(LaserSegments[0].x, -500);
  WeaponLevelWide = 1;
  PlayMode = 0;
  UpdateLaserBeam();
  EXPECT_EQ(LaserFrame, 0);
}

// Enabled segments follow the ship; the others stay parked.
TEST_F(Weapons, EnabledSegmentsFollowTheShip) {
  WeaponLevelWide = 1;
  LaserSegments[3].enabled = 1;
  LaserSegments[20].enabled = 1;
  PlayerX = 200.9f;
  PlayerY = 400.9f;
  UpdateLaserBeam();
  EXPECT_EQ(LaserSegments[3].x, 110);
  EXPECT_EQ(LaserSegments[3].y, 230);
  EXPECT_EQ(LaserSegments[20].x, 230);
  EXPECT_EQ(LaserSegments[20].y, 230);
  EXPECT_EQ(LaserSegments[4].x, -500);
  EXPECT_EQ(LaserSegments[4].y, 500);
}

// Ship at (200, 400): the left column's hit point is (230, 234), the right's
// (350, 234). All 32 segments are tested on frames 15, 16, 55 and 56, so an
// enemy on either point is hit 16 times on each of those frames.
TEST_F(Weapons, LaserHitsOnItsFourFramesOnly) {
  for (const float enemyX : {200.0f, 300.0f}) {  // on the left point, on the right point
    StartPlay();
    PowerUpAndFireOnce();
    PlayerX = 200;
    PlayerY = 400;
    PlaceSmallEnemy(6, enemyX, 200);
    for (int f = 1; f <= 81; ++f) {
      const int before = Score;
      UpdateLaserBeam();
      const bool hitFrame = f == 15 || f == 16 || f == 55 || f == 56;
      EXPECT_EQ(Score - before, hitFrame ? 16 * 500 : 0) << "x " << enemyX << " frame " << f;
    }
  }
}

TEST_F(Weapons, LaserHitsNothingBeforeAPoweredFrontVolley) {
  WeaponLevelWide = 1;
  PlayerX = 200;
  PlayerY = 400;
  PlaceSmallEnemy(6, 300, 200);
  for (int f = 1; f <= 81; ++f) UpdateLaserBeam();
  EXPECT_EQ(Score, 0);
}

// The laser's box around the hit point (x + 120, y + 4) of a segment:
// ex..ex+80 and ey..ey+80, with the enemy's float y at -10 or below.
struct LaserEdge {
  const char* name;
  float enemyX, enemyY;
  int guard;
  bool hit;
};

void PrintTo(const LaserEdge& c, std::ostream* os) { *os << c.name; }

class LaserBoxEdges : public Weapons, public ::testing::WithParamInterface<LaserEdge> {};

TEST_P(LaserBoxEdges, HitInsideOnly) {
  const LaserEdge& c = GetParam();
  WeaponLevelWide = 1;
  LaserSegments[16].enabled = 1;  // one segment: hit point (350, 234)
  PlayerX = 200;
  PlayerY = 400;
  PlaceSmallEnemy(6, c.enemyX, c.enemyY);
  SmallEnemies[6].hitGuard = c.guard;
  LaserFrame = 14;
  UpdateLaserBeam();
  EXPECT_EQ(Score, c.hit ? 500 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    HitPoint, LaserBoxEdges,
    ::testing::Values(LaserEdge{"EnemyLeftOnPoint", 350.9f, 200, 0, true},
                      LaserEdge{"EnemyOnePastPoint", 351.0f, 200, 0, false},
                      LaserEdge{"EnemyRightOnPoint", 270.0f, 200, 0, true},
                      LaserEdge{"EnemyOneShortOfPoint", 269.9f, 200, 0, false},
                      LaserEdge{"EnemyTopOnPoint", 300, 234.9f, 0, true},
                      LaserEdge{"EnemyTopPastPoint", 300, 235, 0, false},
                      LaserEdge{"EnemyBottomOnPoint", 300, 154, 0, true},
                      LaserEdge{"EnemyBottomShortOfPoint", 300, 153.9f, 0, false},
                      LaserEdge{"Guarded", 300, 200, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The laser's threshold is y >= -10, not the shots' 10: at -10.01 the
// enemy's truncated y is still -10.
TEST_F(Weapons, LaserReachesEnemiesDownToMinusTen) {
  WeaponLevelWide = 1;
  LaserSegments[16].enabled = 1;
  PlayerX = 200;
  PlayerY = 100;  // hit point (350, -66)
  PlaceSmallEnemy(6, 300, -10.0f);
  LaserFrame = 14;
  UpdateLaserBeam();
  EXPECT_EQ(Score, 0) << "-66 is above the box of an enemy at -10";
  PlayerY = 166;  // hit point (350, 0)
  LaserFrame = 14;
  UpdateLaserBeam();
  EXPECT_EQ(Score, 500);
  SmallEnemies[6].y = -10.01f;
  LaserFrame = 14;
  UpdateLaserBeam();
  EXPECT_EQ(Score, 500);
}

// ---- power-up item ------------------------------------------------------------

TEST_F(Weapons, SpawnTakesXThenSpeedFromTheGenerator) {
  std::srand(4242);
  const int first = std::rand();
  const int second = std::rand();
  std::srand(4242);
  SpawnPowerUp();
  EXPECT_EQ(PowerUpItem.x, static_cast<float>(first % 320 + cfg::X0 - 10));
  EXPECT_EQ(PowerUpItem.speed, static_cast<float>(second % 130 + 100));
  EXPECT_EQ(PowerUpItem.y, -60);
  EXPECT_EQ(PowerUpItem.active, 1);
  EXPECT_EQ(PowerUpItem.collected, 0);
}

TEST_F(Weapons, SpawnedItemsStayInTheirRanges) {
  for (int n = 0; n < 2000; ++n) {
    PowerUpItem.active = 0;
    SpawnPowerUp();
    ASSERT_GE(PowerUpItem.x, cfg::X0 - 10);
    ASSERT_LE(PowerUpItem.x, cfg::X0 + 309);
    ASSERT_GE(PowerUpItem.speed, 100);
    ASSERT_LE(PowerUpItem.speed, 229);
  }
}

TEST_F(Weapons, FallingItemIsNotRespawned) {
  SpawnPowerUp();
  const PowerUpRecord first = PowerUpItem;
  MovePowerUp();
  const float y = PowerUpItem.y;
  SpawnPowerUp();
  EXPECT_EQ(PowerUpItem.x, first.x);
  EXPECT_EQ(PowerUpItem.y, y);
  EXPECT_EQ(PowerUpItem.speed, first.speed);
}

struct FallCase {
  const char* name;
  float y, speed;
  int active;
  float wantY;  // parked at 2550 when past the bottom
  int wantActive;
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class PowerUpFall : public Weapons, public ::testing::WithParamInterface<FallCase> {};

TEST_P(PowerUpFall, FallsAndParksPastTheBottom) {
  const FallCase& c = GetParam();
  PowerUpItem = PowerUpRecord{200, c.y, c.speed, c.active, 0};
  MovePowerUp();
  EXPECT_FLOAT_EQ(PowerUpItem.y, c.wantY);
  EXPECT_EQ(PowerUpItem.active, c.wantActive);
  if (c.wantY == 2550) {
    EXPECT_EQ(PowerUpItem.x, -500);
  }
}

constexpr float H = cfg::H;

INSTANTIATE_TEST_SUITE_P(
    Frames, PowerUpFall,
    ::testing::Values(FallCase{"FallsBySpeedTimesFrame", 100, 150, 1, 100 + 150 * FrameTime, 1},
                      FallCase{"ReachesTheBottomEdge", H - 3, 150, 1, H, 1},
                      FallCase{"PastTheBottomParks", H - 2.5f, 150, 1, 2550, 0},
                      FallCase{"IdleDoesNotFall", 100, 150, 0, 100, 0},
                      FallCase{"IdleBelowTheScreenParks", H + 1, 150, 0, 2550, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Spawned inside a window every frame, the item falls, leaves, and the next
// one starts at once with fresh random values.
TEST_F(Weapons, ItemRespawnsOnTheFrameAfterItLeaves) {
  FrameSeconds = 0.1f;
  SpawnPowerUp();
  int frames = 0;
  while (PowerUpItem.active && frames < 1000) {
    UpdatePowerUpPickup();
    MovePowerUp();
    SpawnPowerUp();
    if (PowerUpItem.y == -60) break;  // a new item
    ++frames;
  }
  EXPECT_EQ(PowerUpItem.active, 1);
  EXPECT_EQ(PowerUpItem.y, -60);
  EXPECT_GT(frames, 0);
}

// CheckCollisions flags the item under the ship; the next pick-up step
// powers the weapons up and parks the item.
TEST_F(Weapons, CollectionPowersUpOnTheNextFrame) {
  PowerUpItem = PowerUpRecord{200, 150, 150, 1, 0};
  PlayerX = 210;
  PlayerY = 160;
  CheckCollisions();
  EXPECT_EQ(Score, 2555);
  EXPECT_EQ(WeaponLevelWide, 0);
  UpdatePowerUpPickup();
  EXPECT_EQ(WeaponLevelWide, 1);
  EXPECT_EQ(WeaponLevelFast, 1);
  EXPECT_EQ(PowerUpItem.active, 0);
  EXPECT_EQ(PowerUpItem.collected, 0);
  EXPECT_EQ(PowerUpItem.x, -500);
  EXPECT_EQ(PowerUpItem.y, 2550);
  // Parked, it cannot be collected again.
  CheckCollisions();
  EXPECT_EQ(Score, 2555);
}

TEST_F(Weapons, CollectingWhilePoweredOnlyScores) {
  WeaponLevelWide = 1;
  WeaponLevelFast = 1;
  PowerUpItem = PowerUpRecord{200, 150, 150, 1, 0};
  PlayerX = 200;
  PlayerY = 150;
  CheckCollisions();
  UpdatePowerUpPickup();
  EXPECT_EQ(Score, 2555);
  EXPECT_EQ(WeaponLevelWide, 1);
  EXPECT_EQ(WeaponLevelFast, 1);
}

}  // namespace
