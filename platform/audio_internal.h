// What the mixer and the music sequencer share; only inside platform/.
#pragma once

#include <SDL.h>

namespace plat::audio {

constexpr int kRate = 44100;

// 0 while no device is open.
SDL_AudioDeviceID Device();
// Audio thread: adds the music's next frames into the two mix lines.
void RenderMusic(float* left, float* right, int frames);
// Device open: loads the soundfont (false, said once, when the music cannot
// sound). Safe from two threads: the second waits for the first.
bool StartSynth();
// Main thread: waits for the soundfont's own thread, if one is loading it.
// Before a piece loads the soundfont itself, so that the main thread never
// holds the load while that thread waits for it (an exit then would join it
// for ever).
void AwaitSynthStart();
// Main thread, device open: ends the sequencer and frees the synthesizer.
void ShutMusic();

// Says why on stderr, only the first time for each reason.
void NoteOnce(const char* reason, const char* detail);

}  // namespace plat::audio
