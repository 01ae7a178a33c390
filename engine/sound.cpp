#include "engine/sound.h"

// Not built yet: sound comes with its own change.
void ReleaseSound() {}
