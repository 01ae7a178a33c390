// The player's hits on the world: score, pick-ups, the boxes of every target
// for every weapon, and the order of the moves and tests in one pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/coins.h"
#include "tests/game/hit_world.h"

namespace {

using namespace hitworld;

// ---- AddScore ---------------------------------------------------------------

struct ScoreCase {
  const char* name;
  int modeA, modeB;
  int score, hiScore;
  int points;
  int wantScore, wantHiScore;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class AddScoreCases : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(AddScoreCases, AddsCapsAndRaisesTheHiScore) {
  const ScoreCase& c = GetParam();
  ScoreModeA = c.modeA;
  ScoreModeB = c.modeB;
  Score = c.score;
  HiScore = c.hiScore;
  AddScore(c.points);
  EXPECT_EQ(Score, c.wantScore);
  EXPECT_EQ(HiScore, c.wantHiScore);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AddScoreCases,
    ::testing::Values(
        ScoreCase{"PlayModesAdd", 1, 0, 0, 500, 100, 100, 500},
        ScoreCase{"HiScoreFollowsInTheSameCall", 1, 0, 450, 500, 100, 550, 550},
        ScoreCase{"HiScoreAboveStays", 1, 0, 100, 5000, 558, 658, 5000},
        ScoreCase{"ModeA2B1Adds", 2, 1, 10, 500, 2555, 2565, 2565},
        ScoreCase{"ModeA1B1Adds", 1, 1, 0, 500, 60, 60, 500},
        ScoreCase{"ModeA2B0Adds", 2, 0, 0, 500, 250, 250, 500},
        ScoreCase{"ZeroModesAddNothing", 0, 0, 1000, 500, 100, 1000, 1000},
        ScoreCase{"ModeA3AddsNothing", 3, 0, 0, 500, 100, 0, 500},
        ScoreCase{"ModeB2AddsNothing", 1, 2, 0, 500, 100, 0, 500},
        ScoreCase{"CapsAtNineNines", 1, 0, 999999000, 500, 2555, 999999999, 999999999},
        ScoreCase{"ExactlyAtTheCap", 1, 0, 999999899, 500, 100, 999999999, 999999999},
        ScoreCase{"CapAppliesWithoutAdding", 0, 0, 1000000005, 500, 100, 999999999,
                  999999999}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the world in play ------------------------------------------------------

class Collisions : public ::testing::Test {
 protected:
  void SetUp() override { StartPlay(); }
};

// ---- weapon boxes -----------------------------------------------------------

enum class Target { SmallEnemy, BossOne, BossTwo };

const char* NameOf(Target t) {
  switch (t) {
    case Target::SmallEnemy: return "SmallEnemy";
    case Target::BossOne: return "BossOne";
    case Target::BossTwo: return "BossTwo";
  }
  return "?";
}

// Float positions whose truncation toward zero differs from rounding and,
// for the negative boss x, from flooring.
constexpr int EnemySlot = 4;
constexpr float EnemyX = 250.9f, EnemyY = 200.9f;   // box x 210..300, y 140..250
constexpr float BossOneX = -20.5f, BossOneY = 30.7f;  // weapon x 60..280, main 60..320
constexpr float BossTwoX = -10.5f, BossTwoY = 20.2f;  // weapon x 40..380, main 40..420

struct Box {
  int left, right, top, bottom;
};

Box BoxOf(Weapon w, Target t) {
  const bool main = w == Weapon::Main;
  switch (t) {
    case Target::SmallEnemy: return {210, 300, 140, 250};
    case Target::BossOne: return {60, main ? 320 : 280, 40, 230};
    case Target::BossTwo: return {40, main ? 420 : 380, 30, 220};
  }
  return {};
}

int BossPoints(Weapon w, Target t) {
  const bool low = w == Weapon::Front || w == Weapon::Main;
  if (t == Target::BossOne) return low ? 50 : 100;
  return low ? 60 : 250;
}

void PlaceTarget(Target t) {
  if (t == Target::SmallEnemy) PlaceSmallEnemy(EnemySlot, EnemyX, EnemyY);
  if (t == Target::BossOne) PlaceBoss(StageOneBoss, BossOneX, BossOneY);
  if (t == Target::BossTwo) PlaceBoss(StageTwoBoss, BossTwoX, BossTwoY);
}

struct EdgeCase {
  std::string name;
  Weapon weapon;
  Target target;
  int x, y;
  bool hit;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

std::vector<EdgeCase> AllEdges() {
  std::vector<EdgeCase> cases;
  for (Weapon w : AllWeapons) {
    for (Target t : {Target::SmallEnemy, Target::BossOne, Target::BossTwo}) {
      const Box b = BoxOf(w, t);
      const int mx = (b.left + b.right) / 2, my = (b.top + b.bottom) / 2;
      const std::string stem = std::string(NameOf(w)) + "_" + NameOf(t) + "_";
      cases.push_back({stem + "Left", w, t, b.left, my, true});
      cases.push_back({stem + "LeftMiss", w, t, b.left - 1, my, false});
      cases.push_back({stem + "Right", w, t, b.right, my, true});
      cases.push_back({stem + "RightMiss", w, t, b.right + 1, my, false});
      cases.push_back({stem + "Top", w, t, mx, b.top, true});
      cases.push_back({stem + "TopMiss", w, t, mx, b.top - 1, false});
      cases.push_back({stem + "Bottom", w, t, mx, b.bottom, true});
      cases.push_back({stem + "BottomMiss", w, t, mx, b.bottom + 1, false});
    }
  }
  return cases;
}

class WeaponBoxEdges : public Collisions, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(WeaponBoxEdges, HitsInsideInclusiveBoundsOnly) {
  const EdgeCase& c = GetParam();
  ArmToTestAt(c.weapon, c.x, c.y);
  PlaceTarget(c.target);
  RunPass(c.weapon);

  const bool boss = c.target != Target::SmallEnemy;
  BossState& hurt = c.target == Target::BossTwo ? StageTwoBoss : StageOneBoss;
  const float fullHitPoints = c.target == Target::BossTwo ? 1000.0f : 1020.0f;
  const float damage = (c.weapon == Weapon::Main ? 3 : 100) * FrameTime;
  const int points = boss ? BossPoints(c.weapon, c.target) : 100;

  EXPECT_EQ(Score, c.hit ? points : 0);
  if (boss) {
    EXPECT_EQ(hurt.hitFlag, c.hit ? 1 : 0);
    EXPECT_FLOAT_EQ(hurt.hitPoints, c.hit ? fullHitPoints - damage : fullHitPoints);
  }
  // Every weapon flies on through a small enemy and a main shot through a
  // boss; the rest end at the boss.
  const bool retired = c.hit && boss && c.weapon != Weapon::Main;
  EXPECT_EQ(IsActive(c.weapon), !retired);
  if (retired) {
    EXPECT_EQ(PositionOf(c.weapon).x, 5000);
    EXPECT_EQ(PositionOf(c.weapon).y, 5000);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWeaponAndTarget, WeaponBoxEdges, ::testing::ValuesIn(AllEdges()),
                         [](const auto& info) { return info.param.name; });

// ---- float thresholds and guards of the targets -----------------------------

struct ThresholdCase {
  std::string name;
  Weapon weapon;
  Target target;
  float y;          // the target's float y
  int guard;        // hit guard (small enemy) or defeated flag (boss)
  bool hit;
};

void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

std::vector<ThresholdCase> AllThresholds() {
  std::vector<ThresholdCase> cases;
  for (Weapon w : AllWeapons) {
    const std::string n = NameOf(w);
    cases.push_back({n + "_EnemyAtTen", w, Target::SmallEnemy, 10.0f, 0, true});
    cases.push_back({n + "_EnemyJustAboveTen", w, Target::SmallEnemy, 9.99f, 0, false});
    cases.push_back({n + "_EnemyGuarded", w, Target::SmallEnemy, 100.0f, 1, false});
    cases.push_back({n + "_BossOneAtZero", w, Target::BossOne, 0.0f, 0, true});
    cases.push_back({n + "_BossOneJustAbove", w, Target::BossOne, -0.01f, 0, false});
    cases.push_back({n + "_BossOneDefeated", w, Target::BossOne, 50.0f, 1, false});
    cases.push_back({n + "_BossTwoAtZero", w, Target::BossTwo, 0.0f, 0, true});
    cases.push_back({n + "_BossTwoJustAbove", w, Target::BossTwo, -0.01f, 0, false});
    cases.push_back({n + "_BossTwoDefeated", w, Target::BossTwo, 50.0f, 1, false});
  }
  return cases;
}

class TargetThresholds : public Collisions, public ::testing::WithParamInterface<ThresholdCase> {};

// The thresholds are on the float y: at -0.01 the boss's truncated y is 0 and
// at 9.99 the enemy's is 9, so only the threshold keeps the point out.
TEST_P(TargetThresholds, HitOnlyAtOrPastTheThreshold) {
  const ThresholdCase& c = GetParam();
  const int ty = static_cast<int>(c.y);
  if (c.target == Target::SmallEnemy) {
    ArmToTestAt(c.weapon, 200, ty);
    PlaceSmallEnemy(EnemySlot, 200.0f, c.y);
    SmallEnemies[EnemySlot].hitGuard = c.guard;
  } else {
    BossState& boss = c.target == Target::BossOne ? StageOneBoss : StageTwoBoss;
    ArmToTestAt(c.weapon, 200, ty + 100);
    PlaceBoss(boss, 0.0f, c.y);
    boss.defeated = c.guard;
  }
  RunPass(c.weapon);
  EXPECT_EQ(Score != 0, c.hit) << "score " << Score;
}

INSTANTIATE_TEST_SUITE_P(EveryWeapon, TargetThresholds, ::testing::ValuesIn(AllThresholds()),
                         [](const auto& info) { return info.param.name; });

// ---- pick-ups under the ship ------------------------------------------------

enum class Pickup { PowerUp, Coin };

struct PickupCase {
  const char* name;
  Pickup pickup;
  float itemY;  // float y of the item; its truncated x, y are 200, 150 otherwise
  int shipDx, shipDy;  // ship's truncated position minus the item's
  bool collected;
  int off = 0;  // 1: the power-up inactive, the coin's pick-up guard set
};

void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.name; }

constexpr int CoinSlot = 9;

class PickupEdges : public Collisions, public ::testing::WithParamInterface<PickupCase> {};

// The ship's position carries .9 so that rounding it would move an edge.
TEST_P(PickupEdges, CollectsInsideTheReachOnly) {
  const PickupCase& c = GetParam();
  const float itemX = 200.8f;
  const int ix = 200, iy = static_cast<int>(c.itemY);
  PlayerX = static_cast<float>(ix + c.shipDx) + 0.9f;
  PlayerY = static_cast<float>(iy + c.shipDy) + 0.9f;
  if (c.pickup == Pickup::PowerUp) {
    PowerUpItem = PowerUpRecord{itemX, c.itemY, 150, 1 - c.off, 0};
  } else {
    Coin& coin = EnemyCoins[CoinSlot];
    coin.x = itemX;
    coin.y = c.itemY;
    coin.active = 1;
    coin.pickupGuard = c.off;
  }
  CheckCollisions();
  const int flag =
      c.pickup == Pickup::PowerUp ? PowerUpItem.collected : EnemyCoins[CoinSlot].collected;
  EXPECT_EQ(flag, c.collected ? 1 : 0);
  EXPECT_EQ(Score, c.collected ? (c.pickup == Pickup::PowerUp ? 2555 : 558) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    PowerUpAndCoin, PickupEdges,
    ::testing::Values(
        PickupCase{"PowerUpLeft", Pickup::PowerUp, 150.6f, -60, 0, true},
        PickupCase{"PowerUpLeftMiss", Pickup::PowerUp, 150.6f, -61, 0, false},
        PickupCase{"PowerUpRight", Pickup::PowerUp, 150.6f, 60, 0, true},
        PickupCase{"PowerUpRightMiss", Pickup::PowerUp, 150.6f, 61, 0, false},
        PickupCase{"PowerUpTop", Pickup::PowerUp, 150.6f, 0, -60, true},
        PickupCase{"PowerUpTopMiss", Pickup::PowerUp, 150.6f, 0, -61, false},
        PickupCase{"PowerUpBottom", Pickup::PowerUp, 150.6f, 0, 60, true},
        PickupCase{"PowerUpBottomMiss", Pickup::PowerUp, 150.6f, 0, 61, false},
        PickupCase{"PowerUpAtFiftyWaits", Pickup::PowerUp, 50.0f, 0, 0, false},
        PickupCase{"PowerUpAtFiftyAndAHalf", Pickup::PowerUp, 50.5f, 0, 0, true},
        PickupCase{"PowerUpInactive", Pickup::PowerUp, 150.6f, 0, 0, false, 1},
        PickupCase{"CoinLeft", Pickup::Coin, 150.6f, -60, 0, true},
        PickupCase{"CoinLeftMiss", Pickup::Coin, 150.6f, -61, 0, false},
        PickupCase{"CoinRight", Pickup::Coin, 150.6f, 60, 0, true},
        PickupCase{"CoinRightMiss", Pickup::Coin, 150.6f, 61, 0, false},
        PickupCase{"CoinTop", Pickup::Coin, 150.6f, 0, -60, true},
        PickupCase{"CoinTopMiss", Pickup::Coin, 150.6f, 0, -61, false},
        PickupCase{"CoinBottom", Pickup::Coin, 150.6f, 0, 40, true},
        PickupCase{"CoinBottomMiss", Pickup::Coin, 150.6f, 0, 41, false},
        PickupCase{"CoinAtMinusTen", Pickup::Coin, -10.0f, 0, 0, true},
        PickupCase{"CoinJustAboveMinusTen", Pickup::Coin, -10.01f, 0, 0, false},
        PickupCase{"CoinGuarded", Pickup::Coin, 150.6f, 0, 0, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither active nor collected is looked at: a coin under the ship pays on
// every frame until it is parked, and a parked coin is out of reach.
TEST_F(Collisions, CoinUnderTheShipPaysEveryFrameUntilParked) {
  Coin& coin = EnemyCoins[CoinSlot];
  coin.x = 200;
  coin.y = 150;
  coin.active = 0;
  coin.collected = 1;
  PlayerX = 210;
  PlayerY = 160;
  for (int frame = 0; frame < 5; ++frame) CheckCollisions();
  EXPECT_EQ(Score, 5 * 558);
  coin.x = -500;
  coin.y = 2550;
  CheckCollisions();
  EXPECT_EQ(Score, 5 * 558);
}

TEST_F(Collisions, ShipOnEveryPickupCollectsThemAllInOnePass) {
  PlayerX = 200;
  PlayerY = 150;
  PowerUpItem = PowerUpRecord{200, 150, 150, 1, 0};
  for (int i : {0, 20}) {
    EnemyCoins[i].x = 200;
    EnemyCoins[i].y = 150;
  }
  CheckCollisions();
  EXPECT_EQ(PowerUpItem.collected, 1);
  EXPECT_EQ(EnemyCoins[0].collected, 1);
  EXPECT_EQ(EnemyCoins[20].collected, 1);
  EXPECT_EQ(Score, 2555 + 2 * 558);
  EXPECT_EQ(HiScore, 2555 + 2 * 558);
}

// ---- several targets in one pass --------------------------------------------

// One spread shot in two small enemies and both bosses: it scores on each,
// is retired by the first boss and still tested against the second at the
// point of its move.
TEST_F(Collisions, OneShotHitsTwoEnemiesAndBothBossesInOneFrame) {
  ArmToTestAt(Weapon::Spread, 200, 150);
  PlaceSmallEnemy(2, 200, 150);
  PlaceSmallEnemy(17, 190.5f, 160.5f);
  PlaceBoss(StageOneBoss, 0, 0);
  PlaceBoss(StageTwoBoss, 0, 0);
  CheckCollisions();
  EXPECT_EQ(Score, 100 + 100 + 100 + 250);
  EXPECT_EQ(StageOneBoss.hitFlag, 1);
  EXPECT_EQ(StageTwoBoss.hitFlag, 1);
  EXPECT_FLOAT_EQ(StageOneBoss.hitPoints, 1020 - 100 * FrameTime);
  EXPECT_FLOAT_EQ(StageTwoBoss.hitPoints, 1000 - 100 * FrameTime);
  EXPECT_EQ(SpreadShots[ShotRecord].active, 0);
  EXPECT_EQ(SpreadShots[ShotRecord].x, 5000);
}

// A main shot keeps flying inside the boss and pays on every frame.
TEST_F(Collisions, MainShotInsideTheBossScoresEveryFrame) {
  ArmToTestAt(Weapon::Main, 150, 150);
  PlaceBoss(StageTwoBoss, 0, 0);
  float hitPoints = StageTwoBoss.hitPoints;
  for (int frame = 0; frame < 5; ++frame) {
    CheckCollisions();
    hitPoints -= 3 * FrameTime;
  }
  EXPECT_EQ(Score, 5 * 60);
  EXPECT_FLOAT_EQ(StageTwoBoss.hitPoints, hitPoints);
  EXPECT_EQ(MainShots[MainRecord].active, 1);
}

// An exploding enemy keeps its box: a shot still in it scores again.
TEST_F(Collisions, DestroyedEnemyKeepsScoringWhileInTheBox) {
  ArmToTestAt(Weapon::Main, 200, 150);
  PlaceSmallEnemy(EnemySlot, 200, 150);
  SmallEnemies[EnemySlot].destroyed = 1;
  SmallEnemies[EnemySlot].active = 0;
  CheckCollisions();
  EXPECT_EQ(Score, 100);
}

TEST_F(Collisions, ScoreModesOffStillCollectButAddNothing) {
  ScoreModeA = 0;
  PlayerX = 200;
  PlayerY = 150;
  PowerUpItem = PowerUpRecord{200, 150, 150, 1, 0};
  CheckCollisions();
  EXPECT_EQ(PowerUpItem.collected, 1);
  EXPECT_EQ(Score, 0);
}

// ---- the move comes before the tests ----------------------------------------

class MoveBeforeTest : public Collisions, public ::testing::WithParamInterface<Weapon> {};

// Placed on the near edge of a small enemy's box, the shot's move this frame
// takes it out before it is tested; placed one step short of the box, the
// move takes it in.
TEST_P(MoveBeforeTest, TestsThePointAfterTheMove) {
  const Weapon w = GetParam();
  const Point step = StepOf(w);
  ASSERT_LT(step.y, 0) << "the chosen record flies up";

  // Box y 140..250 of an enemy at (250, 200); the shot flies up out of the top.
  Arm(w, 250, 140);
  PlaceSmallEnemy(EnemySlot, 250, 200);
  CheckCollisions();
  EXPECT_EQ(Score, 0) << "leaving through the top edge";

  Park(w);
  Arm(w, 250 - step.x, 250 - step.y);
  CheckCollisions();
  EXPECT_EQ(Score, 100) << "entering through the bottom edge";
}

INSTANTIATE_TEST_SUITE_P(EveryShot, MoveBeforeTest,
                         ::testing::Values(Weapon::Spread, Weapon::Side, Weapon::Front,
                                           Weapon::Main),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// A shot the step retires lies at (5000, 5000) and hits nothing.
TEST_F(Collisions, ShotRetiredByItsMoveHitsNothing) {
  PlaceBoss(StageOneBoss, 0, 0);
  FrontShots[ShotRecord] = WeaponShot{150, -55, 0, 10, 1};
  CheckCollisions();
  EXPECT_EQ(FrontShots[ShotRecord].active, 0);
  EXPECT_EQ(FrontShots[ShotRecord].x, 5000);
  EXPECT_EQ(Score, 0);
}

}  // namespace
