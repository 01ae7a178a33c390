#include "game/resources.h"

#include "game/game_state.h"

void LoadGameResources() {
  // Not built yet: screen start-up and the loads come with the game core.
  GameState = 1;
  PrevGameState = 0;
}
