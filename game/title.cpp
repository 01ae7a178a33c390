/*
 * Shows the title picture each frame and turns the last key pressed into control options or the
 * start of a game. The option globals here are read elsewhere: ResetTitleOptions restores them on
 * each entry to the state. StartGame resets the world first and only then sets the level and score
 * modes and switches to state 2.
 */
#include "game/title.h"

#include "config/build_config.h"
#include "engine/input.h"
#include "engine/objects.h"
#include "engine/present.h"
#include "game/game_state.h"
#include "game/image_handles.h"
#include "game/world_reset.h"
#include "platform/platform.h"

int ControlMouse = 0;
int ControlKeyboard = 1;
int ExplosionStyle = 1;
int NoDeathOption = 0;
int PlayMode = 0;
int LevelValue = 0;
int ScoreModeA = 0, ScoreModeB = 0;

namespace {

void StartGame() {
  PlayMode = 1;
  ResetBackgroundsAndPlayer();
  ResetSharedObjects();
  ResetStageObjects();
  // After the resets: the player's reset writes 0 here.
  LevelValue = 1;
  ScoreModeA = 1;
  ScoreModeB = 0;
  ChangeGameState(2, 26);
  LastKey = 0;
}

}  // namespace

void ResetTitleOptions() {
  ControlMouse = 0;
  ControlKeyboard = 1;
  ExplosionStyle = 1;
  NoDeathOption = 0;
  PlayMode = 0;
}

void RunTitleScreen() {
  if (StateEntered) ResetTitleOptions();
  ClearScreen();
  DrawObject(cfg::X0, cfg::DY / 2, ImageHandles.TITLEC, 0, 0, 360, 480);
  SetVSync(1);
  PresentScreen();
  if (cfg::Revision == 1) plat::SleepMs(5);

  // Each handled key clears LastKey so it acts only once. 'O' is only ever set here, and the next
  // entry to the title clears it.
  switch (LastKey) {
    case plat::VK_RETURN: StartGame(); break;
    case 'M':
      ControlMouse = 1;
      ControlKeyboard = 0;
      LastKey = 0;
      break;
    case 'K':
      ControlKeyboard = 1;
      ControlMouse = 0;
      LastKey = 0;
      break;
    case 'O':
      NoDeathOption = 1;
      LastKey = 0;
      break;
    default: break;  // other keys wait in LastKey until released
  }
}
