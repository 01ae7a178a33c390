// The verbs of stage one's boss shot pools, called by the stage script:
// Fire or Tick on the frames of a pattern's wave window, Move then Draw on
// every frame. Launch is called only by its own pool's Tick.
#pragma once

// Aimed lines.
void FireLineShotLeftPlus();
// Fire sets up a whole line in one call and keeps no timer of its own; the stage script picks the
// frames it runs on.
void FireLineShotLeftCentre();
void FireLineShotLeftMinus();
void FireLineShotRightPlus();
void FireLineShotRightCentre();
void FireLineShotRightMinus();
void FireLineShotInnerLeft();
void FireLineShotInnerRight();
void MoveLineShotLeftPlus();
void MoveLineShotLeftCentre();
void MoveLineShotLeftMinus();
void MoveLineShotRightPlus();
void MoveLineShotRightCentre();
void MoveLineShotRightMinus();
void MoveLineShotInnerLeft();
void MoveLineShotInnerRight();
void DrawLineShotLeftPlus();
void DrawLineShotLeftCentre();
void DrawLineShotLeftMinus();
void DrawLineShotRightPlus();
void DrawLineShotRightCentre();
void DrawLineShotRightMinus();
void DrawLineShotInnerLeft();
void DrawLineShotInnerRight();

// Aimed fans.
void LaunchFanFiveBigShot(int i, int base);
// i is the record in the pool; base goes with i to FanTurn to place the shot within its group.
void LaunchFanFiveSpinShot(int i, int base);
void LaunchFanSevenPlainShot(int i, int base);
void LaunchFanSevenSpinShot(int i, int base);
// Tick hands the pool's size, group size, triggers and wrap to TickShotGroups, which calls that
// pool's launch routine.
void TickFanFiveBig();
void TickFanFiveSpin();
void TickFanSevenPlain();
void TickFanSevenSpin();
void MoveFanFiveBig();
void MoveFanFiveSpin();
void MoveFanSevenPlain();
void MoveFanSevenSpin();
void DrawFanFiveBig();
void DrawFanFiveSpin();
void DrawFanSevenPlain();
void DrawFanSevenSpin();

// Spirals.
void LaunchSpiralCentreCcwShot(int k, int n);
// k picks the record, and n the angle in 10-degree steps, negated for the counter-clockwise pools.
// A record that is still active is left untouched.
void LaunchSpiralCentreCwShot(int k, int n);
void LaunchSpiralLeftCcwShot(int k, int n);
void LaunchSpiralRightCwShot(int k, int n);
void LaunchSpiralLeftCwShot(int k, int n);
void LaunchSpiralRightCcwShot(int k, int n);
// Each spiral Tick advances only its own slot of SpiralCounters, so a spiral whose Tick is skipped
// pauses where it was.
void TickSpiralCentreCcw();
void TickSpiralCentreCw();
void TickSpiralLeftCcw();
void TickSpiralRightCw();
void TickSpiralLeftCw();
void TickSpiralRightCcw();
void MoveSpiralCentreCcw();
void MoveSpiralCentreCw();
void MoveSpiralLeftCcw();
void MoveSpiralRightCw();
void MoveSpiralLeftCw();
void MoveSpiralRightCcw();
void DrawSpiralCentreCcw();
void DrawSpiralCentreCw();
void DrawSpiralLeftCcw();
void DrawSpiralRightCw();
void DrawSpiralLeftCw();
void DrawSpiralRightCcw();

// Falling groups.
void LaunchDropPair(int i, int b);
// i and b are forwarded unchanged to LaunchFalling, together with the pool's table.
void LaunchSpreadDropPair(int i, int b);
void LaunchTrioDropLeft(int i, int b);
void LaunchTrioDropRight(int i, int b);
void LaunchTwinDropInner(int i, int b);
void LaunchTwinDropOuter(int i, int b);
void LaunchArcGroup(int i, int b);
void TickDropPairs();
void TickSpreadDropPairs();
void TickTrioDropsLeft();
void TickTrioDropsRight();
void TickTwinDropsInner();
void TickTwinDropsOuter();
void TickArcGroups();
void MoveDropPairs();
void MoveSpreadDropPairs();
void MoveTrioDropsLeft();
void MoveTrioDropsRight();
void MoveTwinDropsInner();
void MoveTwinDropsOuter();
void MoveArcGroups();
void DrawDropPairs();
void DrawSpreadDropPairs();
void DrawTrioDropsLeft();
void DrawTrioDropsRight();
void DrawTwinDropsInner();
void DrawTwinDropsOuter();
void DrawArcGroups();
