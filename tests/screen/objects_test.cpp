// The object table: start-up, loading, clipping, colour keys, loss and
// restore, the pack reader and the additive blit, on real pixels.
#include <unistd.h>

#include <cstring>

#include "screen_fixture.h"

namespace screen_test {
namespace {

// Every pixel of an 8 x 8 picture is its own non-black colour.
std::uint32_t Distinct(int x, int y) {
  // Each channel stays in range for the 8 x 8 picture: red and green run from 40 to 208 by 24, and
  // blue is always 200, so no pixel is ever black and none is keyed. For example, (3, 5) gives red
  // 112, green 160, blue 200.
  return (static_cast<std::uint32_t>(40 + 24 * x) << 16) |
         (static_cast<std::uint32_t>(40 + 24 * y) << 8) | 200u;
}

TEST_F(Screen, StartUpMakesTheInternalObjectsAndClearsTheRest) {
  EXPECT_TRUE(IsScreenUp());
  // The display depth follows the configuration: 16 bits full-screen, 32 windowed, and the back
  // buffer matches it.
  EXPECT_EQ(GetDesktopBitDepth(), cfg::FullScreen ? 16 : 32);
  EXPECT_EQ(BackBuffer->bytesPerPixel * 8, cfg::FullScreen ? 16 : 32);
  const char* names[4] = {"内部用１", "内部用２", "内部用３", "内部用４"};
  // Ids 0 to 3 are the internal entries: each is screen-sized and keyed on black.
  for (int id = 0; id < 4; ++id) {
    EXPECT_STREQ(ObjectTable[id].name, names[id]);
    EXPECT_EQ(ObjectTable[id].width, cfg::W);
    EXPECT_EQ(ObjectTable[id].height, cfg::H);
    ASSERT_NE(ObjectTable[id].surface, nullptr);
    EXPECT_TRUE(ObjectTable[id].surface->hasColourKey);
    EXPECT_EQ(ObjectTable[id].surface->colourKey, 0u);
  }
  ExpectNoNamedEntry();
  // until the game sets its playfield, blits are clipped to the whole screen
  EXPECT_EQ(ViewRect.right, cfg::W);
  EXPECT_EQ(ViewRect.bottom, cfg::H);
}

// On a 32-bit desktop the addition tables are never filled, so even the entry for two full 5-bit
// channels stays zero; the checks below run only on a 16-bit display.
TEST_F(Screen, ColourTablesOnlyOnASixteenBitDisplay) {
  if (GetDesktopBitDepth() != 16) {
    EXPECT_EQ(AddTable[0][31][31], 0) << "no tables on a 32-bit desktop";
    return;
  }
  EXPECT_EQ(PixelFormatInfo.green.normalised, 63u);
  EXPECT_EQ(PixelFormatInfo.green.place, 6);
  const PixelSplit white = PixelSplitTable[0xFFFF];
  EXPECT_EQ(white.red, 31);
  EXPECT_EQ(white.green, 31);
  EXPECT_EQ(white.blue, 31);
  // 20 << 5 lies wholly inside the 0x07E0 green mask, so the index is 640 and the split keeps only
  // green.
  const PixelSplit green = PixelSplitTable[0x07E0 & (20 << 5)];  // 6-bit 20 halves to 10
  EXPECT_EQ(green.green, 10);
  // Table 0 sums two red values of 20 to 40, which saturates at 31 and is stored at red's shift of
  // 11.
  EXPECT_EQ(AddTable[0][20][20], 31 << 11);
  // Table 2 is blue at shift 0: 3 + 4 = 7 does not saturate.
  EXPECT_EQ(AddTable[2][3][4], 7);
}

// Coordinates are relative to the view's top-left corner; a width or height of 0 means nothing may
// be drawn.
struct ClipCase {
  const char* what;
  int x, y, left, top, right, bottom;  // DrawObject's arguments, x and y from the view
  int drawnX, drawnY, width, height;   // what must show, from the view's corner
  int fromX, fromY;                    // the picture pixel at its corner
};

class Clipping : public Screen, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, DrawsExactlyTheClippedPart) {
  const ClipCase& c = GetParam();
  const int id = znDraw::LoadObject(WritePicture("CLIP", 8, 8, Distinct).c_str(), 1);
  // Ids 0 to 3 are the internal entries, so the first load in a fresh fixture gets id 4.
  ASSERT_EQ(id, 4);
  const int vl = 100, vt = 50;
  // The view is 40 x 30 pixels with its corner at (100, 50); every case is placed relative to it.
  SetView(vl, vt, vl + 40, vt + 30);
  DrawObject(vl + c.x, vt + c.y, id, c.left, c.top, c.right, c.bottom);
  int drawn = 0;
  // Scans the whole back buffer, not just the view. Any pixel outside the expected rectangle must
  // still be the fixture's black, which catches writes past any clip edge.
  for (int y = 0; y < cfg::H; ++y)
    for (int x = 0; x < cfg::W; ++x) {
      const int dx = x - vl - c.drawnX, dy = y - vt - c.drawnY;
      const bool inside = dx >= 0 && dy >= 0 && dx < c.width && dy < c.height;
      const std::uint32_t want = inside ? PixelOf(Distinct(c.fromX + dx, c.fromY + dy)) : 0;
      if (Px(x, y) != want) {
        // Stops at the first wrong pixel so that a shifted blit reports once instead of thousands
        // of times.
        ADD_FAILURE() << c.what << ": pixel (" << x << ", " << y << ")";
        return;
      }
      drawn += inside;
    }
  EXPECT_EQ(drawn, c.width * c.height);
  // Clipping, even down to nothing, must never raise a message box.
  EXPECT_EQ(NewBoxes(), 0);
}

// Traced examples: "partly left" at x = -3 shows 5 of the 8 columns, starting at picture column 3.
// "partly right" at 36 reaches 44 and is cut to 4 columns at the view's edge of 40. "entirely
// below" at y = 31 lies past the view's height of 30. "source beyond the picture" asks for column
// 9 of an 8-wide picture and draws nothing at all rather than a clipped part.
INSTANTIATE_TEST_SUITE_P(
    ViewEdges, Clipping,
    ::testing::Values(
        ClipCase{"whole", 5, 6, 0, 0, 8, 8, 5, 6, 8, 8, 0, 0},
        ClipCase{"entirely left", -20, 5, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0},
        ClipCase{"partly left", -3, 5, 0, 0, 8, 8, 0, 5, 5, 8, 3, 0},
        ClipCase{"partly above", 4, -5, 0, 0, 8, 8, 4, 0, 8, 3, 0, 5},
        ClipCase{"partly right", 36, 2, 0, 0, 8, 8, 36, 2, 4, 8, 0, 0},
        ClipCase{"partly below", 2, 27, 0, 0, 8, 8, 2, 27, 8, 3, 0, 0},
        ClipCase{"entirely below", 2, 31, 0, 0, 8, 8, 0, 0, 0, 0, 0, 0},
        ClipCase{"cell of a sheet", 10, 10, 2, 3, 6, 7, 10, 10, 4, 4, 2, 3},
        ClipCase{"empty rectangle", 10, 10, 3, 3, 3, 8, 0, 0, 0, 0, 0, 0},
        ClipCase{"source beyond the picture", 10, 10, 0, 0, 9, 8, 0, 0, 0, 0, 0, 0},
        ClipCase{"above and left at once", -2, -4, 0, 0, 8, 8, 0, 0, 6, 4, 2, 4}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so spaces become underscores.
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

struct KeyCase {
  std::uint8_t r, g, b;
  bool see16, see32;  // shows on a 16-bit / 32-bit display
};

class ColourKey : public Screen, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ColourKey, BlackAndWhatTheDisplayMakesBlackAreTransparent) {
  const KeyCase& c = GetParam();
  // Packs the case's channels as 0xRRGGBB, the form WritePicture's colour function returns.
  const std::uint32_t rgb = (c.r << 16) | (c.g << 8) | c.b;
  const int under = znDraw::LoadObject(
      WritePicture("UNDER", 4, 4, [](int, int) { return 0x30A060u; }).c_str(), 1);
  const int over = znDraw::LoadObject(
      WritePicture("OVER" + std::to_string(rgb), 4, 4, [rgb](int x, int) {
        return x < 2 ? rgb : 0xFFFFFFu;
      }).c_str(), 1);
  ASSERT_GT(over, 0);
  DrawObject(10, 10, under, 0, 0, 4, 4);
  DrawObject(10, 10, over, 0, 0, 4, 4);
  const bool shows = cfg::FullScreen ? c.see16 : c.see32;
  // Only the left half (x < 2) carries the tested colour. Where it is keyed, the green-grey of the
  // picture beneath shows through.
  EXPECT_EQ(Px(10, 12), shows ? Pixel(c.r, c.g, c.b) : Pixel(0x30, 0xA0, 0x60));
  EXPECT_EQ(Px(13, 12), Pixel(255, 255, 255));
}

// On a 16-bit 5-6-5 display, (7, 3, 7) loses its low 3 red and blue bits and its low 2 green bits,
// so it becomes black and is keyed; at 32 bits it stays visible. 8 red, 4 green and 8 blue are
// each the smallest value that survives as 1 in its channel.
INSTANTIATE_TEST_SUITE_P(NearBlack, ColourKey,
                         ::testing::Values(KeyCase{0, 0, 0, false, false},
                                           KeyCase{7, 3, 7, false, true},
                                           KeyCase{8, 0, 0, true, true},
                                           KeyCase{0, 4, 0, true, true},
                                           KeyCase{0, 0, 8, true, true},
                                           KeyCase{24, 24, 40, true, true}));

// Rows long enough for the blit's wide steps, with keyed pixels scattered
// through them and a tail past the last whole step, at odd offsets.
TEST_F(Screen, WideKeyedRowsKeepWhatIsUnderTheirKeyedPixels) {
  constexpr int W = 37, H = 3;
  // Scatters keyed pixels with no fixed period across rows. For example, (0, 0) and (1, 1) are
  // keyed, while (1, 0) is drawn.
  auto keyed = [](int x, int y) { return (x * 7 + y * 3) % 5 == 0; };
  const int under = znDraw::LoadObject(
      WritePicture("WIDEUNDER", W, H, [](int x, int) { return 0x102030u + (x << 17); }).c_str(), 1);
  const int over = znDraw::LoadObject(
      WritePicture("WIDEOVER", W, H, [&](int x, int y) {
        // Drawn pixels fall by 4 per column from 0x80FF40. At x = 36 this is 0x80FEB0, so none is
        // ever black.
        return keyed(x, y) ? 0u : 0x80FF40u - (static_cast<std::uint32_t>(x) << 2);
      }).c_str(), 1);
  ASSERT_GT(over, 0);
  DrawObject(13, 21, under, 0, 0, W, H);
  // Keeps an RGB copy of the back buffer, indexed as row * cfg::W + column, to compare against
  // wherever the top picture is keyed.
  const std::vector<std::uint32_t> before = headless::BackBufferRgb();
  DrawObject(13, 21, over, 0, 0, W, H);
  const std::vector<std::uint32_t> after = headless::BackBufferRgb();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const std::size_t at = static_cast<std::size_t>(21 + y) * cfg::W + 13 + x;
      if (keyed(x, y)) EXPECT_EQ(after[at], before[at]) << x << "," << y;
      else EXPECT_EQ(Px(13 + x, 21 + y), PixelOf(0x80FF40u - (static_cast<std::uint32_t>(x) << 2)))
          << x << "," << y;
    }
  // The columns just left and right of the drawn row must stay black, so a wide step must not
  // overrun the row at either end.
  EXPECT_EQ(Px(12, 21), 0u);
  EXPECT_EQ(Px(13 + W, 21), 0u);
}

TEST_F(Screen, AKeyOfMinusOneIsTheColourAtTheFirstPixel) {
  // A load key of -1 asks for the picture's top-left pixel colour as the key. The key is set back
  // to 0 straight after, so later loads key on black again.
  SetLoadColorKey(-1);
  const int id = znDraw::LoadObject(
      WritePicture("CORNER", 4, 4, [](int x, int y) { return x + y == 0 ? 0x123456u : 0xFF0000u; })
          .c_str(),
      1);
  SetLoadColorKey(0);
  ASSERT_GT(id, 0);
  EXPECT_EQ(ObjectTable[id].surface->colourKey, Pixel(0x12, 0x34, 0x56));
  DrawObject(0, 0, id, 0, 0, 4, 4);
  EXPECT_EQ(Px(0, 0), 0u);
  EXPECT_EQ(Px(1, 0), Pixel(255, 0, 0));
}

TEST_F(Screen, NameOfThirtyOneCharactersIsRefused) {
  // Pads with 'A's so that directory, name and ".BMP" come to exactly 30 characters. Adding one
  // more character gives the refused 31.
  const std::string name30 = FixtureDir() + std::string(30 - FixtureDir().size() - 4, 'A') + ".BMP";
  ASSERT_EQ(name30.size(), 30u);
  WriteBytes(name30.substr(FixtureDir().size(), name30.size() - FixtureDir().size() - 4),
             headless::EncodeBmp24(2, 2, {1, 2, 3, 4}));
  // 30 characters load into id 4. The 31-character name returns 0 with the box and leaves id 5
  // unnamed.
  EXPECT_EQ(znDraw::LoadObject(name30.c_str(), 1), 4);
  EXPECT_EQ(znDraw::LoadObject((name30 + "X").c_str(), 1), 0);
  EXPECT_EQ(plat::LastMessageBoxText(),
            "znDraw::LoadObject : ファイル名またはリソース名が長すぎます");
  EXPECT_EQ(ObjectTable[5].name[0], '\0');
}

TEST_F(Screen, The497thLoadFindsNoFreeEntry) {
  const std::string name = WritePicture("MANY", 2, 2, [](int, int) { return 0x808080u; });
  // 496 loads fill ids 4 to 499 in order, without a box. Loading the same file twice still makes a
  // separate surface each time.
  for (int i = 0; i < 496; ++i) ASSERT_EQ(znDraw::LoadObject(name.c_str(), 1), 4 + i);
  EXPECT_NE(ObjectTable[4].surface, ObjectTable[5].surface);  // two loads, two surfaces
  EXPECT_EQ(NewBoxes(), 0);
  EXPECT_EQ(znDraw::LoadObject(name.c_str(), 1), 0);
  EXPECT_EQ(plat::LastMessageBoxText(), "znDraw::LoadObject : オブジェクト数が多過ぎます");
  // a freed entry is taken again, the lowest first
  ReleaseObject(300);
  ReleaseObject(200);
  EXPECT_EQ(znDraw::LoadObject(name.c_str(), 1), 200);
}

// A valid 3 x 2 24-bit picture to spoil.
std::vector<std::uint8_t> GoodBmp() {
  return headless::EncodeBmp24(3, 2, {0xFF0000, 0x00FF00, 0x0000FF, 0x808080, 0x404040, 0x202020});
}

// Writes a little-endian 32-bit value, the byte order of every BMP header field.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct BadCase {
  const char* what;
  std::function<void(std::vector<std::uint8_t>&)> spoil;
};

