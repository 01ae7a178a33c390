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
constexpr int MainShotGroupSize = 50;  // four groups
constexpr int WeaponShotBandSize = 26;

extern std::array<MainShot, MainShotCount> MainShots;
extern std::array<WeaponShot, FrontShotCount> FrontShots;
extern std::array<WeaponShot, SideShotCount> SideShots;
extern std::array<WeaponShot, SpreadShotCount> SpreadShots;

// Cadence counters of the four volleys.
extern int MainShotCounter, FrontShotCounter, SideShotCounter, SpreadShotCounter;
// Muzzle flashes of the weapon volleys.
extern int FrontFlashFlag, SideFlashFlag, SpreadFlashFlag;

// One cadence step each; a held key calls its weapon's once per frame.
void FireMainShots();
void FireFrontShots();
void FireSideShots();
void FireSpreadShots();

// Arm the free records of one volley (one record per group or band) from the
// ship's position.
void SpawnMainVolley(int a, int b, int c, int d);
void SpawnFrontVolley(int a, int b, int c);
void SpawnSideVolley(int a, int b, int c);
void SpawnSpreadVolley(int a, int b, int c, int d, int e, int f);

// One flight step of record i (active), retiring it when it leaves; the
// first step of CheckCollisions for each shot.
void StepMainShot(int i);
void StepFrontShot(int i);
void StepSideShot(int i);
void StepSpreadShot(int i);

void DrawPlayerShots();
