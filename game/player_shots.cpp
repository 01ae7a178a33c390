/*
 * Fires, moves and draws the player's four weapons. A held key calls a Fire function once a frame;
 * its cadence counter yields a volley index k, and the Spawn function arms record k of each group
 * or band if it is free. The Step functions move a record along its group's or band's path and
 * retire it off screen. DrawPlayerShots draws the active records and the one-frame muzzle flashes.
 */
#include "game/player_shots.h"

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/objects.h"
#include "engine/sound.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/resources.h"
#include "game/title.h"
#include "game/weapons.h"

std::array<MainShot, MainShotCount> MainShots{};
std::array<WeaponShot, FrontShotCount> FrontShots{};
std::array<WeaponShot, SideShotCount> SideShots{};
std::array<WeaponShot, SpreadShotCount> SpreadShots{};

int MainShotCounter = 0, FrontShotCounter = 0, SideShotCounter = 0, SpreadShotCounter = 0;
int FrontFlashFlag = 0, SideFlashFlag = 0, SpreadFlashFlag = 0;

namespace {

constexpr int RetiredX = 5000, RetiredY = 5000;

// Volley k comes when the counter, advanced first, reaches k * step; the
// counter wraps after the last volley.
template <class Spawn>
void AdvanceCadence(int& counter, int step, int last, Spawn spawn) {
  // Example: with step 4 and last 100, volleys k = 1 to 25 come on counts 4, 8 … 100, and then the
  // count restarts; with step 3 and last 147, k runs from 1 to 49.
  ++counter;
  if (counter % step == 0 && counter <= last) spawn(counter / step);
  if (counter >= last) counter = 0;
}

void ArmMainShot(int i, int x, int y) {
  MainShot& s = MainShots[i];
  // A record still flying is left alone, so a volley fills only its free slots.
  if (s.active) return;
  s.x = x;
  s.y = y;
  s.age = 0;
  s.active = 1;
}

// Speed and drift double with the fast power-up. False if the record is
// still flying.
bool ArmWeaponShot(WeaponShot& s, int x, int y, int slowDrift) {
  if (s.active) return false;
  // Example: with the fast power-up a shot moves 20 px a frame, and a drift of 3 becomes 6.
  const int scale = WeaponLevelFast ? 2 : 1;
  s.x = x;
  s.y = y;
  s.drift = slowDrift * scale;
  s.speed = 10 * scale;
  s.active = 1;
  return true;
}

// The lead shot of a volley flashes the muzzle and sounds.
void ArmLeadShot(WeaponShot& s, int x, int y, int& flashFlag) {
  // No flash or sound when the lead record is still flying.
  if (!ArmWeaponShot(s, x, y, 0)) return;
  flashFlag = 1;
  PlaySoundObject(ShotSoundId, -1);
}

static_assert(FrontShotCount == SideShotCount, "front and side volleys share their code");

void SpawnUpwardVolley(std::array<WeaponShot, FrontShotCount>& pool, int a, int b, int c, int spread,
                       int slowDrift, int& flashFlag) {
  const int px = static_cast<int>(PlayerX), py = static_cast<int>(PlayerY);
  // The lead shot starts 38 px above the ship. The wide power-up adds records b and c, spread px
  // to the left and right, and they drift further out in bands 1 and 2.
  ArmLeadShot(pool[a], px, py - 38, flashFlag);
  if (WeaponLevelWide) {
    ArmWeaponShot(pool[b], px - spread, py - 38, slowDrift);
    ArmWeaponShot(pool[c], px + spread, py - 38, slowDrift);
  }
}

void Retire(WeaponShot& s) {
  s.active = 0;
  s.x = RetiredX;
  s.y = RetiredY;
}

// Front and side shots fly up; band 1 drifts left, band 2 right.
void StepUpwardShot(WeaponShot& s, int band) {
  s.y -= s.speed;
  if (band == 1) s.x -= s.drift;
  else if (band == 2) s.x += s.drift;
  if (s.y < -60) Retire(s);
}

// One band of the main shot's path: the move for ages lo..hi inclusive,
// for the left-hand groups 0 and 2 (groups 1 and 3 mirror it).
struct MainShotBand {
  float lo, hi;
  int dx, dy;
};

constexpr MainShotBand CommonBands[] = {
    {0, 3, -6, 0}, {4, 6, -6, -3},  {7, 9, -6, -6},   {10, 12, -3, -6},
    {13, 15, 0, -6}, {16, 18, 1, -6}, {19, 21, 2, -6},
};
constexpr MainShotBand PoweredTail[] = {{22, 24, 3, -6}, {25, 27, 4, -6}, {28, 200, 5, -6}};
constexpr MainShotBand PlainTail[] = {{22, 250, 3, -6}};

template <std::size_t N>
const MainShotBand* FindBand(const MainShotBand (&bands)[N], float age) {
  // The first matching band wins; the result is nullptr when the age lies in no band.
  for (const MainShotBand& b : bands)
    if (age >= b.lo && age <= b.hi) return &b;
  return nullptr;
}

void DrawWeaponFlash(int& flag, int px, int py, int wideY) {
  if (!flag) return;
  DrawObject(px - 5, py - 15, ImageHandles.FLHST2, 0, 0, 70, 36);
  if (WeaponLevelWide) DrawObject(px - 32, wideY, ImageHandles.FLHST22, 0, 0, 124, 70);
  // Cleared once drawn, so a flash lasts one frame for each lead shot armed.
  flag = 0;
}

}  // namespace

