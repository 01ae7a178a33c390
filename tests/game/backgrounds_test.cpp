// The main background strip: its speed bands on the stage clock, where its
// tiles are drawn on the first frames after a reset, and how it holds
// together; the star field's fall and its return at the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/frame_timer.h"
#include "game/backgrounds.h"
#include "game/game_state.h"
#include "game/world_reset.h"

namespace {

struct BandCase {
  float clock;
  float speed;  // px/s
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << "clock " << c.clock; }

class MainStripBands : public ::testing::TestWithParam<BandCase> {};

// One frame of a quarter second from the reset: tile 0 moves by speed / 4,
// exactly, and every tile by the same amount.
TEST_P(MainStripBands, TileMovesAtTheSumOfItsBands) {
  ResetBackgroundsAndPlayer();
  StageClock = GetParam().clock;
  FrameSeconds = 0.25f;
  ScrollMainBackground();
  const float step = GetParam().speed / 4;
  EXPECT_EQ(MainBackgroundStrip[0].y, 0 + step);
  EXPECT_EQ(MainBackgroundStrip[1].y, -480 + step);
  EXPECT_EQ(MainBackgroundStrip[4999].y, -2399520 + step);
}

// Each row on its own bounds: below, inside and on both edges; on a shared
// edge both rows act.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, MainStripBands,
    ::testing::Values(BandCase{-0.01f, 0}, BandCase{0, 150}, BandCase{250, 150},
                      BandCase{499.9f, 150}, BandCase{500, 350}, BandCase{515, 200},
                      BandCase{530, 500}, BandCase{545, 300}, BandCase{560, 700},
                      BandCase{575, 400}, BandCase{590, 700}, BandCase{605, 300},
                      BandCase{620, 700}, BandCase{635, 400}, BandCase{650, 650},
                      BandCase{800, 250}, BandCase{1000, 450}, BandCase{1075, 200},
                      BandCase{1149.9f, 200}, BandCase{1150, 350}, BandCase{5000, 150}));

struct TileDraw {
  int x, y;
};

// Draws of tiles 0, 1 and 4999 in one walk.
std::vector<TileDraw> WalkAndWatch(BackgroundStrip& strip, float speed) {
  std::vector<TileDraw> seen;
  int i = 0;
  WalkStrip(strip, speed, [&](int x, int y) {
    if (i == 0 || i == 1 || i == StripTileCount - 1) seen.push_back({x, y});
    ++i;
  });
  EXPECT_EQ(i, StripTileCount);
  return seen;
}

// The reset leaves the main strip off the view: the first frame draws it there
// and only then stands it at the playfield's left.
TEST(MainStrip, FirstFrameAfterResetIsDrawnOffTheViewThenStandsAtTheLeft) {
  ResetBackgroundsAndPlayer();
  FrameSeconds = 0.25f;
  const std::vector<TileDraw> first = WalkAndWatch(MainBackgroundStrip, 150);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[0].x, -500);
  EXPECT_EQ(first[0].y, 0);
  EXPECT_EQ(first[1].x, -500);
  EXPECT_EQ(first[1].y, -480);
  EXPECT_EQ(first[2].y, -2399520);

  const std::vector<TileDraw> second = WalkAndWatch(MainBackgroundStrip, 150);
  ASSERT_EQ(second.size(), 3u);
  EXPECT_EQ(second[0].x, 140);
  EXPECT_EQ(second[0].y, 37);  // 37.5 truncated
  EXPECT_EQ(second[1].x, 140);
  EXPECT_EQ(second[1].y, -442);  // -442.5 truncated toward zero
  EXPECT_EQ(second[2].x, 140);
}

TEST(MainStrip, OneScrollStandsEveryTileAtThePlayfieldLeft) {
  ResetBackgroundsAndPlayer();
  StageClock = 10;
  FrameSeconds = 1.0f / 60;
  ScrollMainBackground();
  for (int i = 0; i < StripTileCount; ++i) ASSERT_EQ(MainBackgroundStrip[i].x, 140) << "tile " << i;
}

// Each tile rounds its own move, so far tiles drift apart by fractions of a
// pixel; neighbours on the screen must still abut.
TEST(MainStrip, VisibleNeighboursStayTogetherThroughEveryBand) {
  ResetBackgroundsAndPlayer();
  StageClock = 0;
  FrameSeconds = 1.0f / 60;
  for (int frame = 0; frame < 4000; ++frame) {  // clock 0 to about 1333
    StageClock += FrameSeconds * 20;
    ScrollMainBackground();
  }
  int checked = 0;
  for (int i = 0; i + 1 < StripTileCount; ++i) {
    const float y = MainBackgroundStrip[i].y;
    if (y < -480 || y > 480) continue;
    EXPECT_NEAR(MainBackgroundStrip[i + 1].y, y - 480, 1.0f) << "tiles " << i << " and " << i + 1;
    ++checked;
  }
  EXPECT_GE(checked, 1);
}

