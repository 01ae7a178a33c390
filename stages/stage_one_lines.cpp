// Stage one's aimed lines and fans.
#include "game/image_handles.h"
#include "stages/bosses.h"
#include "stages/shot_pool.h"
#include "stages/stage_one_patterns.h"
#include "stages/stage_one_pools.h"

namespace {

// Angles in radians: 12 degrees is pi/15, and the others are 1.5, 2 and 3 times that.
constexpr float Deg12 = 0.20943951f;
constexpr float Deg18 = 0.31415927f;
constexpr float Deg24 = 0.41887903f;
constexpr float Deg36 = 0.62831853f;

// A line's five shots leave together, the slowest first in the pool.
struct LinePool {
  // A whole pool of five records, fired and moved as one line.
  LineShotPool& shots;
  float ox, oy;  // muzzle from the boss's corner
  float aimOffset;
  float turn;
};

// Record k flies at LineSpeeds[k], each 20 faster than the last, so five shots that leave together
// pull apart along their path.
constexpr float LineSpeeds[LineShotPoolSize] = {260, 280, 300, 320, 340};
constexpr float LineMargin = 30;
constexpr HitBox LineBox{0, 30, 10, 30};
constexpr CellRect LineCell{0, 0, 30, 30};

// The left and right muzzles, 85 and 325, sit 120 either side of 205. The plus and minus lines
// turn the same 18 degrees either way.
const LinePool LeftPlus{LineShotLeftPlusPool, 85, 100, 15, Deg18};
const LinePool LeftCentre{LineShotLeftCentrePool, 85, 100, 9, 0};
const LinePool LeftMinus{LineShotLeftMinusPool, 85, 100, 9, -Deg18};
const LinePool RightPlus{LineShotRightPlusPool, 325, 100, 15, Deg18};
const LinePool RightCentre{LineShotRightCentrePool, 325, 100, 15, 0};
const LinePool RightMinus{LineShotRightMinusPool, 325, 100, 15, -Deg18};
// The inner muzzles, 105 and 305, sit 100 either side of 205 and fire with no turn.
const LinePool InnerLeft{LineShotInnerLeftPool, 105, 100, 15, 0};
const LinePool InnerRight{LineShotInnerRightPool, 305, 100, 15, 0};

// Reads the boss position when called, so each line starts from wherever the boss is on that
// frame.
void FireLine(const LinePool& p) {
  FireShotLine(p.shots.data(), LineShotPoolSize, StageOneBoss.x + p.ox, StageOneBoss.y + p.oy,
               p.aimOffset, p.turn, LineSpeeds);
}

void MoveLine(const LinePool& p) {
  MoveShotLine(p.shots.data(), LineShotPoolSize, LineMargin, LineBox, false);
}

void DrawLine(const LinePool& p) {
  DrawShotCells(p.shots.data(), LineShotPoolSize, ImageHandles.VALL301, &LineCell, 1);
}

// A fan pool launches its groups on its cycle timer; each group spreads 12
// degrees apart around the aim.
struct FanPool {
  // Points into a pool of count records, split into count / groupSize groups. Both 25 / 5 and 35 /
  // 7 give five groups, one per entry of triggers.
  AngleShot* shots;
  int count;
  int groupSize;
  float ox, oy;
  float aimOffset;
  // In every table below this equals (groupSize - 1) / 2 steps of 12 degrees: 24 degrees for five
  // shots, 36 for seven.
  float spread0;
  float speed;
  int wrap;
  int triggers[5];
  float margin;
  HitBox box;
  // A pointer into ImageHandles, so the handle is read at draw time rather than copied when this
  // table is built.
  const int* picture;
  CellRect cell;  // fixed cell, unless animated
  bool animated;  // 24 cells of 20 x 20
};

constexpr HitBox SmallFanBox{10, 30, 20, 30};

// The only fan with its own fixed cell, a wider hit box and margin 40, and a muzzle at 200 where
// the others use 210.
const FanPool FiveBig{FanFiveBigPool.data(), FanFivePoolSize, 5, 200, 130, 10, Deg24, 220, 260,
                      {40, 80, 120, 160, 200}, 40, {-10, 30, 0, 30}, &ImageHandles.VAL40L,
                      {0, 0, 39, 39}, false};
// Animated fans leave cell empty, and DrawFan never reads it for them.
const FanPool FiveSpin{FanFiveSpinPool.data(), FanFivePoolSize, 5, 210, 130, 20, Deg24, 220, 260,
                       {40, 80, 120, 160, 200}, 20, SmallFanBox, &ImageHandles.VAL20241,
                       {}, true};
// The seven-shot fans share everything but their pictures and timing. This one uses 150 with
// triggers every 30; the next uses 130 with triggers every 20.
const FanPool SevenPlain{FanSevenPlainPool.data(), FanSevenPoolSize, 7, 210, 130, 20, Deg36, 200,
                         150, {30, 60, 90, 120, 150}, 20, SmallFanBox, &ImageHandles.VALL20,
                         {0, 0, 20, 20}, false};
const FanPool SevenSpin{FanSevenSpinPool.data(), FanSevenPoolSize, 7, 210, 130, 20, Deg36, 200,
                        130, {20, 40, 60, 80, 100}, 20, SmallFanBox, &ImageHandles.VAL20241,
                        {}, true};

// Launches record i from the muzzle at the fan's speed. The shot's turn inside its group comes
// from FanTurn, given i, base, the 12-degree step and spread0.
void LaunchFan(const FanPool& p, int i, int base) {
  LaunchAimedShot(p.shots[i], StageOneBoss.x + p.ox, StageOneBoss.y + p.oy, p.speed,
                  p.aimOffset, FanTurn(i, base, Deg12, p.spread0));
}

// The lambda refers to p, one of the namespace tables, which live for the whole program. It calls
// LaunchFan directly rather than the exported Launch wrapper.
void TickFan(const FanPool& p) {
  TickShotGroups(p.shots, p.count, p.groupSize, p.triggers, p.wrap, 0,
                 [&p](int i, int base) { LaunchFan(p, i, base); });
}

void MoveFan(const FanPool& p) { MoveFlyingShots(p.shots, p.count, p.margin, p.box); }

void DrawFan(const FanPool& p) {
  // Animated pools cycle through 24 cells of 20 x 20; the others draw their one fixed cell.
  if (p.animated)
    DrawAnimatedShots(p.shots, p.count, *p.picture, 20, 20, 24);
  else
    DrawShotCells(p.shots, p.count, *p.picture, &p.cell, 1);
}

}  // namespace

