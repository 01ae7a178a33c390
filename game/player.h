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

// Watched keys, advanced in this order every frame.
enum PlayerKey {
  KeyLeft, KeyRight, KeyUp, KeyDown, KeyFrontC, KeySideV, KeySpreadB, KeyMainN, KeyMissileM,
  KeyShift, KeyCtrl, PlayerKeyCount
};
extern int PlayerKeyStates[PlayerKeyCount];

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

// Keys and buttons, then the move and the clamps.
void MovePlayer();
// Velocity from the movement keys and the weapon cadences of the held keys.
void ReadPlayerInput();
// The ship and its flame, the mouse follow and the life cycle of one frame.
void DrawPlayer();
// The three steps of one death frame.
void UpdatePlayerExplosion();
void DrawPlayerBlast();
void MovePlayerBlast();
// Pauses the stage with the continue panel once the lives have run out.
void ShowContinuePrompt();
// Nothing arms its timer during play.
void UpdateGameOverTimer();
// The paused stage frame's test: 'Y' at the continue prompt gives a new
// game of 111 lives from the respawn period.
void TestContinueKey();