class BadPicture : public Screen, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadPicture, FailsWithTheBoxAndLeavesNoEntry) {
  std::vector<std::uint8_t> bytes = GoodBmp();
  GetParam().spoil(bytes);
  const std::string name = WriteBytes("BAD", bytes);
  EXPECT_EQ(znDraw::LoadObject(name.c_str(), 1), 0);
  // Each spoiled file raises exactly one box, not one per failed check.
  EXPECT_EQ(NewBoxes(), 1);
  EXPECT_EQ(plat::LastMessageBoxText(), "znDraw::LoadObject : BMPファイルを読み込めません");
  ExpectNoNamedEntry();
}

// The spoiled fields sit at the standard BMP offsets: 10 is the pixel offset, 14 the info-header
// size, 18 the width, 22 the height, 26 the planes, 28 the bit count, 30 the compression (1 for
// run-length, 4 for JPEG) and 46 the palette count. A width of 5000 needs more pixel bytes than
// the file holds. An offset of 20 points into the header itself. 257 colours exceed the 256 an
// 8-bit picture can index.
INSTANTIATE_TEST_SUITE_P(
    Headers, BadPicture,
    ::testing::Values(
        BadCase{"missing", [](auto& b) { b.clear(); }},
        BadCase{"truncated pixels", [](auto& b) { b.resize(b.size() - 1); }},
        BadCase{"truncated header", [](auto& b) { b.resize(30); }},
        BadCase{"not BM", [](auto& b) { b[0] = 'X'; }},
        BadCase{"odd info size", [](auto& b) { Put32(b, 14, 41); }},
        BadCase{"zero width", [](auto& b) { Put32(b, 18, 0); }},
        BadCase{"negative width", [](auto& b) { Put32(b, 18, 0xFFFFFFFD); }},
        BadCase{"huge height", [](auto& b) { Put32(b, 22, 0x7FFFFFFF); }},
        BadCase{"width beyond the data", [](auto& b) { Put32(b, 18, 5000); }},
        BadCase{"seven bits", [](auto& b) { b[28] = 7; }},
        BadCase{"two planes", [](auto& b) { b[26] = 2; }},
        BadCase{"run-length", [](auto& b) { Put32(b, 30, 1); }},
        BadCase{"jpeg inside", [](auto& b) { Put32(b, 30, 4); }},
        BadCase{"pixels past the end", [](auto& b) { Put32(b, 10, 60); }},
        BadCase{"pixels inside the header", [](auto& b) { Put32(b, 10, 20); }},
        BadCase{"palette too long", [](auto& b) {
          b[28] = 8;
          Put32(b, 46, 257);
        }}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ' || ch == '-') ch = '_';
      return n;
    });

