// Stage two's boss shot pools: columns, aimed fans, rings, curling streams,
// arcs, V-rows, twins and volleys.
#pragma once

#include <array>

#include "stages/shot_records.h"

// Twelve column pools, six per muzzle. Each holds exactly one line of five, so a column is fired
// whole rather than group by group.
constexpr int ColumnPoolCount = 12;
constexpr int ColumnPoolSize = 5;
// Each fan size is five groups, one per fan trigger: 15 = 5 × 3, 35 = 5 × 7 and 55 = 5 × 11.
constexpr int AimedFanSmallPoolSize = 15;   // fans 0 and 1
constexpr int AimedFanMediumPoolSize = 35;  // fans 2 and 3
constexpr int AimedFanLargePoolSize = 55;   // fans 4 to 6
// Six rings of twelve shots, one ring per ring trigger.
constexpr int RingPoolSize = 72;
// One stream of seven, where record 6 is drawn as the tail.
constexpr int CurlPoolSize = 7;
constexpr int ArcPoolCount = 5;
// Fifty records make ten groups of five, one group per launch trigger; the V-rows split the same
// way.
constexpr int ArcPoolSize = 50;
constexpr int VRowPoolSize = 50;
// Ten pairs.
constexpr int TwinPoolSize = 20;
// A volley's size is its number of shots, all fired at once.
constexpr int VolleyPairPoolSize = 2;   // volleys 0 to 2
constexpr int VolleyTrioPoolSize = 3;   // volleys 3 to 7
constexpr int VolleyQuadPoolSize = 4;   // volley 8

using ColumnPool = std::array<AimedShot, ColumnPoolSize>;
using ArcPool = std::array<DropShot, ArcPoolSize>;

extern ColumnPool ColumnPool0, ColumnPool1, ColumnPool2, ColumnPool3, ColumnPool4, ColumnPool5;
extern ColumnPool ColumnPool6, ColumnPool7, ColumnPool8, ColumnPool9, ColumnPool10, ColumnPool11;

extern std::array<AngleShot, AimedFanSmallPoolSize> AimedFanPool0, AimedFanPool1;
extern std::array<AngleShot, AimedFanMediumPoolSize> AimedFanPool2, AimedFanPool3;
extern std::array<AngleShot, AimedFanLargePoolSize> AimedFanPool4, AimedFanPool5, AimedFanPool6;

extern std::array<RingShot, RingPoolSize> RingPool0, RingPool1;
extern std::array<CurlShot, CurlPoolSize> CurlPoolLeft, CurlPoolRight;

extern ArcPool ArcPool0, ArcPool1, ArcPool2, ArcPool3, ArcPool4;
extern std::array<DropShot, VRowPoolSize> VRowPool0, VRowPool1;

extern std::array<DropShot, TwinPoolSize> TwinPool0, TwinPool1;
extern std::array<DropShot, VolleyPairPoolSize> VolleyPool0, VolleyPool1, VolleyPool2;
extern std::array<DropShot, VolleyTrioPoolSize> VolleyPool3, VolleyPool4, VolleyPool5,
    VolleyPool6, VolleyPool7;
extern std::array<DropShot, VolleyQuadPoolSize> VolleyPool8;
