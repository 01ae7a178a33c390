// Stage one's boss shot pools: aimed lines, fans, spirals and falling groups.
#pragma once

#include <array>

#include "stages/shot_records.h"

// One record per entry of LineSpeeds; each line fires all five together.
constexpr int LineShotPoolSize = 5;
// Five groups of five shots; FanSevenPoolSize below is five groups of seven.
constexpr int FanFivePoolSize = 25;
constexpr int FanSevenPoolSize = 35;
// TickSpiral launches record k at counter 10(k + 1), one per 10 degrees, so 36 records cover the
// whole turn from 0 to 350 degrees.
constexpr int SpiralPoolSize = 36;
constexpr int DropGroupPoolSize = 20;
// Ten groups of three; ArcGroupsPoolSize below is five groups of seven.
constexpr int TrioDropsPoolSize = 30;
constexpr int ArcGroupsPoolSize = 35;
// One counter slot per spiral pool; the six Spiral tables use slots 0 to 5.
constexpr int SpiralCount = 6;

using LineShotPool = std::array<AimedShot, LineShotPoolSize>;
using SpiralPool = std::array<AngleShot, SpiralPoolSize>;
using DropGroupPool = std::array<DropShot, DropGroupPoolSize>;

extern LineShotPool LineShotLeftPlusPool, LineShotLeftCentrePool, LineShotLeftMinusPool;
extern LineShotPool LineShotRightPlusPool, LineShotRightCentrePool, LineShotRightMinusPool;
extern LineShotPool LineShotInnerLeftPool, LineShotInnerRightPool;

extern std::array<AngleShot, FanFivePoolSize> FanFiveBigPool, FanFiveSpinPool;
extern std::array<AngleShot, FanSevenPoolSize> FanSevenPlainPool, FanSevenSpinPool;

extern SpiralPool SpiralCentreCcwPool, SpiralCentreCwPool;
extern SpiralPool SpiralLeftCcwPool, SpiralLeftCwPool;
extern SpiralPool SpiralRightCwPool, SpiralRightCcwPool;
extern std::array<int, SpiralCount> SpiralCounters;

extern DropGroupPool DropPairsPool, SpreadDropPairsPool, TwinDropsInnerPool, TwinDropsOuterPool;
extern std::array<DropShot, TrioDropsPoolSize> TrioDropsLeftPool, TrioDropsRightPool;
extern std::array<DropShot, ArcGroupsPoolSize> ArcGroupsPool;
