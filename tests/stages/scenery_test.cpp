// The stages' scenery: back strips on their clock bands, front strips at
// their fixed speeds, the first frame after a reset, and the start base.
#include <gtest/gtest.h>

#include <vector>

#include "engine/frame_timer.h"
#include "game/game_state.h"
#include "game/world_reset.h"
#include "stages/scenery.h"

namespace {

struct StripSpeeds {
  float clock;
  float stageOneBack, stageTwoBack;  // px/s
};

void PrintTo(const StripSpeeds& c, std::ostream* os) { *os << "clock " << c.clock; }

class StageStripBands : public ::testing::TestWithParam<StripSpeeds> {
 protected:
  // One quarter-second frame from the reset: tile 0 moves by speed / 4,
  // exactly, and stands at the playfield's left.
  static void ExpectStep(void (*scroll)(), const BackgroundStrip& strip, float speed) {
    ResetBackgroundsAndPlayer();
    StageClock = GetParam().clock;
    FrameSeconds = 0.25f;
    scroll();
    EXPECT_EQ(strip[0].y, speed / 4);
    EXPECT_EQ(strip[0].x, 140);
    EXPECT_EQ(strip[4999].y, -2399520 + speed / 4);
    EXPECT_EQ(strip[4999].x, 140);
  }
};

TEST_P(StageStripBands, StageOneBackStripMovesAtTheSumOfItsBands) {
  ExpectStep(ScrollStageOneBackStrip, StageOneBackStrip, GetParam().stageOneBack);
}

TEST_P(StageStripBands, StageTwoBackStripMovesAtTheSumOfItsBands) {
  ExpectStep(ScrollStageTwoBackStrip, StageTwoBackStrip, GetParam().stageTwoBack);
}

TEST_P(StageStripBands, FrontStripsKeepTheirSpeedsAtEveryClock) {
  ExpectStep(ScrollStageOneFrontStrip, StageOneFrontStrip, 130);
  ExpectStep(ScrollStageTwoFrontStrip, StageTwoFrontStrip, 100);
}

// Each row of both tables on its own bounds; on a shared edge both act.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, StageStripBands,
    ::testing::Values(
        StripSpeeds{-0.01f, 0, 0}, StripSpeeds{0, 140, 180}, StripSpeeds{250, 140, 180},
        StripSpeeds{400, 140, 380}, StripSpeeds{425, 140, 200}, StripSpeeds{450, 140, 450},
        StripSpeeds{475, 140, 250}, StripSpeeds{499.9f, 140, 250}, StripSpeeds{500, 290, 570},
        StripSpeeds{515, 150, 320}, StripSpeeds{530, 400, 320}, StripSpeeds{545, 250, 320},
        StripSpeeds{550, 250, 710}, StripSpeeds{560, 600, 390}, StripSpeeds{575, 350, 390},
        StripSpeeds{590, 800, 390}, StripSpeeds{600, 450, 840}, StripSpeeds{605, 450, 450},
        StripSpeeds{620, 1000, 450}, StripSpeeds{635, 550, 450}, StripSpeeds{650, 1200, 850},
        StripSpeeds{800, 650, 400}, StripSpeeds{1000, 950, 760}, StripSpeeds{1075, 300, 360},
        StripSpeeds{1149.9f, 300, 360}, StripSpeeds{1150, 450, 600},
        StripSpeeds{5000, 150, 240}));

struct TileDraw {
  int x, y;
};

TileDraw FirstTileDraw(BackgroundStrip& strip, float speed) {
  TileDraw first{0, 0};
  int i = 0;
  WalkStrip(strip, speed, [&](int x, int y) {
    if (i++ == 0) first = {x, y};
  });
  return first;
}

// The reset leaves the stage strips 40 px left of the playfield; the first
// frame draws them there, the second at the playfield's left.
TEST(StageStrips, FirstFrameAfterResetDrawsFortyPixelsLeft) {
  ResetBackgroundsAndPlayer();
  FrameSeconds = 0.25f;
  for (BackgroundStrip* strip :
       {&StageOneBackStrip, &StageOneFrontStrip, &StageTwoBackStrip, &StageTwoFrontStrip}) {
    const TileDraw first = FirstTileDraw(*strip, 130);
    EXPECT_EQ(first.x, 100);
    EXPECT_EQ(first.y, 0);
    const TileDraw second = FirstTileDraw(*strip, 130);
    EXPECT_EQ(second.x, 140);
    EXPECT_EQ(second.y, 32);  // 32.5 truncated
  }
}

