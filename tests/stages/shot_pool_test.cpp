// The rules every boss shot pool shares, tried through stage one's pools:
// aim, group tick, line retire, retire bounds, hit test and animated draw.
#include <gtest/gtest.h>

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

// Converts the expected headings, in degrees, to radians for cos and sin.
constexpr double DegToRad = 3.14159265358979323846 / 180;
// One frame of 1/60 s; at 260 px/s a record moves 260 / 60 ≈ 4.33 px per move.
constexpr float Frame = 1.0f / 60;

class ShotPoolTest : public ::testing::Test {
 protected:
  // Every test starts from the same globals: stage objects reset, the boss at (100, 0), which the
  // AimCases muzzles assume, and a live ship at (300, 300).
  void SetUp() override {
    ResetStageObjects();
    ShotClearFlag = 0;
    FrameSeconds = Frame;
    StageOneBoss.x = 100;
    StageOneBoss.y = 0;
    PlayerX = 300;
    PlayerY = 300;
    PlayerAlive = 1;
  }
};

// ---- aim rule -------------------------------------------------------------

struct AimCase {
  std::string name;
  void (*fire)();
  void (*move)();
  // The pool whose record 0 the test reads after one fire and one move.
  LineShotPool* pool;
  float ox, oy, aimOffset;  // muzzle with the boss at (100, 0)
  float dx, dy;             // aim point from the muzzle
  double headingDeg;        // expected direction of flight, clockwise from right
};

void PrintTo(const AimCase& c, std::ostream* os) { *os << c.name; }

class AimRuleTest : public ShotPoolTest, public ::testing::WithParamInterface<AimCase> {};

// Places the ship so that the aim point, the ship plus aimOffset on each axis, lies (dx, dy) from
// the muzzle. Only the first step is checked, against the 260 px/s of record 0, within 1e-3 px.
TEST_P(AimRuleTest, FirstStepHeadsWhereTheRuleSays) {
  const AimCase& c = GetParam();
  PlayerX = c.ox + c.dx - c.aimOffset;
  PlayerY = c.oy + c.dy - c.aimOffset;
  // No ship, so the first move is flight alone.
  PlayerAlive = 0;
  c.fire();
  c.move();
  const AimedShot& s = (*c.pool)[0];
  const double step = 260.0 / 60;
  EXPECT_NEAR(s.x - c.ox, step * std::cos(c.headingDeg * DegToRad), 1e-3);
  EXPECT_NEAR(s.y - c.oy, step * std::sin(c.headingDeg * DegToRad), 1e-3);
}

// The Plus pool turns every heading by +18 degrees and the Minus pool by -18, e.g. RightDown 45
// becomes 63 or 27. A zero aim vector heads straight up (270), so PlusOnTheSpot expects 288.
// ShallowRightUp is atan2(-50, 100) = -26.565 degrees.
std::vector<AimCase> AimCases() {
  auto* rc = &LineShotRightCentrePool;
  auto* rp = &LineShotRightPlusPool;
  auto* lm = &LineShotLeftMinusPool;
  auto fc = &FireLineShotRightCentre, fp = &FireLineShotRightPlus, fm = &FireLineShotLeftMinus;
  auto mc = &MoveLineShotRightCentre, mp = &MoveLineShotRightPlus, mm = &MoveLineShotLeftMinus;
  return {
      {"RightDown", fc, mc, rc, 425, 100, 15, 100, 100, 45},
      {"LeftDown", fc, mc, rc, 425, 100, 15, -100, 100, 135},
      {"LeftUp", fc, mc, rc, 425, 100, 15, -100, -100, 225},
      {"RightUp", fc, mc, rc, 425, 100, 15, 100, -100, 315},
      {"ShallowRightUp", fc, mc, rc, 425, 100, 15, 100, -50, -26.56505118},
      {"SteepLeftDown", fc, mc, rc, 425, 100, 15, -50, 100, 116.56505118},
      {"StraightDown", fc, mc, rc, 425, 100, 15, 0, 100, 90},
      {"StraightUp", fc, mc, rc, 425, 100, 15, 0, -100, 270},
      {"LevelLeft", fc, mc, rc, 425, 100, 15, -100, 0, 180},
      {"LevelRight", fc, mc, rc, 425, 100, 15, 100, 0, 0},
      {"OnTheSpotGoesUp", fc, mc, rc, 425, 100, 15, 0, 0, 270},
      {"PlusRightDown", fp, mp, rp, 425, 100, 15, 100, 100, 63},
      {"PlusLeftUp", fp, mp, rp, 425, 100, 15, -100, -100, 243},
      {"PlusStraightDown", fp, mp, rp, 425, 100, 15, 0, 100, 108},
      {"PlusStraightUp", fp, mp, rp, 425, 100, 15, 0, -100, 288},
      {"PlusOnTheSpot", fp, mp, rp, 425, 100, 15, 0, 0, 288},
      {"PlusLevelLeft", fp, mp, rp, 425, 100, 15, -100, 0, 198},
      {"MinusRightDown", fm, mm, lm, 185, 100, 9, 100, 100, 27},
      {"MinusLevelLeft", fm, mm, lm, 185, 100, 9, -100, 0, 162},
      {"MinusStraightUp", fm, mm, lm, 185, 100, 9, 0, -100, 252},
      {"MinusLeftDown", fm, mm, lm, 185, 100, 9, -100, 100, 117},
  };
}

