// Stage two's arcs and V-rows: groups of five dropped from the boss that
// open sideways as they fall, the middle shot leading.
#include <algorithm>

#include "game/image_handles.h"
#include "stages/falling_pool.h"
#include "stages/stage_two_arcs_volleys.h"
#include "stages/stage_two_pools.h"

namespace {

constexpr int GroupSize = 5;
constexpr HitBox SmallBox{10, 30, 20, 30};
constexpr HitBox LargeBox{0, 20, 0, 20};
constexpr CellRect SmallCell{0, 0, 20, 20};  // first of a 24-cell strip
constexpr int SmallCellCount = 24;

constexpr int EveryEighty[10] = {80, 160, 240, 320, 400, 480, 560, 640, 720, 800};
constexpr int InBursts[10] = {10, 20, 30, 40, 100, 110, 120, 180, 190, 200};

// An arc launch writes its own x and the heights of its whole group, so the
// group leaves as a stack at one x; the large arcs differ only in x and rhythm.
FallingPool LargeArc(ArcPool& pool, float x, int wrap, const int (&triggers)[10]) {
  FallingPool p{pool.data(), ArcPoolSize, GroupSize, wrap, {}, false, true, {x, x, x, x, x},
                {60, 83, 90, 83, 60}, {-100, -50, 0, 50, 100}, 120, LargeBox,
                &ImageHandles.VAL402,
                {{0, 0, 40, 40}, {40, 0, 80, 40}, {80, 0, 120, 40}, {120, 0, 160, 40},
                 {160, 0, 200, 40}},
                GroupSize, &StageTwoBoss};
  std::copy(triggers, triggers + 10, p.triggers);
  return p;
}

const FallingPool Arcs[ArcPoolCount] = {
    {ArcPool0.data(), ArcPoolSize, GroupSize, 230, {20, 40, 60, 80, 100, 120, 140, 160, 180, 200},
     false, true, {240, 240, 240, 240, 240}, {110, 133, 140, 133, 110}, {-100, -50, 0, 50, 100},
     130, SmallBox, &ImageHandles.VAL20241, {SmallCell}, 1, &StageTwoBoss, SmallCellCount},
    LargeArc(ArcPool1, 200, 860, EveryEighty),
    LargeArc(ArcPool2, 260, 860, EveryEighty),
    LargeArc(ArcPool3, 110, 260, InBursts),
    LargeArc(ArcPool4, 350, 260, InBursts),
};

// A V-row launch writes the whole V afresh, x and y, around its centre c.
FallingPool VRow(std::array<DropShot, VRowPoolSize>& pool, float c) {
  return {pool.data(), VRowPoolSize, GroupSize, 150, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100},
          true, true, {c - 44, c - 22, c, c + 22, c + 44}, {50, 73, 80, 73, 50},
          {-100, 0, 0, 0, 100}, 180, SmallBox, &ImageHandles.VAL20241, {SmallCell}, 1,
          &StageTwoBoss, SmallCellCount};
}

const FallingPool VRows[2] = {VRow(VRowPool0, 120), VRow(VRowPool1, 360)};

}  // namespace

void LaunchArcShot0(int i, int base) { LaunchFalling(Arcs[0], i, base); }
void LaunchArcShot1(int i, int base) { LaunchFalling(Arcs[1], i, base); }
void LaunchArcShot2(int i, int base) { LaunchFalling(Arcs[2], i, base); }
void LaunchArcShot3(int i, int base) { LaunchFalling(Arcs[3], i, base); }
void LaunchArcShot4(int i, int base) { LaunchFalling(Arcs[4], i, base); }
void TickArcShots0() { TickFalling(Arcs[0]); }
void TickArcShots1() { TickFalling(Arcs[1]); }
void TickArcShots2() { TickFalling(Arcs[2]); }
void TickArcShots3() { TickFalling(Arcs[3]); }
void TickArcShots4() { TickFalling(Arcs[4]); }
void MoveArcShots0() { MoveFalling(Arcs[0]); }
void MoveArcShots1() { MoveFalling(Arcs[1]); }
void MoveArcShots2() { MoveFalling(Arcs[2]); }
void MoveArcShots3() { MoveFalling(Arcs[3]); }
void MoveArcShots4() { MoveFalling(Arcs[4]); }
void DrawArcShots0() { DrawFalling(Arcs[0]); }
void DrawArcShots1() { DrawFalling(Arcs[1]); }
void DrawArcShots2() { DrawFalling(Arcs[2]); }
void DrawArcShots3() { DrawFalling(Arcs[3]); }
void DrawArcShots4() { DrawFalling(Arcs[4]); }

void LaunchVRowShot0(int i, int base) { LaunchFalling(VRows[0], i, base); }
void LaunchVRowShot1(int i, int base) { LaunchFalling(VRows[1], i, base); }
void TickVRowShots0() { TickFalling(VRows[0]); }
void TickVRowShots1() { TickFalling(VRows[1]); }
void MoveVRowShots0() { MoveFalling(VRows[0]); }
void MoveVRowShots1() { MoveFalling(VRows[1]); }
void DrawVRowShots0() { DrawFalling(VRows[0]); }
void DrawVRowShots1() { DrawFalling(VRows[1]); }
