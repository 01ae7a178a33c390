// Fragments thrown off a boss by main-shot hits: 200 blocks of 30, block j
// belonging to main shot j.
#pragma once

#include <array>

struct DebrisParticle {
  float x, y;
  int active;
};

constexpr int DebrisPoolCount = 6000;
extern std::array<DebrisParticle, DebrisPoolCount> DebrisPoolC;  // stage one
extern std::array<DebrisParticle, DebrisPoolCount> DebrisPoolF;  // stage two

// Arm the free fragments of every main shot's block (flying or not) at the
// shot, in DebrisPoolC for the stage-one boss and DebrisPoolF for stage two.
void SpawnBoss1Debris();
void SpawnBoss5Debris();
void DrawDebrisPoolC();
void MoveDebrisPoolC();
void DrawDebrisPoolF();
void MoveDebrisPoolF();