INSTANTIATE_TEST_SUITE_P(Quadrants, AimRuleTest, ::testing::ValuesIn(AimCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotPoolTest, AimAngleIsNotBroughtIntoOneTurn) {
  // Straight up, turned 18 degrees: a quarter turn, the offset and a half turn.
  PlayerX = 425 - 15;
  // The aim point (425, 15) is straight above the muzzle (425, 100), which gives the quarter turn
  // up.
  PlayerY = 0;
  FireLineShotRightPlus();
  EXPECT_FLOAT_EQ(LineShotRightPlusPool[0].angle, 1.5707964f + 0.31415927f + 3.1415927f);
}

// ---- group tick -----------------------------------------------------------

struct NeverCase {
  std::string name;
  void (*tick)();
  void (*move)();
  // Reads the active flag of record i in the pool under test.
  int (*active)(int i);
  int firstNever, endNever;  // records whose trigger is at or past the wrap
  // Length of the tick cycle; the test runs ten cycles.
  int wrap;
};

void PrintTo(const NeverCase& c, std::ostream* os) { *os << c.name; }

class TriggerPastWrapTest : public ShotPoolTest, public ::testing::WithParamInterface<NeverCase> {};

// Each frame ticks and then moves. Records from firstNever up to endNever must stay inactive on
// every frame, and record 0 must fly at least once. For FanSevenPlain that is 1500 frames with
// records 28 to 34 never launched.
TEST_P(TriggerPastWrapTest, GroupNeverFliesWhileTheOthersDo) {
  const NeverCase& c = GetParam();
  PlayerAlive = 0;
  bool firstGroupFlew = false;
  for (int frame = 1; frame <= 10 * c.wrap; ++frame) {
    c.tick();
    c.move();
    firstGroupFlew = firstGroupFlew || c.active(0) != 0;
    for (int i = c.firstNever; i < c.endNever; ++i)
      ASSERT_EQ(c.active(i), 0) << "record " << i << " at frame " << frame;
  }
  EXPECT_TRUE(firstGroupFlew);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, TriggerPastWrapTest,
    ::testing::Values(
        NeverCase{"FanSevenPlain", TickFanSevenPlain, MoveFanSevenPlain,
                  [](int i) { return FanSevenPlainPool[i].active; }, 28, 35, 150},
        NeverCase{"DropPairs", TickDropPairs, MoveDropPairs,
                  [](int i) { return DropPairsPool[i].active; }, 16, 20, 150},
        NeverCase{"SpreadDropPairs", TickSpreadDropPairs, MoveSpreadDropPairs,
                  [](int i) { return SpreadDropPairsPool[i].active; }, 16, 20, 150},
        NeverCase{"SpiralRecord35", TickSpiralLeftCw, MoveSpiralLeftCw,
                  [](int i) { return SpiralLeftCwPool[i].active; }, 35, 36, 350}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotPoolTest, TimersCarryOverBetweenWindows) {
  PlayerAlive = 0;
  // After 73 ticks group 0 has launched (at 40) and is still on the screen.
  for (int t = 0; t < 73; ++t) {  // first window: group 0 leaves at 40
    TickFanFiveBig();
    MoveFanFiveBig();
  }
  EXPECT_EQ(FanFiveBigPool[0].active, 1);
  // Moves alone leave every record's timer at 73; only the tick advances it, and all records share
  // one value.
  for (int t = 0; t < 200; ++t) MoveFanFiveBig();  // no window
  for (const AngleShot& s : FanFiveBigPool) ASSERT_EQ(s.timer, 73);
  TickFanFiveBig();
  for (const AngleShot& s : FanFiveBigPool) ASSERT_EQ(s.timer, 74);
  // Five more ticks reach 79 with group 1 still waiting; the sixth reaches 80 and launches records
  // 5 to 9 only.
  for (int t = 0; t < 5; ++t) TickFanFiveBig();
  EXPECT_EQ(FanFiveBigPool[5].active, 0) << "group 1 left before its trigger";
  TickFanFiveBig();  // timer 80
  for (int i = 5; i < 10; ++i) EXPECT_EQ(FanFiveBigPool[i].active, 1) << i;
  EXPECT_EQ(FanFiveBigPool[10].active, 0);
}

TEST_F(ShotPoolTest, WrapTickLaunchesNothingAndTheCycleGoesOn) {
  PlayerAlive = 0;
  // 259 ticks take group 0 off the screen, so the wrap tick can be checked against unchanged
  // flags.
  for (int t = 0; t < 259; ++t) {
    TickFanFiveBig();
    MoveFanFiveBig();
  }
  EXPECT_EQ(FanFiveBigPool[0].active, 0) << "group 0 has left the screen";
  std::vector<int> before;
  for (const AngleShot& s : FanFiveBigPool) before.push_back(s.active);
  TickFanFiveBig();  // 260 wraps to 0
  // The wrap tick sets the timer to 0 and arms or frees nothing.
  for (int i = 0; i < FanFivePoolSize; ++i) ASSERT_EQ(FanFiveBigPool[i].active, before[i]) << i;
  EXPECT_EQ(FanFiveBigPool[0].timer, 0);
  // 39 ticks reach timer 39 and the next reaches 40, which relaunches group 0: 259 + 1 + 40 = 300
  // ticks.
  for (int t = 0; t < 39; ++t) TickFanFiveBig();
  EXPECT_EQ(FanFiveBigPool[0].active, 0);
  TickFanFiveBig();  // 40 again: tick 300 since the reset
  EXPECT_EQ(FanFiveBigPool[0].active, 1);
}

// ---- lead-record line -----------------------------------------------------

class LineTest : public ShotPoolTest {
 protected:
  // Right centre muzzle (425, 100), the ship's aim point straight below it.
  void SetUp() override {
    ShotPoolTest::SetUp();
    PlayerX = 425 - 15;
    PlayerY = 300;
  }
  // Five records whose speeds run from 260 to 340 px/s in steps of 20.
  LineShotPool& line = LineShotRightCentrePool;
};

TEST_F(LineTest, FreesWholeLineWhereItIsAndNextFireRearmsIt) {
  PlayerAlive = 0;
  FireLineShotRightCentre();
  // Record 0 at 260 px/s from y 100 is past 480 after 88 steps (87.7).
  int frame = 0;
  while (line[0].active == 1 && frame < 200) {
    // Every record must stay live until the lead retires, though record 4 at 340 px/s passes 480
    // after 68 moves ((480 - 100) / (340 / 60) ≈ 67.1).
    for (const AimedShot& s : line) ASSERT_EQ(s.active, 1) << "frame " << frame;
    MoveLineShotRightCentre();
    ++frame;
  }
  EXPECT_EQ(frame, 88);
  const float speeds[5] = {260, 280, 300, 320, 340};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(line[k].active, 0) << k;
    // Straight down, so x stays 425, and each record is freed where the 88th move left it, e.g.
    // record 4 at 100 + 88 * 340 / 60 ≈ 598.7.
    EXPECT_FLOAT_EQ(line[k].x, 425) << k;
    EXPECT_NEAR(line[k].y, 100 + 88 * speeds[k] / 60.0, 0.01) << k;
  }
  const AimedShot freed = line[3];
  MoveLineShotRightCentre();
  EXPECT_EQ(line[3].y, freed.y) << "a freed record flew on";

  FireLineShotRightCentre();
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(line[k].active, 1) << k;
    EXPECT_EQ(line[k].x, 425) << k;
    EXPECT_EQ(line[k].y, 100) << k;
    EXPECT_EQ(line[k].speed, speeds[k]) << k;
  }
}

