/*
 * Scrolls the main background strip at a speed that a band table picks from StageClock, and draws
 * the star field with one picture cell per star kind; both go through the walks in the header.
 */
#include "game/backgrounds.h"

#include "engine/objects.h"
#include "game/game_state.h"
#include "game/image_handles.h"

BackgroundStrip MainBackgroundStrip{};
std::array<Star, StarCount> Stars{};

namespace {

// Shared edges add up: at clock 500 the first two rows give 150 + 200 = 350 px/s, while at 520
// only 200 applies.
constexpr std::array<SpeedBand, 9> MainStripBands{{
    {0, 500, 150},
    {500, 530, 200},
    {530, 560, 300},
    {560, 590, 400},
    {590, 620, 300},
    {620, 650, 400},
    {650, 1000, 250},
    {1000, 1150, 200},
    {1150, NoUpperBound, 150},
}};

float MainStripSpeed(float clock) { return BandSpeed(MainStripBands, clock); }

}  // namespace

void ScrollMainBackground() {
  const int picture = ImageHandles.BBACK8S;
  WalkStrip(MainBackgroundStrip, MainStripSpeed(StageClock),
            [picture](int x, int y) { DrawObject(x, y, picture, 0, 0, 360, 480); });
}

void UpdateStarField(int range, int base) {
  const int picture = ImageHandles.MYMY;
  WalkStars(range, base, [picture](int x, int y, int kind) {
    DrawObject(x, y, picture, 139 + 3 * kind, 70, 142 + 3 * kind, 80);
  });
}
