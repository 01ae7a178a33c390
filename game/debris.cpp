#include "game/debris.h"

std::array<DebrisParticle, DebrisPoolCount> DebrisPoolC{};
std::array<DebrisParticle, DebrisPoolCount> DebrisPoolF{};
