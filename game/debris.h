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

void SpawnBoss1Debris();
void SpawnBoss5Debris();
