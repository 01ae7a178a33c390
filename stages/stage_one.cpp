/*
 * Runs stage one, one frame per call: after the pause gate it advances StageClock by 20 units a
 * second, scrolls the scenery and runs the boss inside its clock window. It then moves and draws
 * enemies, power-ups, coins, shot pools and debris, presents the screen, and only afterwards moves
 * the player and checks collisions. The boss fires through a wave table read against its own
 * counter, and small enemies spawn from per-slot windows on StageClock.
 */
#include "stages/stage_one.h"

#include <cstdlib>
#include <iterator>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/backgrounds.h"
#include "game/coins.h"
#include "game/collisions.h"
#include "game/debris.h"
#include "game/enemy_shots.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/resources.h"
#include "game/score_panel.h"
#include "game/small_enemies.h"
#include "game/weapons.h"
#include "game/world_reset.h"
#include "stages/boss_effects.h"
#include "stages/bosses.h"
#include "stages/scenery.h"
#include "stages/stage_one_patterns.h"

namespace {

// ---- wave table --------------------------------------------------------

enum class WaveCall {
  FanFiveBig,
  InnerLines,
  SixSideLines,
  SpiralsLeftCcwRightCw,
  SpiralsCentre,
  SpiralsLeftCwRightCcw,
  FanFiveSpin,
  FanSevenPlain,
  FanSevenSpin,
  DropPairs,
  TwinDrops,
  TrioDropsAndDropPairs,
  ArcGroups,
};

struct WaveRow {
  int from, to;  // both inclusive, on the wave counter
  WaveCall call;
};

// Rows overlap and are all tested in turn; counter 600, for example, runs FanFiveBig,
// SpiralsLeftCcwRightCw, DropPairs, TwinDrops and InnerLines, and a shared border such as 3600
// runs both InnerLines and SixSideLines.
constexpr WaveRow kWaveTable[] = {
    {1, 200, WaveCall::FanFiveBig},
    {600, 900, WaveCall::FanFiveBig},
    {1400, 1900, WaveCall::FanFiveBig},
    {2300, 2800, WaveCall::InnerLines},
    {3300, 3600, WaveCall::InnerLines},
    {3600, 4250, WaveCall::SixSideLines},
    {1, 3000, WaveCall::SpiralsLeftCcwRightCw},
    {1400, 4300, WaveCall::SpiralsCentre},
    {2000, 4300, WaveCall::SpiralsLeftCwRightCcw},
    {100, 170, WaveCall::InnerLines},
    {170, 200, WaveCall::SixSideLines},
    {200, 300, WaveCall::FanFiveSpin},
    {250, 460, WaveCall::FanSevenPlain},
    {400, 580, WaveCall::FanSevenSpin},
    {500, 600, WaveCall::DropPairs},
    {600, 800, WaveCall::TwinDrops},
    {600, 720, WaveCall::InnerLines},
    {720, 760, WaveCall::SixSideLines},
    {800, 900, WaveCall::TrioDropsAndDropPairs},
    {900, 1100, WaveCall::ArcGroups},
    {1100, 1400, WaveCall::SixSideLines},
};

// A counter reaching 4300 still runs that frame's rows, then drops to 0; the next pre-increment
// makes it 1, so the value 0 never meets a row.
constexpr int kWaveCycle = 4300;

void FireSixSideLines() {
  FireLineShotLeftPlus();
  FireLineShotLeftCentre();
  FireLineShotLeftMinus();
  FireLineShotRightPlus();
  FireLineShotRightCentre();
  FireLineShotRightMinus();
}

void RunWaveCall(WaveCall call) {
  switch (call) {
    case WaveCall::FanFiveBig: TickFanFiveBig(); break;
    case WaveCall::InnerLines:
      FireLineShotInnerLeft();
      FireLineShotInnerRight();
      break;
    case WaveCall::SixSideLines: FireSixSideLines(); break;
    case WaveCall::SpiralsLeftCcwRightCw:
      TickSpiralLeftCcw();
      TickSpiralRightCw();
      break;
    case WaveCall::SpiralsCentre:
      TickSpiralCentreCcw();
      TickSpiralCentreCw();
      break;
    case WaveCall::SpiralsLeftCwRightCcw:
      TickSpiralLeftCw();
      TickSpiralRightCcw();
      break;
    case WaveCall::FanFiveSpin: TickFanFiveSpin(); break;
    case WaveCall::FanSevenPlain: TickFanSevenPlain(); break;
    case WaveCall::FanSevenSpin: TickFanSevenSpin(); break;
    case WaveCall::DropPairs:
      TickDropPairs();
      TickSpreadDropPairs();
      break;
    case WaveCall::TwinDrops:
      TickTwinDropsInner();
      TickTwinDropsOuter();
      break;
    case WaveCall::TrioDropsAndDropPairs:
      TickTrioDropsLeft();
      TickTrioDropsRight();
      TickDropPairs();
      TickSpreadDropPairs();
      break;
    case WaveCall::ArcGroups: TickArcGroups(); break;
  }
}

void RunWaves() {
  const int c = ++StageOneWaveCounter;
  // No counter value matches two rows with the same call, so each pattern ticks at most once a
  // frame; TickDropPairs is reached through two calls whose ranges, 500..600 and 800..900, do not
  // meet.
  for (const WaveRow& row : kWaveTable)
    if (c >= row.from && c <= row.to) RunWaveCall(row.call);
  if (c >= kWaveCycle) StageOneWaveCounter = 0;
}

// ---- small-enemy slots ---------------------------------------------------

struct SpawnWindow {
  // Strict, so with from 250 a clock of exactly 250 spawns nothing.
  float from, to;  // both strict, on StageClock
  bool shot, burst;
};

struct EnemySlot {
  int pattern, look;
  SpawnWindow window;
};

// Indexed by slot: pattern drives MoveSmallEnemy and look drives DrawSmallEnemy. Patterns 5 to 8
// return in slots 11 to 14 with later windows, and patterns 7 and 8 change look from 0 to 4 there.
constexpr EnemySlot kEnemySlots[15] = {
    {1, 1, {250, 500, true, false}},    {2, 1, {300, 600, true, true}},
    {2, 1, {350, 600, true, true}},     {3, 2, {600, 900, true, true}},
    {4, 2, {700, 900, true, true}},     {5, 0, {800, 1200, true, false}},
    {6, 0, {900, 1250, true, false}},   {7, 0, {1050, 1200, true, true}},
    {8, 0, {1050, 1200, true, true}},   {9, 5, {1200, 1300, true, true}},
    {10, 6, {1300, 1400, true, true}},  {5, 0, {1300, 1450, true, false}},
    {6, 0, {1300, 1450, true, false}},  {7, 4, {1350, 1500, true, true}},
    {8, 4, {1350, 1500, true, true}},
};

// Slots 9 and 10 also come in an early window that fires nothing.
constexpr SpawnWindow kEarlyWindow = {120, 700, false, false};

void SpawnInWindow(int slot, const SpawnWindow& w) {
  if (!(StageClock > w.from && StageClock < w.to)) return;
  SpawnSmallEnemy(slot, 80, 80);
  if (w.shot) FireEnemyShot(slot);
  if (w.burst) FireEnemyBurst(slot);
}

void SpawnSmallEnemies() {
  SpawnInWindow(9, kEarlyWindow);
  SpawnInWindow(10, kEarlyWindow);
  for (int slot = 0; slot < 15; ++slot) SpawnInWindow(slot, kEnemySlots[slot].window);
}

// Single shots of slots 0..8 and the bursts of six slots, with their looks.
constexpr int kShotLooks[9] = {0, 1, 1, 0, 0, 0, 0, 1, 1};
constexpr BurstLook kBurstLooks[] = {{1, 0}, {2, 0}, {3, 1}, {4, 1}, {7, 0}, {8, 0}};

// Three inclusive bands of 50 clock units, 2.5 s each at 20 units a second; SpawnPowerUp is called
// on every frame inside them.
bool InPowerUpWindow(float clock) {
  return (clock >= 500 && clock <= 550) || (clock >= 800 && clock <= 850) ||
         (clock >= 950 && clock <= 1000);
}

// Each pool is moved, then drawn at its new place. Every pool runs every frame whatever the wave
// table says, so shots fired under a row keep flying after that row ends.
void MoveAndDrawBossShotPools() {
  MoveLineShotLeftPlus();
  DrawLineShotLeftPlus();
  MoveLineShotLeftCentre();
  DrawLineShotLeftCentre();
  MoveLineShotLeftMinus();
  DrawLineShotLeftMinus();
  MoveLineShotRightPlus();
  DrawLineShotRightPlus();
  MoveLineShotRightCentre();
  DrawLineShotRightCentre();
  MoveLineShotRightMinus();
  DrawLineShotRightMinus();
  MoveLineShotInnerLeft();
  DrawLineShotInnerLeft();
  MoveLineShotInnerRight();
  DrawLineShotInnerRight();
  MoveFanFiveSpin();
  DrawFanFiveSpin();
  MoveFanFiveBig();
  DrawFanFiveBig();
  MoveFanSevenPlain();
  DrawFanSevenPlain();
  MoveTwinDropsInner();
  DrawTwinDropsInner();
  MoveTwinDropsOuter();
  DrawTwinDropsOuter();
  MoveDropPairs();
  DrawDropPairs();
  MoveSpreadDropPairs();
  DrawSpreadDropPairs();
  MoveTrioDropsLeft();
  DrawTrioDropsLeft();
  MoveTrioDropsRight();
  DrawTrioDropsRight();
  MoveArcGroups();
  DrawArcGroups();
  MoveFanSevenSpin();
  DrawFanSevenSpin();
  MoveSpiralCentreCcw();
  DrawSpiralCentreCcw();
  MoveSpiralCentreCw();
  DrawSpiralCentreCw();
  MoveSpiralLeftCcw();
  DrawSpiralLeftCcw();
  MoveSpiralRightCw();
  DrawSpiralRightCw();
  MoveSpiralLeftCw();
  DrawSpiralLeftCw();
  MoveSpiralRightCcw();
  DrawSpiralRightCcw();
}

// ---- the boss --------------------------------------------------------------

constexpr int kBossWidth = 440, kBossHeight = 360;
constexpr float kBossRestX = cfg::X0 - 40;

}  // namespace

