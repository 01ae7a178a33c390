// Stage two's aimed fans, columns, rings and curling streams run from a
// reset. The expected positions come from each pattern's own numbers (muzzle,
// heading, speeds, triggers, curl and drift), worked out here in double
// precision.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "engine/screen.h"
#include "game/enemy_shots.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/world_reset.h"
#include "platform/platform.h"
#include "platform/video.h"
#include "stages/bosses.h"
#include "stages/stage_two_fans_rings.h"
#include "stages/stage_two_pools.h"
#include "tests/stages/pool_rules.h"
#include "tools/replay/headless_driver.h"

namespace {

using pool_rules::At;
using pool_rules::DegToRad;
using pool_rules::ExpectFlown;
using pool_rules::HeadingTo;
using pool_rules::HitBoxTest;
using pool_rules::MakeBoxFamily;
using pool_rules::MakeFamily;
using pool_rules::RetireBoundTest;
using pool_rules::StepsToLeave;

constexpr double Tolerance = 0.02;
constexpr double BossX = 100, BossY = 20;
constexpr double W = 640, H = 480;

class FanRingPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::StartHeadless({1800000000});
    ResetStageObjects();
    ShotClearFlag = 0;
    FrameSeconds = 1.0f / 60;
    StageTwoBoss.x = static_cast<float>(BossX);
    StageTwoBoss.y = static_cast<float>(BossY);
    PlayerAlive = 0;  // the ship is tested on its own; here only the flight
  }
};




template <class Shot>
void ExpectParked(const Shot& s, const std::string& what) {
  EXPECT_EQ(s.active, 0) << what;
  EXPECT_EQ(s.x, -500) << what;
  EXPECT_EQ(s.y, 2550) << what;
}

// A record of a group pool ticked on every frame from the reset: its group
// is due on frames trigger, trigger + wrap, ...; it leaves when due unless it
// is still out, flies straight until it passes the screen and is parked.
// Seen after `frame`'s Move.
struct GroupFlight {
  double mx, my, headingDeg, speed, margin;
  int trigger, wrap;
};

template <class Shot>
void ExpectGroupRecord(const Shot& s, const GroupFlight& g, int frame, const std::string& what) {
  const int life = StepsToLeave(g.mx, g.my, g.headingDeg, g.speed, g.margin);
  int start = 0;  // frame of the latest launch
  for (int due = g.trigger; due <= frame; due += g.wrap) {
    if (start == 0 || due >= start + life) start = due;
  }
  const int steps = frame - start + 1;
  if (start != 0 && steps < life)
    ExpectFlown(s, g.mx, g.my, g.headingDeg, g.speed, steps, what);
  else
    ExpectParked(s, what);
}

// ---- aimed fans -----------------------------------------------------------

struct FanCase {
  std::string name;
  void (*tick)();
  void (*move)();
  void (*draw)();
  AngleShot* shots;
  int groupSize;
  double ox;  // muzzle 130 below the boss's corner
};

void PrintTo(const FanCase& c, std::ostream* os) { *os << c.name; }

std::vector<FanCase> FanCases() {
  return {
      {"Fan0", TickAimedFanShots0, MoveAimedFanShots0, DrawAimedFanShots0, AimedFanPool0.data(), 3,
       130},
      {"Fan1", TickAimedFanShots1, MoveAimedFanShots1, DrawAimedFanShots1, AimedFanPool1.data(), 3,
       330},
      {"Fan2", TickAimedFanShots2, MoveAimedFanShots2, DrawAimedFanShots2, AimedFanPool2.data(), 7,
       110},
      {"Fan3", TickAimedFanShots3, MoveAimedFanShots3, DrawAimedFanShots3, AimedFanPool3.data(), 7,
       350},
      {"Fan4", TickAimedFanShots4, MoveAimedFanShots4, DrawAimedFanShots4, AimedFanPool4.data(), 11,
       230},
      {"Fan5", TickAimedFanShots5, MoveAimedFanShots5, DrawAimedFanShots5, AimedFanPool5.data(), 11,
       100},
      {"Fan6", TickAimedFanShots6, MoveAimedFanShots6, DrawAimedFanShots6, AimedFanPool6.data(), 11,
       360},
  };
}

class AimedFanTest : public FanRingPoolTest, public ::testing::WithParamInterface<FanCase> {};

