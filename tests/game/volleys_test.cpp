// The four shot volleys: cadences, spawn points, the flight of every band,
// the edges where shots retire, and the muzzle flashes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/frame_timer.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/title.h"
#include "game/weapons.h"
#include "game/world_reset.h"
#include "tests/game/player_setup.h"

namespace {

class Volleys : public ::testing::Test {
 protected:
  // Start and ResetSharedObjects run before the field writes, so the ship position, power-up
  // levels, play mode and frame length below are the ones each test begins with.
  void SetUp() override {
    player_setup::Start();
    ResetSharedObjects();
    PlayerX = 290;
    PlayerY = 400;
    WeaponLevelWide = WeaponLevelFast = 0;
    PlayMode = 1;
    // FrameSeconds sets how fast main shots age; the exact main-shot cases set it to 0 so the age
    // stays where the case puts it.
    FrameSeconds = 1.0f / 60;
  }
};

// ---- cadences ---------------------------------------------------------------

struct Cadence {
  // Used as the test-name suffix and, through PrintTo, in failure messages.
  std::string name;
  void (*fire)();
  // The weapon's own call counter, read after every call to check where it stands and when it
  // wraps.
  int* counter;
  int step;  // a volley every `step` calls
  int last;  // the counter wraps here, after the last volley
  // Counts active records across the whole pool, so a rise after a call shows that the call
  // launched something.
  std::function<int()> activeCount;
  std::function<bool(int k)> volleyArmed;  // the always-armed lead record of volley k
  std::function<void()> freeAll;
};

// Lets gtest print a failing parameter by its name instead of a raw byte dump.
void PrintTo(const Cadence& c, std::ostream* os) { *os << c.name; }

template <class Pool>
int CountActive(const Pool& pool) {
  int n = 0;
  // Adds the active fields directly, so the count is a record count only while active holds 0 or
  // 1.
  for (const auto& r : pool) n += r.active;
  return n;
}

template <class Pool>
void FreeAll(Pool& pool) {
  // Clears only the active flag and leaves positions, so every record is free for the next volley.
  for (auto& r : pool) r.active = 0;
}

class Cadences : public Volleys, public ::testing::WithParamInterface<Cadence> {};

TEST_P(Cadences, VolleyKComesAtStepTimesKAndTheCounterWrapsAfterTheLast) {
  const Cadence& c = GetParam();
  // Walks one full counter cycle: Main wraps after 147 calls, 49 volleys of step 3; the others
  // wrap after 100 calls, 25 volleys of step 4.
  for (int n = 1; n <= c.last; ++n) {
    const int before = c.activeCount();
    c.fire();
    // Call n launches only when n is a multiple of step, and then arms volley n / step; for
    // example, Front call 8 arms FrontShots[2].
    const bool volley = n % c.step == 0;
    EXPECT_EQ(c.activeCount() > before, volley) << "call " << n;
    if (volley) {
      EXPECT_TRUE(c.volleyArmed(n / c.step)) << "call " << n;
    }
    // The counter follows the call count and drops to 0 exactly on the last call: Main reads 146
    // after call 146 and 0 after call 147.
    EXPECT_EQ(*c.counter, n == c.last ? 0 : n);
  }
  // After the wrap the first volley comes round again, not sooner.
  c.freeAll();
  // From the wrapped counter, step - 1 calls launch nothing and the step-th call arms volley 1, so
  // the cycle restarts from zero and not from a later count.
  for (int n = 1; n < c.step; ++n) c.fire();
  EXPECT_EQ(c.activeCount(), 0);
  c.fire();
  EXPECT_TRUE(c.volleyArmed(1));
}

TEST_P(Cadences, AReleasedKeyResumesFromItsCounter) {
  const Cadence& c = GetParam();
  // Volley 1 comes on call step, which leaves the counter at step + 1; for Main that is calls 1-4
  // with the volley on call 3 and the counter left at 4.
  for (int n = 0; n < c.step + 1; ++n) c.fire();  // one volley, then one more step
  c.freeAll();
  // pressed again later: the next volley needs only the steps left
  for (int n = 0; n < c.step - 2; ++n) c.fire();
  EXPECT_EQ(c.activeCount(), 0);
  c.fire();
  EXPECT_TRUE(c.volleyArmed(2));
}

// Main checks records 100+k and 150+k, the two groups armed without the power-up; Front and Side
// check band 0's record k; Spread checks all six bands.
INSTANTIATE_TEST_SUITE_P(
    AllFour, Cadences,
    ::testing::Values(
        Cadence{"Main", FireMainShots, &MainShotCounter, 3, 147,
                [] { return CountActive(MainShots); },
                [](int k) { return MainShots[100 + k].active && MainShots[150 + k].active; },
                [] { FreeAll(MainShots); }},
        Cadence{"Front", FireFrontShots, &FrontShotCounter, 4, 100,
                [] { return CountActive(FrontShots); },
                [](int k) { return FrontShots[k].active == 1; }, [] { FreeAll(FrontShots); }},
        Cadence{"Side", FireSideShots, &SideShotCounter, 4, 100,
                [] { return CountActive(SideShots); },
                [](int k) { return SideShots[k].active == 1; }, [] { FreeAll(SideShots); }},
        Cadence{"Spread", FireSpreadShots, &SpreadShotCounter, 4, 100,
                [] { return CountActive(SpreadShots); },
                [](int k) {
                  // Spread records lie in six bands of 26, so volley k's shot in band b is record
                  // 26·b + k.
                  for (int band = 0; band < 6; ++band)
                    if (!SpreadShots[26 * band + k].active) return false;
                  return true;
                },
                [] { FreeAll(SpreadShots); }}),
    [](const auto& info) { return info.param.name; });

// ---- spawning ---------------------------------------------------------------

TEST_F(Volleys, MainVolleyArmsTheOuterGroupsOnlyWithThePowerUp) {
  PlayerX = 290.9f;  // truncated, not rounded
  PlayerY = 400.7f;
  SpawnMainVolley(3, 53, 103, 153);
  EXPECT_EQ(MainShots[3].active, 0);
  EXPECT_EQ(MainShots[53].active, 0);
  EXPECT_EQ(MainShots[103].active, 1);
  EXPECT_EQ(MainShots[153].active, 1);
  // Both inner groups spawn from the truncated corner (290, 400): x + 12 gives 302, y + 10 gives
  // 410, and x + 28 gives 318.
  EXPECT_EQ(MainShots[103].x, 302);
  EXPECT_EQ(MainShots[103].y, 410);
  EXPECT_EQ(MainShots[153].x, 318);
  EXPECT_EQ(MainShots[153].age, 0);

  // With the wide power-up, groups 0 and 1 arm as well, at the same x offsets of 12 and 28 as
  // groups 2 and 3.
  WeaponLevelWide = 1;
  SpawnMainVolley(4, 54, 104, 154);
  for (int i : {4, 54, 104, 154}) EXPECT_EQ(MainShots[i].active, 1) << i;
  EXPECT_EQ(MainShots[4].x, 302);
  EXPECT_EQ(MainShots[54].x, 318);
}

TEST_F(Volleys, AShotStillFlyingIsNotRearmedAndItsLeadSkipsTheFlash) {
  WeaponLevelWide = 1;
  // Record 5 is already active at (100, 50), like a lead shot still in flight.
  FrontShots[5] = WeaponShot{100, 50, 0, 10, 1};
  SpawnFrontVolley(5, 31, 57);
  EXPECT_EQ(FrontShots[5].x, 100);  // left where it flies
  EXPECT_EQ(FrontShots[5].y, 50);
  // Skipping the lead also skips the front flash, while bands 31 and 57 still launch and the
  // powered volley still enables every laser segment.
  EXPECT_EQ(FrontFlashFlag, 0);
  EXPECT_EQ(FrontShots[31].active, 1);
  EXPECT_EQ(FrontShots[57].active, 1);
  for (const LaserSegment& s : LaserSegments) EXPECT_EQ(s.enabled, 1);
}

TEST_F(Volleys, OnlyAPoweredFrontVolleyEnablesTheLaser) {
  // Without the wide power-up, front volleys leave the laser off, and the counts below show how
  // many records each volley arms.
  SpawnFrontVolley(1, 27, 53);
  SpawnSideVolley(1, 27, 53);
  SpawnSpreadVolley(1, 27, 53, 79, 105, 131);
  for (const LaserSegment& s : LaserSegments) EXPECT_EQ(s.enabled, 0);
  EXPECT_EQ(CountActive(FrontShots), 1);  // one shot without the power-up
  EXPECT_EQ(CountActive(SideShots), 1);
  EXPECT_EQ(CountActive(SpreadShots), 6);  // always six
}

// ---- flight -----------------------------------------------------------------

struct BandFlight {
  const char* name;
  std::array<WeaponShot, 78>* upward;  // front or side pool, else spread
  // 0-2 for front and side, 0-5 for spread; the record index is 26·band plus the volley index.
  int band;
  int spawnDx, spawnDy;  // from the ship's corner
  int slowDx, slowDy;    // per frame without the speed power-up
};

void PrintTo(const BandFlight& b, std::ostream* os) { *os << b.name; }

// Each band runs both with and without the speed power-up, which doubles the per-frame step.
class Flight : public Volleys, public ::testing::WithParamInterface<std::tuple<BandFlight, bool>> {};

TEST_P(Flight, SpawnPointAndStepPerFrame) {
  const auto& [b, fast] = GetParam();
  WeaponLevelWide = 1;
  WeaponLevelFast = fast ? 1 : 0;
  PlayerX = 290.9f;
  PlayerY = 300.7f;
  // The volley index is 7 in every band, so the spawn calls below pass 7 plus multiples of 26.
  const int i = 26 * b.band + 7;
  WeaponShot* shot;
  void (*step)(int);
  // The pool pointer picks which spawn and step functions to drive; nullptr falls through to
  // spread.
  if (b.upward == &FrontShots) {
    SpawnFrontVolley(7, 33, 59);
    shot = &FrontShots[i];
    step = StepFrontShot;
  } else if (b.upward == &SideShots) {
    SpawnSideVolley(7, 33, 59);
    shot = &SideShots[i];
    step = StepSideShot;
  } else {
    SpawnSpreadVolley(7, 33, 59, 85, 111, 137);
    shot = &SpreadShots[i];
    step = StepSpreadShot;
  }
  ASSERT_EQ(shot->active, 1);
  EXPECT_EQ(shot->x, 290 + b.spawnDx);
  EXPECT_EQ(shot->y, 300 + b.spawnDy);
  const int scale = fast ? 2 : 1;
  for (int n = 0; n < 5; ++n) step(i);
  // After five steps, Side1 with the speed power-up goes from (260, 262) to (260 - 30, 262 - 100)
  // = (230, 162), which is still on screen, so the shot is still active.
  EXPECT_EQ(shot->x, 290 + b.spawnDx + 5 * scale * b.slowDx);
  EXPECT_EQ(shot->y, 300 + b.spawnDy + 5 * scale * b.slowDy);
  EXPECT_EQ(shot->active, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryBand, Flight,
    ::testing::Combine(::testing::Values(BandFlight{"Front0", &FrontShots, 0, 0, -38, 0, -10},
                                         BandFlight{"Front1", &FrontShots, 1, -15, -38, -2, -10},
                                         BandFlight{"Front2", &FrontShots, 2, 15, -38, 2, -10},
                                         BandFlight{"Side0", &SideShots, 0, 0, -38, 0, -10},
                                         BandFlight{"Side1", &SideShots, 1, -30, -38, -3, -10},
                                         BandFlight{"Side2", &SideShots, 2, 30, -38, 3, -10},
                                         BandFlight{"Spread0", nullptr, 0, 0, -38, 0, -10},
                                         BandFlight{"Spread1", nullptr, 1, -15, 28, -2, 10},
                                         BandFlight{"Spread2", nullptr, 2, -15, 28, -1, 10},
                                         BandFlight{"Spread3", nullptr, 3, 0, 28, 0, 10},
                                         BandFlight{"Spread4", nullptr, 4, 15, 28, 1, 10},
                                         BandFlight{"Spread5", nullptr, 5, 15, 28, 2, 10}),
                       ::testing::Bool()),
    [](const auto& info) {
      // Test names read like Front1Slow or Spread4Fast.
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) ? "Fast" : "Slow");
    });

