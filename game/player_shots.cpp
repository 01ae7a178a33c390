#include "game/player_shots.h"

std::array<MainShot, MainShotCount> MainShots{};
std::array<WeaponShot, FrontShotCount> FrontShots{};
std::array<WeaponShot, SideShotCount> SideShots{};
std::array<WeaponShot, SpreadShotCount> SpreadShots{};

int MainShotCounter = 0, FrontShotCounter = 0, SideShotCounter = 0, SpreadShotCounter = 0;
int FrontFlashFlag = 0, SideFlashFlag = 0, SpreadFlashFlag = 0;
