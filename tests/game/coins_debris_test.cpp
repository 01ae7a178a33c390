// Coins: drop, fall, park and pick-up burst, for every slot including the
// stage-two slots 15..20. Debris: arming at the main shots, jitter and the
// fall distance below each stage's boss.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/frame_timer.h"
#include "game/coins.h"
#include "game/debris.h"
#include "game/player_shots.h"
#include "game/small_enemies.h"
#include "game/world_reset.h"
#include "platform/platform.h"
#include "stages/bosses.h"

namespace {

constexpr float ParkX = -500, ParkY = 2550;
constexpr float DebrisParkX = 1000, DebrisParkY = 5000;

class CoinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::StartHeadless({1800000000});
    ResetSharedObjects();
    FrameSeconds = 0.25f;
  }
};

Coin& PlaceCoin(int i, float x, float y, float speed) {
  Coin& c = EnemyCoins[i];
  c.x = x;
  c.y = y;
  c.fallSpeed = speed;
  c.active = 1;
  return c;
}

void ExpectFreed(const Coin& c) {
  EXPECT_EQ(c.active, 0);
  EXPECT_EQ(c.collected, 0);
  EXPECT_EQ(c.pickupGuard, 0);
  EXPECT_EQ(c.burstFrame, 0);
  EXPECT_EQ(c.burstLoop, 0);
  EXPECT_FLOAT_EQ(c.x, ParkX);
  EXPECT_FLOAT_EQ(c.y, ParkY);
}

// The pick-up box of the collisions pass: ship corner within -60..+60 across
// and -60..+40 down of the coin's int corner, coin at y >= -10.
bool ShipCanTake(const Coin& c, int px, int py) {
  const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
  return c.y >= -10 && cx - 60 <= px && px <= cx + 60 && cy - 60 <= py && py <= cy + 40;
}

// Anywhere the ship can be in 640x480: x 140..440, y 100..420.
bool ShipCanReach(const Coin& c) {
  for (int px = 140; px <= 440; ++px)
    for (int py = 100; py <= 420; ++py)
      if (ShipCanTake(c, px, py)) return true;
  return false;
}

TEST_F(CoinTest, DroppedAtTheEnemyOnceWhileOut) {
  SmallEnemies[15].x = 250.5f;
  SmallEnemies[15].y = 100.25f;
  EnemyCoins[15].burstLoop = 1;
  std::srand(9);
  const int r = std::rand();
  const int next = std::rand();
  std::srand(9);
  SpawnEnemyCoin(15);
  const Coin& c = EnemyCoins[15];
  EXPECT_EQ(c.active, 1);
  EXPECT_EQ(c.collected, 0);
  EXPECT_EQ(c.burstFrame, 0);
  EXPECT_EQ(c.burstLoop, 1);  // kept
  EXPECT_FLOAT_EQ(c.x, 270.5f);
  EXPECT_FLOAT_EQ(c.y, 120.25f);
  EXPECT_FLOAT_EQ(c.fallSpeed, 110 + r % 160);

  SmallEnemies[15].x = 400;
  SpawnEnemyCoin(15);
  EXPECT_FLOAT_EQ(c.x, 270.5f);
  EXPECT_EQ(std::rand(), next);  // no second speed drawn
}

TEST_F(CoinTest, FallSpeedStaysInRange) {
  for (unsigned s = 1; s <= 300; ++s) {
    EnemyCoins[20].active = 0;
    std::srand(s);
    SpawnEnemyCoin(20);
    EXPECT_GE(EnemyCoins[20].fallSpeed, 110);
    EXPECT_LE(EnemyCoins[20].fallSpeed, 269);
  }
}

struct FallCase {
  std::string name;
  float y;
  int active, collected;
  float endY;
  bool parked;
};

void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class CoinFall : public CoinTest,
                 public ::testing::WithParamInterface<std::tuple<FallCase, int>> {};

// 128 px/s for a quarter second: 32 px. Every slot behaves alike.
TEST_P(CoinFall, FallsAndParksStrictlyBelowTheScreen) {
  const auto& [c, slot] = GetParam();
  Coin& coin = PlaceCoin(slot, 300, c.y, 128);
  coin.active = c.active;
  coin.collected = c.collected;
  MoveEnemyCoin(slot);
  EXPECT_EQ(coin.active, c.parked ? 0 : c.active);
  EXPECT_FLOAT_EQ(coin.x, c.parked ? ParkX : 300);
  EXPECT_FLOAT_EQ(coin.y, c.parked ? ParkY : c.endY);
  EXPECT_EQ(coin.collected, c.collected);  // a running burst goes on
}

