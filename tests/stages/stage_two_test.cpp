// Stage two's script and boss: the frame's clock windows, the fight's wave
// counter and table, the boss's entry, sway, pictures, damage and death, the
// time-out, the pause gate and the coins of the big enemies. Expected values
// are worked out here from the stage's own numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/input.h"
#include "engine/present.h"
#include "game/coins.h"
#include "game/enemy_shots.h"
#include "game/game_state.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/small_enemies.h"
#include "game/title.h"
#include "game/weapons.h"
#include "game/world_reset.h"
#include "platform/platform.h"
#include "stages/bosses.h"
#include "stages/stage_two.h"

namespace {

constexpr float BossRestX = 70;  // X0 - 70 in 640x480

// A reset world in stage two, in keyboard control, with no transition
// running and the boss not yet hurt.
class StageTwoFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::StartHeadless({1800000000});
    ResetBackgroundsAndPlayer();
    ResetSharedObjects();
    ResetStageObjects();
    GameState = PrevGameState = 3;
    StateEntered = 0;
    TransitionState = {0, 0, 0, 0};
    LastKey = 0;
    PlayMode = 1;
    ControlKeyboard = 1;
    ControlMouse = 0;
    NoDeathOption = 0;
    LevelValue = 1;
    FrameSeconds = 0.25f;  // 4.5 stage clock units, 2.5 boss clock units
  }

  // Frames with no frame time keep every clock where the test put it.
  static void FrameAt(float clock) {
    FrameSeconds = 0;
    StageClock = clock;
    RunStageTwo();
  }

  static void PlaceBoss(float x, float y, float clock, float hp) {
    StageTwoBoss.x = x;
    StageTwoBoss.y = y;
    StageTwoBoss.clock = clock;
    StageTwoBoss.hitPoints = hp;
  }
};

// ---- the frame's clock windows ------------------------------------------

struct ClockCase {
  float clock;
  bool bossPhase, powerUp;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << "clock " << c.clock; }

class StageTwoClockWindows : public StageTwoFrame, public ::testing::WithParamInterface<ClockCase> {};

