/*
 * Keeps two fragment pools, one per boss, each split into one 30-slot block per main shot; only
 * the first three slots of each block are spawned, moved or drawn. Spawning arms free fragments at
 * their shot, moving jitters them and parks those that fall far enough below their boss, and
 * drawing shows every used slot, parked or not.
 */
#include "game/debris.h"

#include <cstdlib>

#include "engine/objects.h"
#include "game/image_handles.h"
#include "game/parking.h"
#include "game/player_shots.h"
#include "stages/bosses.h"

std::array<DebrisParticle, DebrisPoolCount> DebrisPoolC{};
std::array<DebrisParticle, DebrisPoolCount> DebrisPoolF{};

namespace {

using DebrisPool = std::array<DebrisParticle, DebrisPoolCount>;

constexpr int BlockSize = 30;
constexpr int FragmentsUsed = 3;  // of each block
// Keeps exactly one block per main shot, so j * BlockSize + k stays inside the pool.
static_assert(DebrisPoolCount == MainShotCount * BlockSize);

template <class Visit>
void ForEachUsedFragment(DebrisPool& pool, Visit visit) {
  for (int j = 0; j < MainShotCount; ++j)
    for (int k = 0; k < FragmentsUsed; ++k) visit(j, pool[j * BlockSize + k]);
}

void SpawnDebris(DebrisPool& pool) {
  ForEachUsedFragment(pool, [](int j, DebrisParticle& d) {
    if (d.active) return;
    d.active = 1;
    d.x = static_cast<float>(MainShots[j].x + 23);
    d.y = static_cast<float>(MainShots[j].y);
  });
}

// The jitter is per frame, not per second; one more random number per
// fragment makes the fall distance 320 to 359 below the boss's top.
void MoveDebris(DebrisPool& pool, const BossState& boss) {
  ForEachUsedFragment(pool, [&boss](int, DebrisParticle& d) {
    if (d.active) {
      const int right = std::rand() % 5;
      const int left = std::rand() % 5;
      // Each frame x moves by -4..+4 and y by -11..+19, so fragments drift downward on average.
      d.x = d.x + right - left;
      const int down = std::rand() % 20;
      const int up = std::rand() % 12;
      d.y = d.y + down - up;
    }
    // Drawn for every fragment, active or not, so each visit uses five random numbers for an
    // active fragment and one for an inactive one.
    const int reach = std::rand() % 40;
    if (d.y >= boss.y + 320 + reach) {
      d.active = 0;
      d.x = DebrisParkX;
      d.y = DebrisParkY;
    }
  });
}

void DrawDebris(DebrisPool& pool) {
  ForEachUsedFragment(pool, [](int, DebrisParticle& d) {
    DrawObject(static_cast<int>(d.x), static_cast<int>(d.y), ImageHandles.HAHEN2, 0, 0, 14, 14);
  });
}

}  // namespace

void SpawnBoss1Debris() { SpawnDebris(DebrisPoolC); }
void SpawnBoss5Debris() { SpawnDebris(DebrisPoolF); }
void DrawDebrisPoolC() { DrawDebris(DebrisPoolC); }
void MoveDebrisPoolC() { MoveDebris(DebrisPoolC, StageOneBoss); }
void DrawDebrisPoolF() { DrawDebris(DebrisPoolF); }
void MoveDebrisPoolF() { MoveDebris(DebrisPoolF, StageTwoBoss); }
