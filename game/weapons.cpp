#include "game/weapons.h"

std::array<HomingMissile, HomingMissileCount> HomingMissiles{};
std::array<LaserSegment, LaserSegmentCount> LaserSegments{};
PowerUpRecord PowerUpItem{};
int MissileCounter = 0;
int LaserFrame = 0;
