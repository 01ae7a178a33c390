// Where the strips stand, where stars come back and where the score panel
// and the ranking sit, in every layout; the speeds are the same in both
// revisions.
#include <gtest/gtest.h>

#include <vector>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "game/backgrounds.h"
#include "game/game_state.h"
#include "game/score_panel.h"
#include "game/world_reset.h"
#include "stages/scenery.h"

namespace {

struct Places {
  int w, h;
  int standX;                          // strips after their first scroll
  int scoreX, hiX, livesX, labelX;     // first digit of each, and the label
  int panelX, panelY, firstRowY;       // ranking
  int rankX, valueX;
};

constexpr Places Table[] = {
    {640, 480, 140, 120, 300, 420, 395, 120, 40, 165, 150, 230},
    {800, 600, 220, 200, 380, 500, 475, 200, 100, 225, 230, 310},
    {360, 480, 0, -20, 160, 280, 255, -20, 40, 165, 10, 90},
    {360, 600, 0, -20, 160, 280, 255, -20, 100, 225, 10, 90},
};

const Places& ThisLayout() {
  for (const Places& p : Table)
    if (p.w == cfg::W && p.h == cfg::H) return p;
  ADD_FAILURE() << "no row for this layout";
  return Table[0];
}

struct Blit {
  int x, y, picture;
};

std::vector<Blit> Record(void (*walk)(std::vector<Blit>&)) {
  std::vector<Blit> out;
  walk(out);
  return out;
}

TEST(SceneryLayout, StripsStandAtThePlayfieldLeftAfterTheirFirstScroll) {
  const Places& p = ThisLayout();
  ResetBackgroundsAndPlayer();
  StageClock = 620;
  FrameSeconds = 0.25f;
  ScrollMainBackground();
  ScrollStageOneBackStrip();
  ScrollStageOneFrontStrip();
  ScrollStageTwoBackStrip();
  ScrollStageTwoFrontStrip();
  ScrollStartBase();
  const float top = cfg::H - 480;
  // The same speeds in every layout and revision: 700, 1000, 130, 450, 100.
  EXPECT_EQ(MainBackgroundStrip[0].y, top + 175);
  EXPECT_EQ(StageOneBackStrip[0].y, top + 250);
  EXPECT_EQ(StageOneFrontStrip[0].y, top + 32.5f);
  EXPECT_EQ(StageTwoBackStrip[0].y, top + 112.5f);
  EXPECT_EQ(StageTwoFrontStrip[0].y, top + 25);
  for (const BackgroundStrip* s : {&MainBackgroundStrip, &StageOneBackStrip, &StageOneFrontStrip,
                                   &StageTwoBackStrip, &StageTwoFrontStrip})
    EXPECT_EQ((*s)[0].x, p.standX);
  EXPECT_EQ(StartBase.x, p.standX);
  EXPECT_EQ(StartBase.y, top + 120 + 37.5f);
}

// The start base parks below 650 in every layout, the taller ones included.
TEST(SceneryLayout, StartBaseParksBelow650) {
  StageClock = 500;
  FrameSeconds = 0.25f;
  StartBase = {0, 612.5f};
  ScrollStartBase();
  EXPECT_EQ(StartBase.y, 650);
  ScrollStartBase();
  EXPECT_EQ(StartBase.x, -100);
  EXPECT_EQ(StartBase.y, 2550);
}

TEST(SceneryLayout, StarsComeBackPastTheScreenBottom) {
  FrameSeconds = 0;
  for (Star& s : Stars) s = Star{0, 10, 0, 0, 0};
  Stars[0] = Star{5, 10, static_cast<float>(cfg::H), 0, 0};
  Stars[1] = Star{5, 10, cfg::H + 0.01f, 0, 0};
  UpdateStarField(80, 80);
  EXPECT_EQ(Stars[0].y, cfg::H);
  EXPECT_LE(Stars[1].y, 0);
  EXPECT_GE(Stars[1].speed, 80);
}

TEST(SceneryLayout, ScorePanelPlaces) {
  const Places& p = ThisLayout();
  const std::vector<Blit> b = Record([](std::vector<Blit>& out) {
    WalkScorePanel(1, 2, 3, [&](int x, int y, int id, int, int, int, int) { out.push_back({x, y, id}); });
  });
  ASSERT_EQ(b.size(), 22u);
  EXPECT_EQ(b[0].x, p.scoreX);
  EXPECT_EQ(b[0].y, 0);
  EXPECT_EQ(b[8].x, p.scoreX + 160);
  EXPECT_EQ(b[9].x, p.hiX);
  EXPECT_EQ(b[9].y, 6);
  EXPECT_EQ(b[18].x, p.livesX);
  EXPECT_EQ(b[18].y, 6);
  EXPECT_EQ(b[21].x, p.labelX);
  EXPECT_EQ(b[21].y, 6);
}

// The ranking is centred in the taller layouts by half the extra height.
TEST(SceneryLayout, RankingPlaces) {
  const Places& p = ThisLayout();
  const std::vector<Blit> b = Record([](std::vector<Blit>& out) {
    WalkRanking(500, 0, [&](int x, int y, int id, int, int, int, int) { out.push_back({x, y, id}); });
  });
  ASSERT_EQ(b.size(), 71u);
  EXPECT_EQ(b[0].x, p.panelX);
  EXPECT_EQ(b[0].y, p.panelY);
  EXPECT_EQ(b[1].x, p.rankX);
  EXPECT_EQ(b[1].y, p.firstRowY);
  EXPECT_EQ(b[2].x, p.valueX);
  EXPECT_EQ(b[2].y, p.firstRowY);
  EXPECT_EQ(b[61].x, p.rankX);
  EXPECT_EQ(b[61].y, p.firstRowY + 240);
}

}  // namespace
