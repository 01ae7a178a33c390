#include "engine/midi.h"

// Not built yet: music comes with its own change.
void ResetMidi() {}
void PlayMidi(const char*, int) {}
void StopMidi() {}
void OnMidiEnd() {}
void HandleMidiNotify(std::uintptr_t) {}
