// The player ship: keys and clamps, the fire keys, the mouse, the flame, the
// death rings and their cost, the respawn period and the continue prompt.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "engine/frame_timer.h"
#include "engine/input.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/player_shots.h"
#include "game/title.h"
#include "game/world_reset.h"
#include "tests/game/player_setup.h"

namespace {

// Each test starts a keyboard-controlled game in play at a 60 Hz frame time.
class Player : public ::testing::Test {
 protected:
  void SetUp() override {
    player_setup::StartGame();
    FrameSeconds = 1.0f / 60;
  }
};

// ---- movement -----------------------------------------------------------------

struct Move {
  const char* name;
  std::vector<int> keys;
  float frame;  // FrameSeconds of the moving frame
  float x, y;   // from (290, 400)
};

// gtest prints the case name instead of the struct's bytes.
void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

class Movement : public Player, public ::testing::WithParamInterface<Move> {};

TEST_P(Movement, HeldKeysMoveAndTheShipStaysInItsBox) {
  const Move& m = GetParam();
  for (int vk : m.keys) player_setup::Press({vk});
  FrameSeconds = 0.5f;
  MovePlayer();  // the frame a key goes down does nothing
  EXPECT_EQ(PlayerX, 290);
  EXPECT_EQ(PlayerY, 400);
  // Speed is 160 px/s on each axis, with diagonals not scaled. Left for 0.1 s moves 16 px to 274;
  // UpLeft for 0.25 s moves 40 px on both axes to (250, 360).
  FrameSeconds = m.frame;
  MovePlayer();
  EXPECT_EQ(PlayerX, m.x);
  EXPECT_EQ(PlayerY, m.y);
}

// With both keys of an axis held, right and down win whatever the press order. The clamp cases use
// long frames: right for 1 s would reach 450 but stops at 440.
INSTANTIATE_TEST_SUITE_P(
    KeysAndFrameTimes, Movement,
    ::testing::Values(Move{"Left", {plat::VK_LEFT}, 0.1f, 274, 400},
                      Move{"RightWinsOverLeft", {plat::VK_LEFT, plat::VK_RIGHT}, 0.1f, 306, 400},
                      Move{"RightWinsPressedFirst", {plat::VK_RIGHT, plat::VK_LEFT}, 0.1f, 306, 400},
                      Move{"DownWinsOverUp", {plat::VK_UP, plat::VK_DOWN}, 0.1f, 290, 416},
                      Move{"UpLeft", {plat::VK_UP, plat::VK_LEFT}, 0.25f, 250, 360},
                      Move{"LeftClampedAtX0", {plat::VK_LEFT}, 1.0f, 140, 400},
                      Move{"RightClampedAtX0Plus300", {plat::VK_RIGHT}, 1.0f, 440, 400},
                      Move{"DownClampedAt420", {plat::VK_DOWN}, 1.0f, 290, 420},
                      Move{"UpClampedAt100", {plat::VK_UP}, 10.0f, 290, 100}),
    [](const auto& info) { return info.param.name; });

// With PlayMode 0, held keys move nothing, even across two frames.
TEST_F(Player, NoMovementOutsidePlay) {
  PlayMode = 0;
  player_setup::Press({plat::VK_LEFT, plat::VK_UP});
  MovePlayer();
  MovePlayer();
  EXPECT_EQ(PlayerX, 290);
  EXPECT_EQ(PlayerY, 400);
}

// ---- fire keys ----------------------------------------------------------------

struct Fire {
  const char* name;
  std::vector<int> keys;
  int left, right;  // mouse buttons
  int playMode;
  int main, front, side, spread;  // cadence steps per frame
};

void PrintTo(const Fire& f, std::ostream* os) { *os << f.name; }

class FireKeys : public Player, public ::testing::WithParamInterface<Fire> {};

// The first call sees the keys go down and fires none of them. Held mouse buttons count at once,
// but only in play, hence the product with playMode. Two more calls must then add twice each
// counter's step.
TEST_P(FireKeys, EachCallAdvancesItsCadenceOnceAFrameOnceHeld) {
  const Fire& f = GetParam();
  PlayMode = f.playMode;
  for (int vk : f.keys) player_setup::Press({vk});
  LeftButtonHeld = f.left;
  RightButtonHeld = f.right;
  ReadPlayerInput();
  // keys go down this frame and do nothing; the buttons act at once
  EXPECT_EQ(MainShotCounter + SideShotCounter, 0);
  EXPECT_EQ(FrontShotCounter, f.left * f.playMode);
  EXPECT_EQ(SpreadShotCounter, f.right * f.playMode);
  const int main = MainShotCounter, front = FrontShotCounter, side = SideShotCounter,
            spread = SpreadShotCounter;
  ReadPlayerInput();
  ReadPlayerInput();
  EXPECT_EQ(MainShotCounter - main, 2 * f.main);
  EXPECT_EQ(FrontShotCounter - front, 2 * f.front);
  EXPECT_EQ(SideShotCounter - side, 2 * f.side);
  EXPECT_EQ(SpreadShotCounter - spread, 2 * f.spread);
}

// Shift and the left button drive the front counter, and C gives it a second step. Ctrl and the
// right button drive spread, and B gives it a second step. V drives side and N drives main.
// Outside play only B and N still fire.
INSTANTIATE_TEST_SUITE_P(
    Table, FireKeys,
    ::testing::Values(
        Fire{"Shift", {plat::VK_SHIFT}, 0, 0, 1, 0, 1, 0, 0},
        Fire{"ShiftAndCTwice", {plat::VK_SHIFT, 'C'}, 0, 0, 1, 0, 2, 0, 0},
        Fire{"CtrlAndBTwice", {plat::VK_CONTROL, 'B'}, 0, 0, 1, 0, 0, 0, 2},
        Fire{"V", {'V'}, 0, 0, 1, 0, 0, 1, 0},
        Fire{"N", {'N'}, 0, 0, 1, 1, 0, 0, 0},
        Fire{"LeftButtonInKeyboardControl", {}, 1, 0, 1, 0, 1, 0, 0},
        Fire{"RightButton", {}, 0, 1, 1, 0, 0, 0, 1},
        Fire{"OutsidePlayButtonsDoNothing", {}, 1, 1, 0, 0, 0, 0, 0},
        Fire{"OutsidePlayCDoesNothing", {'C'}, 0, 0, 0, 0, 0, 0, 0},
        Fire{"OutsidePlayBAndNStillFire", {'B', 'N', 'V'}, 0, 0, 0, 1, 0, 0, 1}),
    [](const auto& info) { return info.param.name; });

// Shift and the left button both feed the front counter, yet held together they add one step per
// call, not two.
TEST_F(Player, ShiftWithTheLeftButtonIsStillOneCall) {
  player_setup::Press({plat::VK_SHIFT});
  ReadPlayerInput();
  LeftButtonHeld = 1;
  const int before = FrontShotCounter;
  ReadPlayerInput();
  EXPECT_EQ(FrontShotCounter - before, 1);
}

// ---- mouse and flame ------------------------------------------------------------

TEST_F(Player, MouseControlJumpsToThePointerAndIsClampedOnTheNextMove) {
  // Pointer (400, 50) puts the ship at (370, 20). The next MovePlayer lifts y to the box's top of
  // 100 and leaves x, already inside.
  ControlKeyboard = 0;
  ControlMouse = 1;
  MouseX = 400;
  MouseY = 50;
  DrawPlayer();
  EXPECT_EQ(PlayerX, 370);
  EXPECT_EQ(PlayerY, 20);  // unclamped until the move after the present
  MovePlayer();
  EXPECT_EQ(PlayerX, 370);
  EXPECT_EQ(PlayerY, 100);
}

// Below clock 70 the flame frame stays 0. From 70 each draw advances it through a three-frame
// cycle of 1, 2, 0.
TEST_F(Player, FlameTurnsOnlyFromClock70) {
  StageClock = 69.9f;
  DrawPlayer();
  EXPECT_EQ(FlameFrame, 0);
  StageClock = 70;
  std::vector<int> frames;
  for (int n = 0; n < 4; ++n) {
    DrawPlayer();
    frames.push_back(FlameFrame);
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
}

// ---- death and respawn -------------------------------------------------------

int CountLaunched() {
  // The count covers the whole blast array and only its launched flags.
  int n = 0;
  for (const auto& p : PlayerBlastParticles) n += p.launched;
  return n;
}

// The loop counts dying frames (dead and not respawning), then respawn frames, and stops once the
// ship is back. A ring is 16 particles newly launched in one draw. The single lives drop, 111 to
// 95, comes with the last ring at frame 40, and weapon levels are cleared on frame 1.
TEST_F(Player, ADeathLaunchesFiveRingsCostsSixteenLivesAndRespawns) {
  Lives = 111;
  WeaponLevelWide = WeaponLevelFast = 1;
  PlayerAlive = 0;
  std::vector<int> ringFrames, livesDropFrames;
  int deathFrames = 0, respawnFrames = 0;
  for (int frame = 1; frame <= 400; ++frame) {
    if (!PlayerAlive && !RespawnFlag) ++deathFrames;
    else if (RespawnFlag) ++respawnFrames;
    else break;
    std::vector<int> before;
    for (const auto& p : PlayerBlastParticles) before.push_back(p.launched);
    const int livesBefore = Lives;
    DrawPlayer();
    int launchedNow = 0;
    for (int i = 0; i < PlayerBlastParticleCount; ++i)
      launchedNow += PlayerBlastParticles[i].launched && !before[i];
    if (launchedNow) {
      EXPECT_EQ(launchedNow, 16) << "frame " << frame;
      ringFrames.push_back(frame);
    }
    if (Lives != livesBefore) livesDropFrames.push_back(frame);
    if (frame == 1) {
      EXPECT_EQ(WeaponLevelWide + WeaponLevelFast, 0);
    }
  }
  EXPECT_EQ(ringFrames, (std::vector<int>{1, 10, 20, 30, 40}));
  EXPECT_EQ(livesDropFrames, (std::vector<int>{40}));
  EXPECT_EQ(Lives, 95);
  // Fifty dying frames are followed by 249 respawn frames. Afterwards every particle is parked at
  // (-500, 2550) with age 0.
  EXPECT_EQ(deathFrames, 50);
  EXPECT_EQ(respawnFrames, 249);
  for (const auto& p : PlayerBlastParticles) {
    EXPECT_EQ(p.launched, 0);
    EXPECT_EQ(p.age, 0);
    EXPECT_EQ(p.x, -500);
    EXPECT_EQ(p.y, 2550);
  }

  // the next hit starts a fresh death
  PlayerAlive = 0;
  DrawPlayer();
  EXPECT_EQ(CountLaunched(), 16);
}

// With zero frame time nothing moves. After 40 frames all five rings (80 particles) still sit at
// the ship's exact position, each with a speed from 120 to 219.
TEST_F(Player, TheRingLeavesFromTheShipAtItsOwnSpeeds) {
  Lives = 111;
  PlayerX = 250.5f;
  PlayerY = 333.25f;
  FrameSeconds = 0;
  PlayerAlive = 0;
  for (int frame = 0; frame < 40; ++frame) DrawPlayer();
  ASSERT_EQ(CountLaunched(), 80);
  for (const auto& p : PlayerBlastParticles) {
    EXPECT_EQ(p.x, 250.5f);
    EXPECT_EQ(p.y, 333.25f);
    EXPECT_GE(p.speed, 120);
    EXPECT_LE(p.speed, 219);
  }
}

// The hit at frame 100 is undone in the same draw, and the respawn counter does not advance that
// frame, so the loop takes 250 draws.
TEST_F(Player, AHitDuringTheRespawnPeriodDelaysItsEndByOneFrame) {
  PlayerAlive = 1;
  RespawnFlag = 1;
  int frames = 0;
  while (RespawnFlag && frames < 1000) {
    if (frames == 100) {
      PlayerAlive = 0;
      DrawPlayer();
      EXPECT_EQ(PlayerAlive, 1);
      EXPECT_EQ(RespawnCounter, 100);  // not advanced that frame
    } else {
      DrawPlayer();
    }
    ++frames;
  }
  EXPECT_EQ(frames, 250);
}

// With NoDeathOption a hit launches no ring and costs nothing. After 500 frames the ship is still
// down, with no respawn, lives and weapon level kept, and no prompt.
TEST_F(Player, ShipThatCannotDieJustStaysDown) {
  NoDeathOption = 1;
  Lives = 1;
  WeaponLevelWide = 1;
  PlayerAlive = 0;
  for (int frame = 0; frame < 500; ++frame) {
    DrawPlayer();
    ShowContinuePrompt();
  }
  EXPECT_EQ(PlayerAlive, 0);
  EXPECT_EQ(RespawnFlag, 0);
  EXPECT_EQ(CountLaunched(), 0);
  EXPECT_EQ(Lives, 1);
  EXPECT_EQ(WeaponLevelWide, 1);
  EXPECT_EQ(ContinuePrompt, 0);
}

// Particle 5 is read before each draw. Cells run along row 0, then columns 1 to 7 of row 1, then
// back to (0, 0), a cycle of 15.
TEST_F(Player, BlastCellsCycleThroughFifteenDrawsSkippingTheFirstOfRowOne) {
  std::vector<std::pair<int, int>> drawn;
  for (int n = 0; n < 16; ++n) {
    drawn.emplace_back(PlayerBlastParticles[5].cellColumn, PlayerBlastParticles[5].cellRow);
    DrawPlayerBlast();
  }
  const std::vector<std::pair<int, int>> expected = {
      {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0},
      {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {0, 0}};
  EXPECT_EQ(drawn, expected);
}

// A particle moved 100 px in one step survives up to W or H going right or down and up to -60
// going left or up. In the 640 × 480 layout, 540 + 100 = 640 stays while 541 leaves; one pixel
// further parks it at (-500, 2550).
struct BlastEdge {
  const char* name;
  float angle;
  float x, y;  // before a one-second step at 100 px/s
  bool stays;
};

void PrintTo(const BlastEdge& e, std::ostream* os) { *os << e.name; }

class BlastEdges : public Player, public ::testing::WithParamInterface<BlastEdge> {};

TEST_P(BlastEdges, ParticlesLeaveJustPastTheScreen) {
  const BlastEdge& e = GetParam();
  PlayerBlastParticle& p = PlayerBlastParticles[3];
  p.launched = 1;
  p.angle = e.angle;
  p.speed = 100;
  p.x = e.x;
  p.y = e.y;
  FrameSeconds = 1;
  MovePlayerBlast();
  EXPECT_EQ(p.launched, e.stays ? 1 : 0);
  if (!e.stays) {
    EXPECT_EQ(p.x, -500);
    EXPECT_EQ(p.y, 2550);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, BlastEdges,
    ::testing::Values(BlastEdge{"RightAtW", 0, 540, 200, true},
                      BlastEdge{"RightPastW", 0, 541, 200, false},
                      BlastEdge{"LeftAtMinus60", 3.1415927f, 40, 200, true},
                      BlastEdge{"LeftPastMinus60", 3.1415927f, 39, 200, false},
                      BlastEdge{"DownAtH", 1.5707964f, 200, 380, true},
                      BlastEdge{"DownPastH", 1.5707964f, 200, 381, false},
                      BlastEdge{"UpAtMinus60", -1.5707964f, 200, 40, true},
                      BlastEdge{"UpPastMinus60", -1.5707964f, 200, 39, false}),
    [](const auto& info) { return info.param.name; });

// ---- continue -----------------------------------------------------------------

// One stage frame as far as the player goes: the pause gate, then the ship
// and the prompt.
void StageFrame() {
  // While paused only the continue key is tested. Skipping the ship and prompt is why paused
  // frames leave particles untouched.
  if (PauseFlag) {
    TestContinueKey();
    return;
  }
  DrawPlayer();
  ShowContinuePrompt();
}

// Frames from a hit until the ship is back (0 if the prompt came instead).
int DieOnce() {
  PlayerAlive = 0;
  for (int frame = 1; frame < 1000; ++frame) {
    StageFrame();
    if (PauseFlag) return 0;
    if (PlayerAlive && !RespawnFlag) return frame;
  }
  // -1 means the ship is neither back nor prompted within 999 frames.
  return -1;
}

TEST_F(Player, FirstDeathPromptsAndYGivesANewGameKeepingTheHiScore) {
  // The 16-life cost of the first death reaches -15 at frame 40, and the prompt pauses the game.
  ASSERT_EQ(Lives, 1);  // a new game of the first revision
  Score = 3000;
  HiScore = 5000;
  for (auto& s : FrontShots) s = WeaponShot{200, 100, 0, 10, 1};

  PlayerAlive = 0;
  int frame = 0;
  while (!PauseFlag && frame < 100) {
    ++frame;
    StageFrame();
  }
  EXPECT_EQ(frame, 40);
  EXPECT_EQ(Lives, -15);
  EXPECT_EQ(ContinuePrompt, 1);
  EXPECT_EQ(PlayerAlive, 0);
  // Only the first 39 of the 78 front shots are reset, to inactive at y 500; the rest keep their
  // preset values.
  for (int i = 0; i < 78; ++i) {
    EXPECT_EQ(FrontShots[i].active, i < 39 ? 0 : 1) << i;
    EXPECT_EQ(FrontShots[i].y, i < 39 ? 500 : 100) << i;
  }

  // paused frames change nothing, nor do other keys
  const auto particles = PlayerBlastParticles;
  // While paused, 'N' is ignored. A hundred frames leave the lives and every particle's age as
  // they were.
  LastKey = 'N';
  for (int n = 0; n < 100; ++n) StageFrame();
  EXPECT_EQ(PauseFlag, 1);
  EXPECT_EQ(Lives, -15);
  for (int i = 0; i < PlayerBlastParticleCount; ++i)
    EXPECT_EQ(PlayerBlastParticles[i].age, particles[i].age);

  // 'Y' at the prompt resumes with 111 lives and score 0, keeps the hi-score, and starts the
  // respawn period. LastKey itself is not cleared.
  LastKey = 'Y';
  StageFrame();
  EXPECT_EQ(PauseFlag, 0);
  EXPECT_EQ(ContinuePrompt, 0);
  EXPECT_EQ(Lives, 111);
  EXPECT_EQ(Score, 0);
  EXPECT_EQ(HiScore, 5000);
  EXPECT_EQ(PlayerAlive, 1);
  EXPECT_EQ(RespawnFlag, 1);
  EXPECT_EQ(LastKey, 'Y');

  // 111 lives: six deaths leave 15, the seventh brings the prompt back
  LastKey = 0;
  // 111 - 6 × 16 = 15. The seventh death takes it to -1, so the prompt returns instead of a
  // respawn.
  for (int death = 1; death <= 7; ++death) {
    while (RespawnFlag) StageFrame();
    const int back = DieOnce();
    if (death < 7) {
      EXPECT_GT(back, 0) << "death " << death;
    }
    if (death == 6) {
      EXPECT_EQ(Lives, 15);
    }
  }
  EXPECT_EQ(ContinuePrompt, 1);
  EXPECT_EQ(Lives, -1);
}

// PauseFlag is set without ContinuePrompt, so 'Y' neither resumes nor restores lives.
TEST_F(Player, YWithoutThePromptDoesNothing) {
  PauseFlag = 1;  // paused by 'S'
  Lives = 5;
  LastKey = 'Y';
  TestContinueKey();
  EXPECT_EQ(PauseFlag, 1);
  EXPECT_EQ(Lives, 5);
}

// At 1 life there is no prompt. At 0 the prompt appears, the game pauses and PlayerVX is zeroed.
// With the prompt already up, a second call does not pause again.
TEST_F(Player, PromptComesOnceWhenLivesRunOut) {
  Lives = 1;
  ShowContinuePrompt();
  EXPECT_EQ(ContinuePrompt, 0);
  Lives = 0;
  PlayerVX = 160;
  ShowContinuePrompt();
  EXPECT_EQ(ContinuePrompt, 1);
  EXPECT_EQ(PauseFlag, 1);
  EXPECT_EQ(PlayerVX, 0);
  PauseFlag = 0;  // a second call with the prompt up changes nothing
  ShowContinuePrompt();
  EXPECT_EQ(PauseFlag, 0);
}

}  // namespace