TEST_F(LineTest, FireArmsOnlyTheFreeRecords) {
  PlayerAlive = 0;
  FireLineShotRightCentre();
  for (int f = 0; f < 10; ++f) MoveLineShotRightCentre();
  line[2].active = 0;  // one record free, the rest still flying
  // Copy of the whole pool to compare the flying records against.
  const LineShotPool before = line;
  // Moves the aim point 200 px right, so a flying record that was re-aimed would show a new angle.
  PlayerX += 200;  // a new aim would show in the angle
  FireLineShotRightCentre();
  for (int k = 0; k < 5; ++k) {
    if (k == 2) continue;
    EXPECT_EQ(line[k].x, before[k].x) << k;
    EXPECT_EQ(line[k].y, before[k].y) << k;
    EXPECT_EQ(line[k].angle, before[k].angle) << k;
  }
  // Only the free record is armed again, at the muzzle.
  EXPECT_EQ(line[2].active, 1);
  EXPECT_EQ(line[2].y, 100);
}

// A freed line record never hits, even where it lies on the ship.
TEST_F(LineTest, FreedRecordOnTheShipDoesNotHit) {
  PlayerAlive = 0;
  FireLineShotRightCentre();
  while (line[0].active == 1) MoveLineShotRightCentre();
  PlayerAlive = 1;
  // PlayerX + 15, PlayerY + 20 lies inside the Line family's box (dx 0 to 30, dy 10 to 30).
  line[2].x = PlayerX + 15;
  line[2].y = PlayerY + 20;
  MoveLineShotRightCentre();
  EXPECT_EQ(PlayerAlive, 1);

  // The same spot with the record live hits.
  FireLineShotRightCentre();
  // 470 + 4.33 stays under 480, so the lead does not retire the line during this move.
  line[0].y = 470;  // keep the line on the screen
  line[2].x = PlayerX + 15;
  line[2].y = PlayerY + 20;
  // Speed 0 keeps record 2 on the ship for the hit test.
  line[2].speed = 0;
  MoveLineShotRightCentre();
  EXPECT_EQ(PlayerAlive, 0);
}

