// Sound effects.
#pragma once

void ReleaseSound();
