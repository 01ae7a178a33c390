/*
 * Runs the player ship. MovePlayer turns keys and mouse buttons into a velocity and weapon calls,
 * then moves and clamps the ship. DrawPlayer draws it, follows the mouse and drives the death
 * cycle: blast particles age until one reaches 50, then a respawn period of 249 frames runs. When
 * the lives run out, ShowContinuePrompt pauses the stage and TestContinueKey restarts it on 'Y'.
 */
#include "game/player.h"

#include "game/parking.h"
#include "stages/shot_pool.h"

#include <cmath>
#include <cstdlib>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/sound.h"
#include "game/game_state.h"
#include "game/image_handles.h"
#include "game/player_shots.h"
#include "game/resources.h"
#include "game/title.h"
#include "game/weapons.h"
#include "game/world_reset.h"
#include "platform/platform.h"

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
int PlayerKeyStates[PlayerKeyCount] = {};

std::array<PlayerBlastParticle, PlayerBlastParticleCount> PlayerBlastParticles{};

namespace {

constexpr int PlayerKeyCodes[PlayerKeyCount] = {
    plat::VK_LEFT, plat::VK_RIGHT, plat::VK_UP, plat::VK_DOWN, 'C', 'V', 'B', 'N', 'M',
    plat::VK_SHIFT, plat::VK_CONTROL};

constexpr float ShipSpeed = 160;  // px/s
constexpr int DeathFrames = 50;
constexpr int RespawnFrames = 249;
constexpr int RingSize = 16;
constexpr int RingLaunchAge[] = {1, 10, 20, 30, 40};
constexpr int ContinueLives = 111;
constexpr int PromptFreedFrontShots = 39;

// Only state 3 from UpdateKeyState counts as held.
bool Held(PlayerKey key) { return PlayerKeyStates[key] == 3; }

void LaunchBlastParticle(int i) {
  PlayerBlastParticle& p = PlayerBlastParticles[i];
  p.launched = 1;
  p.x = PlayerX;
  p.y = PlayerY;
  // Launch speeds run from 120 to 219 px/s.
  p.speed = static_cast<float>(std::rand() % 100 + 120);
  p.aimDx = 20 - p.x;
  p.aimDy = 20 - p.y;
  p.angle = AngleToward(p.aimDx, p.aimDy, static_cast<float>(i * 0.39269908169872414));
}

void DrawShipAndFlame() {
  const int x = static_cast<int>(PlayerX), y = static_cast<int>(PlayerY);
  // The flame shows only once the stage clock reaches 70; FlameFrame then cycles through 0, 1 and
  // 2.
  if (StageClock >= 70) {
    DrawObject(x, y, ImageHandles.MYME1F1, 60 * FlameFrame, 0, 60 * FlameFrame + 60, 80);
    FlameFrame = FlameFrame >= 2 ? 0 : FlameFrame + 1;
  }
  DrawObject(x, y, ImageHandles.MYME1, 180, 0, 240, 70);
}

}  // namespace

void ReadPlayerInput() {
  for (int k = 0; k < PlayerKeyCount; ++k) UpdateKeyState(PlayerKeyCodes[k], PlayerKeyStates[k]);

  if (PlayMode == 1) {
    // Later tests win: with left and right both held the ship goes right, and with up and down
    // both held it goes down.
    if (Held(KeyLeft)) PlayerVX = -ShipSpeed;
    if (Held(KeyRight)) PlayerVX = ShipSpeed;
    if (Held(KeyUp)) PlayerVY = -ShipSpeed;
    if (Held(KeyDown)) PlayerVY = ShipSpeed;
  }

  const bool playing = PlayMode == 1;
  // Shift or the left button and the C key each advance the front cadence, so holding both steps
  // it twice a frame.
  if (playing && (Held(KeyShift) || LeftButtonHeld)) FireFrontShots();
  if (playing && (Held(KeyCtrl) || RightButtonHeld)) FireSpreadShots();
  if (playing && Held(KeyFrontC)) FireFrontShots();
  if (playing && Held(KeySideV)) FireSideShots();
  if (Held(KeySpreadB)) FireSpreadShots();
  if (Held(KeyMainN)) FireMainShots();
  if (Held(KeyMissileM)) FireHomingMissiles();
}

void MovePlayer() {
  // Zeroed first so that a released key stops the ship at once.
  PlayerVX = 0;
  PlayerVY = 0;
  ReadPlayerInput();
  PlayerX += FrameSeconds * PlayerVX;
  if (PlayerX < cfg::X0) PlayerX = cfg::X0;
  if (PlayerX > cfg::X0 + 300) PlayerX = cfg::X0 + 300;
  PlayerY += FrameSeconds * PlayerVY;
  if (PlayerY < 100 + cfg::DY) PlayerY = 100 + cfg::DY;
  if (PlayerY > 420 + cfg::DY) PlayerY = 420 + cfg::DY;
}

