#include "stages/stage_one.h"

// Not built yet: stage one comes with its own change.
void RunStageOne() {}
