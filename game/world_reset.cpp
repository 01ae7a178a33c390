#include "game/world_reset.h"

// Not built yet: the pools come with the game core.
void ResetBackgroundsAndPlayer() {}
void ResetSharedObjects() {}
void ResetStageObjects() {}
