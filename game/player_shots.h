// The player's four shot volleys: main shots and the three weapon volleys.
#pragma once

#include <array>

struct MainShot {
  int x, y;   // top-left
  float age;  // flight age, +20 per second
  int active;
};

struct WeaponShot {
  int x, y;
  int drift;  // sideways px per frame
  int speed;  // vertical px per frame
  int active;
};

constexpr int MainShotCount = 200;
constexpr int FrontShotCount = 78;
constexpr int SideShotCount = 78;
constexpr int SpreadShotCount = 156;

extern std::array<MainShot, MainShotCount> MainShots;
extern std::array<WeaponShot, FrontShotCount> FrontShots;
extern std::array<WeaponShot, SideShotCount> SideShots;
extern std::array<WeaponShot, SpreadShotCount> SpreadShots;

// Cadence counters of the four volleys.
extern int MainShotCounter, FrontShotCounter, SideShotCounter, SpreadShotCounter;
// Muzzle flashes of the weapon volleys.
extern int FrontFlashFlag, SideFlashFlag, SpreadFlashFlag;

// One flight step of record i (active), retiring it when it leaves; the
// first step of CheckCollisions for each shot.
void StepMainShot(int i);
void StepFrontShot(int i);
void StepSideShot(int i);
void StepSpreadShot(int i);