// Each exported verb only binds a table to its shared routine, so changes in behaviour belong in
// the tables.
void FireLineShotLeftPlus() { FireLine(LeftPlus); }
void FireLineShotLeftCentre() { FireLine(LeftCentre); }
void FireLineShotLeftMinus() { FireLine(LeftMinus); }
void FireLineShotRightPlus() { FireLine(RightPlus); }
void FireLineShotRightCentre() { FireLine(RightCentre); }
void FireLineShotRightMinus() { FireLine(RightMinus); }
void FireLineShotInnerLeft() { FireLine(InnerLeft); }
void FireLineShotInnerRight() { FireLine(InnerRight); }
void MoveLineShotLeftPlus() { MoveLine(LeftPlus); }
void MoveLineShotLeftCentre() { MoveLine(LeftCentre); }
void MoveLineShotLeftMinus() { MoveLine(LeftMinus); }
void MoveLineShotRightPlus() { MoveLine(RightPlus); }
void MoveLineShotRightCentre() { MoveLine(RightCentre); }
void MoveLineShotRightMinus() { MoveLine(RightMinus); }
void MoveLineShotInnerLeft() { MoveLine(InnerLeft); }
void MoveLineShotInnerRight() { MoveLine(InnerRight); }
void DrawLineShotLeftPlus() { DrawLine(LeftPlus); }
void DrawLineShotLeftCentre() { DrawLine(LeftCentre); }
void DrawLineShotLeftMinus() { DrawLine(LeftMinus); }
void DrawLineShotRightPlus() { DrawLine(RightPlus); }
void DrawLineShotRightCentre() { DrawLine(RightCentre); }
void DrawLineShotRightMinus() { DrawLine(RightMinus); }
void DrawLineShotInnerLeft() { DrawLine(InnerLeft); }
void DrawLineShotInnerRight() { DrawLine(InnerRight); }

void LaunchFanFiveBigShot(int i, int base) { LaunchFan(FiveBig, i, base); }
void LaunchFanFiveSpinShot(int i, int base) { LaunchFan(FiveSpin, i, base); }
void LaunchFanSevenPlainShot(int i, int base) { LaunchFan(SevenPlain, i, base); }
void LaunchFanSevenSpinShot(int i, int base) { LaunchFan(SevenSpin, i, base); }
void TickFanFiveBig() { TickFan(FiveBig); }
void TickFanFiveSpin() { TickFan(FiveSpin); }
void TickFanSevenPlain() { TickFan(SevenPlain); }
void TickFanSevenSpin() { TickFan(SevenSpin); }
void MoveFanFiveBig() { MoveFan(FiveBig); }
void MoveFanFiveSpin() { MoveFan(FiveSpin); }
void MoveFanSevenPlain() { MoveFan(SevenPlain); }
void MoveFanSevenSpin() { MoveFan(SevenSpin); }
void DrawFanFiveBig() { DrawFan(FiveBig); }
void DrawFanFiveSpin() { DrawFan(FiveSpin); }
void DrawFanSevenPlain() { DrawFan(SevenPlain); }
void DrawFanSevenSpin() { DrawFan(SevenSpin); }
