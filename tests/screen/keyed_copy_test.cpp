// The keyed copy against a plain pixel-by-pixel one: on every picture of the
// game, cut and clipped at random, in both pixel depths; and a keyed source
// whose pixels or key change between blits.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "screen_fixture.h"
#include "tests/surface_support.h"

namespace screen_test {
namespace {

using surface_support::LoadPicture;
using surface_support::MakeSurface;

std::uint32_t KeyOf(const plat::Surface& s) {
  return s.bytesPerPixel == 2 ? s.colourKey & 0xFFFF : s.colourKey;
}

// What the keyed copy must do, one pixel at a time.
void ReferenceCopy(plat::Surface& dst, int x, int y, const plat::Surface& src, const plat::Rect& r) {
  for (int j = r.top; j < r.bottom; ++j)
    for (int i = r.left; i < r.right; ++i) {
      const std::uint32_t p = plat::ReadPixel(src, i, j);
      if (!src.hasColourKey || p != KeyOf(src)) plat::WritePixel(dst, x + i - r.left, y + j - r.top, p);
    }
}

void FillWithNoise(plat::Surface& s, std::mt19937& random) {
  for (std::uint8_t& b : s.pixels) b = static_cast<std::uint8_t>(random() | 1);
}

std::vector<std::string> GamePictures(const std::string& dir) {
  std::vector<std::string> found;
  DIR* d = opendir(dir.c_str());
  if (!d) return found;
  while (const dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = dir + "/" + name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".BMP") found.push_back(path);
    else {
      const std::vector<std::string> inner = GamePictures(path);
      found.insert(found.end(), inner.begin(), inner.end());
    }
  }
  closedir(d);
  return found;
}

struct PictureCase {
  int depth;
  bool keyInside;  // the key is the colour at the picture's centre, not black
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << c.depth << " bits, key " << (c.keyInside ? "inside" : "black");
}

class KeyedCopyOnGamePictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(KeyedCopyOnGamePictures, DrawsWhatThePixelByPixelCopyDraws) {
  const PictureCase& c = GetParam();
  const std::vector<std::string> pictures = GamePictures(std::string(GAME_DATA_DIR) + "/IMAGE");
  ASSERT_GT(pictures.size(), 100u);
  std::mt19937 random(c.depth * 2 + c.keyInside);
  plat::Surface ours = MakeSurface(640, 480, c.depth);
  FillWithNoise(ours, random);
  plat::Surface reference = ours;
  for (const std::string& path : pictures) {
    plat::Surface src;
    ASSERT_TRUE(LoadPicture(path, c.depth, src)) << path;
    src.hasColourKey = true;
    src.colourKey = c.keyInside ? plat::ReadPixel(src, src.width / 2, src.height / 2) : 0;
    for (int n = 0; n < 24; ++n) {
      plat::Rect r{0, 0, src.width, src.height};
      if (n % 3 != 0) {  // a cut of the picture, else the whole of it
        r.left = static_cast<int>(random() % src.width);
        r.right = r.left + 1 + static_cast<int>(random() % (src.width - r.left));
        r.top = static_cast<int>(random() % src.height);
        r.bottom = r.top + 1 + static_cast<int>(random() % (src.height - r.top));
      }
      // anywhere from hanging off the left or top to off the right or bottom
      const int w = r.right - r.left, h = r.bottom - r.top;
      int x = static_cast<int>(random() % (ours.width + w)) - w + 1;
      int y = static_cast<int>(random() % (ours.height + h)) - h + 1;
      if (x < 0) r.left -= x, x = 0;
      if (y < 0) r.top -= y, y = 0;
      r.right = std::min(r.right, r.left + ours.width - x);
      r.bottom = std::min(r.bottom, r.top + ours.height - y);
      ASSERT_EQ(plat::BltFast(&ours, x, y, &src, r, true), plat::BlitResult::Ok);
      ReferenceCopy(reference, x, y, src, r);
    }
    ASSERT_TRUE(ours.pixels == reference.pixels) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(BothDepths, KeyedCopyOnGamePictures,
                         ::testing::Values(PictureCase{16, false}, PictureCase{16, true},
                                           PictureCase{32, false}, PictureCase{32, true}),
                         [](const auto& info) {
                           return std::to_string(info.param.depth) +
                                  (info.param.keyInside ? "BitKeyInside" : "BitKeyBlack");
                         });

// ---- a keyed source that changes between two blits ------------------------

constexpr int kW = 37, kH = 4;

// Runs of every length up to a few wide steps, keyed pixels between them.
std::uint32_t Start(int x, int y) { return (x * x + 3 * y) % 7 == 0 ? 0 : 0x2040u + x * 9 + y; }

struct ChangeCase {
  const char* what;
  void (*change)(plat::Surface& src);
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.what; }

class KeyedSourceChanges
    : public ::testing::TestWithParam<std::tuple<ChangeCase, int>> {};

TEST_P(KeyedSourceChanges, TheNextBlitFollowsThem) {
  const ChangeCase& c = std::get<0>(GetParam());
  const int depth = std::get<1>(GetParam());
  plat::Surface src = MakeSurface(kW, kH, depth);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) plat::WritePixel(src, x, y, Start(x, y));
  src.hasColourKey = true;
  std::mt19937 random(7);
  plat::Surface ours = MakeSurface(kW + 8, kH + 4, depth);
  FillWithNoise(ours, random);
  const plat::Surface background = ours;
  // whole and cut, so the runs are in use before the change
  const plat::Rect whole{0, 0, kW, kH}, cut{5, 1, kW - 3, kH};
  ASSERT_EQ(plat::BltFast(&ours, 1, 1, &src, whole, true), plat::BlitResult::Ok);
  ASSERT_EQ(plat::BltFast(&ours, 2, 0, &src, cut, true), plat::BlitResult::Ok);
  c.change(src);
  ours = background;
  plat::Surface reference = background;
  ASSERT_EQ(plat::BltFast(&ours, 1, 1, &src, whole, true), plat::BlitResult::Ok);
  ASSERT_EQ(plat::BltFast(&ours, 4, 2, &src, cut, true), plat::BlitResult::Ok);
  ReferenceCopy(reference, 1, 1, src, whole);
  ReferenceCopy(reference, 4, 2, src, cut);
  EXPECT_TRUE(ours.pixels == reference.pixels) << c.what;
}

// Every way a keyed source's pixels or key can change.
const ChangeCase kChanges[] = {
    {"lock and unlock",
     [](plat::Surface& s) {
       std::uint8_t* p = plat::LockSurface(&s);
       ASSERT_NE(p, nullptr);
       for (int x = 0; x < kW; x += 3) {  // keyed pixels filled, drawn ones keyed
         std::uint8_t* at = p + static_cast<std::size_t>(x) * s.bytesPerPixel;
         const std::uint8_t v = at[0] == 0 && at[1] == 0 ? 0x5A : 0;
         std::fill(at, at + s.bytesPerPixel, v);
       }
       plat::UnlockSurface(&s);
     }},
    {"write pixel", [](plat::Surface& s) { plat::WritePixel(s, 7, 0, 0x1234); }},
    {"fill", [](plat::Surface& s) { plat::ColourFill(&s, {10, 1, 30, 3}, 0); }},
    {"blit into it",
     [](plat::Surface& s) {
       plat::Surface other = MakeSurface(kW, kH, s.bytesPerPixel * 8);
       plat::ColourFill(&other, {0, 0, kW, kH}, 0x0F0F);
       plat::BltFast(&s, 3, 0, &other, {0, 0, 9, 2}, false);
     }},
    {"keyed onto itself",
     [](plat::Surface& s) { plat::BltFast(&s, 1, 0, &s, {0, 0, kW - 1, kH}, true); }},
    {"restore after a loss",
     [](plat::Surface& s) {
       s.lost = true;
       plat::RestoreSurface(&s);
       plat::WritePixel(s, 2, 2, 0x0ABC);
     }},
    {"new key", [](plat::Surface& s) { s.colourKey = plat::ReadPixel(s, 1, 0); }},
    {"key off", [](plat::Surface& s) { s.hasColourKey = false; }},
};

INSTANTIATE_TEST_SUITE_P(Changes, KeyedSourceChanges,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            ::testing::Values(16, 32)),
                         [](const auto& info) {
                           std::string n = std::string(std::get<0>(info.param).what) + "_" +
                                           std::to_string(std::get<1>(info.param));
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// Through the game: a loaded picture changed under a lock shows changed at
// the next draw.
TEST_F(Screen, ALoadedPictureChangedUnderALockDrawsChanged) {
  const int id = znDraw::LoadObject(
      WritePicture("LOCKED", 6, 2, [](int x, int) { return x < 3 ? 0xFF8000u : 0u; }).c_str(), 1);
  ASSERT_GT(id, 0);
  DrawObject(10, 10, id, 0, 0, 6, 2);
  EXPECT_EQ(Px(12, 10), Pixel(255, 128, 0));
  EXPECT_EQ(Px(14, 10), 0u);
  plat::Surface* s = ObjectTable[id].surface;
  std::uint8_t* p = plat::LockSurface(s);
  ASSERT_NE(p, nullptr);
  // the first row turns around: the left half keyed, the right drawn
  for (int x = 0; x < 6; ++x) {
    const std::uint32_t v = x < 3 ? 0 : Pixel(0, 64, 255);
    std::memcpy(p + x * s->bytesPerPixel, &v, s->bytesPerPixel);  // little-endian
  }
  plat::UnlockSurface(s);
  DrawObject(30, 10, id, 0, 0, 6, 2);
  EXPECT_EQ(Px(31, 10), 0u);
  EXPECT_EQ(Px(34, 10), Pixel(0, 64, 255));
  EXPECT_EQ(Px(31, 11), Pixel(255, 128, 0));  // the second row as it was
  EXPECT_EQ(Px(34, 11), 0u);
}

}  // namespace
}  // namespace screen_test
