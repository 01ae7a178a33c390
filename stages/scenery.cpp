/*
 * Draws and moves each stage's scenery every frame. The two back strips change speed with
 * StageClock through band tables, and the front strips scroll at fixed speeds. Every strip is
 * tiled in 360x480 cells at the places WalkStrip reports, with drift only on stage two's back
 * strip. The start base is drawn where it stands before it moves, so each move shows a frame
 * later.
 */
#include "stages/scenery.h"

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "game/game_state.h"
#include "game/image_handles.h"

BackgroundStrip StageOneBackStrip{}, StageOneFrontStrip{};
BackgroundStrip StageTwoBackStrip{}, StageTwoFrontStrip{};
StartBasePicture StartBase{};

namespace {

// Rows are low, high, speed on StageClock: the speed climbs from 140 to 650 over 500..650, then
// eases to 300 and then 150.
constexpr std::array<SpeedBand, 9> StageOneBackBands{{
    {0, 500, 140},
    {500, 530, 150},
    {530, 560, 250},
    {560, 590, 350},
    {590, 620, 450},
    {620, 650, 550},
    {650, 1000, 650},
    {1000, 1150, 300},
    {1150, NoUpperBound, 150},
}};

// Stage two ramps from 180 to 450 by 600..650, then slows in steps to 240.
constexpr std::array<SpeedBand, 9> StageTwoBackBands{{
    {0, 400, 180},
    {400, 450, 200},
    {450, 500, 250},
    {500, 550, 320},
    {550, 600, 390},
    {600, 650, 450},
    {650, 1000, 400},
    {1000, 1150, 360},
    {1150, NoUpperBound, 240},
}};

constexpr float StageOneFrontSpeed = 130;
constexpr float StageTwoFrontSpeed = 100;

// Start base: still until the clock reaches 140, then slides down and is
// parked for good once it is below 650.
constexpr SpeedBand StartBaseStill{0, 140, 0};
constexpr SpeedBand StartBaseSliding{140, 1000, 150};
constexpr float StartBaseParkBelow = 650;
constexpr float StartBaseParkX = -100, StartBaseParkY = 2550;

template <bool WithDrift = false>
void ScrollTiles(BackgroundStrip& strip, int picture, float speed) {
  WalkStrip<WithDrift>(strip, speed,
                       [picture](int x, int y) { DrawObject(x, y, picture, 0, 0, 360, 480); });
}

float StageOneBackStripSpeed(float clock) { return BandSpeed(StageOneBackBands, clock); }
float StageTwoBackStripSpeed(float clock) { return BandSpeed(StageTwoBackBands, clock); }

}  // namespace

void ScrollStageOneBackStrip() {
  ScrollTiles(StageOneBackStrip, ImageHandles.BBACK3S, StageOneBackStripSpeed(StageClock));
}

void ScrollStageOneFrontStrip() {
  ScrollTiles(StageOneFrontStrip, ImageHandles.BBACK1S, StageOneFrontSpeed);
}

void ScrollStageTwoBackStrip() {
  ScrollTiles<true>(StageTwoBackStrip, ImageHandles.BBACK4S, StageTwoBackStripSpeed(StageClock));
}

void ScrollStageTwoFrontStrip() {
  ScrollTiles(StageTwoFrontStrip, ImageHandles.BBACK2S, StageTwoFrontSpeed);
}

void ScrollStartBase() {
  DrawObject(static_cast<int>(StartBase.x), static_cast<int>(StartBase.y), ImageHandles.Kiti01,
             0, 0, 360, 360);
  StartBase.x = cfg::X0;
  const float c = StageClock;
  // The still band adds 0, so at clock 140, where both bands match, only the sliding one moves the
  // base.
  if (c >= StartBaseStill.low && c <= StartBaseStill.high)
    StartBase.y += FrameSeconds * StartBaseStill.speed;
  if (c >= StartBaseSliding.low && c <= StartBaseSliding.high)
    StartBase.y += FrameSeconds * StartBaseSliding.speed;
  // Once parked, y stays above 650, so every later call parks it again and draws it at -100, 2550;
  // the X0 write never reaches a draw.
  if (StartBase.y > StartBaseParkBelow) {
    StartBase.x = StartBaseParkX;
    StartBase.y = StartBaseParkY;
  }
}
