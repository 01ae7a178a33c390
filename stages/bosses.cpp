/*
 * Defines the boss globals the header declares, all zero-initialised; one damage blast pool serves
 * both bosses, and each end pool belongs to one stage.
 */
#include "stages/bosses.h"

BossState StageOneBoss{};
BossState StageTwoBoss{};
IntroPicture StageOneIntro{}, StageTwoIntro{};
BossSmoke StageOneBossSmoke{}, StageTwoBossSmoke{};
int StageOneWaveCounter = 0, StageTwoWaveCounter = 0;

std::array<Explosion, BossBlastCount> BossBlastPool{};
std::array<Explosion, EndSparkCount> StageOneEndSparkPool{};
std::array<Explosion, EndBlastCount> StageTwoEndBlastPool{};
std::array<Explosion, EndSparkCount> StageTwoEndSparkPool{};