struct RetireEdge {
  const char* name;
  WeaponShot* shot;
  void (*step)(int);
  int index;
  int startY;
  bool staysActive;
};

void PrintTo(const RetireEdge& e, std::ostream* os) { *os << e.name; }

class RetireEdges : public Volleys, public ::testing::WithParamInterface<RetireEdge> {};

TEST_P(RetireEdges, RetiredJustPastTheEdgeOfTheScreen) {
  const RetireEdge& e = GetParam();
  *e.shot = WeaponShot{200, e.startY, 0, 10, 1};
  e.step(e.index);
  EXPECT_EQ(e.shot->active, e.staysActive ? 1 : 0);
  if (!e.staysActive) {
    // A retired shot is parked at (5000, 5000).
    EXPECT_EQ(e.shot->x, 5000);
    EXPECT_EQ(e.shot->y, 5000);
  }
}

// Spread record 2 is in band 0, which flies up; record 80 is 26·3 + 2, band 3, which falls
// straight down and retires only past 480. A front shot stepping from 900 to 890 stays active, so
// the bottom edge does not retire upward shots.
INSTANTIATE_TEST_SUITE_P(
    TopAndBottom, RetireEdges,
    ::testing::Values(
        RetireEdge{"FrontAtMinus60Stays", &FrontShots[1], StepFrontShot, 1, -50, true},
        RetireEdge{"FrontAtMinus61Goes", &FrontShots[1], StepFrontShot, 1, -51, false},
        RetireEdge{"SideAtMinus60Stays", &SideShots[30], StepSideShot, 30, -50, true},
        RetireEdge{"SideAtMinus61Goes", &SideShots[30], StepSideShot, 30, -51, false},
        RetireEdge{"SpreadUpAtMinus61Goes", &SpreadShots[2], StepSpreadShot, 2, -51, false},
        RetireEdge{"SpreadDownAt480Stays", &SpreadShots[80], StepSpreadShot, 80, 470, true},
        RetireEdge{"SpreadDownAt481Goes", &SpreadShots[80], StepSpreadShot, 80, 471, false},
        RetireEdge{"FrontFarBelowStays", &FrontShots[1], StepFrontShot, 1, 900, true}),
    [](const auto& info) { return info.param.name; });