class StarField : public ::testing::Test {
 protected:
  void SetUp() override {
    FrameSeconds = 0;
    for (Star& s : Stars) s = Star{0, 200, 100, 0, 0};  // none comes back
  }
};

TEST_F(StarField, FallsAtItsSpeedAndTakesItsDriftOnce) {
  Stars[0] = Star{3, 200, 100, 30, 120};
  FrameSeconds = 0.25f;
  UpdateStarField(80, 80);
  EXPECT_EQ(Stars[0].y, 130);
  EXPECT_EQ(Stars[0].x, 207.5f);
  EXPECT_EQ(Stars[0].drift, 0);
  EXPECT_EQ(Stars[0].kind, 3);
  EXPECT_EQ(Stars[0].speed, 120);
  UpdateStarField(80, 80);
  EXPECT_EQ(Stars[0].y, 160);
  EXPECT_EQ(Stars[0].x, 207.5f);
}

// A star exactly at the bottom stays; one past it comes back with kind,
// column, height and speed from four consecutive draws, in that order.
TEST_F(StarField, ComesBackPastTheBottomFromFourDrawsInOrder) {
  Stars[0] = Star{1, 50, 480, 0, 100};
  Stars[1] = Star{2, 60, 480.01f, 0, 100};
  std::srand(4242);
  const int r[5] = {std::rand(), std::rand(), std::rand(), std::rand(), std::rand()};
  std::srand(4242);
  UpdateStarField(130, 130);

  EXPECT_EQ(Stars[0].kind, 1);
  EXPECT_EQ(Stars[0].y, 480);

  EXPECT_EQ(Stars[1].kind, r[0] % 7);
  EXPECT_EQ(Stars[1].x, r[1] % 640);
  EXPECT_EQ(Stars[1].y, -(r[2] % 50));
  EXPECT_EQ(Stars[1].speed, 130 + r[3] % 130);
  EXPECT_EQ(std::rand(), r[4]) << "exactly four draws";
}

struct StarRange {
  int range, base;
  int slowest, fastest;
};

void PrintTo(const StarRange& c, std::ostream* os) { *os << "(" << c.range << ", " << c.base << ")"; }

class StarReturns : public ::testing::TestWithParam<StarRange> {};

TEST_P(StarReturns, StayInTheirRanges) {
  const StarRange c = GetParam();
  std::srand(77);
  FrameSeconds = 0;
  int minSpeed = 1 << 30, maxSpeed = -1, minX = 1 << 30, maxX = -1, minY = 1, maxY = -100;
  int minKind = 7, maxKind = -1;
  for (int round = 0; round < 100; ++round) {
    for (Star& s : Stars) s = Star{0, 0, 500, 0, 0};
    UpdateStarField(c.range, c.base);
    for (const Star& s : Stars) {
      minSpeed = std::min(minSpeed, static_cast<int>(s.speed));
      maxSpeed = std::max(maxSpeed, static_cast<int>(s.speed));
      minX = std::min(minX, static_cast<int>(s.x));
      maxX = std::max(maxX, static_cast<int>(s.x));
      minY = std::min(minY, static_cast<int>(s.y));
      maxY = std::max(maxY, static_cast<int>(s.y));
      minKind = std::min(minKind, s.kind);
      maxKind = std::max(maxKind, s.kind);
    }
  }
  EXPECT_EQ(minSpeed, c.slowest);
  EXPECT_EQ(maxSpeed, c.fastest);
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(maxX, 639);
  EXPECT_EQ(minY, -49);
  EXPECT_EQ(maxY, 0);
  EXPECT_EQ(minKind, 0);
  EXPECT_EQ(maxKind, 6);
}

INSTANTIATE_TEST_SUITE_P(StageAndEndingCalls, StarReturns,
                         ::testing::Values(StarRange{80, 80, 80, 159}, StarRange{130, 130, 130, 259}));

// A star is drawn where it stood before the move, and a returned star shows
// first at its new place on the next frame.
TEST_F(StarField, DrawnBeforeItMovesAndReturnedStarsShowNextFrame) {
  Stars[0] = Star{4, 300, 470, 0, 100};
  FrameSeconds = 0.25f;
  std::vector<TileDraw> drawn;
  int seen = 0;
  auto watch = [&](int x, int y, int) {
    if (seen++ == 0) drawn.push_back({x, y});
  };
  WalkStars(80, 80, watch);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].x, 300);
  EXPECT_EQ(drawn[0].y, 470);
  ASSERT_LE(Stars[0].y, 0);  // came back
  const Star back = Stars[0];
  drawn.clear();
  seen = 0;
  WalkStars(80, 80, watch);
  EXPECT_EQ(drawn[0].x, static_cast<int>(back.x));
  EXPECT_EQ(drawn[0].y, static_cast<int>(back.y));
}

}  // namespace
