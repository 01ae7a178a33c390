// The score panel's digit cells and places, and the ranking's rows.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/image_handles.h"
#include "game/score_panel.h"

namespace {

// One recorded draw: target point (x, y), picture id and source rectangle; equality compares all
// seven fields through std::tie, so EXPECT_EQ can check whole draws.
struct Blit {
  int x, y, picture, left, top, right, bottom;
  bool operator==(const Blit& o) const {
    return std::tie(x, y, picture, left, top, right, bottom) ==
           std::tie(o.x, o.y, o.picture, o.left, o.top, o.right, o.bottom);
  }
};

void PrintTo(const Blit& b, std::ostream* os) {
  *os << "at (" << b.x << ", " << b.y << ") picture " << b.picture << " source (" << b.left
      << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}

// Three distinct picture ids, so each recorded draw shows whether it came from the large digits,
// the small digits or the ranking panel.
constexpr int Large = 31, Small = 32, Ranking = 33;  // stand-in picture ids

class PanelPictures : public ::testing::Test {
 protected:
  // The whole handle table is copied before three entries are overwritten, and TearDown puts the
  // copy back, so other tests see the table unchanged.
  void SetUp() override {
    saved_ = ImageHandles;
    ImageHandles.SUJI09_2 = Large;
    ImageHandles.MYMY = Small;
    ImageHandles.RANKING1 = Ranking;
  }
  void TearDown() override { ImageHandles = saved_; }

  // Records every draw WalkScorePanel makes, in the order it makes them; the tests index this
  // vector, so they pin that order as well as the positions.
  static std::vector<Blit> Panel(int score, int hiScore, int lives) {
    std::vector<Blit> out;
    WalkScorePanel(score, hiScore, lives, [&](int x, int y, int p, int l, int t, int r, int b) {
      out.push_back({x, y, p, l, t, r, b});
    });
    return out;
  }

  static std::vector<Blit> Table(int hiScore, int score) {
    std::vector<Blit> out;
    WalkRanking(hiScore, score, [&](int x, int y, int p, int l, int t, int r, int b) {
      out.push_back({x, y, p, l, t, r, b});
    });
    return out;
  }

 private:
  ImageHandleTable saved_{};
};

// The digits a run of cells shows, read back from the source rectangles:
// large cells are 20x25 from x 0, small cells 7x10 from x 8 on row 70.
std::string Digits(const std::vector<Blit>& blits, int picture, int y, int firstX, int step) {
  std::string text;
  for (const Blit& b : blits) {
    if (b.picture != picture || b.y != y || b.x < firstX) continue;
    // A draw counts only if it lands exactly on the next cell of the grid: with firstX 300 and
    // step 10, the fourth character must come from x 330. The small-cell label at x 395 falls
    // between cells and is skipped.
    if ((b.x - firstX) % step != 0 || (b.x - firstX) / step != static_cast<int>(text.size()))
      continue;
    // Decodes the source rectangle: large digit d starts at left 20 * d, small digit d at left 8 +
    // 7 * d, and b.left < 78 admits only 0 to 9, the last at 71. A rectangle that fits neither
    // yields '?', so a wrong source shows up in the compared text.
    if (picture == Large && b.top == 0 && b.bottom == 25 && b.right - b.left == 20 && b.left % 20 == 0)
      text += static_cast<char>('0' + b.left / 20);
    else if (picture == Small && b.top == 70 && b.bottom == 80 && b.right - b.left == 7 &&
             (b.left - 8) % 7 == 0 && b.left < 78)
      text += static_cast<char>('0' + (b.left - 8) / 7);
    else
      text += '?';
  }
  return text;
}

TEST_F(PanelPictures, ScoreDigitsRunAlongTheTopInLargeCells) {
  const std::vector<Blit> blits = Panel(123456789, 500, 1);
  ASSERT_GE(blits.size(), 9u);
  const Blit expected[9] = {
      {120, 0, Large, 20, 0, 40, 25},    {140, 0, Large, 40, 0, 60, 25},
      {160, 0, Large, 60, 0, 80, 25},    {180, 0, Large, 80, 0, 100, 25},
      {200, 0, Large, 100, 0, 120, 25},  {220, 0, Large, 120, 0, 140, 25},
      {240, 0, Large, 140, 0, 160, 25},  {260, 0, Large, 160, 0, 180, 25},
      {280, 0, Large, 180, 0, 200, 25},
  };
  // Digit k sits at x 120 + 20k and its source starts at 20 times the digit, so the '1' at x 120
  // reads from 20 to 40.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(blits[k], expected[k]) << "digit " << k;
}

TEST_F(PanelPictures, HiScoreLivesAndLabelInSmallCells) {
  const std::vector<Blit> blits = Panel(0, 907, 42);
  // Twenty-two draws: nine score cells, nine hi-score cells, three lives cells and one label.
  ASSERT_EQ(blits.size(), 22u);
  // "000000907" from x 300, "042" from x 420, ten pixels apart.
  EXPECT_EQ(blits[9], (Blit{300, 6, Small, 8, 70, 15, 80}));
  // Index 15 is hi-score cell 6 at x 360, showing '9': source left 8 + 7 * 9 = 71.
  EXPECT_EQ(blits[15], (Blit{360, 6, Small, 71, 70, 78, 80}));
  EXPECT_EQ(blits[17], (Blit{380, 6, Small, 57, 70, 64, 80}));
  EXPECT_EQ(blits[18], (Blit{420, 6, Small, 8, 70, 15, 80}));
  EXPECT_EQ(blits[19], (Blit{430, 6, Small, 36, 70, 43, 80}));
  EXPECT_EQ(blits[20], (Blit{440, 6, Small, 22, 70, 29, 80}));
  EXPECT_EQ(blits[21], (Blit{395, 6, Small, 200, 70, 224, 80}));  // label, last
}

struct PanelCase {
  const char* name;
  int score, hiScore, lives;
  const char *scoreText, *hiText, *livesText;
};

void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

class PanelTexts : public PanelPictures, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelTexts, ShowTheirDigits) {
  const PanelCase& c = GetParam();
  const std::vector<Blit> blits = Panel(c.score, c.hiScore, c.lives);
  EXPECT_EQ(Digits(blits, Large, 0, 120, 20), c.scoreText);
  EXPECT_EQ(Digits(blits, Small, 6, 300, 10), c.hiText);
  EXPECT_EQ(Digits(blits, Small, 6, 420, 10), c.livesText);
  // Nine score and nine hi-score cells in every case, plus the lives cells, which the cases expect
  // as three digits or, for negative lives, none.
  const size_t digits = 18 + std::string(c.livesText).size();
  ASSERT_EQ(blits.size(), digits + 1);
  EXPECT_EQ(blits.back(), (Blit{395, 6, Small, 200, 70, 224, 80}));
}

