// Sound effects: a table of 70 sounds, each one to ten buffers holding the
// same samples, played in turn.
#pragma once

#include <cstdint>
#include <cstdio>

namespace plat {
struct SoundBuffer;
}

constexpr int kSoundSlots = 70;
constexpr int kSoundMixMax = 10;

struct StreamRecord {
  std::int32_t dataOffset;
  std::int32_t filePosition;
  std::int32_t streamed;
  std::int32_t chunkSize;
  std::int32_t chunkCount;
  char fileName[259];
};

extern int SoundAvailable;
extern plat::SoundBuffer* SoundBuffers[kSoundSlots][kSoundMixMax];
extern int SoundCount[kSoundSlots];
extern int SoundLoaded[kSoundSlots];
extern int SoundPlayMode[kSoundSlots];
extern int SoundNext[kSoundSlots];
extern int SoundBaseFrequency[kSoundSlots];
extern int SoundFrequency[kSoundSlots][kSoundMixMax];
extern int SoundVolume[kSoundSlots][kSoundMixMax];
extern int SoundPan[kSoundSlots][kSoundMixMax];
extern char SoundName[kSoundSlots][31];
extern StreamRecord StreamTable[kSoundSlots];

int InitSound();
// The table's start values (all sounds free); InitSound writes them too.
void ResetSoundTable();
void ReleaseSound();
namespace znSound {
int LoadObject(const char* name, int mix);
int ResetStream(int id);
}  // namespace znSound
void PlaySoundObject(int id, int channel);
void ResetFrequency(int id, int channel);
void ResetPan(int id, int channel);
void ResetVolume(int id, int channel);

// RIFF WAVE reader. The format block is the 16 bytes of the "fmt " chunk,
// a 16-bit extra count and the extra bytes. Returns 0 with both blocks
// (free them with std::free), or 1 with every output 0.
int ReadWaveFile(const char* path, unsigned char** format, std::uint32_t* formatSize,
                 unsigned char** samples, std::uint32_t* sampleSize);
// The same on an open stream positioned at its start (the reader's core).
int ReadWaveStream(std::FILE* file, unsigned char** format, std::uint32_t* formatSize,
                   unsigned char** samples, std::uint32_t* sampleSize);
