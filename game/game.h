// Chief header of the game core.
#pragma once

#include "game/ending.h"
#include "game/game_keys.h"
#include "game/game_state.h"
#include "game/image_handles.h"
#include "game/player.h"
#include "game/resources.h"
#include "game/title.h"
#include "game/win_main.h"
#include "game/world_reset.h"
