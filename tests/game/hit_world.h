// A reset world in play for the hit tests of the player's weapons: every
// pool parked, scoring on, a fixed frame time, and the weapons placed by hand.
#pragma once

#include <ostream>
#include <string>

#include "engine/frame_timer.h"
#include "game/collisions.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/small_enemies.h"
#include "game/title.h"
#include "game/weapons.h"
#include "game/world_reset.h"
#include "platform/platform.h"
#include "stages/bosses.h"

namespace hitworld {

constexpr float FrameTime = 0.02f;

inline void StartPlay() {
  // A calendar of our time: the library takes seconds 0 and 1 for the same start.
  plat::StartHeadless({1800000000});
  ResetBackgroundsAndPlayer();
  ResetSharedObjects();
  ResetStageObjects();
  StageTwoBoss.hitFlag = 0;  // the stage reset keeps it
  PlayMode = 1;
  ScoreModeA = 1;
  ScoreModeB = 0;
  Score = 0;
  HiScore = 500;
  FrameSeconds = FrameTime;
}

inline void PlaceSmallEnemy(int i, float x, float y) {
  SmallEnemy& e = SmallEnemies[i];
  e.x = x;
  e.y = y;
  e.active = 1;
  e.hitGuard = 0;
}

inline void PlaceBoss(BossState& boss, float x, float y) {
  boss.x = x;
  boss.y = y;
  boss.defeated = 0;
  boss.hitFlag = 0;
}

// The player's weapons that hit by a point, each through one record: band 0
// of the three volleys (straight up), a main shot of group 2 and missile 7
// (straight down).
enum class Weapon { Spread, Side, Front, Main, Missile };
constexpr Weapon AllWeapons[] = {Weapon::Spread, Weapon::Side, Weapon::Front, Weapon::Main,
                                 Weapon::Missile};
constexpr int ShotRecord = 1;
constexpr int MainRecord = 101;
constexpr int MissileRecord = 7;
constexpr float MainShotAge = 14;  // inside a flight band

inline const char* NameOf(Weapon w) {
  switch (w) {
    case Weapon::Spread: return "Spread";
    case Weapon::Side: return "Side";
    case Weapon::Front: return "Front";
    case Weapon::Main: return "Main";
    case Weapon::Missile: return "Missile";
  }
  return "?";
}

inline void PrintTo(Weapon w, std::ostream* os) { *os << NameOf(w); }

inline WeaponShot* WeaponRecord(Weapon w) {
  switch (w) {
    case Weapon::Spread: return &SpreadShots[ShotRecord];
    case Weapon::Side: return &SideShots[ShotRecord];
    case Weapon::Front: return &FrontShots[ShotRecord];
    default: return nullptr;
  }
}

struct Point {
  int x, y;
};

inline void Arm(Weapon w, int x, int y) {
  if (WeaponShot* s = WeaponRecord(w)) {
    *s = WeaponShot{x, y, 0, 10, 1};
  } else if (w == Weapon::Main) {
    MainShots[MainRecord] = MainShot{x, y, MainShotAge, 1};
  } else {
    HomingMissiles[MissileRecord].active = 0;
    LaunchHomingMissile(MissileRecord);
    HomingMissiles[MissileRecord].x = x;
    HomingMissiles[MissileRecord].y = y;
  }
}

inline Point PositionOf(Weapon w) {
  if (const WeaponShot* s = WeaponRecord(w)) return {s->x, s->y};
  if (w == Weapon::Main) return {MainShots[MainRecord].x, MainShots[MainRecord].y};
  return {HomingMissiles[MissileRecord].x, HomingMissiles[MissileRecord].y};
}

inline bool IsActive(Weapon w) {
  if (const WeaponShot* s = WeaponRecord(w)) return s->active != 0;
  if (w == Weapon::Main) return MainShots[MainRecord].active != 0;
  return HomingMissiles[MissileRecord].active != 0;
}

inline void Park(Weapon w) {
  if (WeaponShot* s = WeaponRecord(w)) {
    s->active = 0;
    s->x = -500;
    s->y = 500;
  } else if (w == Weapon::Main) {
    MainShots[MainRecord] = MainShot{-500, 500, 0, 0};
  } else {
    HomingMissiles[MissileRecord].active = 0;
    HomingMissiles[MissileRecord].x = -500;
    HomingMissiles[MissileRecord].y = 500;
  }
}

// Missiles make their own pass; the shots move and hit inside CheckCollisions.
inline void RunPass(Weapon w) {
  if (w == Weapon::Missile)
    UpdateHomingMissiles();
  else
    CheckCollisions();
}

// How far one pass moves the weapon from a spot clear of every target (no
// move while a flight step is still the placeholder).
inline Point StepOf(Weapon w) {
  constexpr int Probe = 300;
  Arm(w, Probe, Probe);
  RunPass(w);
  const Point p = PositionOf(w);
  Park(w);
  return {p.x - Probe, p.y - Probe};
}

// Arms the weapon so that its pass tests it at (x, y), whatever its step.
inline void ArmToTestAt(Weapon w, int x, int y) {
  const Point step = StepOf(w);
  Arm(w, x - step.x, y - step.y);
}

}  // namespace hitworld
