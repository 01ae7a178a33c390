/*
 * Runs one frame of stage two. After a pause gate, the stage clock advances and the backgrounds
 * scroll. Power-ups, the boss, small enemies, coins and every shot pool are then moved and drawn,
 * the screen is presented, and only then does the player move and collisions get checked.
 * StageClock opens the small-enemy spawn windows, the power-up windows and the boss's span from
 * 350 to 11100. Inside that span the boss moves on its own clock, while its shot patterns run on
 * StageTwoWaveCounter: the counter is walked through kWaveTable rows, and RunWaveCall maps each
 * entry to a pool routine. Because drawing comes before PresentScreen and the moves that follow,
 * each frame shows positions from before that frame's player move.
 */
#include "stages/stage_two.h"

#include <cstddef>
#include <iterator>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/backgrounds.h"
#include "game/coins.h"
#include "game/collisions.h"
#include "game/debris.h"
#include "game/enemy_shots.h"
#include "game/game_state.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/score_panel.h"
#include "game/small_enemies.h"
#include "game/weapons.h"
#include "stages/boss_effects.h"
#include "stages/bosses.h"
#include "stages/scenery.h"
#include "stages/stage_two_arcs_volleys.h"
#include "stages/stage_two_fans_rings.h"

namespace {

using Call = StageTwoWaveCall;

// ---- wave table --------------------------------------------------------

constexpr Call kFourArcs[] = {Call::TickArcShots3, Call::TickArcShots4, Call::TickArcShots1,
                              Call::TickArcShots2};
// Each array lists the pool calls that one wave row makes, run in this order on every frame the
// row matches.
constexpr Call kCurlStreams[] = {Call::FireCurlStreamLeft, Call::FireCurlStreamRight};
constexpr Call kColumns[] = {Call::FireColumn0, Call::FireColumn1, Call::FireColumn2,
                             Call::FireColumn3, Call::FireColumn4, Call::FireColumn5,
                             Call::FireColumn6, Call::FireColumn7, Call::FireColumn8,
                             Call::FireColumn9, Call::FireColumn10, Call::FireColumn11};
constexpr Call kRings[] = {Call::TickRingShots0, Call::TickRingShots1};
constexpr Call kArc0[] = {Call::TickArcShots0};
constexpr Call kArcs12[] = {Call::TickArcShots1, Call::TickArcShots2};
constexpr Call kArcs34[] = {Call::TickArcShots3, Call::TickArcShots4};
constexpr Call kTwins[] = {Call::TickTwinShots0, Call::TickTwinShots1};
constexpr Call kVRows[] = {Call::TickVRowShots0, Call::TickVRowShots1};
constexpr Call kFans01[] = {Call::TickAimedFanShots0, Call::TickAimedFanShots1};
constexpr Call kFans23[] = {Call::TickAimedFanShots2, Call::TickAimedFanShots3};
constexpr Call kFan4[] = {Call::TickAimedFanShots4};
constexpr Call kFans56[] = {Call::TickAimedFanShots5, Call::TickAimedFanShots6};
constexpr Call kVolleys[] = {Call::FireVolley0, Call::FireVolley1, Call::FireVolley2,
                             Call::FireVolley3, Call::FireVolley4, Call::FireVolley5,
                             Call::FireVolley6, Call::FireVolley7, Call::FireVolley8};

// One row of the wave table: a window on the wave counter and the calls it makes while the counter
// is inside that window.
struct WaveRow {
  int from, to;  // both inclusive, on the wave counter
  const Call* calls;
  std::size_t count;
};

// N comes from the array itself, so a row's count cannot drift from its list when calls are added
// or removed.
template <std::size_t N>
constexpr WaveRow Row(int from, int to, const Call (&calls)[N]) {
  return {from, to, calls, N};
}

// Windows of one pool that meet run it twice on the shared value.
constexpr WaveRow kWaveTable[] = {
    Row(200, 250, kFourArcs),   Row(250, 400, kFourArcs),    Row(300, 500, kCurlStreams),
    Row(350, 380, kColumns),    Row(400, 500, kRings),       Row(450, 500, kArc0),
    Row(500, 700, kArcs12),     Row(480, 580, kTwins),       Row(580, 700, kVRows),
    Row(800, 900, kColumns),    Row(700, 900, kCurlStreams), Row(700, 1000, kArcs12),
    Row(750, 1100, kArcs34),    Row(1050, 1300, kVRows),     Row(1320, 1500, kFans01),
    Row(1520, 1800, kFans23),   Row(1820, 2000, kFan4),      Row(2020, 2300, kFans56),
    Row(1, 30, kVolleys),
};

// Matches the last window's end, so the counter runs from 1 to 2300. On c = 2300 the kFans56 row
// still fires; the reset then makes the next frame c = 1, inside the volley row.
constexpr int kWaveCycle = 2300;

// Maps one table entry to its pool routine. WalkStageTwoWaves calls it once per entry of every
// matching row.
void RunWaveCall(Call call) {
  switch (call) {
    case Call::TickArcShots0: TickArcShots0(); break;
    case Call::TickArcShots1: TickArcShots1(); break;
    case Call::TickArcShots2: TickArcShots2(); break;
    case Call::TickArcShots3: TickArcShots3(); break;
    case Call::TickArcShots4: TickArcShots4(); break;
    case Call::TickVRowShots0: TickVRowShots0(); break;
    case Call::TickVRowShots1: TickVRowShots1(); break;
    case Call::TickRingShots0: TickRingShots0(); break;
    case Call::TickRingShots1: TickRingShots1(); break;
    case Call::FireCurlStreamLeft: FireCurlStreamLeft(); break;
    case Call::FireCurlStreamRight: FireCurlStreamRight(); break;
    case Call::FireColumn0: FireColumn0(); break;
    case Call::FireColumn1: FireColumn1(); break;
    case Call::FireColumn2: FireColumn2(); break;
    case Call::FireColumn3: FireColumn3(); break;
    case Call::FireColumn4: FireColumn4(); break;
    case Call::FireColumn5: FireColumn5(); break;
    case Call::FireColumn6: FireColumn6(); break;
    case Call::FireColumn7: FireColumn7(); break;
    case Call::FireColumn8: FireColumn8(); break;
    case Call::FireColumn9: FireColumn9(); break;
    case Call::FireColumn10: FireColumn10(); break;
    case Call::FireColumn11: FireColumn11(); break;
    case Call::TickTwinShots0: TickTwinShots0(); break;
    case Call::TickTwinShots1: TickTwinShots1(); break;
    case Call::TickAimedFanShots0: TickAimedFanShots0(); break;
    case Call::TickAimedFanShots1: TickAimedFanShots1(); break;
    case Call::TickAimedFanShots2: TickAimedFanShots2(); break;
    case Call::TickAimedFanShots3: TickAimedFanShots3(); break;
    case Call::TickAimedFanShots4: TickAimedFanShots4(); break;
    case Call::TickAimedFanShots5: TickAimedFanShots5(); break;
    case Call::TickAimedFanShots6: TickAimedFanShots6(); break;
    case Call::FireVolley0: FireVolley0(); break;
    case Call::FireVolley1: FireVolley1(); break;
    case Call::FireVolley2: FireVolley2(); break;
    case Call::FireVolley3: FireVolley3(); break;
    case Call::FireVolley4: FireVolley4(); break;
    case Call::FireVolley5: FireVolley5(); break;
    case Call::FireVolley6: FireVolley6(); break;
    case Call::FireVolley7: FireVolley7(); break;
    case Call::FireVolley8: FireVolley8(); break;
  }
}

// The wrap does not wait for the title's level: play only ever has one, and
// a counter that never wrapped would end the boss's patterns for good.
void RunWaves() {
  // Incremented before the walk, so after a reset to 0 the first value walked is 1, the start of
  // the volley row.
  const int c = ++StageTwoWaveCounter;
  WalkStageTwoWaves(c, RunWaveCall);
  if (c >= kWaveCycle) StageTwoWaveCounter = 0;
}

// ---- small-enemy slots ---------------------------------------------------

struct EnemySlot {
  // slot, pattern, w and h go to MoveSmallEnemy; slot and look go to DrawSmallEnemy.
  int slot, pattern, w, h, look;
};

// Slots 11 to 14 sit this stage out.
constexpr EnemySlot kEnemySlots[] = {
    {0, 1, 80, 80, 4},     {1, 2, 80, 80, 4},     {2, 2, 80, 80, 4},     {3, 3, 80, 80, 2},
    {4, 4, 80, 80, 2},     {5, 5, 80, 80, 0},     {6, 6, 80, 80, 0},     {7, 7, 80, 80, 0},
    {8, 8, 80, 80, 0},     {9, 9, 80, 80, 5},     {10, 10, 80, 80, 6},   {15, 0, 240, 450, 7},
    {16, 0, 240, 450, 7},  {17, 3, 240, 450, 9},  {18, 4, 240, 450, 9},  {19, 0, 240, 660, 10},
    {20, 0, 240, 660, 10},
};

// One small enemy's window on StageClock and the size it is spawned at.
struct SpawnWindow {
  int slot;
  float from, to;  // both strict, on StageClock
  int w, h;
  bool burst;  // every one of them fires a shot
};

// In spawn order; slots 2 to 4 are never started here.
constexpr SpawnWindow kSpawnWindows[] = {
    {5, 80, 150, 80, 80, false},     {6, 90, 160, 80, 80, false},
    {7, 100, 180, 80, 80, true},     {8, 105, 180, 80, 80, true},
    {9, 120, 200, 80, 80, true},     {10, 130, 200, 80, 80, true},
    {15, 180, 250, 240, 300, true},  {16, 180, 250, 240, 300, true},
    {17, 240, 300, 240, 300, true},  {18, 240, 300, 240, 300, true},
    {19, 280, 350, 240, 440, true},  {20, 340, 400, 240, 440, true},
    {0, 300, 400, 80, 80, false},    {1, 300, 400, 80, 80, false},
};

// Every listed slot is moved and drawn on every frame, whether or not its spawn window is open.
void MoveAndDrawSmallEnemies() {
  for (const EnemySlot& s : kEnemySlots) {
    MoveSmallEnemy(s.slot, s.pattern, s.w, s.h);
    DrawSmallEnemy(s.slot, s.look);
  }
}

// Runs on every frame the clock is strictly inside a window, so each call in the body repeats
// frame after frame there. With StageClock at 80, slot 5 is skipped; at 80.5 it is spawned.
void SpawnSmallEnemies() {
  for (const SpawnWindow& w : kSpawnWindows) {
    if (!(StageClock > w.from && StageClock < w.to)) continue;
    SpawnSmallEnemy(w.slot, w.w, w.h);
    FireEnemyShot(w.slot);
    if (w.burst) FireEnemyBurst(w.slot);
  }
}

// Single shots of slots 0..8 and the bursts of twelve slots, with their looks.
constexpr int kShotLooks[9] = {0, 1, 1, 0, 0, 0, 0, 1, 1};
constexpr BurstLook kBurstLooks[] = {{1, 0},  {2, 0},  {3, 1},  {4, 1},  {7, 0},  {8, 0},
                                     {15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 0}, {20, 0}};

// Four inclusive windows of 50 clock units each. RunStageTwo calls SpawnPowerUp on every frame
// inside one of them.
bool InPowerUpWindow(float clock) {
  return (clock >= 300 && clock <= 350) || (clock >= 500 && clock <= 550) ||
         (clock >= 800 && clock <= 850) || (clock >= 1000 && clock <= 1050);
}

// Every pool is moved and drawn each frame regardless of the wave table, so shots already launched
// keep flying after their window closes. Each pool is moved before it is drawn, so the picture
// shows this frame's position.
void MoveAndDrawBossShotPools() {
  MoveColumn0();
  DrawColumn0();
  MoveColumn1();
  DrawColumn1();
  MoveColumn2();
  DrawColumn2();
  MoveColumn3();
  DrawColumn3();
  MoveColumn4();
  DrawColumn4();
  MoveColumn5();
  DrawColumn5();
  MoveColumn6();
  DrawColumn6();
  MoveColumn7();
  DrawColumn7();
  MoveColumn8();
  DrawColumn8();
  MoveColumn9();
  DrawColumn9();
  MoveColumn10();
  DrawColumn10();
  MoveColumn11();
  DrawColumn11();
  MoveRingShots0();
  DrawRingShots0();
  MoveRingShots1();
  DrawRingShots1();
  MoveArcShots3();
  DrawArcShots3();
  MoveArcShots4();
  DrawArcShots4();
  MoveVRowShots0();
  DrawVRowShots0();
  MoveVRowShots1();
  DrawVRowShots1();
  MoveArcShots1();
  DrawArcShots1();
  MoveArcShots2();
  DrawArcShots2();
  MoveArcShots0();
  DrawArcShots0();
  MoveTwinShots0();
  DrawTwinShots0();
  MoveTwinShots1();
  DrawTwinShots1();
  MoveVolley0();
  DrawVolley0();
  MoveVolley1();
  DrawVolley1();
  MoveVolley2();
  DrawVolley2();
  MoveVolley3();
  DrawVolley3();
  MoveVolley4();
  DrawVolley4();
  MoveVolley5();
  DrawVolley5();
  MoveVolley6();
  DrawVolley6();
  MoveVolley7();
  DrawVolley7();
  MoveVolley8();
  DrawVolley8();
  MoveAimedFanShots0();
  DrawAimedFanShots0();
  MoveAimedFanShots1();
  DrawAimedFanShots1();
  MoveAimedFanShots2();
  DrawAimedFanShots2();
  MoveAimedFanShots3();
  DrawAimedFanShots3();
  MoveAimedFanShots4();
  DrawAimedFanShots4();
  MoveAimedFanShots5();
  DrawAimedFanShots5();
  MoveAimedFanShots6();
  DrawAimedFanShots6();
  MoveCurlStreamLeft();
  DrawCurlStreamLeft();
  MoveCurlStreamRight();
  DrawCurlStreamRight();
}

// ---- the boss --------------------------------------------------------------

constexpr int kBossWidth = 500, kBossHeight = 400;
constexpr float kBossRestX = cfg::X0 - 70;  // centred over the playfield

// The picture for the boss's hit points; 0 when none is drawn.
int BossPicture(float hp) {
  // Bands by hit points: 400 gives BOSS71_1 and 100 gives BOSS71_3. Above 1000, or at -100 and
  // below, no picture is returned.
  if (hp > 500 && hp <= 1000) return ImageHandles.BOSS71;
  if (hp > 300 && hp <= 500) return ImageHandles.BOSS71_1;
  if (hp > 150 && hp <= 300) return ImageHandles.BOSS71_2;
  if (hp > -100 && hp <= 150) return ImageHandles.BOSS71_3;
  return 0;
}

// The sways after the entry, each row on its own inclusive boss clock
// window; the holds between them are set apart.
struct SwayRow {
  float from, to;
  float speed;  // px/s, + to the right
};

// Each run of sways ends where it began. At 10 clock units per second, 162 to 171 at +80 moves
// about +72, 172 to 190 at -80 about -144, and 191 to 200 at +80 about +72 again. The later rows
// cancel out the same way.
constexpr SwayRow kSwayRows[] = {
    {162, 171, 80},   {172, 190, -80},  {191, 200, 80},   {201, 210, 100},
    {211, 220, -100}, {221, 230, -100}, {231, 240, 100},  {251, 270, 100},
    {271, 290, -100}, {291, 310, -100}, {311, 330, 100},
};

}  // namespace

