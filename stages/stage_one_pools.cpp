/*
 * Defines every stage one boss shot pool and the spiral counters declared in the header. Each is
 * value-initialised with {}, so all records start zeroed and every counter starts at 0.
 */
#include "stages/stage_one_pools.h"

LineShotPool LineShotLeftPlusPool{}, LineShotLeftCentrePool{}, LineShotLeftMinusPool{};
LineShotPool LineShotRightPlusPool{}, LineShotRightCentrePool{}, LineShotRightMinusPool{};
LineShotPool LineShotInnerLeftPool{}, LineShotInnerRightPool{};

std::array<AngleShot, FanFivePoolSize> FanFiveBigPool{}, FanFiveSpinPool{};
std::array<AngleShot, FanSevenPoolSize> FanSevenPlainPool{}, FanSevenSpinPool{};

SpiralPool SpiralCentreCcwPool{}, SpiralCentreCwPool{};
SpiralPool SpiralLeftCcwPool{}, SpiralLeftCwPool{};
SpiralPool SpiralRightCwPool{}, SpiralRightCcwPool{};
// One counter per spiral, indexed by each Spiral's counter slot, 0 to 5.
std::array<int, SpiralCount> SpiralCounters{};

DropGroupPool DropPairsPool{}, SpreadDropPairsPool{}, TwinDropsInnerPool{}, TwinDropsOuterPool{};
std::array<DropShot, TrioDropsPoolSize> TrioDropsLeftPool{}, TrioDropsRightPool{};
std::array<DropShot, ArcGroupsPoolSize> ArcGroupsPool{};
