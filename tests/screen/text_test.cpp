// Text lines on the back buffer and the font table.
#include <cstring>

#include "screen_fixture.h"

namespace screen_test {
namespace {

struct Box {
  // The sentinels make the first ink pixel set all four edges, and a right edge still at -1 means
  // no pixel was drawn.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
};

// Scans the whole back buffer for nonzero pixels, ignoring any view.
Box InkBox() {
  Box b;
  for (int y = 0; y < cfg::H; ++y)
    for (int x = 0; x < cfg::W; ++x)
      if (Px(x, y) != 0) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x);
        b.bottom = std::max(b.bottom, y);
      }
  return b;
}

TEST_F(Screen, TextLineIsWhiteOnAnOpaqueDarkBlueBoxOfItsCells) {
  // The text is drawn at X0 + 20, outside this 10x10 view, so any ink proves the view does not
  // clip it.
  SetView(cfg::X0 + 100, 0, cfg::X0 + 110, 10);  // a view the text ignores
  DrawTextLine(cfg::X0 + 20, 40, "2011 テスト Ag");
  const Box b = InkBox();
  ASSERT_GE(b.right, 0) << "nothing drawn";
  EXPECT_EQ(b.left, cfg::X0 + 20);
  EXPECT_EQ(b.top, 40);
  EXPECT_LE(b.bottom - b.top + 1, 12);
  EXPECT_GE(b.bottom - b.top + 1, 10);
  EXPECT_GT(b.right - b.left + 1, 60);
  int white = 0, bright = 0, blue = 0;
  for (int y = b.top; y <= b.bottom; ++y)
    for (int x = b.left; x <= b.right; ++x) {
      const std::uint32_t p = Px(x, y);
      // Every pixel inside the ink box must be nonzero, which means the background box is opaque
      // across all of its cells.
      ASSERT_NE(p, 0u) << "the box has a hole at " << x << ", " << y;
      white += p == Pixel(255, 255, 255);
      std::uint8_t r, g, bl;
      plat::RgbFromPixel(*BackBuffer, p, r, g, bl);
      // Counts pixels whose red and green are both at least 160, a wider test than exact white.
      bright += r >= 160 && g >= 160;
      blue += p == Pixel(0, 0, 128);
    }
  EXPECT_GT(white, 5);
  EXPECT_GT(bright, 40);
  // Dark blue must cover more than a third of the box's area.
  EXPECT_GT(blue, (b.right - b.left) * (b.bottom - b.top) / 3);
  EXPECT_EQ(Px(b.left, b.top), Pixel(0, 0, 128));  // the corner is background
}

TEST_F(Screen, TextIsClippedOnlyByTheBackBuffersEdges) {
  DrawTextLine(cfg::W - 20, cfg::H - 6, "ABCDEFGH");
  DrawTextLine(-15, -5, "ABCDEFGH");
  // the boxes reach the corners; nothing wraps or spills
  EXPECT_NE(Px(cfg::W - 1, cfg::H - 1), 0u);
  EXPECT_NE(Px(0, 0), 0u);
  // The pixel just left of the lower box and the pixel below the upper box stay 0, so neither box
  // spills past its cells.
  EXPECT_EQ(Px(cfg::W - 21, cfg::H - 1), 0u);
  EXPECT_EQ(Px(0, 8), 0u);
  // Clipping at the edges must not raise a message box.
  EXPECT_EQ(NewBoxes(), 0);
}

TEST_F(Screen, FontTableListsTheJapaneseFacesAsShiftJis) {
  ASSERT_GT(FontCount, 0);
  EXPECT_LE(FontCount, kFontTableSize);
  bool gothic = false;
  for (int i = 0; i < FontCount; ++i) {
    EXPECT_LE(std::strlen(FontTable[i].faceName), 32u);
    if (std::strcmp(FontTable[i].faceName, "IPAGothic") == 0) {
      gothic = true;
      EXPECT_EQ(FontTable[i].kind, 1);
      EXPECT_EQ(FontTable[i].charSet, 128);
    }
  }
  EXPECT_TRUE(gothic);
  // Table entries past FontCount are marked unused with kind -1.
  for (int i = FontCount; i < kFontTableSize; ++i) EXPECT_EQ(FontTable[i].kind, -1);
}

TEST_F(Screen, DrawTextLineLeavesTheFontAsTheLineAsked) {
  DrawTextLine(0, 0, "x");
  ASSERT_NE(FontDesc, nullptr);
  // Drawing a line leaves FontDesc describing this face at height 12, weight 400 and character set
  // 128, the same set the table lists for IPAGothic.
  EXPECT_STREQ(FontDesc->faceName, "標準ゴシック");
  EXPECT_EQ(FontDesc->height, 12);
  EXPECT_EQ(FontDesc->weight, 400);
  EXPECT_EQ(FontDesc->charSet, 128);
}

}  // namespace
}  // namespace screen_test
