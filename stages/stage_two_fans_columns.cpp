// Stage two's aimed fans and columns.
#include "game/image_handles.h"
#include "stages/bosses.h"
#include "stages/shot_pool.h"
#include "stages/stage_two_fans_rings.h"
#include "stages/stage_two_pools.h"

namespace {

// Angles are in radians, each its degree count times pi over 180: 12 × 3.14159 / 180 ≈ 0.2094.
constexpr float Deg12 = 0.20943951f;
constexpr float Deg18 = 0.31415927f;
constexpr float Deg36 = 0.62831853f;
constexpr float Deg54 = 0.9424778f;
constexpr float Deg60 = 1.0471976f;

// A fan pool launches five fans of 3, 7 or 11 shots on its cycle timer,
// each 12 degrees apart around the aim.
struct FanPool {
  AngleShot* shots;
  // count is groupSize times the five FanTriggers entries (15 = 3 × 5, 35 = 7 × 5, 55 = 11 × 5),
  // so each pool holds exactly one group per trigger.
  int count;
  int groupSize;
  float ox;       // muzzle from the boss's corner, 130 down
  float spread0;  // half the fan
};

constexpr float FanOriginY = 130;
constexpr float FanAimOffset = 10;
constexpr float FanSpeed = 220;
// The cycle timer's wrap point is 60 counts past the last trigger at 200, which leaves a pause
// before the next cycle's first group at 40.
constexpr int FanWrap = 260;
constexpr int FanTriggers[5] = {40, 80, 120, 160, 200};
constexpr float FanMargin = 40;
constexpr HitBox FanBox{-10, 30, 0, 30};
constexpr CellRect FanCell{0, 0, 39, 39};

// With shots 12 degrees apart, a fan of g shots spans (g − 1) × 12 degrees, so spread0 is 12 for 3
// shots, 36 for 7 and 60 for 11. A new group size needs its spread0 changed with it. The muzzles
// pair up about x 230 (130/330, 110/350, 100/360), with fan 4 in the middle.
const FanPool Fans[7] = {
    {AimedFanPool0.data(), AimedFanSmallPoolSize, 3, 130, Deg12},
    {AimedFanPool1.data(), AimedFanSmallPoolSize, 3, 330, Deg12},
    {AimedFanPool2.data(), AimedFanMediumPoolSize, 7, 110, Deg36},
    {AimedFanPool3.data(), AimedFanMediumPoolSize, 7, 350, Deg36},
    {AimedFanPool4.data(), AimedFanLargePoolSize, 11, 230, Deg60},
    {AimedFanPool5.data(), AimedFanLargePoolSize, 11, 100, Deg60},
    {AimedFanPool6.data(), AimedFanLargePoolSize, 11, 360, Deg60},
};

// The start point is taken from the boss's position on the frame of launch plus the muzzle offset,
// so a fan leaves from wherever the boss is then. i and base are passed through to FanTurn, which
// turns this shot off the aim by the 12-degree step and the half-fan.
void LaunchFan(int n, int i, int base) {
  const FanPool& p = Fans[n];
  LaunchAimedShot(p.shots[i], StageTwoBoss.x + p.ox, StageTwoBoss.y + FanOriginY, FanSpeed,
                  FanAimOffset, FanTurn(i, base, Deg12, p.spread0));
}

// The lambda captures n so that the shared group timer, which hands back only record indices,
// launches into this fan's own pool.
void TickFan(int n) {
  const FanPool& p = Fans[n];
  TickShotGroups(p.shots, p.count, p.groupSize, FanTriggers, FanWrap, 0,
                 [n](int i, int base) { LaunchFan(n, i, base); });
}

void MoveFan(int n) { MoveFlyingShots(Fans[n].shots, Fans[n].count, FanMargin, FanBox); }

void DrawFan(int n) {
  DrawShotCells(Fans[n].shots, Fans[n].count, ImageHandles.VAL40L2, &FanCell, 1);
}

// Six columns from each muzzle, each a line of five turned its own way from
// the aim; the two straight at the ship show another picture.
struct Column {
  // A reference, so the table works directly on the global pools defined in stage_two_pools.cpp.
  ColumnPool& shots;
  float ox;    // muzzle from the boss's corner, 100 down
  float turn;  // clockwise on the screen
  // Stores the handle's address, not its value, so the handle is read at each draw and sees a
  // picture loaded after this table was built.
  const int* picture;
};

constexpr float ColumnOriginY = 100;
constexpr float ColumnAimOffset = 15;
// One speed per record, record k taking ColumnSpeeds[k], from 170 up to 270.
constexpr float ColumnSpeeds[ColumnPoolSize] = {170, 200, 230, 250, 270};
constexpr float ColumnMargin = 30;
constexpr HitBox ColumnBox{0, 30, 10, 30};
constexpr CellRect ColumnCell{0, 0, 30, 30};
// The two muzzles are mirrored about x 235 (115 + 355 = 470).
constexpr float LeftMuzzle = 115, RightMuzzle = 355;

// Entries 0 to 5 fire from the left muzzle and 6 to 11 from the right. Each side turns through 54,
// 36, 18, 0, −18 and −36 degrees mirrored, so the left set's widest column is +54 and the right
// set's is −54. Only entries 3 and 9, at turn 0, use VALL302.
const Column Columns[ColumnPoolCount] = {
    {ColumnPool0, LeftMuzzle, Deg54, &ImageHandles.VALL301},
    {ColumnPool1, LeftMuzzle, Deg36, &ImageHandles.VALL301},
    {ColumnPool2, LeftMuzzle, Deg18, &ImageHandles.VALL301},
    {ColumnPool3, LeftMuzzle, 0, &ImageHandles.VALL302},
    {ColumnPool4, LeftMuzzle, -Deg18, &ImageHandles.VALL301},
    {ColumnPool5, LeftMuzzle, -Deg36, &ImageHandles.VALL301},
    {ColumnPool6, RightMuzzle, -Deg54, &ImageHandles.VALL301},
    {ColumnPool7, RightMuzzle, -Deg36, &ImageHandles.VALL301},
    {ColumnPool8, RightMuzzle, -Deg18, &ImageHandles.VALL301},
    {ColumnPool9, RightMuzzle, 0, &ImageHandles.VALL302},
    {ColumnPool10, RightMuzzle, Deg18, &ImageHandles.VALL301},
    {ColumnPool11, RightMuzzle, Deg36, &ImageHandles.VALL301},
};

// All five records of the column are written in one call from the boss's current position, one
// speed each from ColumnSpeeds.
void FireColumn(int n) {
  const Column& c = Columns[n];
  FireShotLine(c.shots.data(), ColumnPoolSize, StageTwoBoss.x + c.ox,
               StageTwoBoss.y + ColumnOriginY, ColumnAimOffset, c.turn, ColumnSpeeds);
}

void MoveColumn(int n) {
  MoveShotLine(Columns[n].shots.data(), ColumnPoolSize, ColumnMargin, ColumnBox, false);
}

void DrawColumn(int n) {
  DrawShotCells(Columns[n].shots.data(), ColumnPoolSize, *Columns[n].picture, &ColumnCell, 1);
}

}  // namespace