// Checks every row in table order, so overlapping rows run one after the other on the same frame.
// A c outside every window calls nothing.
void WalkStageTwoWaves(int c, void (*call)(StageTwoWaveCall)) {
  for (const WaveRow& row : kWaveTable) {
    if (c < row.from || c > row.to) continue;
    for (std::size_t k = 0; k < row.count; ++k) call(row.calls[k]);
  }
}

void MoveStageTwoBoss() {
  BossState& b = StageTwoBoss;
  // The boss clock gains 10 per second, so the windows below are in tenths of a second.
  b.clock += FrameSeconds * 10;
  const float t = b.clock;
  // Entry: the intro picture is held, then flown, then the boss is parked at y = -400 until clock
  // 91.
  if (t >= 0 && t <= 13)
    HoldIntroPicture(StageTwoIntro, ImageHandles.BOSS71, kBossWidth, kBossHeight, kBossRestX, 500);
  if (t > 14 && t <= 59)
    FlyIntroPicture(StageTwoIntro, ImageHandles.BOSS71, kBossWidth, kBossHeight, kBossRestX);
  if (t > 60 && t <= 90) {
    b.x = kBossRestX;
    b.y = -400;
  }
  // Descent: 44 clock units are 4.4 seconds, and 4.4 x 93 is about 409. That brings the boss from
  // -400 to near 0 before the hold sets it to exactly 0.
  if (t >= 91 && t <= 135) b.y += 93 * FrameSeconds;
  // The holds set the place exactly, so the sways' small errors never add
  // up from loop to loop.
  if ((t >= 135 && t <= 162) || (t >= 241 && t <= 250)) {
    b.x = kBossRestX;
    b.y = 0;
  }
  for (const SwayRow& row : kSwayRows)
    if (t >= row.from && t <= row.to) b.x += row.speed * FrameSeconds;
  // 145 falls inside the first hold, so the loop restarts from the rest place and replays every
  // sway row.
  if (t >= 331) b.clock = 145;
}

