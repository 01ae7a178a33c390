/*
 * Opens the screen and view, loads every picture and the two sounds into their handles, then
 * starts the title state with a hi-score of 500.
 */
#include "game/resources.h"

#include "config/build_config.h"
#include "engine/objects.h"
#include "engine/screen.h"
#include "engine/sound.h"
#include "game/game_state.h"
#include "game/player.h"
#include "game/world_reset.h"

int ShotSoundId = -1;
int ExplosionSoundId = -1;

void LoadGameResources() {
  znDraw::Screen(cfg::W, cfg::H, cfg::Revision == 1 ? 2 : 1);
  SetView(cfg::X0, 0, cfg::X0 + cfg::PlayfieldWidth, cfg::H);
  const int loadMode = cfg::Revision == 1 ? 1 : 2;
  for (int k = 0; k < PictureLoadCount; ++k) {
    // The sounds load just before picture PictureLoadsBeforeSounds, and only if that index falls
    // inside the table.
    if (k == PictureLoadsBeforeSounds) {
      ShotSoundId = znSound::LoadObject("SOUND/SHOT.WAV", 1);
      ExplosionSoundId = znSound::LoadObject("SOUND/BOM.WAV", 1);
    }
    ImageHandles.*PictureLoads[k].handle = znDraw::LoadObject(PictureLoads[k].path, loadMode);
  }
  HiScore = 500;
  ResetBackgroundsAndPlayer();
  GameState = 1;
  PrevGameState = 0;
}
