// The three resets of the game world.
#pragma once

void ResetBackgroundsAndPlayer();
void ResetSharedObjects();
void ResetStageObjects();

struct WeaponShot;
// Parking the player's life cycle shares with the resets.
void ParkPlayerBlastParticles();
void ParkWeaponShot(WeaponShot& s);