void DrawStageTwoBossWith(BlitFunction draw) {
  BossState& b = StageTwoBoss;
  const float hp = b.hitPoints;
  if (InBossDamageBand(hp)) DrawBossDamageBlasts(b, draw);  // under the picture
  const int picture = BossPicture(hp);
  // BossPicture returns 0 outside its bands; then only the blasts and smoke are drawn.
  if (picture != 0)
    draw(static_cast<int>(b.x), static_cast<int>(b.y), picture, 0, 0, kBossWidth, kBossHeight);

  constexpr SmokePlaces kSmoke = {{150, 70}, {270, 70}, {90, 0}, {330, 0}};
  DrawBossSmoke(b, StageTwoBossSmoke, kSmoke, draw);
}

// Draws with DrawObject, then runs FinishStageTwoBoss, so the death sequence is run on every frame
// the boss is drawn.
void DrawStageTwoBoss() {
  DrawStageTwoBossWith(DrawObject);
  FinishStageTwoBoss();
}

void FinishStageTwoBoss() {
  // On to the ending.
  RunBossDeath({StageTwoBoss, StageTwoEndBlastPool.data(), EndBlastCount, {500, 100, 350},
                StageTwoEndSparkPool.data(), EndSparkCount, {500, 40, 350}, 4, 60});
}

