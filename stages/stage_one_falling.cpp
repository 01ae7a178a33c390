// Stage one's falling groups: pairs, trios, twins and arcs dropped from the
// boss, some spreading sideways as they fall.
#include "game/image_handles.h"
#include "stages/falling_pool.h"
#include "stages/stage_one_patterns.h"
#include "stages/stage_one_pools.h"

namespace {

// Shared by DropPairs and SpreadDropPairs, which also cut their cells from the same picture.
constexpr HitBox PairBox{0, 20, 0, 20};
// Shared by the trio and twin pools, which all draw SmallDropCell from the same picture.
constexpr HitBox SmallDropBox{10, 30, 20, 30};
constexpr CellRect SmallDropCell{0, 0, 20, 20};

// Twenty records in groups of two make ten groups, one per value in its ten-entry list. Each
// two-entry list holds one value per member of a pair.
const FallingPool DropPairs{DropPairsPool.data(), DropGroupPoolSize, 2, 150,
                            {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}, true, false,
                            {120, 280}, {130, 130}, {0, 0}, 280, PairBox,
                            &ImageHandles.VAL405, {{120, 0, 160, 40}}, 1, &StageOneBoss};
// Same as DropPairs apart from its own records, {-120, 120} in place of {0, 0}, 250 in place of
// 280, and two picture cells with a count of 2 where DropPairs uses one.
const FallingPool SpreadDropPairs{SpreadDropPairsPool.data(), DropGroupPoolSize, 2, 150,
                                  {10, 20, 30, 70, 80, 90, 130, 140, 150, 160}, true, false,
                                  {120, 280}, {130, 130}, {-120, 120}, 250, PairBox,
                                  &ImageHandles.VAL405, {{80, 0, 120, 40}, {160, 0, 200, 40}}, 2,
                                  &StageOneBoss};
// Thirty records in groups of three make ten groups, matching its ten-entry list. The middle
// three-entry list rises 90, 113, 120 across a trio.
const FallingPool TrioDropsLeft{TrioDropsLeftPool.data(), TrioDropsPoolSize, 3, 800,
                                {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}, false, true,
                                {90, 90, 90}, {90, 113, 120}, {30, 60, 90}, 120, SmallDropBox,
                                &ImageHandles.VALL20, {SmallDropCell}, 1, &StageOneBoss};
// Mirror of TrioDropsLeft: 90 becomes 330, which is 120 from 210 on the other side, and the last
// three-entry list is negated. Every other value matches, so keep the two in step when tuning.
const FallingPool TrioDropsRight{TrioDropsRightPool.data(), TrioDropsPoolSize, 3, 800,
                                 {60, 120, 180, 240, 300, 360, 420, 480, 540, 600}, false, true,
                                 {330, 330, 330}, {90, 113, 120}, {-30, -60, -90}, 120,
                                 SmallDropBox, &ImageHandles.VALL20, {SmallDropCell}, 1,
                                 &StageOneBoss};
// The twin pools differ only in their records and two-entry lists: 110 and 310 with 170 here, and
// 75 and 345 with 150 below. Each pair is centred on 210.
const FallingPool TwinDropsInner{TwinDropsInnerPool.data(), DropGroupPoolSize, 2, 140,
                                 {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}, true, false,
                                 {110, 310}, {170, 170}, {0, 0}, 200, SmallDropBox,
                                 &ImageHandles.VALL20, {SmallDropCell}, 1, &StageOneBoss};
const FallingPool TwinDropsOuter{TwinDropsOuterPool.data(), DropGroupPoolSize, 2, 140,
                                 {10, 20, 30, 40, 50, 80, 90, 100, 110, 120}, true, false,
                                 {75, 345}, {150, 150}, {0, 0}, 200, SmallDropBox,
                                 &ImageHandles.VALL20, {SmallDropCell}, 1, &StageOneBoss};
// Seven members per group, so every per-shot list has seven entries and each member gets its own
// cell, taken left to right. 35 records make five groups, one per value in the five-entry list.
// The second list peaks at 200 on the middle member and falls away evenly on both sides. The third
// list runs from -210 to 210 in steps of 70.
const FallingPool ArcGroups{ArcGroupsPool.data(), ArcGroupsPoolSize, 7, 140,
                            {25, 50, 75, 100, 125}, false, true,
                            {200, 200, 200, 200, 200, 200, 200},
                            {154, 183, 194, 200, 194, 183, 154},
                            {-210, -140, -70, 0, 70, 140, 210}, 200, {-10, 30, 0, 30},
                            &ImageHandles.VAL404,
                            {{0, 0, 40, 40}, {40, 0, 80, 40}, {80, 0, 120, 40}, {120, 0, 160, 40},
                             {160, 0, 200, 40}, {200, 0, 240, 40}, {240, 0, 280, 40}},
                            7, &StageOneBoss};

}  // namespace

// Each exported verb only passes its table to the shared falling-pool routine, so a pool is tuned
// through its table above.
void LaunchDropPair(int i, int b) { LaunchFalling(DropPairs, i, b); }
void LaunchSpreadDropPair(int i, int b) { LaunchFalling(SpreadDropPairs, i, b); }
void LaunchTrioDropLeft(int i, int b) { LaunchFalling(TrioDropsLeft, i, b); }
void LaunchTrioDropRight(int i, int b) { LaunchFalling(TrioDropsRight, i, b); }
void LaunchTwinDropInner(int i, int b) { LaunchFalling(TwinDropsInner, i, b); }
void LaunchTwinDropOuter(int i, int b) { LaunchFalling(TwinDropsOuter, i, b); }
void LaunchArcGroup(int i, int b) { LaunchFalling(ArcGroups, i, b); }
void TickDropPairs() { TickFalling(DropPairs); }
void TickSpreadDropPairs() { TickFalling(SpreadDropPairs); }
void TickTrioDropsLeft() { TickFalling(TrioDropsLeft); }
void TickTrioDropsRight() { TickFalling(TrioDropsRight); }
void TickTwinDropsInner() { TickFalling(TwinDropsInner); }
void TickTwinDropsOuter() { TickFalling(TwinDropsOuter); }
void TickArcGroups() { TickFalling(ArcGroups); }
void MoveDropPairs() { MoveFalling(DropPairs); }
void MoveSpreadDropPairs() { MoveFalling(SpreadDropPairs); }
void MoveTrioDropsLeft() { MoveFalling(TrioDropsLeft); }
void MoveTrioDropsRight() { MoveFalling(TrioDropsRight); }
void MoveTwinDropsInner() { MoveFalling(TwinDropsInner); }
void MoveTwinDropsOuter() { MoveFalling(TwinDropsOuter); }
void MoveArcGroups() { MoveFalling(ArcGroups); }
void DrawDropPairs() { DrawFalling(DropPairs); }
void DrawSpreadDropPairs() { DrawFalling(SpreadDropPairs); }
void DrawTrioDropsLeft() { DrawFalling(TrioDropsLeft); }
void DrawTrioDropsRight() { DrawFalling(TrioDropsRight); }
void DrawTwinDropsInner() { DrawFalling(TwinDropsInner); }
void DrawTwinDropsOuter() { DrawFalling(TwinDropsOuter); }
void DrawArcGroups() { DrawFalling(ArcGroups); }
