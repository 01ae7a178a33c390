#include "game/small_enemies.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "engine/sound.h"
#include "game/coins.h"
#include "game/image_handles.h"
#include "game/parking.h"
#include "game/player.h"
#include "game/resources.h"

std::array<SmallEnemy, SmallEnemyCount> SmallEnemies{};

namespace {

constexpr float OneDegree = 0.017453292f;
constexpr float FullTurn = 6.2831855f;
constexpr float CircleSpeed = 170;
constexpr float NoWrap = std::numeric_limits<float>::infinity();

// While lo <= t <= hi the row's speeds are taken; between rows nothing is
// assigned, so the speeds of the last row hold.
struct SpeedRow {
  float lo, hi;
  float vy, vx;
};

// The weave's sideways steps: while lo <= t <= hi, x moves by sign * vx * dt.
struct SideRow {
  float lo, hi;
  float sign;
};

template <class Row>
struct Rows {
  const Row* rows = nullptr;
  int count = 0;
  const Row* begin() const { return rows; }
  const Row* end() const { return rows + count; }
};

template <class Row, int N>
constexpr Rows<Row> RowsOf(const Row (&rows)[N]) {
  return {rows, N};
}

// One movement pattern. A step runs: fall, sideways drift, timer, timed
// sideways rows, speed rows, following, circling, timer wrap.
struct MovePattern {
  bool fallsByVy;    // y += vy * dt; otherwise y += fixedFall * dt
  float fixedFall;   // px/s
  float sideSign;    // x += sideSign * vx * dt on every step
  float timerRate;   // t += timerRate * dt
  float timerWrap;   // t >= timerWrap starts the cycle again
  Rows<SideRow> sideRows;
  Rows<SpeedRow> speedRows;
  bool rowsSetVy;      // the rows set vy as well as vx
  float followSpeed;   // vx turns toward PlayerX at this speed, if not 0
  float circleSign;    // 1 circles left then down, -1 right then down, 0 none
};

constexpr SideRow WeaveRows[] = {{0, 20, 1}, {20, 40, -1}};

constexpr SpeedRow SwingRows[] = {
    {0, 20, 0, 10},     {21, 40, 0, 15},    {41, 60, 0, 20},
    {61, 80, 0, 30},    {81, 100, 0, 40},   {101, 120, 0, 70},
    {121, 140, 0, 120}, {141, 160, 0, 160}, {161, 380, 0, 180},
};

constexpr SpeedRow HookRows[] = {
    {0, 10, 220, 0},    {11, 20, 220, 40},  {21, 30, 220, 110}, {31, 40, 220, 160},
    {41, 50, 220, 210}, {51, 60, 220, 255}, {61, 70, 220, 310}, {71, 80, 220, 240},
    {81, 90, 220, 180}, {91, 200, 0, 90},
};

constexpr SpeedRow UTurnRows[] = {
    {0, 10, 320, 0},       {11, 20, 280, 40},     {21, 30, 260, 110},    {31, 40, 240, 160},
    {41, 50, 220, 180},    {51, 60, 220, 200},    {61, 70, 220, 220},    {71, 80, 220, 200},
    {81, 90, 120, 180},    {91, 100, 0, 90},      {101, 110, -90, 0},    {111, 120, -130, -30},
    {121, 130, -160, -60}, {131, 140, -190, -90}, {141, 150, -220, -180}, {151, 260, -220, -240},
};

constexpr Rows<SideRow> NoSideRows{};
constexpr Rows<SpeedRow> NoSpeedRows{};

constexpr MovePattern Patterns[] = {
    // 0 straight
    {true, 0, 0, 0, NoWrap, NoSideRows, NoSpeedRows, false, 0, 0},
    // 1 follow
    {true, 0, 1, 0, NoWrap, NoSideRows, NoSpeedRows, false, 50, 0},
    // 2 weave
    {true, 0, 0, 10, 41, RowsOf(WeaveRows), NoSpeedRows, false, 0, 0},
    // 3 swing right, 4 swing left
    {false, 120, 1, 10, 381, NoSideRows, RowsOf(SwingRows), false, 0, 0},
    {false, 120, -1, 10, 381, NoSideRows, RowsOf(SwingRows), false, 0, 0},
    // 5 hook right, 6 hook left
    {true, 0, 1, 40, 201, NoSideRows, RowsOf(HookRows), true, 0, 0},
    {true, 0, -1, 40, 201, NoSideRows, RowsOf(HookRows), true, 0, 0},
    // 7 U-turn right, 8 U-turn left
    {true, 0, 1, 80, 261, NoSideRows, RowsOf(UTurnRows), true, 0, 0},
    {true, 0, -1, 80, 261, NoSideRows, RowsOf(UTurnRows), true, 0, 0},
    // 9 circle, 10 circle reversed
    {false, 0, 0, 0, NoWrap, NoSideRows, NoSpeedRows, false, 0, 1},
    {false, 0, 0, 0, NoWrap, NoSideRows, NoSpeedRows, false, 0, -1},
};
constexpr int PatternCount = sizeof(Patterns) / sizeof(Patterns[0]);
static_assert(PatternCount == 11);

void Step(SmallEnemy& e, const MovePattern& p, float dt) {
  e.y += (p.fallsByVy ? e.vy : p.fixedFall) * dt;
  e.x += p.sideSign * e.vx * dt;
  // Stored as a float before any row tests it.
  e.patternTimer += p.timerRate * dt;
  const float t = e.patternTimer;
  for (const SideRow& row : p.sideRows)
    if (row.lo <= t && t <= row.hi) e.x += row.sign * e.vx * dt;
  for (const SpeedRow& row : p.speedRows) {
    if (row.lo <= t && t <= row.hi) {
      if (p.rowsSetVy) e.vy = row.vy;
      e.vx = row.vx;
    }
  }
  if (p.followSpeed != 0) {
    if (PlayerX < e.x) e.vx = -p.followSpeed;
    else if (PlayerX > e.x) e.vx = p.followSpeed;
  }
  if (p.circleSign != 0) {
    // The turn is per frame, the speed per second: the circle's size follows
    // the frame rate.
    const float down = std::sin(e.angle) * CircleSpeed * dt;
    const float across = std::cos(e.angle) * CircleSpeed * dt;
    e.y += p.circleSign * down;
    e.x -= p.circleSign * across;
    e.angle += p.circleSign * OneDegree;
    if (p.circleSign * e.angle >= FullTurn) e.angle = p.circleSign * OneDegree;
  }
  if (e.patternTimer >= p.timerWrap) e.patternTimer = 0;
}

void Park(SmallEnemy& e) {
  e.x = FloatParkX;
  e.y = FloatParkY;
}

struct Look {
  int ImageHandleTable::*picture;  // null: the look draws nothing
  int width, height;
  int dx, dy;  // drawn at (X + dx, Y + dy)
};

constexpr Look Looks[] = {
    {&ImageHandleTable::SZAK1, 60, 60, 5, 10},
    {&ImageHandleTable::SZAK2, 70, 80, 0, 0},
    {&ImageHandleTable::SZAK3, 80, 80, 0, 0},
    {nullptr, 0, 0, 0, 0},
    {&ImageHandleTable::SZAK5, 80, 80, 0, 0},
    {&ImageHandleTable::SZAK6, 80, 80, 0, 0},
    {&ImageHandleTable::SZAK6, 80, 80, 0, 0},
    {&ImageHandleTable::SZAK7, 240, 300, -80, -110},
    {nullptr, 0, 0, 0, 0},
    {&ImageHandleTable::SZAK9, 240, 300, -80, -110},
    {&ImageHandleTable::SZAK10, 240, 440, -80, -180},
};
constexpr int LookCount = sizeof(Looks) / sizeof(Looks[0]);

// One piece of an explosion: cell f of a sheet of square cells, drawn at
// (X + fx * f + offset, Y + fy * f + offset), so the pieces spread as f grows.
struct BlastPiece {
  int ImageHandleTable::*sheet;
  int cell;
  int fx, fy;
  int offset;
};

constexpr auto Big3 = &ImageHandleTable::ZBAK3B;
constexpr auto Big2 = &ImageHandleTable::ZBAK2B;
constexpr auto Small6 = &ImageHandleTable::ZBAK6B;

constexpr BlastPiece BlastOfKind01[] = {
    {Big3, 80, 0, 0, 0},   {Big3, 80, -6, -6, 20}, {Big3, 80, 6, 2, 20},
    {Big3, 80, -6, 6, 20}, {Big3, 80, 1, -6, 20},
};
constexpr BlastPiece BlastOfKind2[] = {
    {Big2, 80, 0, 0, 0},      {Small6, 40, -4, -6, 20}, {Small6, 40, 1, 7, 20},
    {Small6, 40, 7, -1, 20},  {Small6, 40, -6, 3, 20},  {Small6, 40, -7, -6, 20},
    {Small6, 40, 5, -8, 20},
};
constexpr BlastPiece BlastOfKind3[] = {
    {Big2, 80, 6, -1, 20}, {Big2, 80, 6, 6, 20}, {Big2, 80, -6, 4, 20},
    {Big2, 80, 2, -6, 20}, {Big2, 80, 0, 0, 0},  {Big2, 80, -6, -6, 20},
};

constexpr Rows<BlastPiece> Blasts[] = {
    RowsOf(BlastOfKind01), RowsOf(BlastOfKind01), RowsOf(BlastOfKind2), RowsOf(BlastOfKind3)};

void DrawBlast(const SmallEnemy& e, int X, int Y) {
  if (e.kind < 0 || e.kind > 3) return;
  const int f = e.explosionFrame;
  for (const BlastPiece& p : Blasts[e.kind]) {
    DrawObject(X + p.fx * f + p.offset, Y + p.fy * f + p.offset, ImageHandles.*p.sheet,
               p.cell * f, 0, p.cell * f + p.cell, p.cell);
  }
}

// One explosion frame: two runs through the ten cells, with the sound at the
// start of each run, then the slot is free.
void RunExplosionFrame(int i, int X, int Y) {
  SmallEnemy& e = SmallEnemies[i];
  DrawBlast(e, X, Y);
  SpawnEnemyCoin(i);
  e.vx = 0;
  e.vy = 0;
  if (e.explosionFrame == 0) PlaySoundObject(ExplosionSoundId, -1);
  if (StepTwoRuns(e.explosionFrame, e.explosionLoop)) {
    e.active = 0;
    e.destroyed = 0;
    e.hitGuard = 0;
    e.explosionFrame = 0;
    e.explosionLoop = 0;
    Park(e);
  }
}

}  // namespace