void RunStageTwo() {
  // 1. pause gate; the stage has no entry work of its own
  if (PauseFlag) {
    TestContinueKey();
    return;
  }

  ClearScreen();
  // Revision 1 advances the stage clock by 18 per second and others by 20, so the boss's start at
  // 350 comes after about 19.4 or 17.5 seconds.
  StageClock += FrameSeconds * (cfg::Revision == 1 ? 18 : 20);

  ScrollMainBackground();
  // Only revision 1 updates the star field.
  if (cfg::Revision == 1) UpdateStarField(130, 130);
  ScrollStageTwoBackStrip();
  ScrollStageTwoFrontStrip();

  DrawHomingMissiles();
  UpdatePowerUpPickup();
  MovePowerUp();
  if (InPowerUpWindow(StageClock)) SpawnPowerUp();

  // The boss runs only while the stage clock is strictly between 350 and 11100.
  if (StageClock > 350 && StageClock < 11100) {
    MoveStageTwoBoss();
    DrawStageTwoBoss();
    // Read afresh: a death sequence that just ended has reset the world.
    if (StageTwoBoss.hitPoints > 0 && StageTwoBoss.hitPoints < 980) RunWaves();
    // Time limit: from 11000 on, hit points are zeroed and the death sequence is run on each frame
    // until the clock leaves the boss span at 11100.
    if (StageClock >= 11000) {
      StageTwoBoss.hitPoints = 0;
      FinishStageTwoBoss();
    }
  }

  DrawPlayerShots();
  MoveAndDrawSmallEnemies();
  SpawnSmallEnemies();

  DrawPlayer();
  // Every slot's coin, so none is left collectable yet unseen.
  for (int i = 0; i < EnemyCoinCount; ++i) {
    DrawEnemyCoin(i);
    MoveEnemyCoin(i);
  }

  MoveAndDrawBossShotPools();
  // Enemy shots use kShotLooks for single shots and kBurstLooks for bursts, with the burst table's
  // length passed alongside it.
  MoveAndDrawEnemyShots(kShotLooks, kBurstLooks, static_cast<int>(std::size(kBurstLooks)));

  DrawDebrisPoolF();
  MoveDebrisPoolF();

  UpdateLaserBeam();
  DrawScorePanel();
  ShowContinuePrompt();

  // SetVSync(1) is set again on every frame, before the frame is presented.
  SetVSync(1);
  PresentScreen();

  // Unlike stage one, the ship moves from the first frame.
  MovePlayer();
  UpdateHomingMissiles();
  // Collisions are checked after this frame's player and missile moves, on the positions the next
  // frame will draw.
  CheckCollisions();
  UpdateGameOverTimer();
}