TEST_F(Screen, EightBitPaletteAndTopDownRowsLoad) {
  // 2 x 2, 8 bits, two palette colours, rows stored top-down
  std::vector<std::uint8_t> b(14 + 40 + 8 + 8, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  // The sizes are the 14-byte file header, the 40-byte info header and a two-entry palette of 4
  // bytes each. The pixels follow at 62 as two rows of 2 bytes, each padded to 4.
  Put32(b, 10, 14 + 40 + 8);
  Put32(b, 14, 40);
  Put32(b, 18, 2);
  // A negative height marks the rows as stored top-down, so byte 62 is the top-left pixel.
  Put32(b, 22, 0xFFFFFFFE);  // -2
  b[26] = 1;
  b[28] = 8;
  Put32(b, 46, 2);
  // Put32 stores 0x0000FF as FF 00 00 00. The palette's first byte is blue, so entry 0 is blue,
  // and entry 1, stored as 00 00 FF 00, is red.
  Put32(b, 54, 0x0000FF);  // blue (B, G, R, 0)
  Put32(b, 58, 0xFF0000);  // red
  // Only the top-left pixel indexes entry 1 (red); the other three bytes are 0, which is blue.
  b[62] = 1;               // top-left red
  const int id = znDraw::LoadObject(WriteBytes("PAL8", b).c_str(), 1);
  ASSERT_GT(id, 0);
  EXPECT_EQ(plat::ReadPixel(*ObjectTable[id].surface, 0, 0), Pixel(255, 0, 0));
  EXPECT_EQ(plat::ReadPixel(*ObjectTable[id].surface, 1, 0), Pixel(0, 0, 255));
  EXPECT_EQ(plat::ReadPixel(*ObjectTable[id].surface, 0, 1), Pixel(0, 0, 255));
}

// 24-bit pictures in each header form the decoder meets, 3 pixels wide so
// that every row carries padding, with colours whose low bits tell the
// channels and the rows apart.
struct Rows24Case {
  const char* what;
  std::uint32_t infoSize;  // 12: the old core header
  bool topDown;
};

class Rows24 : public Screen, public ::testing::WithParamInterface<Rows24Case> {};

TEST_P(Rows24, EveryPixelLandsWithItsColour) {
  const Rows24Case& c = GetParam();
  constexpr int w = 3, h = 2;
  const std::uint32_t rgb[h][w] = {{0x123456, 0xFEDCBA, 0x0F1E2D}, {0xF00807, 0x08F004, 0x0408F0}};
  // Three 24-bit pixels take 9 bytes, padded to the next multiple of 4, which is 12.
  const std::size_t rowBytes = 12;
  const std::size_t offBits = 14 + c.infoSize;
  std::vector<std::uint8_t> b(offBits + rowBytes * h, 0);
  b[0] = 'B';
  b[1] = 'M';
  Put32(b, 2, static_cast<std::uint32_t>(b.size()));
  Put32(b, 10, static_cast<std::uint32_t>(offBits));
  Put32(b, 14, c.infoSize);
  // The 12-byte core header uses 16-bit fields, so width, height, planes and bits sit at 18, 20,
  // 22 and 24. The larger headers use 32-bit width and height at 18 and 22.
  if (c.infoSize == 12) {
    b[18] = w;
    b[20] = h;
    b[22] = 1;   // planes
    b[24] = 24;  // bits
  } else {
    Put32(b, 18, w);
    Put32(b, 22, c.topDown ? static_cast<std::uint32_t>(-h) : h);
    b[26] = 1;
    b[28] = 24;
  }
  for (int y = 0; y < h; ++y) {
    // Bottom-up files store the last picture row first.
    const int stored = c.topDown ? y : h - 1 - y;
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &b[offBits + stored * rowBytes + 3 * x];
      p[0] = static_cast<std::uint8_t>(rgb[y][x]);  // blue, green, red
      p[1] = static_cast<std::uint8_t>(rgb[y][x] >> 8);
      p[2] = static_cast<std::uint8_t>(rgb[y][x] >> 16);
    }
  }
  const int id = znDraw::LoadObject(WriteBytes("ROWS24", b).c_str(), 1);
  ASSERT_GT(id, 0);
  ASSERT_EQ(ObjectTable[id].width, w);
  ASSERT_EQ(ObjectTable[id].height, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      EXPECT_EQ(plat::ReadPixel(*ObjectTable[id].surface, x, y), PixelOf(rgb[y][x]))
          << "pixel " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Headers, Rows24,
                         ::testing::Values(Rows24Case{"core", 12, false},
                                           Rows24Case{"info", 40, false},
                                           Rows24Case{"info_top_down", 40, true},
                                           Rows24Case{"v5", 124, false},
                                           Rows24Case{"v5_top_down", 124, true}),
                         [](const auto& info) { return std::string(info.param.what); });

// Two pictures and an empty object must each come back in their own id after every surface is
// lost. Only pictures get their pixels back.
TEST_F(Screen, LostSurfacesComeBackWithTheirPicturesInTheSameIds) {
  const int a = znDraw::LoadObject(WritePicture("LOSTA", 8, 8, Distinct).c_str(), 1);
  SetLoadColorKey(-1);
  const int b = znDraw::LoadObject(
      WritePicture("LOSTB", 4, 4, [](int x, int) { return x == 0 ? 0x0000FFu : 0x00FF00u; }).c_str(),
      1);
  SetLoadColorKey(0);
  // An object made with CreateObject has no file behind it, so its yellow pixel is not expected to
  // survive the loss.
  const int blank = znDraw::CreateObject(6, 6, 1);
  ASSERT_EQ(a, 4);
  ASSERT_EQ(b, 5);
  ASSERT_EQ(blank, 6);
  plat::WritePixel(*ObjectTable[blank].surface, 1, 1, Pixel(255, 255, 0));
  plat::LoseAllSurfaces();
  // the first blit that meets the loss restores everything and draws nothing
  DrawObject(0, 0, a, 0, 0, 8, 8);
  EXPECT_EQ(Px(0, 0), 0u);
  EXPECT_FALSE(BackBuffer->lost);
  EXPECT_STREQ(ObjectTable[a].name, (FixtureDir() + "LOSTA.BMP").c_str());
  EXPECT_STREQ(ObjectTable[blank].name, "*");
  EXPECT_EQ(plat::ReadPixel(*ObjectTable[blank].surface, 1, 1), 0u);  // back, but empty
  DrawObject(0, 0, a, 0, 0, 8, 8);
  DrawObject(20, 0, b, 0, 0, 4, 4);
  EXPECT_EQ(Px(3, 5), PixelOf(Distinct(3, 5)));
  // the second picture kept its own key: the colour of its first pixel
  EXPECT_EQ(ObjectTable[b].colourKey, -1);
  EXPECT_EQ(Px(20, 0), 0u);
  EXPECT_EQ(Px(21, 0), Pixel(0, 255, 0));
  EXPECT_EQ(NewBoxes(), 0);
}

TEST_F(Screen, ALostBackBufferAtThePresentIsRestored) {
  plat::LoseAllSurfaces();
  PresentScreen();
  EXPECT_FALSE(BackBuffer->lost);
  EXPECT_FALSE(plat::IsDisplayLost());
}

// A pack record is a 16-bit little-endian width and height, the name and its terminating NUL, then
// width * height 16-bit little-endian pixels.
std::vector<std::uint8_t> PackRecord(int w, int h, const std::string& name,
                                     std::uint16_t pixel) {
  std::vector<std::uint8_t> r = {static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(w >> 8),
                                 static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(h >> 8)};
  for (const char ch : name) r.push_back(static_cast<std::uint8_t>(ch));
  r.push_back(0);
  for (int i = 0; i < w * h; ++i) {
    r.push_back(static_cast<std::uint8_t>(pixel));
    r.push_back(static_cast<std::uint8_t>(pixel >> 8));
  }
  return r;
}

void UsePack(const std::vector<std::uint8_t>& bytes) {
  const std::string path = plat::ProgramDirectory() + WriteBytes("PACK", bytes);
  // The full path and its NUL must fit in PackFileName.
  ASSERT_LT(path.size(), sizeof PackFileName);
  std::memcpy(PackFileName, path.c_str(), path.size() + 1);
}

TEST_F(Screen, PackRecordsLoadByUpperCasedName) {
  std::vector<std::uint8_t> pack = PackRecord(2, 3, "FIRST.BMP", 0x7C00);
  // 0x03E0 is green's field in a 5-5-5 pixel, and it reads back as full green.
  const auto second = PackRecord(4, 2, "IMAGE/SECOND.BMP", 0x03E0);  // pure green
  pack.insert(pack.end(), second.begin(), second.end());
  UsePack(pack);
  // The lower-case name still matches the record stored upper-case. The first record is skipped,
  // which needs its 2 x 3 pixels to be stepped over correctly.
  const int id = znDraw::SwapPack("image/second.bmp", 4, 1);
  ASSERT_EQ(id, 4);
  EXPECT_STREQ(ObjectTable[id].name, "IMAGE/SECOND.BMP");
  EXPECT_EQ(ObjectTable[id].packFlag, 1);
  EXPECT_EQ(ObjectTable[id].width, 4);
  EXPECT_EQ(ObjectTable[id].height, 2);
  EXPECT_EQ(plat::ReadPixel(*ObjectTable[id].surface, 3, 1), Pixel(0, 255, 0));
  ExpectNoNamedEntry(5);
  // a loss reloads it from the pack into the same id
  plat::LoseAllSurfaces();
  // The reload reads the record from the pack again into id 4, without a box.
  RestoreSurfaces();
  EXPECT_STREQ(ObjectTable[4].name, "IMAGE/SECOND.BMP");
  EXPECT_EQ(plat::ReadPixel(*ObjectTable[4].surface, 0, 0), Pixel(0, 255, 0));
  EXPECT_EQ(NewBoxes(), 0);
}

struct PackCase {
  const char* what;
  std::function<std::vector<std::uint8_t>()> pack;  // empty function: no pack file set
  const char* box;
};

class BadPack : public Screen, public ::testing::WithParamInterface<PackCase> {};

TEST_P(BadPack, FailsWithTheBoxAndIdZero) {
  // A null pack function leaves the pack file name as the fixture set it, which is the "no pack
  // file" case.
  if (GetParam().pack) UsePack(GetParam().pack());
  EXPECT_EQ(znDraw::SwapPack("A.BMP", 4, 1), 0);
  EXPECT_EQ(plat::LastMessageBoxText(), GetParam().box);
  ExpectNoNamedEntry();
}

const char* kNotInPack = "znDraw::SwapPack : BMPファイルを読み込めません";
INSTANTIATE_TEST_SUITE_P(
    Records, BadPack,
    ::testing::Values(
        PackCase{"no pack file", nullptr, "znDraw::SwapPack : パックファイル名が指定されていません"},
        PackCase{"not in the pack", [] { return PackRecord(1, 1, "B.BMP", 1); }, kNotInPack},
        PackCase{"pixels cut short",
                 [] {
                   auto p = PackRecord(3, 3, "A.BMP", 1);
                   // Removes the last pixel byte of the 3 x 3 record, so its pixel data ends one
                   // byte short.
                   p.pop_back();
                   return p;
                 },
                 kNotInPack},
        PackCase{"name without its end",
                 [] {
                   auto p = PackRecord(0, 0, "A.BMP", 1);
                   // A 0 x 0 record has no pixels, so popping the last byte removes the name's NUL
                   // instead.
                   p.pop_back();
                   return p;
                 },
                 kNotInPack},
        PackCase{"impossible size",
                 [] {
                   auto p = PackRecord(1, 1, "A.BMP", 1);
                   // 65535 x 65535 pixels of 2 bytes each are far beyond the few bytes of the
                   // record.
                   p[0] = p[1] = p[2] = p[3] = 0xFF;
                   return p;
                 },
                 kNotInPack},
        PackCase{"empty picture", [] { return PackRecord(0, 5, "A.BMP", 1); },
                 "znDraw::CreateObject : スプライトを作成できません"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(Screen, AdditiveBlitSaturatesEachChannel) {
  const int id = znDraw::LoadObject(
      WritePicture("ADD", 2, 1, [](int x, int) { return x == 0 ? 0x64C832u : 0u; }).c_str(), 1);
  ASSERT_GT(id, 0);
  plat::ColourFill(BackBuffer, {0, 0, 2, 1}, Pixel(200, 100, 50));
  EXPECT_EQ(DrawObjectAdd(0, 0, id, 0, 0, 2, 1), 1);
  // At 32 bits, red 200 + 100 and green 100 + 200 both clip at 255, and blue 50 + 50 gives 100.
  if (cfg::FullScreen) {
    // 5-bit sums through the tables: red 25 + 12 and green 25 + 12 saturate
    // at 31; blue 6 + 6 = 12; green comes back at its 6-bit place
    EXPECT_EQ(Px(0, 0), (31u << 11) | (62u << 5) | 12u);
  } else {
    EXPECT_EQ(Px(0, 0), Pixel(255, 255, 100));
  }
  EXPECT_EQ(Px(1, 0), Pixel(200, 100, 50));  // a black source pixel adds nothing
  // a source beyond the picture is not read
  EXPECT_EQ(DrawObjectAdd(10, 10, id, 0, 0, 5, 5), 0);
  EXPECT_EQ(Px(10, 10), 0u);
}

TEST_F(Screen, ReleaseScreenClearsEveryEntry) {
  znDraw::LoadObject(WritePicture("REL", 2, 2, [](int, int) { return 0x808080u; }).c_str(), 1);
  ReleaseScreen();
  EXPECT_FALSE(IsScreenUp());
  for (const ObjectEntry& e : ObjectTable) {
    EXPECT_EQ(e.surface, nullptr);
    EXPECT_EQ(e.name[0], '\0');
  }
  EXPECT_EQ(BackBuffer, nullptr);
}

TEST_F(Screen, DumpWritesTheBackBufferAsABmp) {
  // The rectangle's right and bottom are exclusive: it fills row 7, columns 5 to 8, so column 9
  // stays black.
  plat::ColourFill(BackBuffer, {5, 7, 9, 8}, Pixel(255, 128, 0));
  mkdir((plat::ProgramDirectory() + FixtureDir()).c_str(), 0755);
  const std::string path = plat::ProgramDirectory() + FixtureDir() + "DUMP.BMP";
  ASSERT_TRUE(headless::DumpBackBuffer(path));
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(path, 1 << 24, bytes));
  // Byte 28 is the BMP bit count: the dump is written at 24 bits whatever the display depth.
  EXPECT_EQ(bytes[28], 24);
  plat::Bitmap bmp;
  ASSERT_TRUE(plat::DecodeBmp(bytes.data(), bytes.size(), bmp));
  ASSERT_EQ(bmp.width, cfg::W);
  ASSERT_EQ(bmp.height, cfg::H);
  EXPECT_EQ(bmp.pixels[7 * cfg::W + 5], headless::BackBufferRgb()[7 * cfg::W + 5]);
  EXPECT_EQ(bmp.pixels[7 * cfg::W + 9], 0u);
  EXPECT_EQ(bmp.pixels, headless::BackBufferRgb());
}

// The one built-in picture of this program: 2 x 2, every pixel its own colour.
const std::uint32_t kBuiltIn[4] = {0xE02040, 0x20E040, 0x2040E0, 0xE0E020};
// The built-in picture exists only as bytes in memory, made before the embedded-file table below
// points at them.
const std::vector<std::uint8_t> kBuiltInBmp = headless::EncodeBmp24(2, 2, {kBuiltIn, kBuiltIn + 4});

// A program directory too long for the 256-byte path is not cut into another
// file's name: the picture comes from the built-in copy, and only a picture
// with no built-in copy fails with the box. Runs a copy of this program from
// such a directory, beside files of the same names that must not be read.
TEST(LongDirectory, PicturesComeFromTheBuiltInCopiesWithoutABox) {
  // The child copy of this test runs this branch, picked by the environment variable. It starts
  // its own screen, since this test uses no fixture.
  if (std::getenv("SCREEN_TEST_DEEP_CHILD")) {
    ASSERT_GE(plat::ProgramDirectory().size(), 300u);
    ASSERT_TRUE(headless::StartScreen());
    const int boxes = plat::MessageBoxCount();
    const int id = znDraw::LoadObject("IMAGE/BUILTIN.BMP", 1);
    ASSERT_EQ(id, 4);
    // A picture taken from its built-in copy must raise no box.
    EXPECT_EQ(plat::MessageBoxCount(), boxes);
    EXPECT_EQ(ObjectTable[id].width, 2);
    EXPECT_EQ(ObjectTable[id].height, 2);
    DrawObject(20, 30, id, 0, 0, 2, 2);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Px(20 + i % 2, 30 + i / 2), PixelOf(kBuiltIn[i])) << "pixel " << i;
    // neither a readable file nor a built-in copy: the box
    EXPECT_EQ(znDraw::LoadObject("IMAGE/NOCOPY.BMP", 1), 0);
    EXPECT_EQ(plat::MessageBoxCount(), boxes + 1);
    EXPECT_EQ(plat::LastMessageBoxText(), "znDraw::LoadObject : BMPファイルを読み込めません");
    EXPECT_EQ(ObjectTable[5].name[0], '\0');
    ReleaseScreen();
    return;
  }
  std::string dir = plat::ProgramDirectory() + FixtureDir();
  mkdir(dir.c_str(), 0755);
  // Adds levels until the directory reaches 300 characters, past the 256-byte path.
  while (dir.size() < 300) {
    dir += "deep_directory_level/";
    mkdir(dir.c_str(), 0755);
  }
  mkdir((dir + "IMAGE").c_str(), 0755);
  // Both decoys are 3 x 3 grey pictures. Had one been read, the width check of 2 and the colour
  // checks in the child would fail.
  for (const char* name : {"IMAGE/BUILTIN.BMP", "IMAGE/NOCOPY.BMP"})
    ASSERT_TRUE(WriteFile(dir + name, headless::EncodeBmp24(3, 3, std::vector<std::uint32_t>(9, 0x808080))));
  const std::string self = dir + "screen_tests";
  char exe[4096];
  // readlink does not NUL-terminate, so one byte is kept back and the terminator is written by
  // hand.
  const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  exe[n] = '\0';
  const std::string copy = "cp '" + std::string(exe) + "' '" + self + "'";
  ASSERT_EQ(std::system(copy.c_str()), 0);
  // The filter limits the copy to this test. A zero exit status means every check in the child
  // passed.
  const std::string run = "SCREEN_TEST_DEEP_CHILD=1 '" + self + "' --gtest_filter=LongDirectory.*";
  EXPECT_EQ(std::system(run.c_str()), 0);
}

}  // namespace
}  // namespace screen_test

// The table the build otherwise fills with the game's own files; after the
// picture it points into, which is made first.
extern "C" {
struct EmbeddedFile {
  const char* name;
  const unsigned char* data;
  std::size_t size;
};
// The null entry ends the table.
extern const EmbeddedFile kestravolden_embedded_files[] = {
    {"IMAGE/BUILTIN.BMP", screen_test::kBuiltInBmp.data(), screen_test::kBuiltInBmp.size()},
    {nullptr, nullptr, 0}};
}
