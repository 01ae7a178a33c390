#include "engine/text.h"

// Not built yet: fonts come with the screen's change.
void FreeFontDesc() {}