void MoveStageOneBoss() {
  BossState& b = StageOneBoss;
  // At ten units a second the intro picture holds for 2 s up to 20, then flies from 21 to 59;
  // frames that fall in the gaps between rows, such as 20 to 21, change nothing.
  b.clock += FrameSeconds * 10;
  const float t = b.clock;
  if (t >= 0 && t <= 20)
    HoldIntroPicture(StageOneIntro, ImageHandles.BOS111, 480, 480, cfg::X0 - 60, 400);
  if (t > 21 && t <= 59) FlyIntroPicture(StageOneIntro, ImageHandles.BOS111, 480, 480, cfg::X0 - 60);
  // Parked one boss height above the screen, then lowered at 80 px/s from 91 to 135, about 4.4 s
  // or 352 px, before being snapped to y = 0 at the rest x.
  if (t > 60 && t <= 90) {
    b.x = kBossRestX;
    b.y = -360;
  }
  if (t >= 91 && t <= 135) b.y += 80 * FrameSeconds;
  if (t >= 135 && t <= 162) {
    b.x = kBossRestX;
    b.y = 0;
  }
  // The sway rows beyond the hold; the clock wraps back into the hold, so
  // they act only on a frame long enough to jump past it.
  if (t >= 162 && t <= 171) b.x += 80 * FrameSeconds;
  if (t >= 172 && t <= 190) b.x -= 80 * FrameSeconds;
  if (t >= 191 && t <= 200) b.x += 80 * FrameSeconds;
  if (t >= 201 && t <= 210) {
    b.x += 100 * FrameSeconds;
    b.y += 50 * FrameSeconds;
  }
  if (t >= 211 && t <= 220) {
    b.x -= 100 * FrameSeconds;
    b.y -= 50 * FrameSeconds;
  }
  if (t >= 221 && t <= 230) {
    b.x -= 100 * FrameSeconds;
    b.y += 50 * FrameSeconds;
  }
  if (t >= 231 && t <= 240) {
    b.x += 100 * FrameSeconds;
    b.y -= 50 * FrameSeconds;
  }
  // From here the clock loops between 138 and 160, about 2.2 s a lap, which keeps the boss held at
  // rest for as long as the stage runs it.
  if (b.clock >= 160) b.clock = 138;
}

