// What the player ship does differently by layout and revision: the box it
// is kept in, and whether a new game's first death ends it.
#include <gtest/gtest.h>

#include <algorithm>

#include "config/build_config.h"
#include "engine/frame_timer.h"
#include "engine/input.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/title.h"
#include "game/world_reset.h"
#include "tests/game/player_setup.h"

namespace {

// The box is 300 wide in every layout, with top and bottom 320 apart; the second 600-high pair is
// 120 lower than the 480-high one. It depends on screen size only, not revision.
struct ShipBox {
  int w, h;
  float left, right, top, bottom;
};

constexpr ShipBox Boxes[] = {
    {640, 480, 140, 440, 100, 420},
    {800, 600, 220, 520, 220, 540},
    {360, 480, 0, 300, 100, 420},
    {360, 600, 0, 300, 220, 540},
};

const ShipBox& ThisBox() {
  for (const ShipBox& b : Boxes)
    if (b.w == cfg::W && b.h == cfg::H) return b;
  ADD_FAILURE() << "no row for this layout";
  return Boxes[0];
}

class PlayerLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    player_setup::StartGame();
  }

  // The first move runs with zero frame time because a key does nothing on the frame it goes down.
  // The second moves for the full time. The third runs with the key released, so nothing of this
  // hold carries into the next.
  void HoldFor(int vk, float seconds) {
    player_setup::Press({vk});
    FrameSeconds = 0;
    MovePlayer();  // pressed this frame: no move
    FrameSeconds = seconds;
    MovePlayer();
    player_setup::Release({vk});
    MovePlayer();
  }
};

TEST_F(PlayerLayout, ShipIsKeptInsideItsBox) {
  const ShipBox& b = ThisBox();
  // Five seconds reaches any wall. At the 160 px/s the player tests show, the longest run, 320 px,
  // takes 2 s.
  HoldFor(plat::VK_LEFT, 5);
  EXPECT_EQ(PlayerX, b.left);
  HoldFor(plat::VK_RIGHT, 5);
  EXPECT_EQ(PlayerX, b.right);
  HoldFor(plat::VK_UP, 5);
  EXPECT_EQ(PlayerY, b.top);
  HoldFor(plat::VK_DOWN, 5);
  EXPECT_EQ(PlayerY, b.bottom);
}

// DrawPlayer puts the ship 30 left of the pointer without clamping, so MouseX 0 gives -30. Only
// the following MovePlayer pulls it to the box's top-left corner.
TEST_F(PlayerLayout, MousePositionIsClampedOnTheMoveAfterIt) {
  const ShipBox& b = ThisBox();
  ControlKeyboard = 0;
  ControlMouse = 1;
  MouseX = 0;
  MouseY = 0;
  DrawPlayer();
  EXPECT_EQ(PlayerX, -30);
  MovePlayer();
  EXPECT_EQ(PlayerX, b.left);
  EXPECT_EQ(PlayerY, b.top);
}

// A new game of revision 1 has 1 life, so the 16-life cost leaves -15, and the prompt pauses the
// game. Revision 2's 983 remaining implies a start of 999, and the ship respawns instead.
TEST_F(PlayerLayout, FirstDeathOfANewGameEndsItOnlyInTheFirstRevision) {
  PlayerAlive = 0;
  for (int frame = 0; frame < 50 && !PauseFlag; ++frame) {
    DrawPlayer();
    ShowContinuePrompt();
  }
  if (cfg::Revision == 1) {
    EXPECT_EQ(Lives, -15);
    EXPECT_EQ(ContinuePrompt, 1);
    EXPECT_EQ(PauseFlag, 1);
  } else {
    EXPECT_EQ(Lives, 983);
    EXPECT_EQ(ContinuePrompt, 0);
    EXPECT_EQ(RespawnFlag, 1);
  }
}

}  // namespace