INSTANTIATE_TEST_SUITE_P(
    Table, CoinFall,
    ::testing::Combine(::testing::Values(FallCase{"falls", 100, 1, 0, 132, false},
                                         FallCase{"at_the_bottom_edge", 448, 1, 0, 480, false},
                                         FallCase{"past_the_bottom", 448.01f, 1, 0, 0, true},
                                         FallCase{"idle_does_not_fall", 100, 0, 0, 100, false},
                                         FallCase{"collected_falls_off", 470, 1, 1, 0, true}),
                       ::testing::Values(0, 14, 15, 20)),
    [](const auto& info) {
      return std::get<0>(info.param).name + "_slot" + std::to_string(std::get<1>(info.param));
    });

// Collected: two runs through the ten burst cells while the coin falls on,
// then it is freed.
TEST_F(CoinTest, BurstRunsTwentyFramesWhileFalling) {
  Coin& c = PlaceCoin(15, 300, 200, 32);
  c.collected = 1;
  std::vector<int> cells;
  for (int frame = 1; frame <= 20; ++frame) {
    cells.push_back(c.burstFrame);
    EXPECT_FLOAT_EQ(c.y, 200 + 8 * (frame - 1)) << frame;
    DrawEnemyCoin(15);
    if (frame < 20) {
      EXPECT_EQ(c.active, 1) << frame;
    }
    MoveEnemyCoin(15);
  }
  EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ExpectFreed(c);
}

TEST_F(CoinTest, BurstFinishesAfterFallingOff) {
  Coin& c = PlaceCoin(17, 300, 470, 32);
  c.collected = 1;
  int frames = 0;
  while (c.collected && frames < 40) {
    DrawEnemyCoin(17);
    MoveEnemyCoin(17);
    ++frames;
  }
  EXPECT_EQ(frames, 20);
  ExpectFreed(c);
}

// A stage-two slot, drawn and moved like the others: its coin drops once,
// falls, can be taken while it is on the screen and not once it is parked; a
// collected one bursts and is freed.
TEST_F(CoinTest, SlotFifteenCoinLivesLikeAnyOther) {
  FrameSeconds = 0.015625f;
  SpawnSmallEnemy(15, 80, 80);
  SmallEnemy& e = SmallEnemies[15];
  e.x = 300;
  e.y = 200;
  e.vy = 0;
  FlagSmallEnemyDestroyed(15);
  const Coin& c = EnemyCoins[15];
  int frame = 0;
  float lastY = 0;
  while (frame < 400) {
    ++frame;
    MoveSmallEnemy(15, 0, 80, 80);
    DrawSmallEnemy(15, 2);
    DrawEnemyCoin(15);
    if (frame == 1) {
      EXPECT_FLOAT_EQ(c.x, 320);
      EXPECT_FLOAT_EQ(c.y, 220);
      EXPECT_TRUE(ShipCanTake(c, 320, 220));
    } else if (c.active) {
      EXPECT_GT(c.y, lastY) << frame;
    }
    lastY = c.y;
    MoveEnemyCoin(15);
    if (!c.active) break;
  }
  EXPECT_GT(frame, 20);  // the explosion ended first, the coin fell on
  EXPECT_LT(frame, 400);
  EXPECT_EQ(e.destroyed, 0);
  EXPECT_FLOAT_EQ(c.y, ParkY);
  EXPECT_FALSE(ShipCanReach(c));
  for (int more = 0; more < 50; ++more) {  // the idle slot drops nothing more
    MoveSmallEnemy(15, 0, 80, 80);
    DrawSmallEnemy(15, 2);
    DrawEnemyCoin(15);
    MoveEnemyCoin(15);
  }
  EXPECT_EQ(c.active, 0);

  // Another kill; this time the coin is picked up while falling.
  SpawnSmallEnemy(15, 80, 80);
  e.x = 300;
  e.y = 200;
  FlagSmallEnemyDestroyed(15);
  DrawSmallEnemy(15, 2);
  ASSERT_EQ(c.active, 1);
  EnemyCoins[15].collected = 1;
  int burst = 0;
  while (c.collected && burst < 40) {
    DrawEnemyCoin(15);
    MoveEnemyCoin(15);
    ++burst;
  }
  EXPECT_EQ(burst, 20);
  ExpectFreed(c);
  EXPECT_FALSE(ShipCanReach(c));
}

// ---- debris --------------------------------------------------------------------

class DebrisTest : public CoinTest {};

int ActiveCount(const std::array<DebrisParticle, DebrisPoolCount>& pool) {
  int n = 0;
  for (const auto& d : pool) n += d.active;
  return n;
}

