// MIDI music through the sequencer's command strings.
#pragma once

#include <cstdint>

void ResetMidi();
void PlayMidi(const char* name, int loop);
void StopMidi();
void OnMidiEnd();
// The window procedure's part of the end notification.
void HandleMidiNotify(std::uintptr_t wParam);