// ---- main shots ---------------------------------------------------------------

struct MainStep {
  const char* name;
  int group;
  float age;     // before the step
  float frame;   // FrameSeconds of the step
  int dx, dy;    // the move
  bool staysActive;
};

void PrintTo(const MainStep& m, std::ostream* os) { *os << m.name; }

class MainShotPath : public Volleys, public ::testing::WithParamInterface<MainStep> {};

TEST_P(MainShotPath, MovesByTheBandHoldingItsNewAge) {
  const MainStep& m = GetParam();
  // Record 9 of the given group; main groups are 50 records apart.
  const int i = 50 * m.group + 9;
  MainShots[i] = MainShot{300, 300, m.age, 1};
  // The step ages the shot by 20·FrameSeconds before it picks a band: age 3 with a 0.05 frame
  // becomes 4 and moves (-6, -3) instead of age 3's (-6, 0).
  FrameSeconds = m.frame;
  StepMainShot(i);
  ASSERT_EQ(MainShots[i].active, m.staysActive ? 1 : 0);
  if (m.staysActive) {
    EXPECT_EQ(MainShots[i].x, 300 + m.dx);
    EXPECT_EQ(MainShots[i].y, 300 + m.dy);
  } else {
    EXPECT_EQ(MainShots[i].x, 5000);
    EXPECT_EQ(MainShots[i].y, 5000);
    EXPECT_EQ(MainShots[i].age, 0);
  }
}

