#include "game/debris.h"

std::array<DebrisParticle, DebrisPoolCount> DebrisPoolC{};
std::array<DebrisParticle, DebrisPoolCount> DebrisPoolF{};

// Not built yet: the debris comes with its own change.
void SpawnBoss1Debris() {}
void SpawnBoss5Debris() {}
