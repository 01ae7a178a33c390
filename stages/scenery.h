// Each stage's own scenery strips over the main strip, and stage one's start base.
#pragma once

#include "game/backgrounds.h"

struct StartBasePicture {
  float x, y;  // top-left
};

extern BackgroundStrip StageOneBackStrip, StageOneFrontStrip;
extern BackgroundStrip StageTwoBackStrip, StageTwoFrontStrip;
extern StartBasePicture StartBase;
