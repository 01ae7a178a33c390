#include "engine/midi.h"

// Not built yet: music comes with its own change.
void StopMidi() {}
void OnMidiEnd() {}
void HandleMidiNotify(std::uintptr_t) {}
