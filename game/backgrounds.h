// The main background strip and the star field under every stage.
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "config/build_config.h"
#include "engine/frame_timer.h"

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

void ScrollMainBackground();
// A star that comes back at the top falls at base + rand() % range px/s.
void UpdateStarField(int range, int base);

// One row of a speed table on StageClock. Bounds are inclusive, so on a
// shared edge both rows add; the last row has no upper bound.
struct SpeedBand {
  float low, high;
  float speed;  // px/s
};
constexpr float NoUpperBound = std::numeric_limits<float>::infinity();

template <std::size_t N>
float BandSpeed(const std::array<SpeedBand, N>& bands, float clock) {
  float v = 0;
  for (const SpeedBand& b : bands)
    if (clock >= b.low && clock <= b.high) v += b.speed;
  return v;
}

// The walks behind the draws, with the blit passed in (draw(x, y) per tile,
// draw(x, y, kind) per star) so a test can watch where things are drawn.
// Each tile is drawn where it stands, then stood at the playfield's left and
// moved down at speed px/s; the stage-two back strip then adds its drift.
template <bool WithDrift = false, class Draw>
inline void WalkStrip(BackgroundStrip& strip, float speed, Draw draw) {
  constexpr float standX = cfg::X0;
  const float seconds = FrameSeconds;
  const float step = seconds * speed;
  for (BackgroundTile& t : strip) {
    draw(static_cast<int>(t.x), static_cast<int>(t.y));
    t.x = standX;
    t.y += step;
    if constexpr (WithDrift) t.x = standX + t.drift * seconds;
  }
}

// Each star is drawn, then moved; one that falls past the bottom comes back
// at the top and is first drawn on the next frame.
template <class Draw>
inline void WalkStars(int range, int base, Draw draw) {
  const float seconds = FrameSeconds;
  for (Star& s : Stars) {
    draw(static_cast<int>(s.x), static_cast<int>(s.y), s.kind);
    s.y += s.speed * seconds;
    s.x += s.drift * seconds;
    s.drift = 0;
    if (s.y > cfg::H) {
      // Four draws in this order.
      s.kind = std::rand() % 7;
      s.x = static_cast<float>(std::rand() % 640);
      s.y = static_cast<float>(-(std::rand() % 50));
      s.speed = static_cast<float>(base + std::rand() % range);
    }
  }
}
