#include "game/backgrounds.h"

BackgroundStrip MainBackgroundStrip{};
std::array<Star, StarCount> Stars{};
