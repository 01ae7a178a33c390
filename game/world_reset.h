// The three resets of the game world.
#pragma once

void ResetBackgroundsAndPlayer();
void ResetSharedObjects();
void ResetStageObjects();
