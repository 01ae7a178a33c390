// The generated pictures as the game will find them: every file of the load
// list at its exact spelling, a plain 24-bit BMP at least as big as its
// drawing needs, keyed safely for 16-bit screens, and the same bytes on
// every run of the generator.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Checks the generated game pictures under the directory GAME_DATA_DIR names. kInventory lists
// each picture the game loads with the smallest width and height its drawing needs; one
// parameterised suite checks that each entry exists, parses as an uncompressed bottom-up 24-bit
// BMP at least that big, and has no near-black pixel that a 16-bit screen would turn into key
// black. readBmp turns a file into top-down RGB rows that the shape checks read through at and
// visible: bullets centred in their cells, ship core and flame rows filled, panels and the main
// strip without holes, background tiles that wrap without a visible seam. The last test runs the
// picture generator twice into a temporary directory and requires both runs and the data directory
// to match byte for byte.
struct Listed {
  // Path relative to the data directory, spelled exactly as the game loads it; it also names the
  // test case.
  const char* path;
  // Smallest size in pixels that the game's source rectangles reach into; a larger picture passes.
  int minW, minH;
};

// Load list of the game, in load order (the second VAL402 load shares the
// first one's file), with the size its source rectangles need.
const Listed kInventory[] = {
    {"IMAGE/COIN1.BMP", 30, 30},
    {"IMAGE/COIN2.BMP", 16, 16},
    {"IMAGE/COINBK1.BMP", 800, 80},
    {"IMAGE/ZBAK1B.BMP", 600, 60},
    {"IMAGE/ZBAK2B.BMP", 800, 80},
    {"IMAGE/ZBAK3B.BMP", 800, 80},
    {"IMAGE/ZBAK4B.BMP", 16, 16},
    {"IMAGE/ZBAK5B.BMP", 16, 16},
    {"IMAGE/ZBAK6B.BMP", 400, 40},
    {"IMAGE/BBAK1B.BMP", 640, 160},
    {"IMAGE/HOMINGL1.BMP", 16, 16},
    {"IMAGE/MYRCL51.BMP", 16, 16},
    {"IMAGE/MYRCL52.BMP", 16, 16},
    {"IMAGE/MYRCL53.BMP", 16, 16},
    {"IMAGE/MYRCL54.BMP", 16, 16},
    {"IMAGE/MYRCL55.BMP", 16, 16},
    {"IMAGE/MYRCL56.BMP", 16, 16},
    {"IMAGE/MYRCL57.BMP", 16, 16},
    {"IMAGE/MYRCL58.BMP", 16, 16},
    {"IMAGE/MYRCL59.BMP", 16, 16},
    {"IMAGE/MYRCL60.BMP", 16, 16},
    {"IMAGE/MYRCL61.BMP", 16, 16},
    {"IMAGE/MYRCL62.BMP", 16, 16},
    {"IMAGE/MYRCL63.BMP", 16, 16},
    {"IMAGE/MYRCL64.BMP", 16, 16},
    {"IMAGE/MYRCL65.BMP", 16, 16},
    {"IMAGE/MYRCL66.BMP", 16, 16},
    {"IMAGE/MYRCL51G.BMP", 240, 280},
    {"IMAGE/MYRCL52G.BMP", 240, 280},
    {"IMAGE/MYRCL53G.BMP", 240, 280},
    {"IMAGE/MYRCL54G.BMP", 240, 280},
    {"IMAGE/MYRCL55G.BMP", 240, 280},
    {"IMAGE/MYRCL56G.BMP", 240, 280},
    {"IMAGE/MYRCL57G.BMP", 240, 280},
    {"IMAGE/MYRCL58G.BMP", 240, 280},
    {"IMAGE/MYRCL59G.BMP", 240, 280},
    {"IMAGE/MYRCL60G.BMP", 240, 280},
    {"IMAGE/MYRCL61G.BMP", 240, 280},
    {"IMAGE/MYRCL62G.BMP", 240, 280},
    {"IMAGE/MYRCL63G.BMP", 240, 280},
    {"IMAGE/MYRCL64G.BMP", 240, 280},
    {"IMAGE/MYRCL65G.BMP", 240, 280},
    {"IMAGE/MYRCL66G.BMP", 240, 280},
    {"IMAGE/MYRCL51TH.BMP", 16, 16},
    {"IMAGE/MYRCL52TH.BMP", 16, 16},
    {"IMAGE/MYRCL53TH.BMP", 16, 16},
    {"IMAGE/MYRCL54TH.BMP", 16, 16},
    {"IMAGE/MYRCL55TH.BMP", 16, 16},
    {"IMAGE/MYRCL56TH.BMP", 16, 16},
    {"IMAGE/MYRCL57TH.BMP", 16, 16},
    {"IMAGE/MYRCL58TH.BMP", 16, 16},
    {"IMAGE/MYRCL59TH.BMP", 16, 16},
    {"IMAGE/MYRCL60TH.BMP", 16, 16},
    {"IMAGE/MYRCL61TH.BMP", 16, 16},
    {"IMAGE/MYRCL62TH.BMP", 16, 16},
    {"IMAGE/MYRCL63TH.BMP", 16, 16},
    {"IMAGE/MYRCL64TH.BMP", 16, 16},
    {"IMAGE/MYRCL65TH.BMP", 16, 16},
    {"IMAGE/MYRCL66TH.BMP", 16, 16},
    {"IMAGE/MYRCL67TH.BMP", 16, 16},
    {"IMAGE/MYRCL68TH.BMP", 16, 16},
    {"IMAGE/MYRCL69TH.BMP", 16, 16},
    {"IMAGE/MYRCL70TH.BMP", 16, 16},
    {"IMAGE/MYRCL71TH.BMP", 16, 16},
    {"IMAGE/GFBAK1.BMP", 480, 120},
    {"IMAGE/MYME1L1.BMP", 16, 16},
    {"IMAGE/MYME1L2.BMP", 16, 16},
    {"IMAGE/MYME1L3.BMP", 16, 16},
    {"IMAGE/MYME1L4.BMP", 16, 16},
    {"IMAGE/MYME1L5.BMP", 16, 16},
    {"IMAGE/MYME1L6.BMP", 16, 16},
    {"IMAGE/MYME1L7.BMP", 16, 16},
    {"IMAGE/MYME1L8.BMP", 16, 16},
    {"IMAGE/MYME1L9.BMP", 16, 16},
    {"IMAGE/MYME1L10.BMP", 16, 16},
    {"IMAGE/MYME1L11.BMP", 16, 16},
    {"IMAGE/MYME1L12.BMP", 16, 16},
    {"IMAGE/MYME1L13.BMP", 16, 16},
    {"IMAGE/MYME1L14.BMP", 16, 16},
    {"IMAGE/MYME1L15.BMP", 16, 16},
    {"IMAGE/MYME1L16.BMP", 16, 16},
    {"IMAGE/MYME1L17.BMP", 16, 16},
    {"IMAGE/MYME1L18.BMP", 16, 16},
    {"IMAGE/MYME1L19.BMP", 16, 16},
    {"IMAGE/MYME1L20.BMP", 16, 16},
    {"IMAGE/MYME1.BMP", 240, 70},
    {"IMAGE/MYME1F1.BMP", 180, 80},
    {"IMAGE/OPMY1.BMP", 16, 16},
    {"IMAGE/FRAY1.BMP", 16, 16},
    {"IMAGE/FBOM1.BMP", 80, 80},
    {"IMAGE/MYMY.BMP", 224, 80},
    {"IMAGE/MYEND.BMP", 16, 16},
    {"IMAGE/MYENDF.BMP", 16, 16},
    {"IMAGE/MYGOODN.BMP", 300, 100},
    {"IMAGE/SUJI09.BMP", 16, 16},
    {"IMAGE/SUJI09_2.BMP", 200, 25},
    {"IMAGE/RANKING1.BMP", 400, 100},
    {"IMAGE/HAHEN.BMP", 16, 16},
    {"IMAGE/HAHEN2.BMP", 14, 14},
    {"IMAGE/SFLHV1.BMP", 180, 60},
    {"IMAGE/SFLHV2.BMP", 300, 60},
    {"IMAGE/SFLH1.BMP", 16, 16},
    {"IMAGE/MYME1B.BMP", 16, 16},
    {"IMAGE/SFLH2.BMP", 16, 16},
    {"IMAGE/SFLH3.BMP", 16, 16},
    {"IMAGE/SFLH4.BMP", 16, 16},
    {"IMAGE/SFLH5.BMP", 16, 16},
    {"IMAGE/SFLH6.BMP", 60, 60},
    {"IMAGE/SFLH7.BMP", 60, 60},
    {"IMAGE/SFLH8.BMP", 60, 60},
    {"IMAGE/SFLH11.BMP", 16, 16},
    {"IMAGE/SFLH22.BMP", 16, 16},
    {"IMAGE/SFLH33.BMP", 16, 16},
    {"IMAGE/FLHST12.BMP", 70, 50},
    {"IMAGE/FLHST11.BMP", 16, 16},
    {"IMAGE/FLHST2.BMP", 70, 36},
    {"IMAGE/FLHST22.BMP", 124, 70},
    {"IMAGE/FLHST3.BMP", 16, 16},
    {"IMAGE/FLHST33.BMP", 16, 16},
    {"IMAGE/FLW1_3.BMP", 120, 60},
    {"IMAGE/FLW2_1.BMP", 60, 60},
    {"IMAGE/FLW3_2.BMP", 60, 60},
    {"IMAGE/FLW11.BMP", 16, 16},
    {"IMAGE/FLW22.BMP", 16, 16},
    {"IMAGE/FLW33.BMP", 16, 16},
    {"IMAGE/RAY1.BMP", 30, 30},
    {"IMAGE/RAY2.BMP", 20, 20},
    {"IMAGE/RAY11.BMP", 16, 16},
    {"IMAGE/RAY22.BMP", 16, 16},
    {"IMAGE/RAY3.BMP", 16, 16},
    {"IMAGE/RAY4.BMP", 16, 16},
    {"IMAGE/RAY5.BMP", 16, 16},
    {"IMAGE/RAY6.BMP", 16, 16},
    {"IMAGE/RAY7.BMP", 16, 16},
    {"IMAGE/RAY8.BMP", 16, 16},
    {"IMAGE/RAY10.BMP", 16, 16},
    {"IMAGE/SPOWER1.BMP", 60, 60},
    {"IMAGE/FBAK1.BMP", 16, 16},
    {"IMAGE/ZAKU/SZAK1.BMP", 60, 60},
    {"IMAGE/ZAKU/SZAK2.BMP", 70, 80},
    {"IMAGE/ZAKU/SZAK3.BMP", 80, 80},
    {"IMAGE/ZAKU/SZAK4.BMP", 16, 16},
    {"IMAGE/ZAKU/SZAK5.BMP", 80, 80},
    {"IMAGE/ZAKU/SZAK6.BMP", 80, 80},
    {"IMAGE/ZAKU/SZAK7.BMP", 240, 300},
    {"IMAGE/ZAKU/SZAK8.BMP", 16, 16},
    {"IMAGE/ZAKU/SZAK9.BMP", 240, 300},
    {"IMAGE/ZAKU/SZAK10.BMP", 240, 440},
    {"IMAGE/VAL11.BMP", 16, 16},
    {"IMAGE/VAL12.BMP", 16, 16},
    {"IMAGE/VAL13.BMP", 16, 16},
    {"IMAGE/VAL1.BMP", 256, 16},
    {"IMAGE/VAL2.BMP", 16, 16},
    {"IMAGE/VAL3.BMP", 16, 16},
    {"IMAGE/RPANEL3R.BMP", 60, 50},
    {"IMAGE/RPANEL2R.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS11.BMP", 440, 360},
    {"IMAGE/BOSS/BOSS11_1.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS11_2.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS11_3.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS31.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS41.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS41_1.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS41_2.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS41_3.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS51.BMP", 16, 16},
    {"IMAGE/BOSS/BOSS71.BMP", 500, 400},
    {"IMAGE/BOSS/BOSS71_1.BMP", 500, 400},
    {"IMAGE/BOSS/BOSS71_2.BMP", 500, 400},
    {"IMAGE/BOSS/BOSS71_3.BMP", 500, 400},
    {"IMAGE/BOSS/BOS111.BMP", 480, 480},
    {"IMAGE/BOSS/BOS511.BMP", 16, 16},
    {"IMAGE/VAL16241.BMP", 384, 16},
    {"IMAGE/VAL20241.BMP", 480, 20},
    {"IMAGE/VALL20.BMP", 20, 20},
    {"IMAGE/VAL201.BMP", 16, 16},
    {"IMAGE/VAL401.BMP", 16, 16},
    {"IMAGE/VAL402.BMP", 200, 40},
    {"IMAGE/VAL404.BMP", 280, 40},
    {"IMAGE/VAL405.BMP", 200, 40},
    {"IMAGE/VAL40L.BMP", 39, 39},
    {"IMAGE/VAL40L1.BMP", 16, 16},
    {"IMAGE/VAL40L2.BMP", 39, 39},
    {"IMAGE/ZAL20.BMP", 16, 16},
    {"IMAGE/VAL15L.BMP", 16, 16},
    {"IMAGE/VAL151L.BMP", 16, 16},
    {"IMAGE/VAL30L.BMP", 16, 16},
    {"IMAGE/VAL20.BMP", 16, 16},
    {"IMAGE/VALARM11.BMP", 16, 16},
    {"IMAGE/VALARM12.BMP", 16, 16},
    {"IMAGE/VALARM31.BMP", 16, 16},
    {"IMAGE/VALARM32.BMP", 16, 16},
    {"IMAGE/VALARM33.BMP", 16, 16},
    {"IMAGE/VALARM34.BMP", 16, 16},
    {"IMAGE/VALARM51.BMP", 16, 16},
    {"IMAGE/VALARM70.BMP", 16, 16},
    {"IMAGE/VALARM7.BMP", 16, 16},
    {"IMAGE/VALARM71.BMP", 16, 16},
    {"IMAGE/VALARM72.BMP", 16, 16},
    {"IMAGE/VALARM73.BMP", 16, 16},
    {"IMAGE/VALARM74.BMP", 16, 16},
    {"IMAGE/VALARM75.BMP", 16, 16},
    {"IMAGE/VAL20w.BMP", 16, 16},
    {"IMAGE/VAL21w.BMP", 16, 16},
    {"IMAGE/VAL30w.BMP", 16, 16},
    {"IMAGE/VALL301.BMP", 30, 30},
    {"IMAGE/VALL3011.BMP", 16, 16},
    {"IMAGE/VALL3013.BMP", 16, 16},
    {"IMAGE/VALL3014.BMP", 16, 16},
    {"IMAGE/VALL3015.BMP", 16, 16},
    {"IMAGE/VALL3016.BMP", 16, 16},
    {"IMAGE/VAL3015A.BMP", 30, 30},
    {"IMAGE/VAL3016A.BMP", 30, 30},
    {"IMAGE/VALL3017.BMP", 16, 16},
    {"IMAGE/VALL3018.BMP", 16, 16},
    {"IMAGE/VAL3017A.BMP", 30, 30},
    {"IMAGE/VAL3018A.BMP", 30, 30},
    {"IMAGE/VALL302.BMP", 30, 30},
    {"IMAGE/VALL3019.BMP", 30, 30},
    {"IMAGE/VALL3020.BMP", 16, 16},
    {"IMAGE/MESO1.BMP", 16, 16},
    {"IMAGE/ZFIRE1.BMP", 16, 16},
    {"IMAGE/ZFIRE2.BMP", 16, 16},
    {"IMAGE/BACK/Kiti01.BMP", 360, 360},
    {"IMAGE/BACK/BBACK1S.BMP", 360, 480},
    {"IMAGE/BACK/BBACK2S.BMP", 360, 480},
    {"IMAGE/BACK/BBACK3S.BMP", 360, 480},
    {"IMAGE/BACK/BBACK4S.BMP", 360, 480},
    {"IMAGE/BACK/BBACK5S.BMP", 16, 16},
    {"IMAGE/BACK/BBACK6S.BMP", 16, 16},
    {"IMAGE/BACK/BBACK8S.BMP", 360, 480},
    {"IMAGE/TITLEC.BMP", 360, 480},
    {"IMAGE/PXCG1.BMP", 360, 480},
    {"IMAGE/PXCG2.BMP", 360, 480},
    {"IMAGE/LEVEL0.BMP", 16, 16},
    {"IMAGE/LEVEL1.BMP", 16, 16},
    {"IMAGE/CONTINU1.BMP", 200, 100},
};

