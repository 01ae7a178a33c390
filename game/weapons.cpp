#include "game/weapons.h"

std::array<HomingMissile, HomingMissileCount> HomingMissiles{};
std::array<LaserSegment, LaserSegmentCount> LaserSegments{};
PowerUpRecord PowerUpItem{};
int MissileCounter = 0;
int LaserFrame = 0;

// Not built yet: the missiles come with the weapons' change.
void FireHomingMissiles() {}
