// The one place where the window procedure calls into the game.
#pragma once

void HandleGameKey(int key);
