// The ending in every layout and revision: where its pictures and lines
// stand, the years of the two lines the second revision moved on, the pace
// of its clock and the rest after its present.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/ending.h"
#include "game/game_state.h"
#include "platform/platform.h"
#include "tests/game/ending_setup.h"

namespace {

using namespace ending_setup;

// One row per screen size and revision. ThisBuild picks the row matching the compiled cfg::W,
// cfg::H and cfg::Revision, so each binary checks only its own row.
struct Build {
  int w, h, revision;
  int textX;                     // every line; line 1 at y 180
  int pictureX, pictureY;        // PXCG1 and PXCG2
  int congratulationX;           // MYGOODN, at y 100
  int rankingPanelY;
  // Stage-clock units added per second of frame time. ClockPace multiplies this by FrameSeconds:
  // in revision 1, 18 × 0.5 gives 9.
  float unitsPerSecond;
  std::int64_t restNanos;        // after the present
  const char* thisGamesYear;     // lines 1 and 6
};

// Positions depend on the layout alone. Revisions differ only in pace, rest and year. The 360-wide
// layouts sit 140 left of the 640-wide ones (textX 200 → 60, pictureX 140 → 0, congratulationX 170
// → 30), and the 800-wide ones sit 80 right of them.
constexpr Build Builds[] = {
    {640, 480, 1, 200, 140, 0, 170, 40, 18, 10000000, "2011 "},
    {800, 600, 1, 280, 220, 120, 250, 100, 18, 10000000, "2011 "},
    {360, 480, 1, 60, 0, 0, 30, 40, 18, 10000000, "2011 "},
    {360, 600, 1, 60, 0, 120, 30, 100, 18, 10000000, "2011 "},
    {640, 480, 2, 200, 140, 0, 170, 40, 20, 0, "2012 "},
    {800, 600, 2, 280, 220, 120, 250, 100, 20, 0, "2012 "},
    {360, 480, 2, 60, 0, 0, 30, 40, 20, 0, "2012 "},
    {360, 600, 2, 60, 0, 120, 30, 100, 20, 0, "2012 "},
};

// With no matching row the test is marked failed, but the first row is still returned so the
// caller has values to read.
const Build& ThisBuild() {
  for (const Build& b : Builds)
    if (b.w == cfg::W && b.h == cfg::H && b.revision == cfg::Revision) return b;
  ADD_FAILURE() << "no row for this build";
  return Builds[0];
}

// Coordinates outside the screen count as black without reading a pixel. So an edge check such as
// pictureX - 1 with pictureX 0 passes.
bool Black(int x, int y) {
  if (x < 0 || y < 0 || x >= cfg::W || y >= cfg::H) return true;  // off the screen
  return Px(x, y) == 0;
}

using EndingLayout = EndingScreen;

TEST_F(EndingLayout, PicturesStandOnTheBottomOfTheScreen) {
  const Build& b = ThisBuild();
  // Clock 800 shows the first picture and 1000 the second. Each picture is 360 × 480: both corners
  // are lit, and the pixels just left of, above and right of it are black. For a 600-high layout,
  // pictureY 120 + 479 reaches row 599, the screen's bottom.
  for (float c : {800.0f, 1000.0f}) {
    FrameAt(c);
    const Rgb colour = c < 900 ? FirstPicture : SecondPicture;
    EXPECT_TRUE(Shows({b.pictureX, b.pictureY, colour})) << c;
    EXPECT_TRUE(Shows({b.pictureX + 359, b.pictureY + 479, colour})) << c;
    EXPECT_TRUE(Black(b.pictureX - 1, b.pictureY)) << c;
    EXPECT_TRUE(Black(b.pictureX, b.pictureY - 1)) << c;
    EXPECT_TRUE(Black(b.pictureX + 360, b.pictureY + 479)) << c;
  }
}

TEST_F(EndingLayout, CongratulationAndRankingPanelStandWhereTheyBelong) {
  const Build& b = ThisBuild();
  // At clock 150 the congratulation fills 300 × 100 from y 100 to 199. At clock 400 the ranking
  // panel's top edge is checked in that block's middle column.
  FrameAt(150);
  EXPECT_TRUE(Shows({b.congratulationX, 100, Congratulation}));
  EXPECT_TRUE(Shows({b.congratulationX + 299, 199, Congratulation}));
  EXPECT_TRUE(Black(b.congratulationX, 99));
  EXPECT_TRUE(Black(b.congratulationX, 200));
  FrameAt(400);
  EXPECT_TRUE(Shows({b.congratulationX + 150, b.rankingPanelY, RankingPanel}));
  EXPECT_TRUE(Black(b.congratulationX + 150, b.rankingPanelY - 1));
}

TEST_F(EndingLayout, TextLinesStandAtTheirPlacesAndFitTheScreen) {
  const Build& b = ThisBuild();
  FrameAt(600);
  // The frame is copied before ClearScreen, then only the seven lines are redrawn, 20 px apart
  // from y 180. Equal buffers mean the frame held exactly those lines.
  const std::vector<std::uint8_t> shown = BackBuffer->pixels;
  ClearScreen();
  for (int k = 0; k < 7; ++k) DrawTextLine(b.textX, 180 + 20 * k, EndingTextLines[k]);
  EXPECT_TRUE(shown == BackBuffer->pixels) << "the lines differ from the seven at their places";
  for (int k = 0; k < 7; ++k) {
    const int top = 180 + 20 * k;
    EXPECT_TRUE(Shows({b.textX, top, TextBack})) << "line " << k + 1;
    EXPECT_TRUE(Black(b.textX - 1, top)) << "line " << k + 1;
    // The screen's last column must be black across each line's 12 rows, so no line reaches the
    // right edge.
    for (int y = top; y < top + 12; ++y)
      EXPECT_TRUE(Black(cfg::W - 1, y)) << "line " << k + 1 << " runs off the screen";
  }
}

TEST(EndingLayoutLines, ThisGamesYearOnLinesOneAndSix) {
  const Build& b = ThisBuild();
  EXPECT_EQ(std::strncmp(EndingTextLines[0], b.thisGamesYear, 5), 0) << EndingTextLines[0];
  EXPECT_EQ(std::strncmp(EndingTextLines[5], b.thisGamesYear, 5), 0) << EndingTextLines[5];
  const char* others[4] = {"2001 ", "2003 ", "2010 ", "2011 "};
  for (int k = 1; k <= 4; ++k)
    EXPECT_EQ(std::strncmp(EndingTextLines[k], others[k - 1], 5), 0) << EndingTextLines[k];
}

TEST_F(EndingLayout, ClockPace) {
  const Build& b = ThisBuild();
  // Entering the state restarts the clock before the step. From 5000 it ends at exactly
  // unitsPerSecond × 0.5, which is 10 in revision 2.
  StageClock = 5000;
  StateEntered = 1;
  FrameSeconds = 0.5f;
  RunEndingSequence();
  EXPECT_EQ(StageClock, b.unitsPerSecond * 0.5f);
  StateEntered = 0;
  // A quarter-second step from here lands exactly on 1100.5, and the state stays 4. For example,
  // revision 1 starts from 1100.5 - 4.5 = 1096. Landing on 1101 hands over to state 1.
  StageClock = 1100.5f - b.unitsPerSecond * 0.25f;  // lands between the last window and the end
  FrameSeconds = 0.25f;
  RunEndingSequence();
  EXPECT_EQ(GameState, 4);
  StageClock = 1101 - b.unitsPerSecond * 0.25f;
  RunEndingSequence();
  EXPECT_EQ(GameState, 1);
}

TEST_F(EndingLayout, RestAfterThePresentOnlyInTheFirstRevision) {
  const Build& b = ThisBuild();
  const std::int64_t before = plat::VirtualNanos();
  // blank is the first 1/60 s boundary after the start, in integer nanoseconds; a start at 0 gives
  // 16666666. FrameAt(600) must end exactly restNanos past it.
  const std::int64_t blank = (before * 60 / 1000000000 + 1) * 1000000000 / 60;
  FrameAt(600);
  EXPECT_EQ(plat::VirtualNanos() - blank, b.restNanos);
}

}  // namespace
