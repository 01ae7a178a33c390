#include "game/player_shots.h"

std::array<MainShot, MainShotCount> MainShots{};
std::array<WeaponShot, FrontShotCount> FrontShots{};
std::array<WeaponShot, SideShotCount> SideShots{};
std::array<WeaponShot, SpreadShotCount> SpreadShots{};

int MainShotCounter = 0, FrontShotCounter = 0, SideShotCounter = 0, SpreadShotCounter = 0;
int FrontFlashFlag = 0, SideFlashFlag = 0, SpreadFlashFlag = 0;

// Not built yet: the volleys come with the game core's change.
void StepMainShot(int) {}
void StepFrontShot(int) {}
void StepSideShot(int) {}
void StepSpreadShot(int) {}
