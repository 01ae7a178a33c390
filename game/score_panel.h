// The score panel over the playfield and the ending's ranking table.
#pragma once

#include <array>

#include "config/build_config.h"
#include "engine/life_cycle.h"
#include "game/image_handles.h"

void DrawScorePanel();
void DrawRanking();

constexpr int RankingRowCount = 7;
using RankingTable = std::array<int, RankingRowCount>;

// The fixed rows, with the first one that the hi-score or the score reaches
// replaced by the hi-score; the rows below keep their constants.
RankingTable RankingRows(int hiScore, int score);

// The blits behind the draws, passed in as
// draw(x, y, picture, left, top, right, bottom) so a test can watch them.

// Each character of value's text is one digit cell, step pixels apart.
template <class Cell>
inline void WalkDigits(const char* format, int value, int x, int y, int step, Cell cell) {
  char text[32];
  FormatString32(text, format, value);  // empty on overflow: nothing is drawn
  for (int k = 0; text[k] != '\0'; ++k) cell(x + step * k, y, text[k] - '0');
}

template <class Draw>
inline auto LargeDigit(Draw& draw) {
  const int picture = ImageHandles.SUJI09_2;
  return [&draw, picture](int x, int y, int d) { draw(x, y, picture, 20 * d, 0, 20 * d + 20, 25); };
}

template <class Draw>
inline auto SmallDigit(Draw& draw) {
  const int picture = ImageHandles.MYMY;
  return [&draw, picture](int x, int y, int d) { draw(x, y, picture, 8 + 7 * d, 70, 15 + 7 * d, 80); };
}

template <class Draw>
void WalkScorePanel(int score, int hiScore, int lives, Draw draw) {
  constexpr int x0 = cfg::X0;
  WalkDigits("%09d", score, x0 - 20, 0, 20, LargeDigit(draw));
  WalkDigits("%09d", hiScore, x0 + 160, 6, 10, SmallDigit(draw));
  if (lives >= 0) WalkDigits("%03d", lives, x0 + 280, 6, 10, SmallDigit(draw));
  draw(x0 + 255, 6, ImageHandles.MYMY, 200, 70, 224, 80);  // hi-score label
}

template <class Draw>
void WalkRanking(int hiScore, int score, Draw draw) {
  constexpr int x0 = cfg::X0;
  constexpr int top = cfg::DY / 2;  // the panel is centred in the taller layouts
  const RankingTable rows = RankingRows(hiScore, score);
  draw(x0 - 20, 40 + top, ImageHandles.RANKING1, 0, 0, 400, 100);
  for (int i = 0; i < RankingRowCount; ++i) {
    const int y = 165 + top + 40 * i;
    LargeDigit(draw)(x0 + 10, y, i + 1);
    WalkDigits("%09d", rows[i], x0 + 90, y, 20, LargeDigit(draw));
  }
}