void DrawPlayer() {
  if (ControlKeyboard == 1) DrawShipAndFlame();
  if (ControlMouse == 1) {
    DrawShipAndFlame();
    // Unclamped until the next move; the pointer sits 30 px into the ship.
    PlayerX = static_cast<float>(MouseX - 30);
    PlayerY = static_cast<float>(MouseY - 30);
  }

  // PlayerAlive 0 is the dying state; while it is 1, only a running respawn period is counted.
  if (PlayerAlive) {
    // The counter runs from 1 to 249; on frame 249 the period ends and the particles are parked.
    if (RespawnFlag && ++RespawnCounter >= RespawnFrames) {
      RespawnCounter = 0;
      PlayerAlive = 1;
      RespawnFlag = 0;
      ParkPlayerBlastParticles();
    }
  } else if (RespawnFlag) {
    PlayerAlive = 1;  // hits during the respawn period are undone
  } else if (!NoDeathOption) {
    // Each dying frame ages, draws and moves the particles, sounds the explosion and drops both
    // power-ups.
    UpdatePlayerExplosion();
    DrawPlayerBlast();
    MovePlayerBlast();
    PlaySoundObject(ExplosionSoundId, -1);
    WeaponLevelWide = 0;
    WeaponLevelFast = 0;
  }
}

void UpdatePlayerExplosion() {
  for (PlayerBlastParticle& p : PlayerBlastParticles) {
    p.age += 1;
    // The first particle to reach age 50 ends the dying state and starts the respawn period.
    if (p.age == DeathFrames) {
      PlayerAlive = 1;
      RespawnFlag = 1;
    }
  }
  for (int ring = 0; ring < 5; ++ring) {
    // Ring k is particles 16k to 16k + 15, launched at age RingLaunchAge[k]; ring 2, for example,
    // is 32 to 47 at age 20.
    for (int i = ring * RingSize; i < (ring + 1) * RingSize; ++i) {
      const PlayerBlastParticle& p = PlayerBlastParticles[i];
      if (p.age != RingLaunchAge[ring] || p.launched) continue;
      LaunchBlastParticle(i);
      // Each particle of the last ring takes a life.
      if (ring == 4) Lives -= 1;
    }
  }
}

void DrawPlayerBlast() {
  for (PlayerBlastParticle& p : PlayerBlastParticles) {
    const int c = p.cellColumn, r = p.cellRow;
    DrawObject(static_cast<int>(p.x), static_cast<int>(p.y), ImageHandles.GFBAK1, 60 * c, 60 * r,
               60 * c + 60, 60 * r + 60);
    // The cells drawn run (0,0) to (7,0), then (1,1) to (7,1), then back to (0,0): 15 frames a
    // cycle.
    const int n = ++p.cellCounter;
    if (n <= 7) {
      p.cellColumn += 1;
      p.cellRow = 0;
    } else if (n == 8) {
      p.cellColumn = 1;
      p.cellRow = 1;
    } else if (n <= 14) {
      p.cellColumn += 1;
      p.cellRow = 1;
    } else {
      p.cellColumn = 0;
      p.cellRow = 0;
      p.cellCounter = 0;
    }
  }
}

void MovePlayerBlast() {
  for (PlayerBlastParticle& p : PlayerBlastParticles) {
    if (!p.launched) continue;
    p.y += static_cast<float>(std::sin(p.angle) * p.speed) * FrameSeconds;
    p.x += static_cast<float>(std::cos(p.angle) * p.speed) * FrameSeconds;
    // The 60 px margin is one blast cell, so a particle leaving by the top or left is parked only
    // once it is wholly off screen.
    if (p.x > cfg::W || p.x < -60 || p.y > cfg::H || p.y < -60) {
      p.launched = 0;
      p.x = FloatParkX;
      p.y = FloatParkY;
    }
  }
}

void ShowContinuePrompt() {
  // This guard raises the prompt once, until TestContinueKey clears it.
  if (Lives > 0 || ContinuePrompt != 0) return;
  DrawObject(cfg::X0 + 80, 190, ImageHandles.CONTINU1, 0, 0, 200, 100);
  PlayerVX = 0;
  PlayerVY = 0;
  ContinuePrompt = 1;
  PauseFlag = 1;
  PlayerAlive = 0;
  for (int i = 0; i < PromptFreedFrontShots; ++i) ParkWeaponShot(FrontShots[i]);
}

void UpdateGameOverTimer() {}

void TestContinueKey() {
  // The pause key in HandleGameKey is locked while the prompt shows, so only 'Y' ends this pause.
  if (ContinuePrompt != 1 || PauseFlag != 1 || LastKey != 'Y') return;
  PauseFlag = 0;
  ContinuePrompt = 0;
  Lives = ContinueLives;
  Score = 0;
  RespawnFlag = 1;
  PlayerAlive = 1;
}