// The numbered wrappers give the stage script one plain function per pool. Wrapper k calls table
// entry k of Fans or Columns, so the two orders must stay in step.
void LaunchAimedFanShot0(int i, int base) { LaunchFan(0, i, base); }
void LaunchAimedFanShot1(int i, int base) { LaunchFan(1, i, base); }
void LaunchAimedFanShot2(int i, int base) { LaunchFan(2, i, base); }
void LaunchAimedFanShot3(int i, int base) { LaunchFan(3, i, base); }
void LaunchAimedFanShot4(int i, int base) { LaunchFan(4, i, base); }
void LaunchAimedFanShot5(int i, int base) { LaunchFan(5, i, base); }
void LaunchAimedFanShot6(int i, int base) { LaunchFan(6, i, base); }
void TickAimedFanShots0() { TickFan(0); }
void TickAimedFanShots1() { TickFan(1); }
void TickAimedFanShots2() { TickFan(2); }
void TickAimedFanShots3() { TickFan(3); }
void TickAimedFanShots4() { TickFan(4); }
void TickAimedFanShots5() { TickFan(5); }
void TickAimedFanShots6() { TickFan(6); }
void MoveAimedFanShots0() { MoveFan(0); }
void MoveAimedFanShots1() { MoveFan(1); }
void MoveAimedFanShots2() { MoveFan(2); }
void MoveAimedFanShots3() { MoveFan(3); }
void MoveAimedFanShots4() { MoveFan(4); }
void MoveAimedFanShots5() { MoveFan(5); }
void MoveAimedFanShots6() { MoveFan(6); }
void DrawAimedFanShots0() { DrawFan(0); }
void DrawAimedFanShots1() { DrawFan(1); }
void DrawAimedFanShots2() { DrawFan(2); }
void DrawAimedFanShots3() { DrawFan(3); }
void DrawAimedFanShots4() { DrawFan(4); }
void DrawAimedFanShots5() { DrawFan(5); }
void DrawAimedFanShots6() { DrawFan(6); }
void FireColumn0() { FireColumn(0); }
void FireColumn1() { FireColumn(1); }
void FireColumn2() { FireColumn(2); }
void FireColumn3() { FireColumn(3); }
void FireColumn4() { FireColumn(4); }
void FireColumn5() { FireColumn(5); }
void FireColumn6() { FireColumn(6); }
void FireColumn7() { FireColumn(7); }
void FireColumn8() { FireColumn(8); }
void FireColumn9() { FireColumn(9); }
void FireColumn10() { FireColumn(10); }
void FireColumn11() { FireColumn(11); }
void MoveColumn0() { MoveColumn(0); }
void MoveColumn1() { MoveColumn(1); }
void MoveColumn2() { MoveColumn(2); }
void MoveColumn3() { MoveColumn(3); }
void MoveColumn4() { MoveColumn(4); }
void MoveColumn5() { MoveColumn(5); }
void MoveColumn6() { MoveColumn(6); }
void MoveColumn7() { MoveColumn(7); }
void MoveColumn8() { MoveColumn(8); }
void MoveColumn9() { MoveColumn(9); }
void MoveColumn10() { MoveColumn(10); }
void MoveColumn11() { MoveColumn(11); }
void DrawColumn0() { DrawColumn(0); }
void DrawColumn1() { DrawColumn(1); }
void DrawColumn2() { DrawColumn(2); }
void DrawColumn3() { DrawColumn(3); }
void DrawColumn4() { DrawColumn(4); }
void DrawColumn5() { DrawColumn(5); }
void DrawColumn6() { DrawColumn(6); }
void DrawColumn7() { DrawColumn(7); }
void DrawColumn8() { DrawColumn(8); }
void DrawColumn9() { DrawColumn(9); }
void DrawColumn10() { DrawColumn(10); }
void DrawColumn11() { DrawColumn(11); }