// Lives 0 still draws three zeros while -15 draws nothing; 999999999 fills all nine cells of both
// runs.
INSTANTIATE_TEST_SUITE_P(
    Cases, PanelTexts,
    ::testing::Values(
        PanelCase{"StartOfRun", 0, 500, 1, "000000000", "000000500", "001"},
        PanelCase{"ContinueLives", 558, 500, 111, "000000558", "000000500", "111"},
        PanelCase{"NoLivesLeft", 12, 500, 0, "000000012", "000000500", "000"},
        PanelCase{"NegativeLivesDrawNone", 12, 500, -15, "000000012", "000000500", ""},
        PanelCase{"SecondRevisionLives", 0, 500, 999, "000000000", "000000500", "999"},
        PanelCase{"AtTheCap", 999999999, 999999999, 7, "999999999", "999999999", "007"}),
    [](const ::testing::TestParamInfo<PanelCase>& info) { return info.param.name; });

struct RankingCase {
  const char* name;
  int hiScore, score;
  RankingTable rows;
};

void PrintTo(const RankingCase& c, std::ostream* os) { *os << c.name; }

class RankingRule : public ::testing::TestWithParam<RankingCase> {};

TEST_P(RankingRule, FirstReachedRowTakesTheHiScore) {
  EXPECT_EQ(RankingRows(GetParam().hiScore, GetParam().score), GetParam().rows);
}

// Seven default row values from the top row down, strictly falling.
constexpr RankingTable Constants{100000000, 70000000, 30000000, 20000000, 1000000, 700000, 50000};

RankingTable With(int row, int value) {
  RankingTable rows = Constants;
  rows[row] = value;
  return rows;
}

// The cases pin the rule: a hi-score equal to a row value (50000, 20000000) or below the last row
// changes nothing; one strictly between two rows replaces the lower one, so 25000000 lands in row
// 3; one above 100000000 replaces row 0. In the last case the score 800000, between rows 4 and 5,
// picks row 5, and the hi-score 60000 is what is written there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RankingRule,
    ::testing::Values(RankingCase{"StartValues", 500, 0, Constants},
                      RankingCase{"JustBelowTheLastRow", 49999, 49999, Constants},
                      RankingCase{"ExactlyTheLastRow", 50000, 0, Constants},
                      RankingCase{"JustAboveTheLastRow", 50001, 0, With(6, 50001)},
                      RankingCase{"BetweenRowsTwoAndThree", 25000000, 0, With(3, 25000000)},
                      RankingCase{"ExactlyRowThree", 20000000, 0, Constants},
                      RankingCase{"JustBelowRowFour", 999999, 0, With(5, 999999)},
                      RankingCase{"AboveTheTopRow", 150000000, 150000000, With(0, 150000000)},
                      RankingCase{"AtTheCap", 999999999, 0, With(0, 999999999)},
                      // The score also picks the row, which still shows the hi-score.
                      RankingCase{"ScorePicksTheRow", 60000, 800000, With(5, 60000)}),
    [](const ::testing::TestParamInfo<RankingCase>& info) { return info.param.name; });

TEST_F(PanelPictures, RankingPanelThenSevenRowsOfRankAndValue) {
  const std::vector<Blit> blits = Table(25000000, 0);
  ASSERT_EQ(blits.size(), 1u + 7 * 10);
  EXPECT_EQ(blits[0], (Blit{120, 40, Ranking, 0, 0, 400, 100}));
  const char* values[7] = {"100000000", "070000000", "030000000", "025000000",
                           "001000000", "000700000", "000050000"};
  for (int i = 0; i < 7; ++i) {
    // Rows are 40 pixels apart from y 165; the rank cell is at x 150 and the value cells run from
    // x 230 in steps of 20.
    const int y = 165 + 40 * i;
    EXPECT_EQ(Digits(blits, Large, y, 150, 20), std::string(1, static_cast<char>('1' + i)))
        << "rank of row " << i;
    EXPECT_EQ(Digits(blits, Large, y, 230, 20), values[i]) << "row " << i;
  }
  // Row 6: rank 7 at (150, 405), its last digit at (390, 405).
  EXPECT_EQ(blits[61], (Blit{150, 405, Large, 140, 0, 160, 25}));
  // Index 70 = 1 + 6 * 10 + 9, the last value cell of row 6 at x 230 + 8 * 20 = 390, showing '0'
  // from source left 0.
  EXPECT_EQ(blits[70], (Blit{390, 405, Large, 0, 0, 20, 25}));
}

}  // namespace