// Five fans 40 ticks apart, 12 degrees between shots centred on the aim
// (ship + 10), 220 px/s; the cycle wraps at 260, so group 0 comes again at 300.
TEST_P(AimedFanTest, GroupsLeaveOnTheirTriggersCentredOnTheAim) {
  const FanCase& c = GetParam();
  const double mx = BossX + c.ox, my = BossY + 130;
  PlayerX = static_cast<float>(mx + 100 - 10);
  PlayerY = static_cast<float>(my + 200 - 10);
  const double aim = HeadingTo(mx, my, mx + 100, my + 200);
  const double spread0 = 6.0 * (c.groupSize - 1);
  for (int frame = 1; frame <= 330; ++frame) {
    c.tick();
    c.move();
    c.draw();
    if (frame != 39 && frame != 60 && frame != 120 && frame != 210 && frame != 259 &&
        frame != 299 && frame != 300 && frame != 330)
      continue;
    for (int g = 0; g < 5; ++g) {
      for (int m = 0; m < c.groupSize; ++m) {
        const int i = g * c.groupSize + m;
        const GroupFlight flight{mx, my, aim + 12 * m - spread0, 220, 40, 40 * (g + 1), 260};
        ExpectGroupRecord(c.shots[i], flight, frame, At(frame, i));
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fans, AimedFanTest, ::testing::ValuesIn(FanCases()),
                         [](const auto& info) { return info.param.name; });

struct FanAimCase {
  std::string name;
  float playerY;
  double degrees[3];  // the three shots of fan pool 0's first group
};

void PrintTo(const FanAimCase& c, std::ostream* os) { *os << c.name; }

class FanAimTest : public FanRingPoolTest, public ::testing::WithParamInterface<FanAimCase> {};

// The aim point straight below or above the muzzle (230, 150); the angle is
// kept as computed, past a full turn's half.
TEST_P(FanAimTest, ThreeWayFanStraightAlongTheAxis) {
  const FanAimCase& c = GetParam();
  PlayerX = 230 - 10;
  PlayerY = c.playerY;
  for (AngleShot& s : AimedFanPool0) s.timer = 39;
  TickAimedFanShots0();
  for (int m = 0; m < 3; ++m) {
    EXPECT_EQ(AimedFanPool0[m].active, 1);
    EXPECT_EQ(AimedFanPool0[m].x, 230);
    EXPECT_EQ(AimedFanPool0[m].y, 150);
    EXPECT_NEAR(AimedFanPool0[m].angle, c.degrees[m] * DegToRad, 1e-5) << m;
  }
}

INSTANTIATE_TEST_SUITE_P(Axis, FanAimTest,
                         ::testing::Values(FanAimCase{"Below", 400, {78, 90, 102}},
                                           FanAimCase{"Above", 0, {258, 270, 282}},
                                           FanAimCase{"OnTheMuzzle", 140, {258, 270, 282}}),
                         [](const auto& info) { return info.param.name; });

// A member still out when its group is due again keeps its flight; the rest
// of the group leaves.
TEST_F(FanRingPoolTest, FanMemberStillFlyingIsNotRelaunched) {
  PlayerX = 500;
  PlayerY = 400;
  for (AngleShot& s : AimedFanPool2) s.timer = 39;
  AimedFanPool2[3] = AngleShot{0, 39, 300, 300, 1.0f, 5, 1};
  TickAimedFanShots2();
  for (int m = 0; m < 7; ++m) {
    if (m == 3) continue;
    EXPECT_EQ(AimedFanPool2[m].active, 1) << m;
    EXPECT_EQ(AimedFanPool2[m].x, 210) << m;
  }
  EXPECT_EQ(AimedFanPool2[3].x, 300);
  EXPECT_EQ(AimedFanPool2[3].angle, 1.0f);
  EXPECT_EQ(AimedFanPool2[3].speed, 5);
  EXPECT_EQ(AimedFanPool2[7].active, 0) << "group 1 waits for 80";
}

// ---- columns --------------------------------------------------------------

struct ColumnCase {
  std::string name;
  void (*fire)();
  void (*move)();
  void (*draw)();
  ColumnPool* pool;
  double ox;  // muzzle 100 below the boss's corner
  double turnDeg;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

std::vector<ColumnCase> ColumnCases() {
  return {
      {"Column0", FireColumn0, MoveColumn0, DrawColumn0, &ColumnPool0, 115, 54},
      {"Column1", FireColumn1, MoveColumn1, DrawColumn1, &ColumnPool1, 115, 36},
      {"Column2", FireColumn2, MoveColumn2, DrawColumn2, &ColumnPool2, 115, 18},
      {"Column3", FireColumn3, MoveColumn3, DrawColumn3, &ColumnPool3, 115, 0},
      {"Column4", FireColumn4, MoveColumn4, DrawColumn4, &ColumnPool4, 115, -18},
      {"Column5", FireColumn5, MoveColumn5, DrawColumn5, &ColumnPool5, 115, -36},
      {"Column6", FireColumn6, MoveColumn6, DrawColumn6, &ColumnPool6, 355, -54},
      {"Column7", FireColumn7, MoveColumn7, DrawColumn7, &ColumnPool7, 355, -36},
      {"Column8", FireColumn8, MoveColumn8, DrawColumn8, &ColumnPool8, 355, -18},
      {"Column9", FireColumn9, MoveColumn9, DrawColumn9, &ColumnPool9, 355, 0},
      {"Column10", FireColumn10, MoveColumn10, DrawColumn10, &ColumnPool10, 355, 18},
      {"Column11", FireColumn11, MoveColumn11, DrawColumn11, &ColumnPool11, 355, 36},
  };
}

class ColumnTest : public FanRingPoolTest, public ::testing::WithParamInterface<ColumnCase> {};

// Fired on every frame: five shots on one line at 170..270 px/s along the
// aim (ship + 15) turned by the column's offset; the line ends when its
// slowest shot leaves, and the next frame fires the next one.
TEST_P(ColumnTest, StreamsLineAfterLine) {
  const ColumnCase& c = GetParam();
  const double mx = BossX + c.ox, my = BossY + 100;
  PlayerX = 300 - 15;
  PlayerY = 420 - 15;
  const double heading = HeadingTo(mx, my, 300, 420) + c.turnDeg;
  const double speeds[5] = {170, 200, 230, 250, 270};
  const int life = StepsToLeave(mx, my, heading, 170, 30);
  for (int frame = 1; frame <= 300; ++frame) {
    c.fire();
    c.move();
    c.draw();
    const bool ends = frame % life == 0;
    const int steps = ends ? life : frame % life;
    if (frame == 1 || ends || frame == 50 || frame == life + 1 || frame == 300) {
      for (int k = 0; k < 5; ++k)
        ExpectFlown((*c.pool)[k], mx, my, heading, speeds[k], steps, At(frame, k), !ends);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Columns, ColumnTest, ::testing::ValuesIn(ColumnCases()),
                         [](const auto& info) { return info.param.name; });

// ---- rings ----------------------------------------------------------------

struct RingCase {
  std::string name;
  void (*tick)();
  void (*move)();
  void (*draw)();
  std::array<RingShot, RingPoolSize>* pool;
  double ox;  // muzzle 130 below the boss's corner
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class RingTest : public FanRingPoolTest, public ::testing::WithParamInterface<RingCase> {};

constexpr int RingTriggers[6] = {30, 50, 90, 110, 130, 150};

// Six rings of twelve at 140 px/s, shot j of a ring 30j degrees round from
// the aim (ship + 20); the cycle wraps at 200, so ring 0 comes again at 230.
TEST_P(RingTest, RingsLeaveOnTheirTriggersFirstShotAimed) {
  const RingCase& c = GetParam();
  const double mx = BossX + c.ox, my = BossY + 130;
  PlayerX = static_cast<float>(mx - 150 - 20);
  PlayerY = static_cast<float>(my + 250 - 20);
  const double aim = HeadingTo(mx, my, mx - 150, my + 250);
  for (int frame = 1; frame <= 260; ++frame) {
    c.tick();
    c.move();
    c.draw();
    if (frame != 29 && frame != 60 && frame != 100 && frame != 160 && frame != 229 &&
        frame != 240 && frame != 260)
      continue;
    for (int i = 0; i < RingPoolSize; ++i) {
      const GroupFlight flight{mx, my, aim + 30 * (i % 12), 140, 20, RingTriggers[i / 12], 200};
      ExpectGroupRecord((*c.pool)[i], flight, frame, At(frame, i));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rings, RingTest,
                         ::testing::Values(RingCase{"Ring0", TickRingShots0, MoveRingShots0,
                                                    DrawRingShots0, &RingPool0, 140},
                                           RingCase{"Ring1", TickRingShots1, MoveRingShots1,
                                                    DrawRingShots1, &RingPool1, 340}),
                         [](const auto& info) { return info.param.name; });

// Windows of 101 ticks against the 200-tick cycle: rings 0-2, then 3-5, then
// 0-2 again. Between windows the pool is only moved, until it is clear.
TEST_F(FanRingPoolTest, RingWindowsAlternateHalves) {
  PlayerX = 300;
  PlayerY = 400;
  const bool firstHalf[3] = {true, false, true};
  for (int window = 0; window < 3; ++window) {
    for (int t = 0; t < 101; ++t) TickRingShots1();
    for (int i = 0; i < RingPoolSize; ++i)
      ASSERT_EQ(RingPool1[i].active, (i < 36) == firstHalf[window] ? 1 : 0)
          << "window " << window << " record " << i;
    for (int f = 0; f < 300; ++f) MoveRingShots1();
    for (const RingShot& s : RingPool1) ASSERT_EQ(s.active, 0);
  }
  EXPECT_EQ(RingPool1[0].timer, 103);
  EXPECT_EQ(RingPool0[0].timer, 0) << "the other pool keeps its own timers";
}

struct RingAimCase {
  std::string name;
  float playerY;
  double first, fourth;  // degrees of shots 0 and 3
};

void PrintTo(const RingAimCase& c, std::ostream* os) { *os << c.name; }

class RingAimTest : public FanRingPoolTest, public ::testing::WithParamInterface<RingAimCase> {};

TEST_P(RingAimTest, FirstShotAlongTheAxis) {
  const RingAimCase& c = GetParam();
  PlayerX = 240 - 20;  // muzzle (240, 150)
  PlayerY = c.playerY;
  for (RingShot& s : RingPool0) s.timer = 29;
  TickRingShots0();
  EXPECT_NEAR(RingPool0[0].angle, c.first * DegToRad, 1e-5);
  EXPECT_NEAR(RingPool0[3].angle, c.fourth * DegToRad, 1e-5);
  EXPECT_NEAR(RingPool0[11].angle, (c.first + 330) * DegToRad, 1e-5);
  EXPECT_EQ(RingPool0[12].active, 0);
}

INSTANTIATE_TEST_SUITE_P(Axis, RingAimTest,
                         ::testing::Values(RingAimCase{"Below", 400, 90, 180},
                                           RingAimCase{"Above", 0, 270, 360}),
                         [](const auto& info) { return info.param.name; });

// ---- curling streams ------------------------------------------------------

struct StreamCase {
  std::string name;
  void (*fire)();
  void (*move)();
  void (*draw)();
  std::array<CurlShot, CurlPoolSize>* pool;
  double ox;    // muzzle 30 below the boss's corner
  double side;  // -1 left, +1 right
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

const StreamCase LeftStream{
    "Left", FireCurlStreamLeft, MoveCurlStreamLeft, DrawCurlStreamLeft, &CurlPoolLeft, 185, -1};
const StreamCase RightStream{
    "Right", FireCurlStreamRight, MoveCurlStreamRight, DrawCurlStreamRight, &CurlPoolRight, 285, 1};

constexpr double CurlSpeeds[7] = {163, 171, 178, 184, 188, 191, 193};
constexpr double CurlStepDeg = 180.0 / 140;

// One record of a stream from its Fire: travel along the angle (mirrored for
// the left), then the curl for `turns` frames, then the drift the frame
// before set. fs is the frame time.
struct StreamModel {
  double x, y, angleDeg, driftX = 0, driftY = 0;
  int frames = 0;
  void Step(const StreamCase& c, int k, double fs, int turns) {
    ++frames;
    y += c.side * std::sin(angleDeg * DegToRad) * CurlSpeeds[k] * fs;
    x += c.side * std::cos(angleDeg * DegToRad) * CurlSpeeds[k] * fs;
    if (frames <= turns) angleDeg += c.side * CurlStepDeg;
    y -= driftY * fs;
    x += c.side * driftX * fs;
    driftX = driftY = 16 - 7 * k;
  }
};

StreamModel StartOf(const StreamCase& c) { return {BossX + c.ox, BossY + 30, c.side * 36}; }

class CurlStreamTest : public FanRingPoolTest, public ::testing::WithParamInterface<StreamCase> {};

// Fired on every frame at 60 fps: 51 frames of curl; the stream ends when its
// slowest shot leaves, by the bottom after about 3.2 s with the others below
// it, and the next frame fires the next one.
TEST_P(CurlStreamTest, StreamsCurlDriftAndComeAgain) {
  const StreamCase& c = GetParam();
  std::vector<std::array<StreamModel, 7>> path(1);
  for (int k = 0; k < 7; ++k) path[0][k] = StartOf(c);
  for (;;) {  // until record 0 is past the screen, 30 px margin left and top
    path.push_back(path.back());
    for (int k = 0; k < 7; ++k) path.back()[k].Step(c, k, 1.0 / 60, 51);
    const StreamModel& lead = path.back()[0];
    if (lead.x > W || lead.x < -30 || lead.y > H || lead.y < -30) break;
  }
  const int life = static_cast<int>(path.size()) - 1;
  for (int frame = 1; frame <= 420; ++frame) {
    c.fire();
    c.move();
    c.draw();
    const bool ends = frame % life == 0;
    const int steps = ends ? life : frame % life;
    if (frame > 3 && frame != 51 && frame != 52 && frame != 120 && !ends && frame != life + 1 &&
        frame != life + 60)
      continue;
    for (int k = 0; k < 7; ++k) {
      const CurlShot& s = (*c.pool)[k];
      EXPECT_EQ(s.active, ends ? 0 : 1) << At(frame, k);
      EXPECT_NEAR(s.x, path[steps][k].x, Tolerance) << At(frame, k);
      EXPECT_NEAR(s.y, path[steps][k].y, Tolerance) << At(frame, k);
      EXPECT_NEAR(s.angle, path[steps][k].angleDeg * DegToRad, 1e-4) << At(frame, k);
      if (ends) {
        EXPECT_GT(s.y, H) << At(frame, k) << ": stopped in the ship's reach";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, CurlStreamTest, ::testing::Values(LeftStream, RightStream),
                         [](const auto& info) { return info.param.name; });

// Half-second frames make the drift plain: none on the frame after the Fire,
// then 16 - 7k px/s up and outward (negative: down and inward).
TEST_P(CurlStreamTest, DriftStartsOnTheSecondFrame) {
  const StreamCase& c = GetParam();
  FrameSeconds = 0.5f;
  c.fire();
  c.move();
  for (int k = 0; k < 7; ++k) {
    const CurlShot& s = (*c.pool)[k];
    const double d = CurlSpeeds[k] / 2;
    EXPECT_NEAR(s.x, BossX + c.ox + c.side * d * std::cos(36 * DegToRad), 1e-3) << k;
    EXPECT_NEAR(s.y, BossY + 30 + d * std::sin(36 * DegToRad), 1e-3) << k;
  }
  const std::array<CurlShot, 7> first = *c.pool;
  c.move();
  for (int k = 0; k < 7; ++k) {
    const CurlShot& s = (*c.pool)[k];
    const double d = CurlSpeeds[k] / 2, heading = 36 + CurlStepDeg;  // below the horizontal
    const double drift = (16 - 7 * k) / 2.0;
    EXPECT_NEAR(s.x, first[k].x + c.side * (d * std::cos(heading * DegToRad) + drift), 1e-3) << k;
    EXPECT_NEAR(s.y, first[k].y + d * std::sin(heading * DegToRad) - drift, 1e-3) << k;
  }
}

struct CurlRateCase {
  std::string name;
  float frameSeconds;
  int turns;  // frames within the first 0.85 s
};

void PrintTo(const CurlRateCase& c, std::ostream* os) { *os << c.name; }

class CurlRateTest : public FanRingPoolTest, public ::testing::WithParamInterface<CurlRateCase> {};

// The turn is per frame: a second of frames bends each stream by the frames
// that fall in its first 0.85 s, then the curl clock rests at 18.
TEST_P(CurlRateTest, TurnCountsFramesNotSeconds) {
  const CurlRateCase& c = GetParam();
  FrameSeconds = c.frameSeconds;
  FireCurlStreamLeft();
  FireCurlStreamRight();
  for (int f = 0; f < static_cast<int>(1 / c.frameSeconds); ++f) {
    MoveCurlStreamLeft();
    MoveCurlStreamRight();
  }
  for (int k = 0; k < 7; ++k) {
    ASSERT_EQ(CurlPoolLeft[k].active, 1);
    EXPECT_NEAR(CurlPoolLeft[k].angle, (-36 - c.turns * CurlStepDeg) * DegToRad, 1e-4) << k;
    EXPECT_NEAR(CurlPoolRight[k].angle, (36 + c.turns * CurlStepDeg) * DegToRad, 1e-4) << k;
    EXPECT_EQ(CurlPoolLeft[k].curlTimer, 18) << k;
    EXPECT_EQ(CurlPoolRight[k].curlTimer, 18) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CurlRateTest,
                         ::testing::Values(CurlRateCase{"Fps60", 1.0f / 60, 51},
                                           CurlRateCase{"Fps50", 1.0f / 50, 42},
                                           CurlRateCase{"Fps30", 1.0f / 30, 25}),
                         [](const auto& info) { return info.param.name; });

struct CurlClockCase {
  std::string name;
  float before;  // curl clock before a quarter-second frame adds 5
  bool turns;
  float after;
};

void PrintTo(const CurlClockCase& c, std::ostream* os) { *os << c.name; }

class CurlClockTest : public FanRingPoolTest,
                      public ::testing::WithParamInterface<CurlClockCase> {};

TEST_P(CurlClockTest, SeventeenTurnsOnceMore) {
  const CurlClockCase& c = GetParam();
  FrameSeconds = 0.25f;
  for (const StreamCase* stream : {&LeftStream, &RightStream}) {
    CurlShot& s = (*stream->pool)[0];
    s = CurlShot{0, 300, 200, 0, 0, 1.0f, 0, c.before, 1};
    stream->move();
    const double turn = c.turns ? stream->side * 3.14159265358979 / 140 : 0;
    EXPECT_NEAR(s.angle, 1.0 + turn, 1e-6) << stream->name;
    EXPECT_FLOAT_EQ(s.curlTimer, c.after) << stream->name;
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, CurlClockTest,
                         ::testing::Values(CurlClockCase{"Below", 11.99f, true, 16.99f},
                                           CurlClockCase{"Exactly17", 12, true, 18},
                                           CurlClockCase{"Past17", 12.01f, false, 18},
                                           CurlClockCase{"Resting", 18, false, 18}),
                         [](const auto& info) { return info.param.name; });

// ---- retire bounds --------------------------------------------------------

// The shared retire-bound table (shot_pool_test.cpp) on these families.
INSTANTIATE_TEST_SUITE_P(StageTwoFansRings, RetireBoundTest,
                         ::testing::ValuesIn(pool_rules::BoundCases({
                             MakeFamily("Fan0", MoveAimedFanShots0, AimedFanPool0[4], false, 40),
                             MakeFamily("Fan6", MoveAimedFanShots6, AimedFanPool6[54], false, 40),
                             MakeFamily("Column0", MoveColumn0, ColumnPool0[0], true, 30),
                             MakeFamily("Column11", MoveColumn11, ColumnPool11[0], true, 30),
                             MakeFamily("Ring0", MoveRingShots0, RingPool0[71], false, 20),
                             MakeFamily("Ring1", MoveRingShots1, RingPool1[5], false, 20),
                             MakeFamily("CurlLeft", MoveCurlStreamLeft, CurlPoolLeft[0], true, 30),
                             MakeFamily("CurlRight", MoveCurlStreamRight, CurlPoolRight[0], true,
                                        30),
                         })),
                         [](const auto& info) { return info.param.name; });

// Every record of a column or stream follows record 0, wherever it is itself.
TEST_F(FanRingPoolTest, LeadRecordFreesTheWholeLineWhereItIs) {
  FrameSeconds = 0;
  for (AimedShot& s : ColumnPool5) s = AimedShot{0, 300, 200, 0, 0, 1};
  for (CurlShot& s : CurlPoolRight) s = CurlShot{0, 300, 200, 0, 0, 0, 0, 18, 1};
  ColumnPool5[2].x = 900;  // off the screen, the lead is not
  CurlPoolRight[4].y = -100;
  MoveColumn5();
  MoveCurlStreamRight();
  for (const AimedShot& s : ColumnPool5) EXPECT_EQ(s.active, 1);
  for (const CurlShot& s : CurlPoolRight) EXPECT_EQ(s.active, 1);
  ColumnPool5[0].x = -30.01f;
  CurlPoolRight[0].y = 480.01f;
  MoveColumn5();
  MoveCurlStreamRight();
  for (const AimedShot& s : ColumnPool5) EXPECT_EQ(s.active, 0);
  for (const CurlShot& s : CurlPoolRight) EXPECT_EQ(s.active, 0);
  EXPECT_EQ(ColumnPool5[2].x, 900);
  EXPECT_EQ(CurlPoolRight[4].y, -100);
  EXPECT_EQ(CurlPoolRight[1].y, 200);
}

// ---- hit test -------------------------------------------------------------

// The shared hit-box table (shot_pool_test.cpp) on these families.
INSTANTIATE_TEST_SUITE_P(
    StageTwoFansRings, HitBoxTest,
    ::testing::ValuesIn(pool_rules::BoxCases({
        MakeBoxFamily("Fan3", MoveAimedFanShots3, AimedFanPool3[20], -10, 30, 0, 30),
        MakeBoxFamily("Column9", MoveColumn9, ColumnPool9[0], 0, 30, 10, 30),
        MakeBoxFamily("Ring1", MoveRingShots1, RingPool1[40], 10, 30, 20, 30),
        MakeBoxFamily("CurlLeft", MoveCurlStreamLeft, CurlPoolLeft[0], 0, 30, 10, 30),
    })),
    [](const auto& info) { return info.param.name; });

// A stream freed by its lead leaves its records where they stopped, undrawn;
// they never hit the ship, on that Move or any later one.
TEST_P(CurlStreamTest, FreedRecordOnTheShipDoesNotHit) {
  const StreamCase& c = GetParam();
  c.fire();
  while ((*c.pool)[0].active == 1) c.move();
  CurlShot& freed = (*c.pool)[5];
  PlayerAlive = 1;
  PlayerX = freed.x - 15;
  PlayerY = freed.y - 20;
  for (int f = 0; f < 10; ++f) c.move();
  EXPECT_EQ(PlayerAlive, 1);

  // The same spot with the record live hits.
  freed.active = 1;
  (*c.pool)[0].y = 470;  // keep the lead on the screen
  (*c.pool)[0].x = 300;
  freed.speed = 0;
  freed.driftX = freed.driftY = 0;
  c.move();
  EXPECT_EQ(PlayerAlive, 0);
}

// At 30 frames a second with the boss swayed toward the stream's side, a
// stream curls little and leaves by that side, some of its records stopped
// on the screen, undrawn; none of them hits.
TEST_P(CurlStreamTest, StoppedOnTheScreenStillHarmless) {
  const StreamCase& c = GetParam();
  FrameSeconds = 1.0f / 30;
  StageTwoBoss.x = c.side < 0 ? -20 : 160;  // muzzles 165 and 445, mirrored
  c.fire();
  int frames = 0;
  while ((*c.pool)[0].active == 1 && frames < 2000) {
    c.move();
    ++frames;
  }
  const CurlShot& lead = (*c.pool)[0];
  ASSERT_EQ(lead.active, 0);
  EXPECT_TRUE(lead.x < -30 || lead.x > W) << "left by a side";
  const CurlShot* inside = nullptr;
  for (const CurlShot& s : *c.pool) {
    EXPECT_EQ(s.active, 0);
    if (s.x >= 0 && s.x <= W - 30 && s.y >= 0 && s.y <= H - 30) inside = &s;
  }
  ASSERT_NE(inside, nullptr) << "no record stopped on the screen";
  PlayerAlive = 1;
  PlayerX = inside->x - 10;
  PlayerY = inside->y - 15;
  for (int f = 0; f < 10; ++f) c.move();
  EXPECT_EQ(PlayerAlive, 1);
}

// ---- drawing --------------------------------------------------------------

// The headless screen with one plain-coloured picture per handle the pools
// draw, so a pixel tells which picture (and cell) was drawn where.
class FanRingDrawTest : public FanRingPoolTest {
 protected:
  void SetUp() override {
    FanRingPoolTest::SetUp();
    saved = ImageHandles;
    SetLoadColorKey(0);
    ASSERT_TRUE(headless::StartScreen());
    ImageHandles.VAL40L2 = Picture(40, 40, 0x20C0C0);
    ImageHandles.VALL301 = Picture(30, 30, 0xF00000);
    ImageHandles.VALL302 = Picture(30, 30, 0x00F000);
    ImageHandles.VAL3015A = Picture(30, 30, 0x0000F0);
    ImageHandles.VAL3016A = Picture(30, 30, 0xF0F000);
    ImageHandles.VAL3017A = Picture(30, 30, 0xF000F0);
    ImageHandles.VAL3018A = Picture(30, 30, 0x00F0F0);
    // 24 cells of 20 x 20, cell c a grey of level 8 (c + 1)
    ImageHandles.VAL20241 = Picture(480, 20, 0);
    for (int cell = 0; cell < 24; ++cell)
      plat::ColourFill(ObjectTable[ImageHandles.VAL20241].surface,
                       {20 * cell, 0, 20 * cell + 20, 20}, Rgb(CellGrey(cell)));
    Clear();
  }
  void TearDown() override {
    ReleaseScreen();
    ImageHandles = saved;
  }
  static std::uint32_t CellGrey(int cell) {
    const std::uint32_t v = 8u * static_cast<std::uint32_t>(cell + 1);
    return v << 16 | v << 8 | v;
  }
  static std::uint32_t Rgb(std::uint32_t rgb) {
    return plat::PixelFromRgb(*BackBuffer, static_cast<std::uint8_t>(rgb >> 16),
                              static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
  }
  static int Picture(int w, int h, std::uint32_t rgb) {
    const int id = znDraw::CreateObject(w, h, 1);
    plat::ColourFill(ObjectTable[id].surface, {0, 0, w, h}, Rgb(rgb));
    return id;
  }
  static void Clear() { plat::ColourFill(BackBuffer, {0, 0, 640, 480}, 0); }
  static std::uint32_t Px(int x, int y) { return plat::ReadPixel(*BackBuffer, x, y); }
  ImageHandleTable saved;
};

// Only the two columns aimed straight at the ship show VALL302.
TEST_F(FanRingDrawTest, ColumnsThreeAndNineShowTheirOwnPicture) {
  const std::vector<ColumnCase> columns = ColumnCases();
  for (std::size_t n = 0; n < columns.size(); ++n) {
    const ColumnCase& c = columns[n];
    Clear();
    for (int k = 0; k < 5; ++k) (*c.pool)[k] = AimedShot{0, 150.0f + 60 * k, 200.7f, 0, 0, k % 2};
    c.draw();
    const std::uint32_t want = Rgb(n == 3 || n == 9 ? 0x00F000 : 0xF00000);
    for (int k = 0; k < 5; ++k) {
      EXPECT_EQ(Px(150 + 60 * k, 200), want) << c.name << " record " << k << ", live or free";
      EXPECT_EQ(Px(150 + 60 * k + 29, 229), want) << c.name;
      EXPECT_EQ(Px(150 + 60 * k + 30, 230), 0u) << c.name;
    }
  }
}

// Fans draw every record with a 39-pixel cell; their cells never change.
TEST_F(FanRingDrawTest, FanShowsItsFixedCell) {
  AimedFanPool4[7] = AngleShot{5, 0, 300.9f, 100.2f, 0, 0, 1};
  AimedFanPool4[8] = AngleShot{6, 0, 200, 300, 0, 0, 0};
  DrawAimedFanShots4();
  EXPECT_EQ(Px(300, 100), Rgb(0x20C0C0));
  EXPECT_EQ(Px(338, 138), Rgb(0x20C0C0));
  EXPECT_EQ(Px(339, 139), 0u);
  EXPECT_EQ(Px(200, 300), Rgb(0x20C0C0)) << "a free record is drawn too";
  EXPECT_EQ(AimedFanPool4[7].frame, 5);
  EXPECT_EQ(AimedFanPool4[8].frame, 6);
}

// Rings are animated: each record shows its cell, parked records too, and
// moves on one cell per Draw, back to 0 after 23.
TEST_F(FanRingDrawTest, RingRecordsStepThroughTheirCells) {
  RingPool0[3] = RingShot{22, 0, 300, 200, 0, 0, 1};
  RingPool0[4] = RingShot{23, 0, 350, 200, 0, 0, 0};  // freed on the screen by hand
  RingPool0[70].frame = 9;                            // parked
  DrawRingShots0();
  EXPECT_EQ(Px(305, 205), Rgb(CellGrey(22)));
  EXPECT_EQ(Px(355, 205), Rgb(CellGrey(23)));
  EXPECT_EQ(RingPool0[3].frame, 23);
  EXPECT_EQ(RingPool0[4].frame, 0);
  EXPECT_EQ(RingPool0[70].frame, 10);
  DrawRingShots0();
  EXPECT_EQ(Px(305, 205), Rgb(CellGrey(23)));
  EXPECT_EQ(Px(355, 205), Rgb(CellGrey(0)));
}

// Streams draw only live records: records 0 to 5 with the stream's body
// picture, record 6 with its tail picture.
TEST_F(FanRingDrawTest, StreamsDrawOnlyLiveRecords) {
  struct Pics {
    const StreamCase* stream;
    std::uint32_t body, tail;
  };
  for (const Pics& p :
       {Pics{&LeftStream, 0xF000F0, 0x0000F0}, Pics{&RightStream, 0x00F0F0, 0xF0F000}}) {
    Clear();
    for (int k = 0; k < 7; ++k)
      (*p.stream->pool)[k] = CurlShot{0, 100.0f + 60 * k, 300, 0, 0, 0, 0, 0, k == 3 ? 0 : 1};
    p.stream->draw();
    for (int k = 0; k < 7; ++k) {
      const std::uint32_t want = k == 3 ? 0u : Rgb(k == 6 ? p.tail : p.body);
      EXPECT_EQ(Px(100 + 60 * k + 15, 315), want) << p.stream->name << " record " << k;
    }
  }
}

}  // namespace