// ---- retire bounds --------------------------------------------------------

using pool_rules::BoundCase;
using pool_rules::RetireBoundTest;

TEST_P(RetireBoundTest, OnTheBoundStaysJustPastRetires) {
  const BoundCase& c = GetParam();
  // With FrameSeconds 0 the move changes no position, so only the bound check can act.
  FrameSeconds = 0;  // the record stays where it is put
  PlayerAlive = 0;
  *c.active = 1;
  *c.x = c.px;
  *c.y = c.py;
  c.move();
  EXPECT_EQ(*c.active, c.retires ? 0 : 1);
  // A retiring record that is not a lead record is parked at (-500, 2550); a lead record is freed
  // where it is.
  if (c.retires && !c.lead) {
    EXPECT_EQ(*c.x, -500);
    EXPECT_EQ(*c.y, 2550);
  } else {
    EXPECT_EQ(*c.x, c.px);
    EXPECT_EQ(*c.y, c.py);
  }
}

// Margins of 20 to 40 px apply on the left and top. -1 marks falling families, which retire only
// below the screen. ArcGroups is tried through record 3.
std::vector<pool_rules::BoundCase> BoundCases() {
  using pool_rules::MakeFamily;
  return pool_rules::BoundCases({
      MakeFamily("Line", MoveLineShotInnerLeft, LineShotInnerLeftPool[0], true, 30),
      MakeFamily("FanFiveBig", MoveFanFiveBig, FanFiveBigPool[0], false, 40),
      MakeFamily("FanSevenSpin", MoveFanSevenSpin, FanSevenSpinPool[0], false, 20),
      MakeFamily("SpiralCcw", MoveSpiralRightCcw, SpiralRightCcwPool[0], false, 20),
      MakeFamily("ArcGroups", MoveArcGroups, ArcGroupsPool[3], false, -1),
      MakeFamily("TrioLeft", MoveTrioDropsLeft, TrioDropsLeftPool[0], false, -1),
  });
}