// Three fragments per main shot, flying or not, at shot + (23, 0); the rest
// of each block of 30 is never used.
TEST_F(DebrisTest, HitArmsThreeFragmentsAtEveryMainShot) {
  MainShots[0] = {200, 300, 1.5f, 1};
  MainShots[5] = {250, 320, 2.5f, 1};
  SpawnBoss1Debris();
  const auto& C = DebrisPoolC;
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(C[k].active, 1);
    EXPECT_FLOAT_EQ(C[k].x, 223);
    EXPECT_FLOAT_EQ(C[k].y, 300);
    EXPECT_FLOAT_EQ(C[150 + k].x, 273);
    EXPECT_FLOAT_EQ(C[150 + k].y, 320);
    EXPECT_FLOAT_EQ(C[30 + k].x, -477);  // an idle shot's parked point
    EXPECT_FLOAT_EQ(C[30 + k].y, 500);
  }
  EXPECT_EQ(C[3].active, 0);
  EXPECT_FLOAT_EQ(C[3].y, DebrisParkY);
  EXPECT_EQ(ActiveCount(DebrisPoolC), 600);
  EXPECT_EQ(ActiveCount(DebrisPoolF), 0);

  SpawnBoss5Debris();
  EXPECT_EQ(ActiveCount(DebrisPoolF), 600);
  EXPECT_FLOAT_EQ(DebrisPoolF[150].x, 273);
}

TEST_F(DebrisTest, FragmentOutIsNotRearmed) {
  MainShots[0] = {200, 300, 0, 1};
  SpawnBoss1Debris();
  DebrisPoolC[0].x = 1;
  DebrisPoolC[0].y = 2;
  DebrisPoolC[1].active = 0;
  MainShots[0].x = 100;
  SpawnBoss1Debris();
  EXPECT_FLOAT_EQ(DebrisPoolC[0].x, 1);
  EXPECT_FLOAT_EQ(DebrisPoolC[0].y, 2);
  EXPECT_FLOAT_EQ(DebrisPoolC[1].x, 123);
}

// One live fragment; the random numbers come in a fixed order: per used
// fragment, four jitter numbers when live, then one for the fall distance.
TEST_F(DebrisTest, JitterTakesTheRandomNumbersInOrder) {
  StageOneBoss.y = 0;
  DebrisParticle& d = DebrisPoolC[0];
  d = {223, 250, 1};
  float x = 223, y = 250;
  for (int frame = 1; frame <= 100 && d.active; ++frame) {
    SCOPED_TRACE(frame);
    const unsigned s = 1000 + frame;
    std::srand(s);
    const int r1 = std::rand() % 5, r2 = std::rand() % 5, r3 = std::rand() % 20, r4 = std::rand() % 12;
    x = x + r1 - r2;
    y = y + r3 - r4;
    const bool freed = y >= 320 + std::rand() % 40;
    std::srand(s);
    MoveDebrisPoolC();
    if (freed) {
      EXPECT_EQ(d.active, 0);
      EXPECT_FLOAT_EQ(d.x, DebrisParkX);
      EXPECT_FLOAT_EQ(d.y, DebrisParkY);
    } else {
      EXPECT_EQ(d.active, 1);
      EXPECT_FLOAT_EQ(d.x, x);
      EXPECT_FLOAT_EQ(d.y, y);
    }
  }
  EXPECT_EQ(d.active, 0);
}

// Ten shots on the screen, a hundred frames: every step stays within -4..4
// across and -11..19 down, a fragment is freed only once it may have reached
// 320 below the boss and never lives at 359 below or more.
TEST_F(DebrisTest, JitterBoundsAndFallDistance) {
  StageOneBoss.y = 40;
  for (int j = 0; j < 10; ++j) MainShots[j] = {150 + 25 * j, 200 + 10 * j, 0, 1};
  SpawnBoss1Debris();
  MoveDebrisPoolC();  // idle shots' fragments lie below the reach and go at once
  EXPECT_EQ(ActiveCount(DebrisPoolC), 30);
  std::srand(77);
  for (int frame = 0; frame < 100; ++frame) {
    const auto before = DebrisPoolC;
    MoveDebrisPoolC();
    for (int j = 0; j < 10; ++j) {
      for (int k = 0; k < 3; ++k) {
        const DebrisParticle& was = before[30 * j + k];
        const DebrisParticle& now = DebrisPoolC[30 * j + k];
        if (!was.active) continue;
        if (now.active) {
          EXPECT_GE(now.x - was.x, -4);
          EXPECT_LE(now.x - was.x, 4);
          EXPECT_GE(now.y - was.y, -11);
          EXPECT_LE(now.y - was.y, 19);
          EXPECT_LT(now.y, 40 + 359);
        } else {
          EXPECT_GE(was.y + 19, 40 + 320);
          EXPECT_FLOAT_EQ(now.y, DebrisParkY);
        }
      }
    }
  }
  EXPECT_EQ(ActiveCount(DebrisPoolC), 0);
}

// Each pool falls against its own stage's boss.
TEST_F(DebrisTest, PoolsMeasureFromTheirOwnBoss) {
  StageOneBoss.y = 2000;
  StageTwoBoss.y = 0;
  DebrisPoolC[0] = {300, 400, 1};
  DebrisPoolF[0] = {300, 400, 1};
  MoveDebrisPoolC();
  MoveDebrisPoolF();
  EXPECT_EQ(DebrisPoolC[0].active, 1);
  EXPECT_EQ(DebrisPoolF[0].active, 0);
  EXPECT_FLOAT_EQ(DebrisPoolF[0].y, DebrisParkY);
}

}  // namespace