void DrawStageOneBoss() {
  BossState& b = StageOneBoss;
  const float hp = b.hitPoints;
  // Blasts are drawn before the boss picture, so they appear behind it.
  if (InBossDamageBand(hp)) DrawBossDamageBlasts(b, DrawObject);
  DrawObject(static_cast<int>(b.x), static_cast<int>(b.y), ImageHandles.BOSS11, 0, 0, kBossWidth,
             kBossHeight);
  if (b.hitFlag) b.hitFlag = 0;

  constexpr SmokePlaces kSmoke = {{140, 50}, {220, 50}, {60, 100}, {300, 100}};
  DrawBossSmoke(b, StageOneBossSmoke, kSmoke, DrawObject);
  FinishStageOneBoss();
}

void FinishStageOneBoss() {
  // The damage blasts serve again; on to stage two.
  RunBossDeath({StageOneBoss, BossBlastPool.data(), BossBlastCount, {440, 100, 360},
                StageOneEndSparkPool.data(), EndSparkCount, {440, 40, 360}, 3, 30});
}

void RunStageOne() {
  // 1. entry and pause gate
  if (StateEntered) {
    PauseFlag = 0;
    ContinuePrompt = 0;
  } else if (PauseFlag) {
    TestContinueKey();
    return;
  }

  // 2. music
  StageFrameCounter += 1;
  // The counter wraps to 0, so the next frame counts 1 again and the piece is started over.
  if (StageFrameCounter == 1) PlayMidi("MIDI/VORNAX1.MID", 1);
  if (StageFrameCounter >= 100999999) StageFrameCounter = 0;

  ClearScreen();
  // At this rate the boss window below opens 73 s after a clock of 0, and the time-out at 10000
  // comes after 500 s.
  StageClock += FrameSeconds * 20;

  ScrollMainBackground();
  if (cfg::Revision == 1) UpdateStarField(80, 80);
  ScrollStageOneBackStrip();
  ScrollStageOneFrontStrip();
  ScrollStartBase();

  DrawHomingMissiles();

  if (StageClock > 1460 && StageClock < 10100) {
    MoveStageOneBoss();
    DrawStageOneBoss();
    // Waves need hit points strictly between 0 and 1010, so a boss still at StageOneBossHitPoints
    // (1020) does not fire until it has taken more than 10 damage.
    if (StageOneBoss.hitPoints > 0 && StageOneBoss.hitPoints < 1010) RunWaves();
    // From 10000 the hit points are forced to 0 and the death step runs again, after the call
    // already made in DrawStageOneBoss; past 10100 the whole boss block stops.
    if (StageClock >= 10000) {
      StageOneBoss.hitPoints = 0;
      FinishStageOneBoss();
    }
  }

  DrawPlayerShots();

  for (int slot = 0; slot < 15; ++slot) {
    MoveSmallEnemy(slot, kEnemySlots[slot].pattern, 80, 80);
    DrawSmallEnemy(slot, kEnemySlots[slot].look);
  }
  SpawnSmallEnemies();

  UpdatePowerUpPickup();
  MovePowerUp();
  if (InPowerUpWindow(StageClock)) SpawnPowerUp();

  // Every slot's coin, so none is left collectable yet unseen.
  for (int i = 0; i < SmallEnemyCount; ++i) {
    DrawEnemyCoin(i);
    MoveEnemyCoin(i);
  }

  DrawPlayer();
  MoveAndDrawBossShotPools();
  MoveAndDrawEnemyShots(kShotLooks, kBurstLooks, static_cast<int>(std::size(kBurstLooks)));

  DrawDebrisPoolC();
  MoveDebrisPoolC();

  UpdateLaserBeam();
  DrawScorePanel();
  ShowContinuePrompt();

  // The screen is shown before the player moves and collisions are checked, so their results
  // appear on the next frame.
  SetVSync(1);
  PresentScreen();

  // The ship stays still until the clock reaches 150, which is 7.5 s at 20 units a second.
  if (StageClock >= 150) MovePlayer();
  UpdateHomingMissiles();
  CheckCollisions();
  UpdateGameOverTimer();
}
