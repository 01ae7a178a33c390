#include "stages/stage_two.h"

// Not built yet: stage two comes with its own change.
void RunStageTwo() {}
