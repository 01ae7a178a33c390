// What the shot-pool tests share: a straight flight worked out in double
// precision, and the retire bounds and hit boxes every pool shares, as
// tables: each test file lists its pools' families and instantiates these
// suites with them. Those tests themselves live in shot_pool_test.cpp.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/frame_timer.h"
#include "game/enemy_shots.h"
#include "game/player.h"
#include "game/world_reset.h"

namespace pool_rules {

constexpr double DegToRad = 3.14159265358979323846 / 180;

// Where a live shot is after `steps` frames of 1/60 s from (x, y) along a
// heading, within 0.02 px.
template <class Shot>
void ExpectFlown(const Shot& s, double x, double y, double headingDeg, double speed, int steps,
                 const std::string& what, int active = 1) {
  const double d = steps * speed / 60;
  EXPECT_EQ(s.active, active) << what;
  EXPECT_NEAR(s.x, x + d * std::cos(headingDeg * DegToRad), 0.02) << what;
  EXPECT_NEAR(s.y, y + d * std::sin(headingDeg * DegToRad), 0.02) << what;
}

// How a failure names the record it is about.
inline std::string At(int frame, int record) {
  return "frame " + std::to_string(frame) + " record " + std::to_string(record);
}

// The heading, in degrees, from one point to another.
inline double HeadingTo(double fromX, double fromY, double toX, double toY) {
  return std::atan2(toY - fromY, toX - fromX) / DegToRad;
}

// Frames of 1/60 s a straight flight needs to get past the 640x480 screen
// (margin m left and top).
inline int StepsToLeave(double x, double y, double headingDeg, double speed, double m) {
  for (int n = 1;; ++n) {
    const double d = n * speed / 60;
    const double px = x + d * std::cos(headingDeg * DegToRad);
    const double py = y + d * std::sin(headingDeg * DegToRad);
    if (px > 640 || px < -m || py > 480 || py < -m) return n;
  }
}

// The record stays where it is put: no flight.
class PoolRuleTest {
 protected:
  static void Start() {
    ResetStageObjects();
    ShotClearFlag = 0;
    FrameSeconds = 0;
    PlayerX = 300;
    PlayerY = 300;
    PlayerAlive = 1;
  }
};

// ---- retire bounds --------------------------------------------------------

struct BoundCase {
  std::string name;
  void (*move)();
  int* active;
  float* x;
  float* y;
  bool lead;  // freed where it is, not parked
  float px, py;
  bool retires;
};

inline void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class RetireBoundTest : public PoolRuleTest, public ::testing::TestWithParam<BoundCase> {
 protected:
  void SetUp() override { Start(); }
};

struct Family {
  const char* name;
  void (*move)();
  int* active;
  float* x;
  float* y;
  bool lead;
  float margin;  // < 0: falls, retires below the screen only
};

template <class Shot>
Family MakeFamily(const char* name, void (*move)(), Shot& s, bool lead, float margin) {
  return {name, move, &s.active, &s.x, &s.y, lead, margin};
}

// Each edge of the 640 x 480 screen: exactly on it stays, 0.01 past retires.
inline std::vector<BoundCase> BoundCases(const std::vector<Family>& families) {
  std::vector<BoundCase> cases;
  for (const Family& f : families) {
    auto add = [&](const char* where, float px, float py, bool retires) {
      cases.push_back(
          {std::string(f.name) + where, f.move, f.active, f.x, f.y, f.lead, px, py, retires});
    };
    const float W = 640, H = 480;
    add("_RightEdge", W, 200, false);
    add("_PastRight", W + 0.01f, 200, f.margin >= 0);
    add("_BottomEdge", 300, H, false);
    add("_PastBottom", 300, H + 0.01f, true);
    if (f.margin >= 0) {
      add("_LeftEdge", -f.margin, 200, false);
      add("_PastLeft", -f.margin - 0.01f, 200, true);
      add("_TopEdge", 300, -f.margin, false);
      add("_PastTop", 300, -f.margin - 0.01f, true);
    } else {
      add("_FarLeft", -400, 200, false);  // a falling shot leaves sideways unretired
      add("_AboveTop", 300, -100, false);
    }
  }
  return cases;
}

// ---- hit boxes ------------------------------------------------------------

struct BoxCase {
  std::string name;
  void (*move)();
  int* active;
  float* x;
  float* y;
  float dx, dy;
  bool hits;
};

inline void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class HitBoxTest : public PoolRuleTest, public ::testing::TestWithParam<BoxCase> {
 protected:
  void SetUp() override { Start(); }
};

struct BoxFamily {
  const char* name;
  void (*move)();
  int* active;
  float* x;
  float* y;
  float dx0, dx1, dy0, dy1;
};

template <class Shot>
BoxFamily MakeBoxFamily(const char* name, void (*move)(), Shot& s, float dx0, float dx1, float dy0,
                        float dy1) {
  return {name, move, &s.active, &s.x, &s.y, dx0, dx1, dy0, dy1};
}

// The box's corners hit; a hundredth outside on each side misses.
inline std::vector<BoxCase> BoxCases(const std::vector<BoxFamily>& families) {
  std::vector<BoxCase> cases;
  for (const BoxFamily& f : families) {
    auto add = [&](const char* what, float dx, float dy, bool hits) {
      cases.push_back({std::string(f.name) + what, f.move, f.active, f.x, f.y, dx, dy, hits});
    };
    add("_TopLeftCorner", f.dx0, f.dy0, true);
    add("_BottomRightCorner", f.dx1, f.dy1, true);
    add("_LeftOfBox", f.dx0 - 0.01f, f.dy0, false);
    add("_RightOfBox", f.dx1 + 0.01f, f.dy1, false);
    add("_AboveBox", f.dx0, f.dy0 - 0.1f, false);
    add("_JustAboveBox", f.dx0, f.dy0 - 0.01f, false);
    add("_BelowBox", f.dx1, f.dy1 + 0.01f, false);
  }
  return cases;
}

}  // namespace pool_rules