// Decoded picture: when parsing stops, ok stays false and why holds the first failed check, with
// w, h and rgb left empty.
struct Bmp {
  bool ok = false;
  std::string why;
  int w = 0, h = 0;
  // Channel order is red, green, blue after readBmp swaps the file's blue-first bytes.
  std::vector<std::uint8_t> rgb;  // top-down rows
  // Pixel (x, y) starts at byte (y*w + x)*3, so for w 30 pixel (2, 1) starts at 96; there is no
  // range check, so callers keep x and y inside the picture.
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
  // Any nonzero channel counts as visible; only pure black is the transparent key.
  bool visible(int x, int y) const {
    const std::uint8_t* c = at(x, y);
    return c[0] || c[1] || c[2];
  }
};

// Whole file as bytes; a file that cannot be opened yields an empty vector, which readBmp reports
// as shorter than a header.
std::vector<std::uint8_t> readBytes(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Reads n bytes at offset at as a little-endian number, folding from the highest byte down: bytes
// 0x36, 0, 0, 0 give 54.
std::uint32_t le(const std::vector<std::uint8_t>& b, size_t at, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

Bmp readBmp(const fs::path& p) {
  Bmp bmp;
  std::vector<std::uint8_t> b = readBytes(p);
  // The 14-byte file header and the 40-byte info header make 54 bytes, the least an accepted file
  // can have. Each early return uses the comma operator: it stores the reason, then returns the
  // bmp with ok still false.
  if (b.size() < 54) return bmp.why = "shorter than a BMP header", bmp;
  if (b[0] != 'B' || b[1] != 'M') return bmp.why = "no BM signature", bmp;
  // The file-size field at offset 2 must equal the bytes read, which catches truncated or padded
  // files.
  if (le(b, 2, 4) != b.size()) return bmp.why = "size field differs from the file size", bmp;
  // Offset 10 holds where the pixel rows begin.
  std::uint32_t offset = le(b, 10, 4);
  // Offset 14 is the info header's own size; only the 40-byte form is accepted, so width, height
  // and the fields below sit at fixed offsets.
  if (le(b, 14, 4) != 40) return bmp.why = "not a BITMAPINFOHEADER", bmp;
  std::int32_t w = static_cast<std::int32_t>(le(b, 18, 4));
  std::int32_t h = static_cast<std::int32_t>(le(b, 22, 4));
  // A negative height would mark a top-down file; only positive sizes, the bottom-up layout, are
  // accepted.
  if (w <= 0 || h <= 0) return bmp.why = "not a bottom-up picture", bmp;
  // One plane and 24 bits per pixel; offset 30 below must then be 0, meaning no compression.
  if (le(b, 26, 2) != 1 || le(b, 28, 2) != 24) return bmp.why = "not 24-bit", bmp;
  if (le(b, 30, 4) != 0) return bmp.why = "compressed", bmp;
  // Each file row is padded to a multiple of 4 bytes: width 30 needs 90 bytes, and (90 + 3) & ~3
  // gives 92.
  size_t row = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  // The whole pixel block must lie after the headers and inside the file before any pixel is read.
  if (offset < 54 || offset + row * h > b.size()) return bmp.why = "pixel data cut short", bmp;
  bmp.w = w;
  bmp.h = h;
  bmp.rgb.resize(static_cast<size_t>(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Bottom-up storage: output row y comes from file row h-1-y, so row 0 of rgb is the top of
      // the picture; within a pixel the file's blue, green, red order is reversed.
      const std::uint8_t* s = &b[offset + row * (h - 1 - y) + x * 3];
      std::uint8_t* d = &bmp.rgb[(static_cast<size_t>(y) * w + x) * 3];
      d[0] = s[2];
      d[1] = s[1];
      d[2] = s[0];
    }
  bmp.ok = true;
  return bmp;
}

// GAME_DATA_DIR must be defined as a string when this is compiled; every picture path below is
// joined onto it.
const fs::path kData = GAME_DATA_DIR;

Bmp load(const std::string& rel) { return readBmp(kData / rel); }

// ---- every listed file -----------------------------------------------------

class ListedPicture : public ::testing::TestWithParam<Listed> {};

TEST_P(ListedPicture, IsAPlain24BitBmpAtLeastItsDrawnSize) {
  const Listed& l = GetParam();
  fs::path p = kData / l.path;
  // Checking the file first makes a missing picture report as missing rather than as a parse
  // failure.
  ASSERT_TRUE(fs::is_regular_file(p)) << l.path << " missing";
  Bmp bmp = readBmp(p);
  ASSERT_TRUE(bmp.ok) << l.path << ": " << bmp.why;
  EXPECT_GE(bmp.w, l.minW) << l.path;
  EXPECT_GE(bmp.h, l.minH) << l.path;
}

TEST_P(ListedPicture, KeepsEveryVisiblePixelOpaqueIn16Bit) {
  // Black is the key; a colour under 16 in every channel would collapse into
  // it on a 16-bit screen and turn into a hole.
  const Listed& l = GetParam();
  Bmp bmp = load(l.path);
  ASSERT_TRUE(bmp.ok) << l.path << ": " << bmp.why;
  int bad = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < bmp.h; ++y)
    for (int x = 0; x < bmp.w; ++x) {
      const std::uint8_t* c = bmp.at(x, y);
      int hi = std::max({c[0], c[1], c[2]});
      // The largest channel decides: (3, 12, 0) has a maximum of 12 and is counted, (0, 16, 0)
      // passes, and pure black is the key and ignored. Only the first bad pixel's position is
      // kept, when bad goes from 0 to 1.
      if (hi > 0 && hi < 16 && bad++ == 0) firstX = x, firstY = y;
    }
  EXPECT_EQ(bad, 0) << l.path << ": near-black pixels, first at " << firstX << "," << firstY;
}

// Turns a path into a test name, e.g. IMAGE/ZAKU/SZAK1.BMP into IMAGE_ZAKU_SZAK1_BMP, since gtest
// accepts only letters, digits and underscores and the names must stay unique.
std::string caseName(const ::testing::TestParamInfo<Listed>& info) {
  std::string s = info.param.path;
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(LoadList, ListedPicture, ::testing::ValuesIn(kInventory), caseName);

TEST(PictureSet, HoldsExactlyTheListedFilesUnderImage) {
  // A misspelt name would leave the listed one missing and a stray file here.
  std::set<std::string> listed, found;
  for (const Listed& l : kInventory) listed.insert(l.path);
  // Walks every subdirectory of IMAGE; generic_string gives forward slashes, so found paths
  // compare with the list's spelling, case included.
  for (const auto& e : fs::recursive_directory_iterator(kData / "IMAGE"))
    if (e.is_regular_file()) found.insert(fs::relative(e.path(), kData).generic_string());
  // The set holds distinct paths, so a repeated entry in the list lowers this count just as a
  // dropped one does.
  EXPECT_EQ(listed.size(), 237u);
  EXPECT_EQ(found, listed);
}

TEST(PictureSet, IconIsTheShipIn32x32) {
  // The icon lies outside IMAGE and is checked on its own: 32 by 32, drawn at its centre and keyed
  // black in the corner.
  Bmp icon = load("ICON/MAIN.BMP");
  ASSERT_TRUE(icon.ok) << icon.why;
  EXPECT_EQ(icon.w, 32);
  EXPECT_EQ(icon.h, 32);
  EXPECT_TRUE(icon.visible(16, 16));
  EXPECT_FALSE(icon.visible(0, 0));
}

// ---- shapes the game's geometry relies on ----------------------------------

struct Cell {
  // A frame of a picture: its file and the rectangle x, y, w, h that the game cuts from it.
  const char* path;
  int x, y, w, h;
};

// Centre of the visible pixels of one cell.
bool visibleCentre(const Bmp& bmp, const Cell& c, double& cx, double& cy) {
  // Averages the centres of visible pixels measured from the cell corner; a pixel in cell column
  // 14 contributes 14.5.
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x)
      if (bmp.visible(x, y)) sx += x - c.x + 0.5, sy += y - c.y + 0.5, ++n;
  // An empty cell returns false and leaves cx and cy unset, so the caller must not read them.
  if (!n) return false;
  cx = sx / n;
  cy = sy / n;
  return true;
}

class CentredShot : public ::testing::TestWithParam<Cell> {};

TEST_P(CentredShot, BulletSitsInTheMiddleOfItsCell) {
  // Hit boxes are measured from the cell corner assuming a centred bullet.
  const Cell& c = GetParam();
  Bmp bmp = load(c.path);
  ASSERT_TRUE(bmp.ok) << c.path << ": " << bmp.why;
  double cx, cy;
  ASSERT_TRUE(visibleCentre(bmp, c, cx, cy)) << c.path << " cell at " << c.x << " is empty";
  // With a tolerance of 1.5, the centre of a 30 by 30 cell must lie between 13.5 and 16.5 on each
  // axis.
  EXPECT_NEAR(cx, c.w / 2.0, 1.5) << c.path << " cell at " << c.x;
  EXPECT_NEAR(cy, c.h / 2.0, 1.5) << c.path << " cell at " << c.x;
}

// Strip pictures add one cell per frame at a fixed step: 24 frames of 20 pixels span 480, 24 of 16
// span 384, and 16 of 16 span 256, the widths their list entries require.
std::vector<Cell> shotCells() {
  std::vector<Cell> v;
  for (const char* p : {"IMAGE/VALL301.BMP", "IMAGE/VALL302.BMP", "IMAGE/VALL3019.BMP",
                        "IMAGE/VAL3015A.BMP", "IMAGE/VAL3016A.BMP", "IMAGE/VAL3017A.BMP",
                        "IMAGE/VAL3018A.BMP", "IMAGE/RAY1.BMP", "IMAGE/COIN1.BMP"})
    v.push_back({p, 0, 0, 30, 30});
  for (const char* p : {"IMAGE/VALL20.BMP", "IMAGE/RAY2.BMP"}) v.push_back({p, 0, 0, 20, 20});
  for (const char* p : {"IMAGE/VAL40L.BMP", "IMAGE/VAL40L2.BMP"}) v.push_back({p, 0, 0, 39, 39});
  for (int f = 0; f < 24; ++f) v.push_back({"IMAGE/VAL20241.BMP", 20 * f, 0, 20, 20});
  for (int f = 0; f < 24; ++f) v.push_back({"IMAGE/VAL16241.BMP", 16 * f, 0, 16, 16});
  for (int f = 0; f < 16; ++f) v.push_back({"IMAGE/VAL1.BMP", 16 * f, 0, 16, 16});
  v.push_back({"IMAGE/FBOM1.BMP", 0, 0, 80, 80});
  return v;
}

std::string cellName(const ::testing::TestParamInfo<Cell>& info) {
  // Stem plus cell x, e.g. VAL20241_40 for the third frame of VAL20241.BMP, keeps names unique
  // across frames of one picture.
  std::string s = fs::path(info.param.path).stem().string() + "_" + std::to_string(info.param.x);
  for (char& ch : s)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return s;
}

INSTANTIATE_TEST_SUITE_P(Shots, CentredShot, ::testing::ValuesIn(shotCells()), cellName);

TEST(PictureShapes, ShipCoreIsWhereTheShotsHit) {
  // Enemy-shot hit boxes centre on (20-40, 30-40) of the ship cell at x 180.
  Bmp ship = load("IMAGE/MYME1.BMP");
  ASSERT_TRUE(ship.ok) << ship.why;
  // Checks the 11 by 11 block from x 25 to 35 and y 30 to 40 within the cell, shifted by the
  // cell's x of 180 in the picture.
  for (int y = 30; y <= 40; ++y)
    for (int x = 25; x <= 35; ++x) EXPECT_TRUE(ship.visible(180 + x, y)) << x << "," << y;
}

TEST(PictureShapes, FlameReachesBelowTheShip) {
  Bmp flame = load("IMAGE/MYME1F1.BMP");
  ASSERT_TRUE(flame.ok) << flame.why;
  // Three 60-pixel flame cells lie side by side, 180 wide in the list; each must draw at least one
  // pixel in rows 70 to 79.
  for (int f = 0; f < 3; ++f) {
    int below = 0;
    for (int y = 70; y < 80; ++y)
      for (int x = 0; x < 60; ++x) below += flame.visible(60 * f + x, y);
    EXPECT_GT(below, 0) << "flame cell " << f;
  }
}

TEST(PictureShapes, PanelsAreSolidPlates) {
  // Black would let the frozen frame or the stars show through the panel.
  struct Panel {
    const char* path;
    int x0, y0, x1, y1;
  };
  // Each panel rectangle is half-open, x0 to x1-1 and y0 to y1-1, and must hold no black pixel; on
  // the 200 by 100 CONTINU1 plate that leaves a 4-pixel margin.
  for (const Panel& p : {Panel{"IMAGE/CONTINU1.BMP", 4, 4, 196, 96},
                         Panel{"IMAGE/RANKING1.BMP", 30, 20, 370, 80}}) {
    Bmp bmp = load(p.path);
    ASSERT_TRUE(bmp.ok) << p.path << ": " << bmp.why;
    int holes = 0;
    for (int y = p.y0; y < p.y1; ++y)
      for (int x = p.x0; x < p.x1; ++x) holes += !bmp.visible(x, y);
    EXPECT_EQ(holes, 0) << p.path;
  }
}

class StripTile : public ::testing::TestWithParam<const char*> {};

TEST_P(StripTile, BottomRowMeetsTopRow) {
  // The strip stacks the same tile end to end: the seam between its last and
  // first rows must look like any other pair of neighbouring rows.
  Bmp bmp = load(GetParam());
  ASSERT_TRUE(bmp.ok) << GetParam() << ": " << bmp.why;
  // The strip height of 480 is required; a differently sized tile fails here before any rows are
  // compared.
  ASSERT_EQ(bmp.h, 480);
  // Mean absolute channel difference between two rows, from 0 to 255.
  auto rowDiff = [&](int a, int b) {
    double sum = 0;
    for (int x = 0; x < bmp.w; ++x)
      for (int k = 0; k < 3; ++k) sum += std::abs(bmp.at(x, a)[k] - bmp.at(x, b)[k]);
    return sum / (bmp.w * 3);
  };
  std::vector<double> inner;
  for (int y = 0; y + 1 < bmp.h; ++y) inner.push_back(rowDiff(y, y + 1));
  std::sort(inner.begin(), inner.end());
  // Sorted differences of the 479 inner row pairs; index 479*95/100 = 455 is the 95th percentile,
  // so a few sharp edges inside the tile do not raise the bar.
  double usual = inner[inner.size() * 95 / 100];
  // The wrap seam may exceed that usual difference by at most half a level.
  EXPECT_LE(rowDiff(bmp.h - 1, 0), usual + 0.5) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, StripTile,
                         ::testing::Values("IMAGE/BACK/BBACK8S.BMP", "IMAGE/BACK/BBACK1S.BMP",
                                           "IMAGE/BACK/BBACK2S.BMP", "IMAGE/BACK/BBACK3S.BMP",
                                           "IMAGE/BACK/BBACK4S.BMP"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Instances are named by the file stem, e.g. BBACK8S.
                           return fs::path(info.param).stem().string();
                         });

TEST(PictureShapes, MainStripIsOpaque) {
  // Beyond a clean seam, the main strip must have no black key pixel anywhere.
  Bmp bmp = load("IMAGE/BACK/BBACK8S.BMP");
  ASSERT_TRUE(bmp.ok) << bmp.why;
  int holes = 0;
  for (int y = 0; y < bmp.h; ++y)
    for (int x = 0; x < bmp.w; ++x) holes += !bmp.visible(x, y);
  EXPECT_EQ(holes, 0);
}

// ---- the generator ---------------------------------------------------------

TEST(PictureGenerator, WritesTheSameBytesOnEveryRun) {
  // The process id keeps concurrent runs apart; removing first clears leftovers from an earlier
  // run with the same id.
  fs::path base = fs::temp_directory_path() / ("pictures-test-" + std::to_string(::getpid()));
  fs::remove_all(base);
  for (const char* run : {"a", "b"}) {
    // PICTURE_GEN must be defined as the generator's path; the generator takes its output
    // directory as its one argument, and both are quoted so paths with spaces survive the shell.
    std::string cmd = std::string("\"") + PICTURE_GEN + "\" \"" + (base / run).string() + "\"";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  int compared = 0;
  // Walks run a only: each file must match run b byte for byte and also the copy under the data
  // directory, so the pictures the other tests read are exactly what the generator writes.
  for (const auto& e : fs::recursive_directory_iterator(base / "a")) {
    if (!e.is_regular_file()) continue;
    fs::path rel = fs::relative(e.path(), base / "a");
    EXPECT_EQ(readBytes(e.path()), readBytes(base / "b" / rel)) << rel;
    EXPECT_EQ(readBytes(e.path()), readBytes(kData / rel)) << rel << " differs from the build's";
    ++compared;
  }
  EXPECT_EQ(compared, 238);  // 237 pictures and the icon
  fs::remove_all(base);
}

}  // namespace