INSTANTIATE_TEST_SUITE_P(Families, RetireBoundTest, ::testing::ValuesIn(BoundCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotPoolTest, LineRecordsFollowTheLeadNotTheirOwnPosition) {
  FrameSeconds = 0;
  PlayerAlive = 0;
  // All five records are put live at the same on-screen point.
  for (AimedShot& s : LineShotInnerLeftPool) s = AimedShot{0, 300, 200, 0, 0, 1};
  // Only record 0, the lead, decides, so record 3 far past the right edge stays live.
  LineShotInnerLeftPool[3].x = 900;  // off the screen, but the lead is not
  MoveLineShotInnerLeft();
  for (const AimedShot& s : LineShotInnerLeftPool) EXPECT_EQ(s.active, 1);
  LineShotInnerLeftPool[0].y = 480.01f;
  MoveLineShotInnerLeft();
  for (const AimedShot& s : LineShotInnerLeftPool) EXPECT_EQ(s.active, 0);
}

// ---- hit test -------------------------------------------------------------

using pool_rules::BoxCase;
using pool_rules::HitBoxTest;

TEST_P(HitBoxTest, BoundsAreInclusiveInFloat) {
  const BoxCase& c = GetParam();
  // The record is placed at the ship plus (dx, dy) and does not move. For Line, dx 30 hits and
  // 30.01 misses.
  FrameSeconds = 0;
  *c.active = 1;
  *c.x = PlayerX + c.dx;
  *c.y = PlayerY + c.dy;
  c.move();
  EXPECT_EQ(PlayerAlive, c.hits ? 0 : 1);
}

// Box offsets are relative to the ship. FanFiveBig and Arc start 10 px to its left, the drop pairs
// at its corner.
std::vector<pool_rules::BoxCase> BoxCases() {
  using pool_rules::MakeBoxFamily;
  return pool_rules::BoxCases({
      MakeBoxFamily("Line", MoveLineShotLeftCentre, LineShotLeftCentrePool[0], 0, 30, 10, 30),
      MakeBoxFamily("FanFiveBig", MoveFanFiveBig, FanFiveBigPool[7], -10, 30, 0, 30),
      MakeBoxFamily("FanSevenPlain", MoveFanSevenPlain, FanSevenPlainPool[7], 10, 30, 20, 30),
      MakeBoxFamily("Spiral", MoveSpiralCentreCw, SpiralCentreCwPool[7], 10, 30, 20, 30),
      MakeBoxFamily("DropPairs", MoveDropPairs, DropPairsPool[1], 0, 20, 0, 20),
      MakeBoxFamily("SpreadDropPairs", MoveSpreadDropPairs, SpreadDropPairsPool[1], 0, 20, 0,
                    20),
      MakeBoxFamily("TwinInner", MoveTwinDropsInner, TwinDropsInnerPool[1], 10, 30, 20, 30),
      MakeBoxFamily("Arc", MoveArcGroups, ArcGroupsPool[3], -10, 30, 0, 30),
  });
}

INSTANTIATE_TEST_SUITE_P(Families, HitBoxTest, ::testing::ValuesIn(BoxCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ShotPoolTest, FirstHitClearsPlayerAliveAndTheMoveGoesOn) {
  // Records 0 and 1 on the ship, record 2 past the right edge, record 3
  // flying right at 120 px/s elsewhere.
  FanSevenPlainPool[0] = AngleShot{0, 0, PlayerX + 10, PlayerY + 20, 0, 0, 1};
  FanSevenPlainPool[1] = AngleShot{0, 0, PlayerX + 30, PlayerY + 30, 0, 0, 1};
  FanSevenPlainPool[2] = AngleShot{0, 0, 640.5f, 200, 0, 0, 1};
  FanSevenPlainPool[3] = AngleShot{0, 0, 100, 100, 0, 120, 1};
  // One move clears PlayerAlive on record 0 yet goes on through every later record.
  MoveFanSevenPlain();
  EXPECT_EQ(PlayerAlive, 0);
  EXPECT_EQ(FanSevenPlainPool[0].active, 1) << "the shot flies on after a hit";
  EXPECT_EQ(FanSevenPlainPool[1].active, 1);
  EXPECT_EQ(FanSevenPlainPool[2].active, 0) << "records after the hit still retire";
  // 120 px/s for 1/60 s is 2 px, so 100 becomes 102 and then 104 after the second move.
  EXPECT_NEAR(FanSevenPlainPool[3].x, 102, 1e-4) << "records after the hit still fly";

  // Without the ship, shots keep flying and retiring.
  FanSevenPlainPool[2] = AngleShot{0, 0, 640.5f, 200, 0, 0, 1};
  MoveFanSevenPlain();
  EXPECT_EQ(FanSevenPlainPool[2].active, 0);
  EXPECT_NEAR(FanSevenPlainPool[3].x, 104, 1e-4);
  EXPECT_EQ(PlayerAlive, 0);
}

// ---- draw -----------------------------------------------------------------

struct CellCase {
  std::string name;
  void (*draw)();
  int* frame;
  int before, after;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class DrawCellTest : public ShotPoolTest, public ::testing::WithParamInterface<CellCase> {};

// The draw advances the cell of a parked record in an animated pool by one and wraps 23 to 0.
// Pools without animation keep whatever cell they hold.
TEST_P(DrawCellTest, ParkedRecordAdvancesItsCellOnlyWhenAnimated) {
  const CellCase& c = GetParam();
  *c.frame = c.before;
  c.draw();
  EXPECT_EQ(*c.frame, c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Pools, DrawCellTest,
    ::testing::Values(
        CellCase{"FanFiveSpinStep", DrawFanFiveSpin, &FanFiveSpinPool[4].frame, 5, 6},
        CellCase{"FanFiveSpinWrap", DrawFanFiveSpin, &FanFiveSpinPool[24].frame, 23, 0},
        CellCase{"FanSevenSpinWrap", DrawFanSevenSpin, &FanSevenSpinPool[34].frame, 23, 0},
        CellCase{"SpiralRecord35", DrawSpiralRightCcw, &SpiralRightCcwPool[35].frame, 22, 23},
        CellCase{"SpiralWrap", DrawSpiralLeftCw, &SpiralLeftCwPool[0].frame, 23, 0},
        CellCase{"FanFiveBigFixed", DrawFanFiveBig, &FanFiveBigPool[0].frame, 5, 5},
        CellCase{"LineFixed", DrawLineShotInnerRight, &LineShotInnerRightPool[0].frame, 5, 5},
        CellCase{"ArcsFixed", DrawArcGroups, &ArcGroupsPool[0].frame, 5, 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShotPoolTest, ParkedSpiralCellCyclesOnceAStep) {
  SpiralCentreCcwPool[35].frame = 0;
  // 48 draws are two full cycles of 24 cells, so draw f leaves cell f % 24.
  for (int f = 1; f <= 48; ++f) {
    DrawSpiralCentreCcw();
    ASSERT_EQ(SpiralCentreCcwPool[35].frame, f % 24);
  }
  // Drawing neither arms the record nor moves it off its parked y of 2550.
  EXPECT_EQ(SpiralCentreCcwPool[35].active, 0);
  EXPECT_EQ(SpiralCentreCcwPool[35].y, 2550);
}

}  // namespace
