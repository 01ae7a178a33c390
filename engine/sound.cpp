#include "engine/sound.h"

// Not built yet: sound comes with its own change.
int InitSound() { return 0; }
void ReleaseSound() {}
namespace znSound {
int LoadObject(const char*, int) { return -1; }
}  // namespace znSound
void PlaySoundObject(int, int) {}