void SpawnSmallEnemy(int i, int, int h) {
  SmallEnemy& e = SmallEnemies[i];
  if (e.active) return;
  e.x = static_cast<float>(cfg::X0 + std::rand() % 290);
  e.y = static_cast<float>(-h);
  e.kind = std::rand() % 4;
  e.vy = static_cast<float>(70 + std::rand() % 70);
  e.vx = static_cast<float>(20 + std::rand() % 20);
  e.active = 1;
  e.destroyed = 0;
  e.explosionFrame = 0;
  e.patternTimer = 0;
  e.angle = 0;
  // The explosion loop stays: a slot restarted mid-explosion keeps its count.
}

void MoveSmallEnemy(int i, int pattern, int w, int h) {
  SmallEnemy& e = SmallEnemies[i];
  if (e.active && pattern >= 0 && pattern < PatternCount) Step(e, Patterns[pattern], FrameSeconds);
  // Only the position is given up: an exploding slot explodes on off the view.
  if (e.x + w < 0 || e.x > cfg::W || e.y + h < 0 || e.y > cfg::H + h) {
    e.active = 0;
    Park(e);
  }
}

void FlagSmallEnemyDestroyed(int i) { SmallEnemies[i].destroyed = 1; }

void DrawSmallEnemy(int i, int look) {
  const SmallEnemy& e = SmallEnemies[i];
  const int X = static_cast<int>(e.x);
  const int Y = static_cast<int>(e.y);
  if (e.destroyed) {
    RunExplosionFrame(i, X, Y);
    return;
  }
  if (look < 0 || look >= LookCount || !Looks[look].picture) return;
  const Look& l = Looks[look];
  DrawObject(X + l.dx, Y + l.dy, ImageHandles.*l.picture, 0, 0, l.width, l.height);
}
