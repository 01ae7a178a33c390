// Where the reset of the backgrounds and player puts the ship, the strips
// and the start base, and how many lives it gives, in every layout.
#include <gtest/gtest.h>

#include "config/build_config.h"
#include "game/backgrounds.h"
#include "game/player.h"
#include "game/world_reset.h"
#include "stages/scenery.h"

namespace {

struct Layout {
  int w, h, revision;
  float shipX, shipY;
  float stripX;      // stage strips and start base
  float firstTileY;  // tile 0 of every strip
  float baseY;
  int lives;
};

constexpr Layout Layouts[] = {
    {640, 480, 1, 290, 400, 100, 0, 120, 1},   {800, 600, 1, 370, 520, 180, 120, 240, 1},
    {360, 480, 1, 150, 400, -40, 0, 120, 1},   {360, 600, 1, 150, 520, -40, 120, 240, 1},
    {640, 480, 2, 290, 400, 100, 0, 120, 999}, {800, 600, 2, 370, 520, 180, 120, 240, 999},
    {360, 480, 2, 150, 400, -40, 0, 120, 999}, {360, 600, 2, 150, 520, -40, 120, 240, 999},
};

const Layout& ThisBuild() {
  for (const Layout& l : Layouts)
    if (l.w == cfg::W && l.h == cfg::H && l.revision == cfg::Revision) return l;
  ADD_FAILURE() << "no row for this layout";
  return Layouts[0];
}

TEST(Layout, ShipLivesAndStartBase) {
  const Layout& l = ThisBuild();
  PlayerX = PlayerY = 0;
  Lives = 111;
  ResetBackgroundsAndPlayer();
  EXPECT_EQ(PlayerX, l.shipX);
  EXPECT_EQ(PlayerY, l.shipY);
  EXPECT_EQ(Lives, l.lives);
  EXPECT_EQ(StartBase.x, l.stripX);
  EXPECT_EQ(StartBase.y, l.baseY);
}

TEST(Layout, StripsStackUpFromTheirFirstTile) {
  const Layout& l = ThisBuild();
  for (BackgroundStrip* strip : {&StageOneFrontStrip, &StageOneBackStrip, &StageTwoFrontStrip,
                                 &StageTwoBackStrip, &MainBackgroundStrip})
    for (auto& tile : *strip) tile = BackgroundTile{7, 7, 7};
  ResetBackgroundsAndPlayer();
  for (const BackgroundStrip* strip : {&StageOneFrontStrip, &StageOneBackStrip,
                                       &StageTwoFrontStrip, &StageTwoBackStrip}) {
    EXPECT_EQ((*strip)[0].x, l.stripX);
    EXPECT_EQ((*strip)[4999].x, l.stripX);
  }
  for (const BackgroundStrip* strip : {&StageOneFrontStrip, &StageOneBackStrip,
                                       &StageTwoFrontStrip, &StageTwoBackStrip,
                                       &MainBackgroundStrip}) {
    EXPECT_EQ((*strip)[0].y, l.firstTileY);
    EXPECT_EQ((*strip)[1].y, l.firstTileY - 480);
    EXPECT_EQ((*strip)[4999].y, l.firstTileY - 2399520);  // exact in single precision
    EXPECT_EQ((*strip)[4999].drift, 0);
  }
  EXPECT_EQ(MainBackgroundStrip[0].x, -500);  // off the view until its first scroll
}

}  // namespace
