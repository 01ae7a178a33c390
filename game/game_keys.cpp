/*
 * Turns a key from the window procedure into a game action: quitting, toggling the pause, or going
 * back to the title with everything reset.
 */
#include "game/game_keys.h"

#include "config/build_config.h"
#include "engine/input.h"
#include "engine/life_cycle.h"
#include "engine/midi.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/title.h"
#include "game/world_reset.h"
#include "platform/platform.h"

void HandleGameKey(int key) {
  // Every key is stored, even one no case handles, so TestContinueKey can see a 'Y' here.
  LastKey = key;
  switch (key) {
    case 27:  // ESC
      StopMidi();
      Shutdown();
      if (cfg::Revision == 2) plat::PostQuitMessage(0);
      break;
    case 'S':
      if (ContinuePrompt != 1) PauseFlag = PauseFlag ? 0 : 1;
      break;
    case 'T':
      StopMidi();
      ResetBackgroundsAndPlayer();
      ResetSharedObjects();
      ResetStageObjects();
      ResetTitleOptions();
      GameState = 1;
      PrevGameState = 0;
      break;
    default: break;
  }
}