// The boss phase shows in the smoke frame, which every boss draw advances;
// the power-up starts only inside its inclusive windows.
TEST_P(StageTwoClockWindows, BossPhaseStrictPowerUpInclusive) {
  const ClockCase& c = GetParam();
  FrameAt(c.clock);
  EXPECT_EQ(StageTwoBossSmoke.frame, c.bossPhase ? 1 : 0);
  EXPECT_EQ(PowerUpItem.active, c.powerUp ? 1 : 0);
  EXPECT_EQ(GameState, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StageTwoClockWindows,
    ::testing::Values(ClockCase{0, false, false}, ClockCase{299.99f, false, false},
                      ClockCase{300, false, true}, ClockCase{350, false, true},
                      ClockCase{350.01f, true, false}, ClockCase{499.99f, true, false},
                      ClockCase{500, true, true}, ClockCase{550, true, true},
                      ClockCase{550.01f, true, false}, ClockCase{800, true, true},
                      ClockCase{850, true, true}, ClockCase{1000, true, true},
                      ClockCase{1050, true, true}, ClockCase{1050.01f, true, false},
                      ClockCase{11099.99f, true, false}, ClockCase{11100, false, false}));

TEST_F(StageTwoFrame, ClockRunsEighteenUnitsASecondInTheFirstRevision) {
  const float perSecond = cfg::Revision == 1 ? 18 : 20;
  StageClock = 1000;
  RunStageTwo();
  EXPECT_FLOAT_EQ(StageClock, 1000 + perSecond / 4);
}

// No clock gate on the ship here, unlike stage one's first 150 units.
TEST_F(StageTwoFrame, ShipMovesFromTheFirstFrame) {
  PlayerX = 0;
  PlayerY = 0;
  StageClock = 0;
  RunStageTwo();
  EXPECT_EQ(PlayerX, 140);  // clamped to the playfield by the move
  EXPECT_EQ(PlayerY, 100);
}

// ---- small-enemy spawns ---------------------------------------------------

struct SpawnCase {
  int slot;
  float clock;
  bool spawns;
  float height;  // the spawn size's h: the enemy starts that far above the screen
  bool burst;
};

void PrintTo(const SpawnCase& c, std::ostream* os) {
  *os << "slot " << c.slot << " at " << c.clock;
}

class StageTwoSpawns : public StageTwoFrame, public ::testing::WithParamInterface<SpawnCase> {};

TEST_P(StageTwoSpawns, StrictWindowsSizesAndShots) {
  const SpawnCase& c = GetParam();
  FrameAt(c.clock);
  const SmallEnemy& e = SmallEnemies[c.slot];
  ASSERT_EQ(e.active, c.spawns ? 1 : 0);
  if (!c.spawns) return;
  EXPECT_EQ(e.y, -c.height);
  // Each spawn arms the slot's single shot at the enemy; with no frame time
  // nothing has moved it since.
  EXPECT_EQ(EnemyShots[c.slot].x, e.x + 25);
  EXPECT_EQ(EnemyShots[c.slot].y, e.y + 50);
  // A burst's lead record stays where it was armed, live or freed.
  const AimedShot& lead = EnemyBursts[5 * c.slot];
  if (c.burst) {
    EXPECT_EQ(lead.x, e.x + 25);
    EXPECT_EQ(lead.y, e.y + 25);
  } else {
    EXPECT_EQ(lead.x, -500) << "no burst for this slot";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Windows, StageTwoSpawns,
    ::testing::Values(
        SpawnCase{5, 80, false, 0, false}, SpawnCase{5, 80.01f, true, 80, false},
        SpawnCase{5, 149.99f, true, 80, false}, SpawnCase{5, 150, false, 0, false},
        SpawnCase{6, 90.01f, true, 80, false}, SpawnCase{7, 100.01f, true, 80, true},
        SpawnCase{8, 179.99f, true, 80, true}, SpawnCase{9, 120.01f, true, 80, true},
        SpawnCase{10, 199.99f, true, 80, true}, SpawnCase{15, 180, false, 0, false},
        SpawnCase{15, 180.01f, true, 300, true}, SpawnCase{16, 249.99f, true, 300, true},
        SpawnCase{17, 240.01f, true, 300, true}, SpawnCase{18, 299.99f, true, 300, true},
        SpawnCase{19, 280.01f, true, 440, true}, SpawnCase{19, 350, false, 0, false},
        SpawnCase{20, 340.01f, true, 440, true}, SpawnCase{20, 400, false, 0, false},
        SpawnCase{0, 300.01f, true, 80, false}, SpawnCase{1, 399.99f, true, 80, false},
        SpawnCase{2, 300.01f, false, 0, false}, SpawnCase{3, 250, false, 0, false},
        SpawnCase{4, 150, false, 0, false}, SpawnCase{11, 200, false, 0, false},
        SpawnCase{14, 300.01f, false, 0, false}));

// ---- the wave counter -----------------------------------------------------

struct CounterCase {
  float hp;
  bool counts, dying;
};

void PrintTo(const CounterCase& c, std::ostream* os) { *os << "hp " << c.hp; }

class StageTwoWaveCounting : public StageTwoFrame,
                             public ::testing::WithParamInterface<CounterCase> {};

TEST_P(StageTwoWaveCounting, CountsOnlyWhileHurtAndAlive) {
  const CounterCase& c = GetParam();
  PlaceBoss(BossRestX, 0, 150, c.hp);
  FrameAt(5000);
  EXPECT_EQ(StageTwoWaveCounter, c.counts ? 1 : 0);
  // The death sequence moves its blasts on from their parked places.
  EXPECT_EQ(StageTwoEndBlastPool[0].frame, c.dying ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, StageTwoWaveCounting,
    ::testing::Values(CounterCase{1000, false, false}, CounterCase{980, false, false},
                      CounterCase{979.9f, true, false}, CounterCase{500, true, false},
                      CounterCase{0.01f, true, false}, CounterCase{0, false, true},
                      CounterCase{-40, false, true}));

TEST_F(StageTwoFrame, CounterWrapsAfterItsLastValue) {
  PlaceBoss(BossRestX, 0, 150, 500);
  StageTwoWaveCounter = 2298;
  FrameAt(5000);
  EXPECT_EQ(StageTwoWaveCounter, 2299);
  FrameAt(5000);
  EXPECT_EQ(StageTwoWaveCounter, 0);  // 2300 ran, then the wrap
  FrameAt(5000);
  EXPECT_EQ(StageTwoWaveCounter, 1);
}

// ---- the wave table -------------------------------------------------------

using C = StageTwoWaveCall;
using Calls = std::vector<C>;

Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const Calls FourArcs = {C::TickArcShots3, C::TickArcShots4, C::TickArcShots1, C::TickArcShots2};
const Calls Curls = {C::FireCurlStreamLeft, C::FireCurlStreamRight};
const Calls Columns = {C::FireColumn0, C::FireColumn1, C::FireColumn2,  C::FireColumn3,
                       C::FireColumn4, C::FireColumn5, C::FireColumn6,  C::FireColumn7,
                       C::FireColumn8, C::FireColumn9, C::FireColumn10, C::FireColumn11};
const Calls Rings = {C::TickRingShots0, C::TickRingShots1};
const Calls Arc0 = {C::TickArcShots0};
const Calls Arcs12 = {C::TickArcShots1, C::TickArcShots2};
const Calls Arcs34 = {C::TickArcShots3, C::TickArcShots4};
const Calls Twins = {C::TickTwinShots0, C::TickTwinShots1};
const Calls VRows = {C::TickVRowShots0, C::TickVRowShots1};
const Calls Fans01 = {C::TickAimedFanShots0, C::TickAimedFanShots1};
const Calls Fans23 = {C::TickAimedFanShots2, C::TickAimedFanShots3};
const Calls Fan4 = {C::TickAimedFanShots4};
const Calls Fans56 = {C::TickAimedFanShots5, C::TickAimedFanShots6};
const Calls Volleys = {C::FireVolley0, C::FireVolley1, C::FireVolley2,
                       C::FireVolley3, C::FireVolley4, C::FireVolley5,
                       C::FireVolley6, C::FireVolley7, C::FireVolley8};

Calls Walked;
void Note(C call) { Walked.push_back(call); }

struct WaveCase {
  int c;
  Calls calls;
};

void PrintTo(const WaveCase& w, std::ostream* os) { *os << "counter " << w.c; }

class StageTwoWaveRows : public ::testing::TestWithParam<WaveCase> {};

TEST_P(StageTwoWaveRows, RowsRunInTableOrder) {
  Walked.clear();
  WalkStageTwoWaves(GetParam().c, Note);
  EXPECT_EQ(Walked, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Counter, StageTwoWaveRows,
    ::testing::Values(
        WaveCase{0, {}}, WaveCase{1, Volleys}, WaveCase{30, Volleys}, WaveCase{31, {}},
        WaveCase{199, {}}, WaveCase{200, FourArcs},
        WaveCase{250, Join({FourArcs, FourArcs})},  // two windows meet: ticked twice
        WaveCase{300, Join({FourArcs, Curls})},
        WaveCase{350, Join({FourArcs, Curls, Columns})},
        WaveCase{381, Join({FourArcs, Curls})},
        WaveCase{400, Join({FourArcs, Curls, Rings})},
        WaveCase{480, Join({Curls, Rings, Arc0, Twins})},
        WaveCase{500, Join({Curls, Rings, Arc0, Arcs12, Twins})},
        WaveCase{580, Join({Arcs12, Twins, VRows})},
        WaveCase{700, Join({Arcs12, VRows, Curls, Arcs12})},
        WaveCase{750, Join({Curls, Arcs12, Arcs34})},
        WaveCase{800, Join({Columns, Curls, Arcs12, Arcs34})},
        WaveCase{1000, Join({Arcs12, Arcs34})}, WaveCase{1100, Join({Arcs34, VRows})},
        WaveCase{1310, {}}, WaveCase{1320, Fans01}, WaveCase{1510, {}},
        WaveCase{1800, Fans23}, WaveCase{2000, Fan4}, WaveCase{2010, {}},
        WaveCase{2300, Fans56}, WaveCase{2301, {}}));

// ---- the boss's entry and sway ----------------------------------------------

struct BossStep {
  int t;  // boss clock after the step
  float x, y;
};

// One step of a tenth of a second is exactly one boss clock unit: 8 px in
// the 80 px/s sways, 10 px in the 100 px/s ones, 9.3 px in the descent.
constexpr BossStep BossPath[] = {
    {1, -500, 2550},        {60, -500, 2550},        {61, BossRestX, -400},
    {90, BossRestX, -400},  {91, BossRestX, -390.7f}, {100, BossRestX, -307},
    {134, BossRestX, 9.2f}, {135, BossRestX, 0},      {161, BossRestX, 0},
    {162, 78, 0},           {171, 150, 0},            {172, 142, 0},
    {190, -2, 0},           {191, 6, 0},              {200, 78, 0},
    {201, 88, 0},           {210, 178, 0},            {220, 78, 0},
    {230, -22, 0},          {240, 78, 0},             {241, BossRestX, 0},
    {250, BossRestX, 0},    {251, 80, 0},             {270, 270, 0},
    {290, BossRestX, 0},    {310, -130, 0},           {330, BossRestX, 0},
};

TEST_F(StageTwoFrame, BossEntersAndSwaysThroughItsLoop) {
  FrameSeconds = 0.1f;
  std::size_t next = 0;
  for (int t = 1; t <= 330; ++t) {
    MoveStageTwoBoss();
    ASSERT_EQ(StageTwoBoss.clock, t);
    if (next < std::size(BossPath) && BossPath[next].t == t) {
      EXPECT_NEAR(StageTwoBoss.x, BossPath[next].x, 0.01) << "t " << t;
      EXPECT_NEAR(StageTwoBoss.y, BossPath[next].y, 0.01) << "t " << t;
      ++next;
    }
  }
  EXPECT_EQ(next, std::size(BossPath));
  // 331: back to 145 with no row acting; the hold places it from the next step.
  StageTwoBoss.x = 71;
  MoveStageTwoBoss();
  EXPECT_EQ(StageTwoBoss.clock, 145);
  EXPECT_EQ(StageTwoBoss.x, 71);
  MoveStageTwoBoss();
  EXPECT_EQ(StageTwoBoss.clock, 146);
  EXPECT_EQ(StageTwoBoss.x, BossRestX);
}

// The intro picture waits below the screen, flies up at 500 px/s from
// clock 14 (50 px a step) and is parked once above -480.
TEST_F(StageTwoFrame, IntroPictureFliesUpAndIsParked) {
  FrameSeconds = 0.1f;
  for (int t = 1; t <= 13; ++t) MoveStageTwoBoss();
  EXPECT_EQ(StageTwoIntro.x, BossRestX);
  EXPECT_EQ(StageTwoIntro.y, 480);
  EXPECT_EQ(StageTwoIntro.speed, 500);
  MoveStageTwoBoss();  // 14: in no row
  EXPECT_EQ(StageTwoIntro.y, 480);
  for (int t = 15; t <= 33; ++t) {
    MoveStageTwoBoss();
    ASSERT_NEAR(StageTwoIntro.y, 480 - 50 * (t - 14), 0.01) << "t " << t;
  }
  MoveStageTwoBoss();  // 34: -520
  EXPECT_EQ(StageTwoIntro.x, -500);
  EXPECT_EQ(StageTwoIntro.y, 2550);
  EXPECT_EQ(StageTwoIntro.speed, 0);
}

// ---- the boss's picture, damage and smoke -------------------------------------

struct Blit {
  int x, y, id, left, top, right, bottom;
};

std::vector<Blit> Blits;
void Record(int x, int y, int id, int left, int top, int right, int bottom) {
  Blits.push_back({x, y, id, left, top, right, bottom});
}

// Stand-in picture ids, so each blit tells its picture.
constexpr int Boss71 = 71, Boss71Hurt = 72, Boss71Worse = 73, Boss71Worst = 74;
constexpr int BlastCells = 80, SmokeCells = 81;

class StageTwoBossPictures : public StageTwoFrame {
 protected:
  void SetUp() override {
    StageTwoFrame::SetUp();
    saved_ = ImageHandles;
    ImageHandles.BOSS71 = Boss71;
    ImageHandles.BOSS71_1 = Boss71Hurt;
    ImageHandles.BOSS71_2 = Boss71Worse;
    ImageHandles.BOSS71_3 = Boss71Worst;
    ImageHandles.BBAK1B = BlastCells;
    ImageHandles.ZBAK3B = SmokeCells;
    Blits.clear();
  }
  void TearDown() override { ImageHandles = saved_; }

  static std::vector<Blit> Of(int id) {
    std::vector<Blit> out;
    std::copy_if(Blits.begin(), Blits.end(), std::back_inserter(out),
                 [id](const Blit& b) { return b.id == id; });
    return out;
  }

 private:
  ImageHandleTable saved_{};
};

// The lowest and highest of the offsets seen.
struct Span {
  float low = 1e9f, high = -1e9f;
  void Add(float v) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
};

struct PictureCase {
  float hp;
  int picture;  // 0: none
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << "hp " << c.hp; }

class StageTwoBossPictureBands : public StageTwoBossPictures,
                                 public ::testing::WithParamInterface<PictureCase> {};

TEST_P(StageTwoBossPictureBands, PictureFollowsHitPoints) {
  PlaceBoss(BossRestX, 0, 150, GetParam().hp);
  DrawStageTwoBossWith(Record);
  std::vector<Blit> boss;
  for (int id : {Boss71, Boss71Hurt, Boss71Worse, Boss71Worst})
    for (const Blit& b : Of(id)) boss.push_back(b);
  if (GetParam().picture == 0) {
    EXPECT_TRUE(boss.empty());
    return;
  }
  ASSERT_EQ(boss.size(), 1u);
  EXPECT_EQ(boss[0].id, GetParam().picture);
  EXPECT_EQ(boss[0].x, 70);
  EXPECT_EQ(boss[0].y, 0);
  EXPECT_EQ(boss[0].left, 0);
  EXPECT_EQ(boss[0].top, 0);
  EXPECT_EQ(boss[0].right, 500);
  EXPECT_EQ(boss[0].bottom, 400);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, StageTwoBossPictureBands,
    ::testing::Values(PictureCase{1000.01f, 0}, PictureCase{1000, Boss71},
                      PictureCase{500.01f, Boss71}, PictureCase{500, Boss71Hurt},
                      PictureCase{300.01f, Boss71Hurt}, PictureCase{300, Boss71Worse},
                      PictureCase{150.01f, Boss71Worse}, PictureCase{150, Boss71Worst},
                      PictureCase{0, Boss71Worst}, PictureCase{-99.99f, Boss71Worst},
                      PictureCase{-100, 0}));

struct BandCase {
  float hp;
  bool blasts;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << "hp " << c.hp; }

class StageTwoDamageBands : public StageTwoBossPictures,
                            public ::testing::WithParamInterface<BandCase> {};

// In a band, eight blasts under the picture jump every frame to fresh
// places from 100 left of and above the boss's corner, 440 and 360 wide.
TEST_P(StageTwoDamageBands, EightBlastsUnderTheBossInABand) {
  const float bx = 70.5f, by = -3;
  PlaceBoss(bx, by, 150, GetParam().hp);
  Span xs, ys;
  for (int call = 1; call <= 40; ++call) {
    std::vector<Explosion> before(BossBlastPool.begin(), BossBlastPool.end());
    Blits.clear();
    DrawStageTwoBossWith(Record);
    const std::vector<Blit> blasts = Of(BlastCells);
    if (!GetParam().blasts) {
      ASSERT_TRUE(blasts.empty());
      for (const Explosion& e : BossBlastPool) {
        ASSERT_EQ(e.frame, 0);
        ASSERT_EQ(e.x, -500);
      }
      continue;
    }
    ASSERT_EQ(blasts.size(), 8u);
    ASSERT_EQ(Blits.size(), 9u);
    EXPECT_EQ(Blits[8].right, 500);  // the boss picture over them
    for (int k = 0; k < 8; ++k) {
      const Explosion& e = BossBlastPool[k];
      const int f = before[k].frame;
      EXPECT_EQ(blasts[k].x, static_cast<int>(before[k].x));
      EXPECT_EQ(blasts[k].y, static_cast<int>(before[k].y));
      EXPECT_EQ(blasts[k].left, 160 * f);
      EXPECT_EQ(blasts[k].right, 160 * f + 160);
      EXPECT_EQ(blasts[k].bottom, 160);
      EXPECT_EQ(e.frame, call % 4);
      xs.Add(e.x - bx);
      ys.Add(e.y - by);
    }
  }
  if (!GetParam().blasts) return;
  // 320 places in 40 frames reach close to every edge of the range.
  EXPECT_GE(xs.low, -100);
  EXPECT_LE(xs.high, 339);
  EXPECT_GE(ys.low, -100);
  EXPECT_LE(ys.high, 259);
  EXPECT_LT(xs.low, -90);
  EXPECT_GT(xs.high, 330);
  EXPECT_LT(ys.low, -90);
  EXPECT_GT(ys.high, 250);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StageTwoDamageBands,
    ::testing::Values(BandCase{530, true}, BandCase{470.01f, true}, BandCase{470, false},
                      BandCase{530.01f, false}, BandCase{330, true}, BandCase{270.01f, true},
                      BandCase{270, false}, BandCase{180, true}, BandCase{120.01f, true},
                      BandCase{120, false}, BandCase{1000, false}, BandCase{0, false}));

struct SmokeCase {
  float hp;
  int puffs;
};

void PrintTo(const SmokeCase& c, std::ostream* os) { *os << "hp " << c.hp; }

class StageTwoSmokeBands : public StageTwoBossPictures,
                           public ::testing::WithParamInterface<SmokeCase> {};

// Puffs at the boss's truncated corner, 28 px lower for each smoke frame.
TEST_P(StageTwoSmokeBands, PuffsByHitPoints) {
  PlaceBoss(70.7f, -0.5f, 150, GetParam().hp);  // the corner truncates to (70, 0)
  StageTwoBossSmoke.frame = 3;
  DrawStageTwoBossWith(Record);
  const std::vector<Blit> puffs = Of(SmokeCells);
  ASSERT_EQ(puffs.size(), static_cast<std::size_t>(GetParam().puffs));
  const int at[4][2] = {{70 + 150, 70 + 84}, {70 + 270, 70 + 84}, {70 + 90, 84}, {70 + 330, 84}};
  for (std::size_t k = 0; k < puffs.size(); ++k) {
    EXPECT_EQ(puffs[k].x, at[k][0]) << "puff " << k;
    EXPECT_EQ(puffs[k].y, at[k][1]) << "puff " << k;
    EXPECT_EQ(puffs[k].left, 240);
    EXPECT_EQ(puffs[k].right, 320);
    EXPECT_EQ(puffs[k].bottom, 80);
  }
  EXPECT_EQ(StageTwoBossSmoke.frame, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Bands, StageTwoSmokeBands,
    ::testing::Values(SmokeCase{1000, 0}, SmokeCase{90.01f, 0}, SmokeCase{90, 2},
                      SmokeCase{70.01f, 2}, SmokeCase{70, 4}, SmokeCase{0.01f, 4},
                      SmokeCase{0, 0}, SmokeCase{-50, 0}));

TEST_F(StageTwoBossPictures, SmokeFrameWrapsAfterNineWhateverTheHitPoints) {
  PlaceBoss(BossRestX, 0, 150, 1000);
  StageTwoBossSmoke.frame = 9;
  DrawStageTwoBossWith(Record);
  EXPECT_EQ(StageTwoBossSmoke.frame, 0);
}

// ---- death, time-out and the switch to the ending -------------------------

// Blasts 500 wide from 100 left of the boss, sparks 500 wide from 40 left,
// both 350 deep from its top.
TEST_F(StageTwoFrame, DeathSequenceScattersBlastsAndSparksOverTheBoss) {
  FrameSeconds = 0;  // the end timer stays put
  const float bx = 70, by = 0;
  PlaceBoss(bx, by, 150, 0);
  Span blastXs, sparkXs, ys;
  for (int call = 1; call <= 40; ++call) {
    FinishStageTwoBoss();
    for (const Explosion& e : StageTwoEndBlastPool) {
      ASSERT_EQ(e.frame, call % 4);
      blastXs.Add(e.x - bx);
      ys.Add(e.y - by);
    }
    for (const Explosion& e : StageTwoEndSparkPool) {
      ASSERT_EQ(e.frame, call % 10);
      sparkXs.Add(e.x - bx);
      ys.Add(e.y - by);
    }
  }
  EXPECT_GE(blastXs.low, -100);
  EXPECT_LT(blastXs.low, -90);
  EXPECT_LE(blastXs.high, 399);
  EXPECT_GT(blastXs.high, 380);
  EXPECT_GE(sparkXs.low, -40);
  EXPECT_LT(sparkXs.low, -20);
  EXPECT_LE(sparkXs.high, 459);
  EXPECT_GT(sparkXs.high, 430);
  EXPECT_GE(ys.low, 0);
  EXPECT_LT(ys.low, 10);
  EXPECT_LE(ys.high, 349);
  EXPECT_GT(ys.high, 330);
  EXPECT_EQ(GameState, 3);
}

TEST_F(StageTwoFrame, LiveBossHasNoDeathSequence) {
  PlaceBoss(BossRestX, 0, 150, 0.01f);
  FinishStageTwoBoss();
  EXPECT_EQ(StageTwoBoss.endTimer, 0);
  EXPECT_EQ(StageTwoEndBlastPool[0].x, -500);
}

// Reset and changes state to the ending: hit points and clocks back to
// their start, a 60-step transition already one present in.
void ExpectSwitchedToTheEnding() {
  EXPECT_EQ(GameState, 4);
  EXPECT_EQ(PrevGameState, 0);
  EXPECT_EQ(TransitionState.type, 3);
  EXPECT_EQ(TransitionState.steps, 60);
  EXPECT_EQ(TransitionState.counter, 59);
  EXPECT_EQ(TransitionState.direction, -1);
  EXPECT_EQ(StageTwoBoss.hitPoints, 1000);
  EXPECT_EQ(StageTwoBoss.endTimer, 0);
  EXPECT_EQ(StageTwoBoss.x, -500);
  EXPECT_EQ(StageClock, 0);
  EXPECT_EQ(StageTwoWaveCounter, 0);
}

// 2.5 end-timer units a frame: 70 exactly after 28 frames is not enough.
TEST_F(StageTwoFrame, DeathEndsOnTheFirstFrameAboveSeventy) {
  PlaceBoss(BossRestX, 0, 140, 0);
  StageClock = 1000;
  for (int frame = 1; frame <= 28; ++frame) {
    RunStageTwo();
    ASSERT_EQ(GameState, 3) << "frame " << frame;
    ASSERT_EQ(StageTwoBoss.endTimer, 2.5f * frame);
  }
  RunStageTwo();
  ExpectSwitchedToTheEnding();
}

struct TimeOutCase {
  float clock;
  bool timesOut;
};

void PrintTo(const TimeOutCase& c, std::ostream* os) { *os << "clock " << c.clock; }

class StageTwoTimeOut : public StageTwoFrame, public ::testing::WithParamInterface<TimeOutCase> {};

TEST_P(StageTwoTimeOut, KillsTheBossFromElevenThousand) {
  PlaceBoss(BossRestX, 0, 150, 1000);
  FrameAt(GetParam().clock);
  EXPECT_EQ(StageTwoBoss.hitPoints, GetParam().timesOut ? 0 : 1000);
}

INSTANTIATE_TEST_SUITE_P(Edges, StageTwoTimeOut,
                         ::testing::Values(TimeOutCase{10999.99f, false},
                                           TimeOutCase{11000, true},
                                           TimeOutCase{11099.99f, true},
                                           TimeOutCase{11100, false}));

// From the time-out the death sequence runs twice a frame (the draw's and
// the time-out's): 2.5 on the first frame, then 5 a frame; the switch comes
// from the second call of frame 15, long before the phase would end.
TEST_F(StageTwoFrame, TimeOutRunsTheDeathSequenceTwiceAFrame) {
  PlaceBoss(BossRestX, 0, 140, 1000);
  StageClock = 10995.5f;  // 11000 after the first frame's 4.5
  for (int frame = 1; frame <= 14; ++frame) {
    RunStageTwo();
    ASSERT_EQ(GameState, 3) << "frame " << frame;
    ASSERT_EQ(StageTwoBoss.hitPoints, 0);
    ASSERT_EQ(StageTwoBoss.endTimer, 2.5f + 5 * (frame - 1));
  }
  EXPECT_LT(StageClock, 11100);
  RunStageTwo();
  ExpectSwitchedToTheEnding();
}

// ---- pause and continue ---------------------------------------------------

struct PauseCase {
  const char* name;
  int pause, prompt, key;
  bool continues, runs;
};

void PrintTo(const PauseCase& c, std::ostream* os) { *os << c.name; }

class StageTwoPause : public StageTwoFrame, public ::testing::WithParamInterface<PauseCase> {};

// A paused frame neither moves a clock nor presents (a present would count
// the running transition down).
TEST_P(StageTwoPause, OnlyTheContinueTestRunsWhilePaused) {
  const PauseCase& c = GetParam();
  PauseFlag = c.pause;
  ContinuePrompt = c.prompt;
  LastKey = c.key;
  Lives = c.prompt ? 0 : 3;
  Score = 4200;
  PlayerAlive = c.pause ? 0 : 1;
  RespawnFlag = 0;
  TransitionState = {3, 30, 10, -1};
  StageClock = 1000;
  RunStageTwo();
  EXPECT_EQ(StageClock, c.runs ? 1004.5f : 1000);
  EXPECT_EQ(TransitionState.counter, c.runs ? 9 : 10);
  EXPECT_EQ(LastKey, c.key);
  if (c.continues) {
    EXPECT_EQ(PauseFlag, 0);
    EXPECT_EQ(ContinuePrompt, 0);
    EXPECT_EQ(Lives, 111);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(RespawnFlag, 1);
    EXPECT_EQ(PlayerAlive, 1);
  } else if (!c.runs) {
    EXPECT_EQ(PauseFlag, c.pause);
    EXPECT_EQ(ContinuePrompt, c.prompt);
    EXPECT_EQ(Score, 4200);
    EXPECT_EQ(RespawnFlag, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StageTwoPause,
    ::testing::Values(PauseCase{"YesAtThePrompt", 1, 1, 'Y', true, false},
                      PauseCase{"YesWithoutThePrompt", 1, 0, 'Y', false, false},
                      PauseCase{"OtherKeyAtThePrompt", 1, 1, 'N', false, false},
                      PauseCase{"NotPaused", 0, 0, 'Y', false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- coins of every slot -----------------------------------------------------

class StageTwoCoins : public StageTwoFrame, public ::testing::WithParamInterface<int> {};

// The big enemies' coins fall like the others; the ship stands at (290, 400).
TEST_P(StageTwoCoins, CoinFalls) {
  Coin& c = EnemyCoins[GetParam()];
  c = Coin{300, 100, 120, 0, 1, 0, 0, 0};
  StageClock = 5000;
  RunStageTwo();
  EXPECT_EQ(c.y, 130);  // 120 px/s for a quarter second
  EXPECT_EQ(c.active, 1);
}

// Collected, a coin plays its burst of two runs of ten cells and is given up,
// so it cannot pay again.
TEST_P(StageTwoCoins, CollectedCoinBurstsAndIsParked) {
  Coin& c = EnemyCoins[GetParam()];
  c = Coin{300, 200, 0, 0, 1, 1, 0, 0};
  StageClock = 5000;
  for (int frame = 1; frame <= 19; ++frame) RunStageTwo();
  EXPECT_EQ(c.active, 1);
  EXPECT_EQ(c.burstLoop, 1);
  EXPECT_EQ(c.burstFrame, 9);
  RunStageTwo();
  EXPECT_EQ(c.active, 0);
  EXPECT_EQ(c.collected, 0);
  EXPECT_EQ(c.x, -500);
  EXPECT_EQ(c.y, 2550);
}

INSTANTIATE_TEST_SUITE_P(Slots, StageTwoCoins, ::testing::Values(0, 14, 15, 16, 17, 18, 19, 20));

}  // namespace
