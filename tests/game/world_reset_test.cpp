// The three world resets over filled pools: every record of every pool comes
// back parked and free, whatever it held.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "game/backgrounds.h"
#include "game/coins.h"
#include "game/debris.h"
#include "game/enemy_shots.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/small_enemies.h"
#include "game/title.h"
#include "game/weapons.h"
#include "game/world_reset.h"
#include "platform/platform.h"
#include "stages/bosses.h"
#include "stages/stage_one_pools.h"
#include "stages/stage_two_pools.h"

namespace {

// Checks that the three world resets (shared objects, stage objects, backgrounds and player)
// return global game state to its start values. A table of PoolCase entries pairs each record pool
// with the reset that should park it and its parking spot. Each parameterised case fills the pool
// with live, visible records, runs the reset and scans for the first record left behind. Other
// cases plant a sentinel in single counters and check the start value the reset writes; fixed
// tests cover boss hit points, angles, random ranges, reseeding and what survives a stage
// hand-over. All state is global and shared across tests, so a test that checks reset results
// writes or resets what it reads itself; ParkAngle is compared with exact float equality, so its
// digits must match what the resets store.
constexpr float ParkAngle = -0.05235988f;

// The live flag of a record type: active, enabled, or none.
template <class R>
auto LiveFlag(R& r, int) -> decltype(&r.active) { return &r.active; }
// Called with the literal 0, an int: the int overload above matches exactly and wins whenever the
// record has active, while this long overload needs a conversion and is picked only when active is
// missing and enabled exists. The member must be an int, because callers store the result in int*.
template <class R>
auto LiveFlag(R& r, long) -> decltype(&r.enabled) { return &r.enabled; }
// The variadic overload ranks last and is chosen for records with neither flag; the null it
// returns tells fill and unparked to skip the flag.
template <class R>
int* LiveFlag(R&, ...) { return nullptr; }

// Same ranking for timer: SFINAE removes this overload when the record has no timer member,
// leaving the variadic one, which returns null.
template <class R>
auto Timer(R& r, int) -> decltype(&r.timer) { return &r.timer; }
template <class R>
int* Timer(R&, ...) { return nullptr; }

// One parameter of the pool suite: a pool's name, the reset expected to park it, its record count
// and the spot every record must hold afterwards.
struct PoolCase {
  std::string name;
  void (*reset)();
  int count;
  // Stored copies of the park spot; unparked compares against the px and py captured when the case
  // was built, which are the same values.
  float parkX, parkY;
  std::function<void()> fill;           // every record live at a visible spot
  std::function<std::string()> unparked;  // first record left behind, or ""
};

// Lets gtest print a case by its name instead of dumping the struct's bytes when a parameterised
// test fails.
void PrintTo(const PoolCase& c, std::ostream* os) { *os << c.name; }

// Builds a case over count records starting at records. Both lambdas capture the pointer, count
// and park spot by value, so a case stays usable as long as the pool it points into lives, which
// holds for the global pools listed here.
template <class R>
PoolCase Pool(const char* name, R* records, int count, void (*reset)(), float px, float py) {
  PoolCase c{name, reset, count, px, py, {}, {}};
  c.fill = [=] {
    // Every record gets x 200, y 150, a live flag of 1 and timer 77, values that differ from every
    // park spot in the table and from a cleared flag or timer, so any record the reset skips is
    // caught.
    for (int i = 0; i < count; ++i) {
      R& r = records[i];
      r.x = 200;
      r.y = 150;
      if (int* live = LiveFlag(r, 0)) *live = 1;
      if (int* timer = Timer(r, 0)) *timer = 77;
    }
  };
  c.unparked = [=]() -> std::string {
    for (int i = 0; i < count; ++i) {
      R& r = records[i];
      const int* live = LiveFlag(r, 0);
      const int* timer = Timer(r, 0);
      // A record passes only when x and y equal the park spot exactly and any flag or timer it has
      // is 0; a record left at x 200 fails even if its flag was cleared. Returning at the first
      // failure points the message at one record index.
      if (r.x != px || r.y != py || (live && *live != 0) || (timer && *timer != 0))
        return "record " + std::to_string(i);
    }
    // An empty string means every record of the pool is parked.
    return "";
  };
  return c;
}

// Lets std::array pools be listed by name alone: N becomes the count and data() the record
// pointer. Single records go to the pointer overload with a count of 1.
template <class R, std::size_t N>
PoolCase Pool(const char* name, std::array<R, N>& pool, void (*reset)(), float px, float py) {
  return Pool(name, pool.data(), static_cast<int>(N), reset, px, py);
}

// Pools passed FX, FY must end at (-500, 2550), those passed IX, IY at (-500, 500); the two debris
// pools use their own spot of (1000, 5000).
constexpr float FX = -500, FY = 2550;  // float parking
constexpr float IX = -500, IY = 500;   // integer parking

// Each reset's address is taken once to keep the table short. A pool is listed under the reset
// expected to park it, and PowerUpItem appears twice because both the shared reset and
// ResetBackgroundsAndPlayer must park it. Names become test names, so they must stay unique and
// alphanumeric.
std::vector<PoolCase> AllPools() {
  auto* shared = &ResetSharedObjects;
  auto* stage = &ResetStageObjects;
  auto* bp = &ResetBackgroundsAndPlayer;
  return {
      Pool("MainShots", MainShots, shared, IX, IY),
      Pool("FrontShots", FrontShots, shared, IX, IY),
      Pool("SideShots", SideShots, shared, IX, IY),
      Pool("SpreadShots", SpreadShots, shared, IX, IY),
      Pool("HomingMissiles", HomingMissiles, shared, IX, IY),
      Pool("LaserSegments", LaserSegments, shared, IX, IY),
      Pool("PlayerBlastParticles", PlayerBlastParticles, shared, FX, FY),
      Pool("SmallEnemies", SmallEnemies, shared, FX, FY),
      Pool("EnemyShots", EnemyShots, shared, FX, FY),
      Pool("EnemyBursts", EnemyBursts, shared, FX, FY),
      Pool("EnemyCoins", EnemyCoins, shared, FX, FY),
      Pool("DebrisPoolC", DebrisPoolC, shared, 1000, 5000),
      Pool("DebrisPoolF", DebrisPoolF, shared, 1000, 5000),
      Pool("PowerUpItemShared", &PowerUpItem, 1, shared, FX, FY),
      Pool("PowerUpItemBackgrounds", &PowerUpItem, 1, bp, FX, FY),

      Pool("LineShotLeftPlusPool", LineShotLeftPlusPool, stage, FX, FY),
      Pool("LineShotLeftCentrePool", LineShotLeftCentrePool, stage, FX, FY),
      Pool("LineShotLeftMinusPool", LineShotLeftMinusPool, stage, FX, FY),
      Pool("LineShotRightPlusPool", LineShotRightPlusPool, stage, FX, FY),
      Pool("LineShotRightCentrePool", LineShotRightCentrePool, stage, FX, FY),
      Pool("LineShotRightMinusPool", LineShotRightMinusPool, stage, FX, FY),
      Pool("LineShotInnerLeftPool", LineShotInnerLeftPool, stage, FX, FY),
      Pool("LineShotInnerRightPool", LineShotInnerRightPool, stage, FX, FY),
      Pool("FanFiveBigPool", FanFiveBigPool, stage, FX, FY),
      Pool("FanFiveSpinPool", FanFiveSpinPool, stage, FX, FY),
      Pool("FanSevenPlainPool", FanSevenPlainPool, stage, FX, FY),
      Pool("FanSevenSpinPool", FanSevenSpinPool, stage, FX, FY),
      Pool("SpiralCentreCcwPool", SpiralCentreCcwPool, stage, FX, FY),
      Pool("SpiralCentreCwPool", SpiralCentreCwPool, stage, FX, FY),
      Pool("SpiralLeftCcwPool", SpiralLeftCcwPool, stage, FX, FY),
      Pool("SpiralLeftCwPool", SpiralLeftCwPool, stage, FX, FY),
      Pool("SpiralRightCwPool", SpiralRightCwPool, stage, FX, FY),
      Pool("SpiralRightCcwPool", SpiralRightCcwPool, stage, FX, FY),
      Pool("DropPairsPool", DropPairsPool, stage, FX, FY),
      Pool("SpreadDropPairsPool", SpreadDropPairsPool, stage, FX, FY),
      Pool("TwinDropsInnerPool", TwinDropsInnerPool, stage, FX, FY),
      Pool("TwinDropsOuterPool", TwinDropsOuterPool, stage, FX, FY),
      Pool("TrioDropsLeftPool", TrioDropsLeftPool, stage, FX, FY),
      Pool("TrioDropsRightPool", TrioDropsRightPool, stage, FX, FY),
      Pool("ArcGroupsPool", ArcGroupsPool, stage, FX, FY),
      Pool("StageOneIntro", &StageOneIntro, 1, stage, FX, FY),
      Pool("BossBlastPool", BossBlastPool, stage, FX, FY),
      Pool("StageOneEndSparkPool", StageOneEndSparkPool, stage, FX, FY),

      Pool("ColumnPool0", ColumnPool0, stage, FX, FY),
      Pool("ColumnPool1", ColumnPool1, stage, FX, FY),
      Pool("ColumnPool2", ColumnPool2, stage, FX, FY),
      Pool("ColumnPool3", ColumnPool3, stage, FX, FY),
      Pool("ColumnPool4", ColumnPool4, stage, FX, FY),
      Pool("ColumnPool5", ColumnPool5, stage, FX, FY),
      Pool("ColumnPool6", ColumnPool6, stage, FX, FY),
      Pool("ColumnPool7", ColumnPool7, stage, FX, FY),
      Pool("ColumnPool8", ColumnPool8, stage, FX, FY),
      Pool("ColumnPool9", ColumnPool9, stage, FX, FY),
      Pool("ColumnPool10", ColumnPool10, stage, FX, FY),
      Pool("ColumnPool11", ColumnPool11, stage, FX, FY),
      Pool("AimedFanPool0", AimedFanPool0, stage, FX, FY),
      Pool("AimedFanPool1", AimedFanPool1, stage, FX, FY),
      Pool("AimedFanPool2", AimedFanPool2, stage, FX, FY),
      Pool("AimedFanPool3", AimedFanPool3, stage, FX, FY),
      Pool("AimedFanPool4", AimedFanPool4, stage, FX, FY),
      Pool("AimedFanPool5", AimedFanPool5, stage, FX, FY),
      Pool("AimedFanPool6", AimedFanPool6, stage, FX, FY),
      Pool("RingPool0", RingPool0, stage, FX, FY),
      Pool("RingPool1", RingPool1, stage, FX, FY),
      Pool("CurlPoolLeft", CurlPoolLeft, stage, FX, FY),
      Pool("CurlPoolRight", CurlPoolRight, stage, FX, FY),
      Pool("ArcPool0", ArcPool0, stage, FX, FY),
      Pool("ArcPool1", ArcPool1, stage, FX, FY),
      Pool("ArcPool2", ArcPool2, stage, FX, FY),
      Pool("ArcPool3", ArcPool3, stage, FX, FY),
      Pool("ArcPool4", ArcPool4, stage, FX, FY),
      Pool("VRowPool0", VRowPool0, stage, FX, FY),
      Pool("VRowPool1", VRowPool1, stage, FX, FY),
      Pool("TwinPool0", TwinPool0, stage, FX, FY),
      Pool("TwinPool1", TwinPool1, stage, FX, FY),
      Pool("VolleyPool0", VolleyPool0, stage, FX, FY),
      Pool("VolleyPool1", VolleyPool1, stage, FX, FY),
      Pool("VolleyPool2", VolleyPool2, stage, FX, FY),
      Pool("VolleyPool3", VolleyPool3, stage, FX, FY),
      Pool("VolleyPool4", VolleyPool4, stage, FX, FY),
      Pool("VolleyPool5", VolleyPool5, stage, FX, FY),
      Pool("VolleyPool6", VolleyPool6, stage, FX, FY),
      Pool("VolleyPool7", VolleyPool7, stage, FX, FY),
      Pool("VolleyPool8", VolleyPool8, stage, FX, FY),
      Pool("StageTwoIntro", &StageTwoIntro, 1, stage, FX, FY),
      Pool("StageTwoEndBlastPool", StageTwoEndBlastPool, stage, FX, FY),
      Pool("StageTwoEndSparkPool", StageTwoEndSparkPool, stage, FX, FY),
  };
}

// Base fixture for every test that calls a reset; the parameterised suites inherit it so their
// cases also run on a started headless platform.
class WorldReset : public ::testing::Test {
 protected:
  // A calendar of our time: the library takes seconds 0 and 1 for the same start.
  void SetUp() override { plat::StartHeadless({1800000000}); }
};

// Combines the fixture with a PoolCase parameter, giving one test instance per entry of AllPools.
class PoolReset : public WorldReset, public ::testing::WithParamInterface<PoolCase> {};

// Filled mid-wave, the pool's own reset puts every record back.
TEST_P(PoolReset, ParksEveryRecord) {
  const PoolCase& pool = GetParam();
  // Filling first means a reset that does nothing leaves record 0 at (200, 150), so it fails at
  // that record.
  pool.fill();
  pool.reset();
  EXPECT_EQ(pool.unparked(), "") << pool.name << " of " << pool.count;
}

// ValuesIn evaluates AllPools once at registration; the generator names each instance after its
// case, e.g. AllPools/PoolReset.ParksEveryRecord/MainShots.
INSTANTIATE_TEST_SUITE_P(AllPools, PoolReset, ::testing::ValuesIn(AllPools()),
                         [](const auto& info) { return info.param.name; });

// Sizes the rest of the game indexes by.
TEST(PoolSizes, AsTheGameIndexesThem) {
  // A change to any of these sizes must be matched wherever fixed indexes are used;
  // SpreadShots[155] and HomingMissiles[79] below are the last records of their pools of 156 and
  // 80.
  EXPECT_EQ(MainShots.size(), 200u);
  EXPECT_EQ(SpreadShots.size(), 156u);
  EXPECT_EQ(FrontShots.size(), 78u);
  EXPECT_EQ(HomingMissiles.size(), 80u);
  EXPECT_EQ(LaserSegments.size(), 32u);
  EXPECT_EQ(SmallEnemies.size(), 21u);
  EXPECT_EQ(EnemyBursts.size(), 105u);
  EXPECT_EQ(DebrisPoolC.size(), 6000u);
  EXPECT_EQ(Stars.size(), 100u);
  EXPECT_EQ(AimedFanPool4.size(), 55u);
  EXPECT_EQ(RingPool1.size(), 72u);
  EXPECT_EQ(VolleyPool8.size(), 4u);
}

// A single int a reset must write: after is the value expected once reset has run.
struct ScalarCase {
  const char* name;
  int* value;
  int after;
  void (*reset)();
};

void PrintTo(const ScalarCase& c, std::ostream* os) { *os << c.name; }

class ScalarReset : public WorldReset, public ::testing::WithParamInterface<ScalarCase> {};

TEST_P(ScalarReset, WritesItsStartValue) {
  const ScalarCase& c = GetParam();
  *c.value = 12345;
  c.reset();
  EXPECT_EQ(*c.value, c.after) << c.name;
}

// One case per counter, named for gtest by its name field; the reset listed is the one expected to
// write it, so moving a counter to another reset fails here.
INSTANTIATE_TEST_SUITE_P(
    Counters, ScalarReset,
    ::testing::Values(
        ScalarCase{"PlayerAlive", &PlayerAlive, 1, ResetSharedObjects},
        ScalarCase{"RespawnFlag", &RespawnFlag, 0, ResetSharedObjects},
        ScalarCase{"RespawnCounter", &RespawnCounter, 0, ResetSharedObjects},
        ScalarCase{"PauseFlag", &PauseFlag, 0, ResetSharedObjects},
        ScalarCase{"ContinuePrompt", &ContinuePrompt, 0, ResetSharedObjects},
        ScalarCase{"FlameFrame", &FlameFrame, 0, ResetSharedObjects},
        ScalarCase{"GameOverTimerFlag", &GameOverTimerFlag, 0, ResetSharedObjects},
        ScalarCase{"MainShotCounter", &MainShotCounter, 0, ResetSharedObjects},
        ScalarCase{"FrontShotCounter", &FrontShotCounter, 0, ResetSharedObjects},
        ScalarCase{"SideShotCounter", &SideShotCounter, 0, ResetSharedObjects},
        ScalarCase{"SpreadShotCounter", &SpreadShotCounter, 0, ResetSharedObjects},
        ScalarCase{"FrontFlashFlag", &FrontFlashFlag, 0, ResetSharedObjects},
        ScalarCase{"SideFlashFlag", &SideFlashFlag, 0, ResetSharedObjects},
        ScalarCase{"SpreadFlashFlag", &SpreadFlashFlag, 0, ResetSharedObjects},
        ScalarCase{"MissileCounter", &MissileCounter, 0, ResetSharedObjects},
        ScalarCase{"LaserFrame", &LaserFrame, 0, ResetSharedObjects},
        ScalarCase{"StageFrameCounter", &StageFrameCounter, 0, ResetSharedObjects},
        ScalarCase{"ShotClearFlag", &ShotClearFlag, 0, ResetSharedObjects},
        ScalarCase{"Score", &Score, 0, ResetBackgroundsAndPlayer},
        ScalarCase{"WeaponLevelWide", &WeaponLevelWide, 0, ResetBackgroundsAndPlayer},
        ScalarCase{"WeaponLevelFast", &WeaponLevelFast, 0, ResetBackgroundsAndPlayer},
        ScalarCase{"LevelValue", &LevelValue, 0, ResetBackgroundsAndPlayer},
        ScalarCase{"StageOneWaveCounter", &StageOneWaveCounter, 0, ResetStageObjects},
        ScalarCase{"StageTwoWaveCounter", &StageTwoWaveCounter, 0, ResetStageObjects},
        ScalarCase{"SpiralCounter5", &SpiralCounters[5], 0, ResetStageObjects},
        ScalarCase{"StageOneBossSmokeFrame", &StageOneBossSmoke.frame, 0, ResetStageObjects},
        ScalarCase{"StageTwoBossSmokeFrame", &StageTwoBossSmoke.frame, 0, ResetStageObjects},
        ScalarCase{"StageOneBossHitFlag", &StageOneBoss.hitFlag, 0, ResetStageObjects},
        // The stage-two boss's hit flag survives every reset.
        ScalarCase{"StageTwoBossHitFlag", &StageTwoBoss.hitFlag, 12345, ResetStageObjects}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldReset, SharedResetStopsThePlayerAndTheClock) {
  // Nonzero velocities and a clock with a fraction show the shared reset writes exact zeros rather
  // than merely lowering them.
  PlayerVX = 160;
  PlayerVY = -160;
  StageClock = 1460.5f;
  ResetSharedObjects();
  EXPECT_EQ(PlayerVX, 0);
  EXPECT_EQ(PlayerVY, 0);
  EXPECT_EQ(StageClock, 0);
}

TEST_F(WorldReset, BossesComeBackParkedWithFullHitPoints) {
  // Both bosses get the same seven-value BossState, so any field the reset skips would keep those
  // values; afterwards each has its own start hit points (1020 and 1000) while position, clock,
  // end timer and defeated flag match for both, the position being the FX, FY park spot.
  for (BossState* boss : {&StageOneBoss, &StageTwoBoss})
    *boss = BossState{200, 40, 162, 0, 71, 1, 1};
  ResetStageObjects();
  EXPECT_EQ(StageOneBoss.hitPoints, 1020);
  EXPECT_EQ(StageTwoBoss.hitPoints, 1000);
  for (const BossState* boss : {&StageOneBoss, &StageTwoBoss}) {
    EXPECT_EQ(boss->x, -500);
    EXPECT_EQ(boss->y, 2550);
    EXPECT_EQ(boss->clock, 0);
    EXPECT_EQ(boss->endTimer, 0);
    EXPECT_EQ(boss->defeated, 0);
  }
}

// Angles that a reset touches all point at -3 degrees; the ones it leaves
// (small-enemy heading) and the weapon shots' drift and speed stay.
TEST_F(WorldReset, AnglesAndKeptFields) {
  // Non-park values go into fields the resets should keep and should write: the last records of
  // SpreadShots and HomingMissiles, and one record each of the particle and curl pools, filled
  // through their aggregate initializers.
  SmallEnemies[7].angle = 1.25f;
  SpreadShots[155].drift = -3;
  SpreadShots[155].speed = 20;
  HomingMissiles[79].angle = 2;
  HomingMissiles[79].speed = -30;
  PlayerBlastParticles[79] = PlayerBlastParticle{1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5};
  CurlPoolRight[6] = CurlShot{3, 1, 2, 3, 4, 5, 6, 7, 1};
  // Both resets run because these pools are split between them, with the curl pool belonging to
  // the stage reset.
  ResetSharedObjects();
  ResetStageObjects();
  // Kept fields: the small enemy's angle and the spread shot's drift and speed come back exactly
  // as written.
  EXPECT_EQ(SmallEnemies[7].angle, 1.25f);
  EXPECT_EQ(SpreadShots[155].drift, -3);
  EXPECT_EQ(SpreadShots[155].speed, 20);
  EXPECT_EQ(HomingMissiles[79].angle, ParkAngle);
  EXPECT_EQ(HomingMissiles[79].speed, 0);

  const PlayerBlastParticle& p = PlayerBlastParticles[79];
  EXPECT_EQ(p.angle, ParkAngle);
  // Summing folds several fields that should all return to 0 into one expectation each.
  EXPECT_EQ(p.aimDx + p.aimDy + p.speed, 0);
  EXPECT_EQ(p.launched + p.cellColumn + p.cellRow + p.cellCounter + p.age, 0);

  const CurlShot& c = CurlPoolRight[6];
  EXPECT_EQ(c.angle, ParkAngle);
  EXPECT_EQ(c.driftX, 0);
  EXPECT_EQ(c.driftY, 0);
  EXPECT_EQ(c.speed, 0);
  EXPECT_EQ(c.curlTimer, 0);
  // Two pools not written above are checked as well, showing the stage reset writes these fields
  // across pools regardless of what the test touched.
  EXPECT_EQ(FanFiveBigPool[24].angle, ParkAngle);
  EXPECT_EQ(LineShotInnerRightPool[4].speed, 0);
}

// Random starts stay in their ranges and are spread over them.
TEST_F(WorldReset, RandomStartsStayInRange) {
  // Both resets run so enemies, stars and stage pools all hold fresh random starts.
  ResetSharedObjects();
  ResetStageObjects();
  // One bucket per frame 0 to 9 of RingPool0; since every bucket must be hit, this needs at least
  // ten records and values spread over the whole range.
  std::array<int, 10> frames{};
  for (const auto& s : RingPool0) {
    ASSERT_GE(s.frame, 0);
    ASSERT_LE(s.frame, 9);
    // The ASSERTs above stop the test before an out-of-range frame could index past the ten
    // buckets.
    ++frames[s.frame];
  }
  for (int seen : frames) EXPECT_GT(seen, 0);
  for (const auto& s : AimedFanPool6) {
    EXPECT_GE(s.frame, 0);
    EXPECT_LE(s.frame, 6);
  }
  for (const auto& e : SmallEnemies) {
    EXPECT_GE(e.kind, 0);
    EXPECT_LE(e.kind, 3);
  }
  // lowX and highX track the spread of star x; starting at plus and minus 1e9 lets the first star
  // set both.
  float lowX = 1e9f, highX = -1e9f;
  for (const Star& s : Stars) {
    EXPECT_GE(s.kind, 0);
    EXPECT_LE(s.kind, 6);
    EXPECT_GE(s.y, 0);
    EXPECT_LE(s.y, 479);
    EXPECT_GE(s.speed, 100);
    EXPECT_LE(s.speed, 199);
    EXPECT_EQ(s.drift, 0);
    lowX = std::min(lowX, s.x);
    highX = std::max(highX, s.x);
  }
  EXPECT_GE(lowX, -400);
  EXPECT_LE(highX, 839);
  // Requiring a negative x checks that the range really reaches left of the playfield, not only
  // that values stay within bounds.
  EXPECT_LT(lowX, 0);  // stars may start left of the playfield
}

// The generator restarts from the calendar second: two shared resets in the
// same second give the same stars, a later second other ones.
TEST_F(WorldReset, SharedResetRestartsTheGeneratorFromTheCalendarSecond) {
  ResetSharedObjects();
  // Copy of the whole star array, compared field by field after the next reset.
  const auto first = Stars;
  // Drawing one value moves the generator on, so identical stars after the next reset can come
  // only from reseeding.
  std::rand();
  ResetSharedObjects();
  auto same = true;
  for (int i = 0; i < StarCount; ++i)
    same = same && Stars[i].x == first[i].x && Stars[i].speed == first[i].speed;
  EXPECT_TRUE(same);

  // Sleeping a full second makes sure the calendar second has changed before the third reset;
  // requiring only one differing x tolerates stars that happen to match.
  plat::SleepNanos(1000000000);
  ResetSharedObjects();
  auto differs = false;
  for (int i = 0; i < StarCount; ++i) differs = differs || Stars[i].x != first[i].x;
  EXPECT_TRUE(differs);
}

// Between the stages only the shared and stage objects are reset: the ship,
// lives, score, weapon flags and strips carry over.
TEST_F(WorldReset, StageHandOverKeepsThePlayer) {
  // Starts from a reset baseline, then writes values the shared and stage resets must leave in
  // place.
  ResetBackgroundsAndPlayer();
  PlayerX = 250;
  PlayerY = 300;
  Lives = 111;
  Score = 4200;
  WeaponLevelWide = WeaponLevelFast = 1;
  MainBackgroundStrip[0].y = 37.5f;
  PowerUpItem.active = 1;
  ResetSharedObjects();
  ResetStageObjects();
  EXPECT_EQ(PlayerX, 250);
  EXPECT_EQ(PlayerY, 300);
  EXPECT_EQ(Lives, 111);
  EXPECT_EQ(Score, 4200);
  EXPECT_EQ(WeaponLevelWide + WeaponLevelFast, 2);
  EXPECT_EQ(MainBackgroundStrip[0].y, 37.5f);
  // The power-up is the exception: the shared reset clears the flag set above, and the player
  // comes back marked alive.
  EXPECT_EQ(PowerUpItem.active, 0);
  EXPECT_EQ(PlayerAlive, 1);
}

}  // namespace
