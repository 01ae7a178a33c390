#include "game/player.h"

float PlayerX = 0, PlayerY = 0;
float PlayerVX = 0, PlayerVY = 0;
int PlayerAlive = 0;
int RespawnFlag = 0;
int RespawnCounter = 0;
int Lives = 0;
int Score = 0;
int HiScore = 0;
int ContinuePrompt = 0;
int FlameFrame = 0;
int GameOverTimerFlag = 0;
int WeaponLevelWide = 0, WeaponLevelFast = 0;

std::array<PlayerBlastParticle, PlayerBlastParticleCount> PlayerBlastParticles{};