// Nothing sets a tile's drift, but the stage-two back strip reads it after
// the move; the other strips stand at the left whatever it holds.
TEST(StageStrips, OnlyTheStageTwoBackStripTakesItsDrift) {
  ResetBackgroundsAndPlayer();
  StageClock = 100;
  FrameSeconds = 0.25f;
  for (BackgroundStrip* strip :
       {&StageOneBackStrip, &StageOneFrontStrip, &StageTwoBackStrip, &StageTwoFrontStrip})
    (*strip)[3].drift = 40;
  ScrollStageOneBackStrip();
  ScrollStageOneFrontStrip();
  ScrollStageTwoBackStrip();
  ScrollStageTwoFrontStrip();
  EXPECT_EQ(StageTwoBackStrip[3].x, 150);
  EXPECT_EQ(StageTwoBackStrip[2].x, 140);
  EXPECT_EQ(StageOneBackStrip[3].x, 140);
  EXPECT_EQ(StageOneFrontStrip[3].x, 140);
  EXPECT_EQ(StageTwoFrontStrip[3].x, 140);
}

// Stage one's clock runs through every band; the screen's neighbours must
// still abut although each tile rounds its own move.
TEST(StageStrips, VisibleNeighboursStayTogether) {
  ResetBackgroundsAndPlayer();
  StageClock = 0;
  FrameSeconds = 1.0f / 60;
  for (int frame = 0; frame < 4000; ++frame) {
    StageClock += FrameSeconds * 20;
    ScrollStageOneBackStrip();
    ScrollStageTwoBackStrip();
  }
  for (const BackgroundStrip* strip : {&StageOneBackStrip, &StageTwoBackStrip}) {
    int checked = 0;
    for (int i = 0; i + 1 < StripTileCount; ++i) {
      const float y = (*strip)[i].y;
      if (y < -480 || y > 480) continue;
      EXPECT_NEAR((*strip)[i + 1].y, y - 480, 1.0f) << "tiles " << i << " and " << i + 1;
      ++checked;
    }
    EXPECT_GE(checked, 1);
  }
}

struct BaseCase {
  const char* name;
  float clock;
  StartBasePicture before, after;
};

void PrintTo(const BaseCase& c, std::ostream* os) { *os << c.name; }

class StartBaseFrame : public ::testing::TestWithParam<BaseCase> {};

TEST_P(StartBaseFrame, MovesAndParksByTheClock) {
  const BaseCase& c = GetParam();
  StartBase = c.before;
  StageClock = c.clock;
  FrameSeconds = 0.25f;
  ScrollStartBase();
  EXPECT_EQ(StartBase.x, c.after.x);
  EXPECT_EQ(StartBase.y, c.after.y);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StartBaseFrame,
    ::testing::Values(
        BaseCase{"FirstFrameStandsAtTheLeft", 0.3f, {100, 120}, {140, 120}},
        BaseCase{"StillBeforeClockZero", -1, {140, 120}, {140, 120}},
        BaseCase{"StillJustBelow140", 139.9f, {140, 120}, {140, 120}},
        BaseCase{"SlidesFrom140", 140, {140, 120}, {140, 157.5f}},
        BaseCase{"SlidesUpTo1000", 1000, {140, 300}, {140, 337.5f}},
        BaseCase{"StopsPast1000", 1000.5f, {140, 300}, {140, 300}},
        BaseCase{"ExactlyAt650Stays", 500, {140, 612.5f}, {140, 650}},
        BaseCase{"Past650Parks", 500, {140, 612.75f}, {-100, 2550}},
        BaseCase{"StillButBelow650Parks", 10, {140, 650.25f}, {-100, 2550}},
        BaseCase{"ParkedStaysParked", 500, {-100, 2550}, {-100, 2550}},
        BaseCase{"ParkedStaysParkedLate", 5000, {-100, 2550}, {-100, 2550}}),
    [](const ::testing::TestParamInfo<BaseCase>& info) { return info.param.name; });

// Stage one's clock at 20 units a second: still for 7 s, then about 3.5 s of
// sliding before it is parked.
TEST(StartBase, StandsSevenSecondsThenLeavesInThreeAndAHalf) {
  ResetBackgroundsAndPlayer();
  StageClock = 0;
  FrameSeconds = 1.0f / 60;
  int firstMove = 0, parked = 0;
  for (int frame = 1; frame <= 1200 && !parked; ++frame) {
    StageClock += FrameSeconds * 20;
    const float y = StartBase.y;
    ScrollStartBase();
    if (!firstMove && StartBase.y != y) firstMove = frame;
    if (StartBase.y == 2550) parked = frame;
  }
  EXPECT_NEAR(firstMove, 420, 1);
  EXPECT_NEAR(parked - firstMove, 212, 2);
}

}  // namespace
