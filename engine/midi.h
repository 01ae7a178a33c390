// MIDI music through the sequencer's command strings.
#pragma once

#include <cstdint>

struct MidiStateRecord {
  int open;  // 1 from PlayMidi until StopMidi
  int loop;  // 1: restart the piece when it ends
};
extern MidiStateRecord MidiState;

void ResetMidi();
void PlayMidi(const char* name, int loop);
void StopMidi();
void OnMidiEnd();
// The window procedure's part of the end notification.
void HandleMidiNotify(std::uintptr_t wParam);
