// The player's hits on the world once per frame, and the score.
#pragma once

struct BossState;

// Moves every player shot one step and applies it, after collecting the
// power-up and the coins under the ship.
void CheckCollisions();
// The one way to score; also caps the score and raises the hi-score.
void AddScore(int points);
void FlagPowerUpCollected();
void FlagEnemyCoinCollected(int i);
void FlagBoss1Hit();
void FlagBoss5Hit();

// Hit boxes shared by the shots and the missiles; (sx, sy) is the weapon's
// point, compared with the target's truncated position, bounds inclusive.
bool SmallEnemyBoxHolds(int i, int sx, int sy);
// A boss box spans bx+left..bx+right and by+10..by+200.
struct BossBox {
  int left, right;
};
constexpr BossBox StageOneWeaponBox{80, 300};  // spread, side, front, missile
constexpr BossBox StageTwoWeaponBox{50, 390};
constexpr BossBox StageOneMainShotBox{80, 340};
constexpr BossBox StageTwoMainShotBox{50, 430};
bool BossBoxHolds(const BossState& boss, BossBox box, int sx, int sy);

// A shot or missile at (sx, sy) destroys every small enemy whose box holds
// it, 100 points each, and flies on.
void HitSmallEnemiesAt(int sx, int sy);
// A spread, side or front shot or a missile at (sx, sy) on the stage-one or
// stage-two boss: flag, points and damage; true when it hit, and the caller
// retires the weapon.
bool HitBossWithWeapon(bool stageTwo, int sx, int sy, int points);
