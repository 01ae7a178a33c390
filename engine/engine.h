// Chief header of the engine library.
#pragma once

#include "engine/frame_timer.h"
#include "engine/input.h"
#include "engine/life_cycle.h"
#include "engine/midi.h"
#include "engine/objects.h"
#include "engine/present.h"
#include "engine/screen.h"
#include "engine/sound.h"
#include "engine/text.h"