void FireMainShots() {
  AdvanceCadence(MainShotCounter, 3, 147, [](int k) {
    SpawnMainVolley(k, MainShotGroupSize + k, 2 * MainShotGroupSize + k,
                    3 * MainShotGroupSize + k);
  });
}

void FireFrontShots() {
  AdvanceCadence(FrontShotCounter, 4, 100, [](int k) {
    SpawnFrontVolley(k, WeaponShotBandSize + k, 2 * WeaponShotBandSize + k);
  });
}

void FireSideShots() {
  AdvanceCadence(SideShotCounter, 4, 100, [](int k) {
    SpawnSideVolley(k, WeaponShotBandSize + k, 2 * WeaponShotBandSize + k);
  });
}

void FireSpreadShots() {
  AdvanceCadence(SpreadShotCounter, 4, 100, [](int k) {
    constexpr int B = WeaponShotBandSize;
    SpawnSpreadVolley(k, B + k, 2 * B + k, 3 * B + k, 4 * B + k, 5 * B + k);
  });
}

void SpawnMainVolley(int a, int b, int c, int d) {
  const int px = static_cast<int>(PlayerX), py = static_cast<int>(PlayerY);
  // Groups 0 and 1 fly only with the wide power-up, groups 2 and 3 with every volley. Groups 0 and
  // 2 start 12 px into the ship, groups 1 and 3 at 28 px.
  if (WeaponLevelWide) {
    ArmMainShot(a, px + 12, py + 10);
    ArmMainShot(b, px + 28, py + 10);
  }
  ArmMainShot(c, px + 12, py + 10);
  ArmMainShot(d, px + 28, py + 10);
}

void SpawnFrontVolley(int a, int b, int c) {
  SpawnUpwardVolley(FrontShots, a, b, c, 15, 2, FrontFlashFlag);
  // The laser shows nothing until a powered front volley has enabled it.
  if (WeaponLevelWide)
    for (LaserSegment& s : LaserSegments) s.enabled = 1;
}

void SpawnSideVolley(int a, int b, int c) {
  SpawnUpwardVolley(SideShots, a, b, c, 30, 3, SideFlashFlag);
}

void SpawnSpreadVolley(int a, int b, int c, int d, int e, int f) {
  const int px = static_cast<int>(PlayerX), py = static_cast<int>(PlayerY);
  ArmLeadShot(SpreadShots[a], px, py - 38, SpreadFlashFlag);
  ArmWeaponShot(SpreadShots[b], px - 15, py + 28, 2);
  ArmWeaponShot(SpreadShots[c], px - 15, py + 28, 1);
  // Arming the middle downward shot lights the front flash.
  if (ArmWeaponShot(SpreadShots[d], px, py + 28, 0)) FrontFlashFlag = 1;
  ArmWeaponShot(SpreadShots[e], px + 15, py + 28, 1);
  ArmWeaponShot(SpreadShots[f], px + 15, py + 28, 2);
}

