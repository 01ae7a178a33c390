// The player ship: position, lives, score, the life cycle flags and the
// particles of its explosion.
#pragma once

#include <array>

extern float PlayerX, PlayerY;    // top-left of the ship sprite
extern float PlayerVX, PlayerVY;  // px/s from this frame's keys
extern int PlayerAlive;
extern int RespawnFlag;
extern int RespawnCounter;
extern int Lives;
extern int Score;
extern int HiScore;
extern int ContinuePrompt;  // 1 while the continue prompt shows
extern int FlameFrame;      // exhaust cell 0..2
extern int GameOverTimerFlag;
extern int WeaponLevelWide, WeaponLevelFast;  // the power-up flags

// One particle of the ship's explosion: five rings of 16.
struct PlayerBlastParticle {
  float x, y;
  float aimDx, aimDy;
  float angle;
  float speed;
  int launched;
  int cellColumn, cellRow, cellCounter;
  int age;
};

constexpr int PlayerBlastParticleCount = 80;
extern std::array<PlayerBlastParticle, PlayerBlastParticleCount> PlayerBlastParticles;
