// The resource table: every picture and sound in its handle.
#pragma once

#include "game/image_handles.h"

extern int ShotSoundId;
extern int ExplosionSoundId;

void LoadGameResources();