void StepMainShot(int i) {
  MainShot& s = MainShots[i];
  const int group = i / MainShotGroupSize;
  // Example: at 50 frames a second the age grows by 0.4 a frame, so the first band, ages 0 to 3,
  // lasts about seven frames.
  s.age += FrameSeconds * 20.0f;
  const MainShotBand* band = FindBand(CommonBands, s.age);
  // After the common bands, groups 0 and 1 take the powered tail and groups 2 and 3 the plain one.
  if (!band) band = group < 2 ? FindBand(PoweredTail, s.age) : FindBand(PlainTail, s.age);
  if (band) {
    // Odd groups mirror the sideways move: a dx of -6 moves groups 0 and 2 left by 6 px and groups
    // 1 and 3 right by 6 px.
    s.x += group % 2 ? -band->dx : band->dx;
    s.y += band->dy;
  }
  // Past its last band a shot could never move again; it would hang on
  // screen (inside a boss, scoring every frame), so it goes as if off the top.
  const float lastAge = group < 2 ? 200 : 250;
  if (s.y < -60 || s.age > lastAge) {
    s.active = 0;
    s.x = RetiredX;
    s.y = RetiredY;
    s.age = 0;
  }
}

// Records 0 to 25 are band 0, 26 to 51 band 1, and 52 to 77 band 2.
void StepFrontShot(int i) { StepUpwardShot(FrontShots[i], i / WeaponShotBandSize); }

void StepSideShot(int i) { StepUpwardShot(SideShots[i], i / WeaponShotBandSize); }

void StepSpreadShot(int i) {
  WeaponShot& s = SpreadShots[i];
  const int band = i / WeaponShotBandSize;
  // Band 0 flies up. Bands 1 to 5 fall: 1 and 2 drift left, 4 and 5 drift right, and 3 falls
  // straight.
  if (band == 0) {
    s.y -= s.speed;
  } else {
    s.y += s.speed;
    if (band == 1 || band == 2) s.x -= s.drift;
    else if (band == 4 || band == 5) s.x += s.drift;
  }
  // Falling shots can leave by the bottom, so both edges retire a shot.
  if (s.y < -60 || s.y > cfg::H) Retire(s);
}

void DrawPlayerShots() {
  if (PlayMode != 1) return;
  const int px = static_cast<int>(PlayerX), py = static_cast<int>(PlayerY);

  // Records 100 to 199 are groups 2 and 3, fired by every volley. Records 0 to 99 are the powered
  // groups, drawn with a larger picture 5 px up and to the left.
  for (int i = 100; i < MainShotCount; ++i)
    if (MainShots[i].active) DrawObject(MainShots[i].x, MainShots[i].y, ImageHandles.RAY2, 0, 0, 20, 20);
  for (int i = 0; i < 100; ++i)
    if (MainShots[i].active)
      DrawObject(MainShots[i].x - 5, MainShots[i].y - 5, ImageHandles.RAY1, 0, 0, 30, 30);

  if (FrontFlashFlag) {
    DrawObject(px - 5, py - 15, ImageHandles.FLHST12, 0, 0, 70, 50);
    FrontFlashFlag = 0;
  }
  // One picture per band, indexed by i / 26.
  const int frontPictures[] = {ImageHandles.SFLH6, ImageHandles.SFLH7, ImageHandles.SFLH8};
  for (int i = 0; i < FrontShotCount; ++i) {
    const WeaponShot& s = FrontShots[i];
    if (s.active) DrawObject(s.x, s.y, frontPictures[i / WeaponShotBandSize], 0, 0, 60, 60);
  }

  for (int i = 0; i < SideShotCount; ++i) {
    const WeaponShot& s = SideShots[i];
    if (s.active) {
      switch (i / WeaponShotBandSize) {
        case 0: DrawObject(s.x - 30, s.y, ImageHandles.FLW1_3, 0, 0, 120, 60); break;
        case 1: DrawObject(s.x, s.y, ImageHandles.FLW2_1, 0, 0, 60, 60); break;
        default: DrawObject(s.x, s.y, ImageHandles.FLW3_2, 0, 0, 60, 60); break;
      }
    }
    // Drawn inside the loop after record 0, so the flash covers that record and lies under the
    // rest.
    if (i == 0) DrawWeaponFlash(SideFlashFlag, px, py, py - 40);
  }

  for (int i = 0; i < SpreadShotCount; ++i) {
    const WeaponShot& s = SpreadShots[i];
    const int band = i / WeaponShotBandSize;
    if (s.active) {
      if (band == 0) DrawObject(s.x, s.y, ImageHandles.SFLHV1, 120, 0, 180, 60);
      else DrawObject(s.x, s.y, ImageHandles.SFLHV2, 60 * (band - 1), 0, 60 * band, 60);
    }
    if (i == 0) DrawWeaponFlash(SpreadFlashFlag, px, py, py + 5);
  }
}
