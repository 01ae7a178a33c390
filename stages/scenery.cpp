#include "stages/scenery.h"

BackgroundStrip StageOneBackStrip{}, StageOneFrontStrip{};
BackgroundStrip StageTwoBackStrip{}, StageTwoFrontStrip{};
StartBasePicture StartBase{};