// Group 0 moves sideways at ages 0-3, turns upward through ages 9-10, goes straight up at 15, then
// leans right by 1 to 5 px; ages 3.5 and 24.5 fall between bands and the shot holds still. Groups
// 1 and 3 mirror groups 0 and 2 in x. Groups 0 and 1 retire past age 200, groups 2 and 3 past 250,
// and group 2 has no gap at 24.5.
INSTANTIATE_TEST_SUITE_P(
    Bands, MainShotPath,
    ::testing::Values(MainStep{"Age0Sideways", 0, 0, 0, -6, 0, true},
                      MainStep{"Age3", 0, 3, 0, -6, 0, true},
                      MainStep{"Age3Point5InAGapStandsStill", 0, 3.5f, 0, 0, 0, true},
                      MainStep{"AgedIntoTheNextBandFirst", 0, 3, 0.05f, -6, -3, true},
                      MainStep{"Age9", 0, 9, 0, -6, -6, true},
                      MainStep{"Age10", 0, 10, 0, -3, -6, true},
                      MainStep{"Age15StraightUp", 0, 15, 0, 0, -6, true},
                      MainStep{"Age16", 0, 16, 0, 1, -6, true},
                      MainStep{"Age21", 0, 21, 0, 2, -6, true},
                      MainStep{"Age22", 0, 22, 0, 3, -6, true},
                      MainStep{"Age24Point5Gap", 0, 24.5f, 0, 0, 0, true},
                      MainStep{"Age25", 0, 25, 0, 4, -6, true},
                      MainStep{"Age28", 0, 28, 0, 5, -6, true},
                      MainStep{"Age200LastMove", 0, 200, 0, 5, -6, true},
                      MainStep{"PastAge200Retires", 0, 200.5f, 0, 0, 0, false},
                      MainStep{"Group1Mirrors", 1, 0, 0, 6, 0, true},
                      MainStep{"Group1Age28", 1, 28, 0, -5, -6, true},
                      MainStep{"Group1PastAge200Retires", 1, 201, 0, 0, 0, false},
                      MainStep{"Group2Age4", 2, 4, 0, -6, -3, true},
                      MainStep{"Group2Age24Point5NoGap", 2, 24.5f, 0, 3, -6, true},
                      MainStep{"Group2Age200Point5", 2, 200.5f, 0, 3, -6, true},
                      MainStep{"Group2Age250LastMove", 2, 250, 0, 3, -6, true},
                      MainStep{"Group2PastAge250Retires", 2, 250.5f, 0, 0, 0, false},
                      MainStep{"Group3Mirrors", 3, 100, 0, -3, -6, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(Volleys, MainShotRetiresJustAboveTheTop) {
  MainShots[120] = MainShot{300, -54, 13, 1};  // straight up by 6
  FrameSeconds = 0;
  StepMainShot(120);
  EXPECT_EQ(MainShots[120].y, -60);
  EXPECT_EQ(MainShots[120].active, 1);
  // With the age held at 13, this second step goes from -60 to -66, past the top edge, so the shot
  // retires.
  StepMainShot(120);
  EXPECT_EQ(MainShots[120].active, 0);
  EXPECT_EQ(MainShots[120].y, 5000);
}

// On a slow machine the age outruns the per-frame moves; a shot must not
// hang on screen once its path has run out.
TEST_F(Volleys, LongFramesRetireAShotThatOutlivesItsPath) {
  WeaponLevelWide = 1;
  SpawnMainVolley(1, 51, 101, 151);
  FrameSeconds = 0.5f;  // ten age units a frame
  // lastStep[g] is the step on which record 50·g + 1 went inactive; 0 means it never did.
  int lastStep[4] = {};
  for (int step = 1; step <= 40; ++step)
    for (int g = 0; g < 4; ++g) {
      MainShot& s = MainShots[50 * g + 1];
      if (!s.active) continue;
      // At 6 px a step, the shot climbs about 150 px from its spawn row near 410 within 25 steps,
      // so only age can retire it.
      EXPECT_GT(s.y, -60);  // never near the top: only the age can end it
      StepMainShot(50 * g + 1);
      if (!s.active) lastStep[g] = step;
    }
  EXPECT_EQ(lastStep[0], 21);  // age 210, past 200
  EXPECT_EQ(lastStep[1], 21);
  EXPECT_EQ(lastStep[2], 26);  // age 260, past 250
  EXPECT_EQ(lastStep[3], 26);

  FrameSeconds = 11;  // one frame past the whole path
  SpawnMainVolley(2, 52, 102, 152);
  // One step ages each fresh shot by 220: group 2 is still within its 250 limit, while group 0 is
  // past its 200.
  StepMainShot(102);
  EXPECT_EQ(MainShots[102].active, 1);  // age 220: still on its last band
  StepMainShot(2);
  EXPECT_EQ(MainShots[2].active, 0);
  EXPECT_EQ(MainShots[2].x, 5000);
}

// ---- flashes ----------------------------------------------------------------

TEST_F(Volleys, FlashesShowOnTheNextDrawOnly) {
  SpawnSpreadVolley(1, 27, 53, 79, 105, 131);
  SpawnSideVolley(1, 27, 53);
  EXPECT_EQ(FrontFlashFlag, 1);  // the downward middle shot flashes the front muzzle
  EXPECT_EQ(SpreadFlashFlag, 1);
  EXPECT_EQ(SideFlashFlag, 1);
  PlayMode = 0;  // nothing drawn outside play: the flashes wait
  DrawPlayerShots();
  EXPECT_EQ(FrontFlashFlag + SpreadFlashFlag + SideFlashFlag, 3);
  PlayMode = 1;
  DrawPlayerShots();
  // A frame drawn during play clears all three flags.
  EXPECT_EQ(FrontFlashFlag + SpreadFlashFlag + SideFlashFlag, 0);
}

TEST_F(Volleys, SpreadWithItsLeadStillFlyingFlashesOnlyTheFront) {
  // Record 1 is the band-0 lead of volley 1; with it still in flight the spread flash is skipped,
  // but the front flash still comes from the downward middle band.
  SpreadShots[1].active = 1;
  SpawnSpreadVolley(1, 27, 53, 79, 105, 131);
  EXPECT_EQ(SpreadFlashFlag, 0);
  EXPECT_EQ(FrontFlashFlag, 1);
}

}  // namespace
