#include "game/ending.h"

// Not built yet: the ending comes with its own change.
void RunEndingSequence() {}
