// Sound effects.
#pragma once

int InitSound();
void ReleaseSound();
namespace znSound {
int LoadObject(const char* name, int mix);
}
void PlaySoundObject(int id, int channel);
