/*
 * Defines the storage for every stage two boss pool the header declares, one global array per
 * pattern, each brace-initialised to its records' default state before any launch. The pattern
 * files reach these arrays only through the header's extern names and fixed sizes.
 */
#include "stages/stage_two_pools.h"

ColumnPool ColumnPool0{}, ColumnPool1{}, ColumnPool2{}, ColumnPool3{}, ColumnPool4{}, ColumnPool5{};
ColumnPool ColumnPool6{}, ColumnPool7{}, ColumnPool8{}, ColumnPool9{}, ColumnPool10{},
    ColumnPool11{};

std::array<AngleShot, AimedFanSmallPoolSize> AimedFanPool0{}, AimedFanPool1{};
std::array<AngleShot, AimedFanMediumPoolSize> AimedFanPool2{}, AimedFanPool3{};
std::array<AngleShot, AimedFanLargePoolSize> AimedFanPool4{}, AimedFanPool5{}, AimedFanPool6{};

std::array<RingShot, RingPoolSize> RingPool0{}, RingPool1{};
std::array<CurlShot, CurlPoolSize> CurlPoolLeft{}, CurlPoolRight{};

ArcPool ArcPool0{}, ArcPool1{}, ArcPool2{}, ArcPool3{}, ArcPool4{};
std::array<DropShot, VRowPoolSize> VRowPool0{}, VRowPool1{};

std::array<DropShot, TwinPoolSize> TwinPool0{}, TwinPool1{};
std::array<DropShot, VolleyPairPoolSize> VolleyPool0{}, VolleyPool1{}, VolleyPool2{};
std::array<DropShot, VolleyTrioPoolSize> VolleyPool3{}, VolleyPool4{}, VolleyPool5{},
    VolleyPool6{}, VolleyPool7{};
std::array<DropShot, VolleyQuadPoolSize> VolleyPool8{};
