// The main background strip and the star field under every stage.
#pragma once

#include <array>

// One 360x480 tile of a strip; a strip's tiles abut, tile i 480*i above tile 0.
struct BackgroundTile {
  float x, y;
  float drift;  // px/s sideways
};

struct Star {
  int kind;  // cell 0..6
  float x, y;
  float drift;
  float speed;  // px/s falling
};

constexpr int StripTileCount = 5000;
constexpr int StarCount = 100;

using BackgroundStrip = std::array<BackgroundTile, StripTileCount>;

extern BackgroundStrip MainBackgroundStrip;
extern std::array<Star, StarCount> Stars;
