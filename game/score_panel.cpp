/*
 * Draws the score panel and the ranking through Blit, which matches the draw signature the Walk
 * templates take.
 */
#include "game/score_panel.h"

#include "engine/objects.h"
#include "game/player.h"

namespace {

constexpr RankingTable RankingConstants{100000000, 70000000, 30000000, 20000000,
                                        1000000,   700000,   50000};

void Blit(int x, int y, int picture, int left, int top, int right, int bottom) {
  DrawObject(x, y, picture, left, top, right, bottom);
}

}  // namespace

RankingTable RankingRows(int hiScore, int score) {
  RankingTable rows = RankingConstants;
  for (int& row : rows) {
    // Example: with hi-score 800000 and score 0, no row is reached until 700000, so that row shows
    // 800000; below 50000 no row changes.
    if (hiScore >= row || score >= row) {
      row = hiScore;
      break;
    }
  }
  return rows;
}

void DrawScorePanel() { WalkScorePanel(Score, HiScore, Lives, Blit); }

void DrawRanking() { WalkRanking(HiScore, Score, Blit); }
