// The two bosses, their fight counters, intro pictures and explosions.
#pragma once

#include <array>

struct BossState {
  float x, y;     // top-left of the boss picture
  float clock;    // script clock, 10 units per second
  float hitPoints;
  float endTimer;  // death-sequence clock, 10 units per second
  int defeated;
  int hitFlag;
};

// The picture that flies up the screen before a boss comes in.
struct IntroPicture {
  float x, y;
  float speed;  // px/s
};

struct BossSmoke {
  int cycle;
  int frame;  // smoke cell 0..9
};

struct Explosion {
  int frame;  // animation cell
  float x, y;
};

constexpr int BossBlastCount = 8;
constexpr int EndSparkCount = 6;
constexpr int EndBlastCount = 8;
constexpr float StageOneBossHitPoints = 1020;
constexpr float StageTwoBossHitPoints = 1000;

extern BossState StageOneBoss;
extern BossState StageTwoBoss;
extern IntroPicture StageOneIntro, StageTwoIntro;
extern BossSmoke StageOneBossSmoke, StageTwoBossSmoke;
extern int StageOneWaveCounter, StageTwoWaveCounter;

extern std::array<Explosion, BossBlastCount> BossBlastPool;  // both bosses' damage
extern std::array<Explosion, EndSparkCount> StageOneEndSparkPool;
extern std::array<Explosion, EndBlastCount> StageTwoEndBlastPool;
extern std::array<Explosion, EndSparkCount> StageTwoEndSparkPool;
