#include "game/player.h"

int ContinuePrompt = 0;
