// The present step's transitions over a captured old screen, on real pixels.
#include <optional>

#include "screen_fixture.h"

namespace screen_test {
namespace {

// The new frame is cleared to 0 and every old pixel lies in 1..65535 (full screen) or is at least
// 1, so comparing with 0 tells new pixels from old ones.
constexpr int W = cfg::W, H = cfg::H;

// The old screen: every pixel of a row differs from its neighbours, none is 0.
std::uint32_t Old(int x, int y) {
  // Numbers the pixels in row-major order: for example, x = 2, y = 1 gives 2 + W, then + 1.
  const std::uint32_t v = static_cast<std::uint32_t>(x + y * W);
  return cfg::FullScreen ? v % 65535 + 1 : v + 1;
}

class Transition : public Screen {
 protected:
  // Captures the old screen and clears the back buffer for the new frame.
  void StartTransition(int type, int steps, int counter) {
    // Fills the back buffer with the old pattern, so that CaptureScreen copies it into object 1,
    // and then clears the buffer for the new frame.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) plat::WritePixel(*BackBuffer, x, y, Old(x, y));
    CaptureScreen(1, 0, 0, W, H);
    ClearScreen();
    // The fourth value is the one the end test reads as direction: -1 here, and 0 once the
    // transition has run out.
    TransitionState = {type, steps, counter, -1};
  }
  // The sideways shift of row y's old picture, if it shows old pixels.
  std::optional<int> RowShift(int y, int lo, int hi) {
    // Tries each shift from lo up to hi and returns the first one under which every column of the
    // view matches Old(x - dx, y). A source column outside the screen must read 0. For example, dx
    // = -1 compares column x with old column x + 1.
    for (int dx = lo; dx <= hi; ++dx) {
      bool all = true;
      for (int x = ViewRect.left; x < ViewRect.right && all; ++x) {
        const int sx = x - dx;
        const std::uint32_t want = sx >= 0 && sx < W ? Old(sx, y) : 0;
        all = Px(x, y) == want;
      }
      if (all) return dx;
    }
    return std::nullopt;
  }
  // Checks the full width, not only the view, so old pixels drawn outside the playfield would also
  // fail.
  bool RowIsNew(int y) {
    for (int x = 0; x < W; ++x)
      if (Px(x, y) != 0) return false;
    return true;
  }
};

TEST_F(Transition, TypeThreeFirstPresentKeepsEveryNthRowNew) {
  SetView(cfg::X0, 0, cfg::X0 + 360, H);
  StartTransition(3, 26, 26);
  // One present at counter 26 draws the rows where y % 26 == 0 as new.
  PresentScreen();
  int newRows = 0;
  for (int y = 0; y < H; ++y) {
    if (y % 26 == 0) {
      EXPECT_TRUE(RowIsNew(y)) << "row " << y;
      ++newRows;
      continue;
    }
    EXPECT_TRUE(RowShift(y, -1, 0).has_value()) << "row " << y << " is not the old row shifted";
    // outside the playfield nothing of the old screen is drawn
    for (int x = 0; x < W; ++x) {
      if (x < cfg::X0 || x >= cfg::X0 + 360) {
        ASSERT_EQ(Px(x, y), 0u) << x << ", " << y;
      }
    }
  }
  // Counts the multiples of 26 in 0..H-1. For H = 480: 479 / 26 = 18, plus 1 for row 0, gives 19.
  EXPECT_EQ(newRows, (H - 1) / 26 + 1);
  if (H == 480) {
    EXPECT_EQ(newRows, 19);
  }
  // Each present lowers the counter by one.
  EXPECT_EQ(TransitionState.counter, 25);
}

TEST_F(Transition, TypeThreeEndsAfterNPresentsAndScattersOnTheWay) {
  SetView(cfg::X0, 0, cfg::X0 + 360, H);
  StartTransition(3, 26, 26);
  for (int present = 1; present <= 26; ++present) {
    ClearScreen();
    // Reads the counter before the present, because the present uses it and then decrements it.
    const int s = TransitionState.counter;
    PresentScreen();
    if (present == 20) {  // s = 7: shifts from -20 to 19, each row its own
      // Starts at row 1 because row 0 is divisible by every s, so it is left out of the shift
      // check.
      for (int y = 1; y < H; ++y) {
        if (y % s == 0) EXPECT_TRUE(RowIsNew(y));
        else EXPECT_TRUE(RowShift(y, -(26 - s) - 1, 26 - s).has_value()) << "row " << y;
      }
    }
  }
  // After 26 presents from 26, the counter is spent and the direction is back to 0.
  EXPECT_EQ(TransitionState.counter, 0);
  EXPECT_EQ(TransitionState.direction, 0);
  for (int y = 0; y < H; ++y) ASSERT_TRUE(RowIsNew(y)) << "the 26th present drew row " << y;
}

// What a destination pixel shows: the old screen at (sx, sy), or the new frame.
struct Shows {
  bool old;
  int sx, sy;
};
constexpr Shows kNew = {false, 0, 0};

struct TypeCase {
  int type;
  // Maps a destination pixel, the counter s and the step count n to what that pixel must show.
  Shows (*rule)(int x, int y, int s, int n);
};

Shows OldAt(int sx, int sy) {
  // A source outside the screen counts as new, so shifted rules expect 0 where they run off an
  // edge.
  if (sx < 0 || sy < 0 || sx >= W || sy >= H) return kNew;
  return {true, sx, sy};
}

class OtherTypes : public Transition, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(OtherTypes, DrawTheOldScreenByTheirRule) {
  const int n = 10, s = 7, k = n - s + 1;
  (void)k;
  // The counter starts at s, so the single present below is checked at that counter.
  StartTransition(GetParam().type, n, s);
  PresentScreen();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Shows want = GetParam().rule(x, y, s, n);
      const std::uint32_t value = want.old ? Old(want.sx, want.sy) : 0;
      ASSERT_EQ(Px(x, y), value) << "type " << GetParam().type << " at " << x << ", " << y;
    }
  EXPECT_EQ(TransitionState.counter, s - 1);
}

// With n = 10 and s = 7, each moving rule is offset by n - s + 1 = 4 steps. For type 5 with H =
// 480, that is 4 * 48 = 192: row 0 shows old row 192, and rows from 288 on show the new frame.
INSTANTIATE_TEST_SUITE_P(
    ByRule, OtherTypes,
    ::testing::Values(
        // no pattern object: object 0 is black and keyed, nothing shows
        TypeCase{0, [](int, int, int, int) { return kNew; }},
        TypeCase{1, [](int x, int y, int s, int) { return y % s ? OldAt(x, y) : kNew; }},
        TypeCase{2, [](int x, int y, int s, int n) { return y % n <= s ? OldAt(x, y) : kNew; }},
        TypeCase{5, [](int x, int y, int s, int n) { return OldAt(x, y + (n - s + 1) * (H / n)); }},
        TypeCase{6, [](int x, int y, int s, int n) { return OldAt(x, y - (n - s + 1) * (H / n)); }},
        TypeCase{7, [](int x, int y, int s, int n) { return OldAt(x + (n - s + 1) * (W / n), y); }},
        TypeCase{8, [](int x, int y, int s, int n) { return OldAt(x - (n - s + 1) * (W / n), y); }},
        TypeCase{9,
                 [](int x, int y, int s, int n) {
                   // For H = 480, d = 24 * 4 = 96. Rows below 144 show the old row 96 lower, rows
                   // from 336 on show the old row 96 higher, and the middle 192 rows are new.
                   const int d = (H / 2 / n) * (n - s + 1);
                   if (y < H / 2 - d) return OldAt(x, y + d);
                   if (y >= H / 2 + d) return OldAt(x, y - d);
                   return kNew;
                 }},
        TypeCase{10,
                 [](int x, int y, int s, int n) {
                   // Is the same rule as type 9, applied to columns around W / 2.
                   const int d = (W / 2 / n) * (n - s + 1);
                   if (x < W / 2 - d) return OldAt(x + d, y);
                   if (x >= W / 2 + d) return OldAt(x - d, y);
                   return kNew;
                 }},
        TypeCase{11, [](int x, int y, int s, int n) { return x < s * (W / n) ? OldAt(x, y) : kNew; }},
        TypeCase{12, [](int x, int y, int s, int n) {
                   // Keeps the old columns from 4 steps of W / n onward, while type 11 keeps those
                   // before 7 steps.
                   return x >= (n - s + 1) * (W / n) ? OldAt(x, y) : kNew;
                 }}),
    [](const auto& info) { return "type" + std::to_string(info.param.type); });

TEST_F(Transition, TypeFourShiftsEachBandAsAWhole) {
  const int n = 10, s = 7;
  StartTransition(4, n, s);
  PresentScreen();
  // Bands are n rows tall. The shift is found on a band's first row, within -(n - s) - 1 to n - s,
  // which here is -4 to 3.
  for (int y0 = 0; y0 < H; y0 += n) {
    const std::optional<int> dx = RowShift(y0, -(n - s) - 1, n - s);
    ASSERT_TRUE(dx.has_value()) << "band at " << y0;
    for (int y = y0; y < y0 + n && y < H; ++y) {
      // Rows 0 to s of a band (0 to 7 here) share exactly the band's shift, and the remaining rows
      // 8 and 9 are new.
      if (y - y0 <= s) EXPECT_EQ(RowShift(y, *dx, *dx), dx) << "row " << y;
      else EXPECT_TRUE(RowIsNew(y)) << "row " << y;
    }
  }
}

TEST_F(Transition, WithoutVSyncThePresentDoesNotWait) {
  const std::int64_t before = plat::VirtualNanos();
  SetVSync(0);
  PresentScreen();
  EXPECT_EQ(plat::VirtualNanos(), before);
  SetVSync(1);
  PresentScreen();
  EXPECT_GT(plat::VirtualNanos(), before);
  // 1000000000 / 60 truncates to 16666666 ns, so the virtual clock must end on a multiple of that.
  EXPECT_EQ(plat::VirtualNanos() % (1000000000 / 60), 0) << "waits to a 1/60 s boundary";
}

TEST_F(Transition, ClearScreenFillsBlackAndCaptureCopiesARectangle) {
  plat::ColourFill(BackBuffer, {0, 0, W, H}, Pixel(255, 0, 0));
  // The checks below show the rectangle is left, top, right, bottom: (10, 20)-(30, 25) gives a
  // capture 20 wide and 5 high.
  CaptureScreen(1, 10, 20, 30, 25);
  ClearScreen();
  // Samples every 7th pixel in each direction.
  for (int y = 0; y < H; y += 7)
    for (int x = 0; x < W; x += 7) ASSERT_EQ(Px(x, y), 0u);
  const plat::Surface& old = *ObjectTable[1].surface;
  EXPECT_EQ(plat::ReadPixel(old, 0, 0), Pixel(255, 0, 0));
  EXPECT_EQ(plat::ReadPixel(old, 19, 4), Pixel(255, 0, 0));
  EXPECT_EQ(plat::ReadPixel(old, 20, 4), 0u);
  EXPECT_EQ(plat::ReadPixel(old, 19, 5), 0u);
}

}  // namespace
}  // namespace screen_test
