/*
 * Loads wave sounds into slots of one or more platform buffers each, then plays, rewinds and
 * resets them. Parallel tables indexed by slot hold the buffers with their frequency, volume and
 * pan, plus each slot's buffer count, next buffer, play mode and name. InitSound opens the device
 * and resets the tables, and znSound::LoadObject fills the first free slot from a file or a
 * resource. PlaySoundObject picks a buffer by channel or in turn, and the Reset calls restore base
 * frequency, centre pan and zero volume. ReleaseSound frees each loaded slot and closes the
 * device.
 */
#include "engine/sound.h"

#include <cstdlib>
#include <cstring>

#include "engine/life_cycle.h"
#include "platform/platform.h"

int SoundAvailable = 0;
plat::SoundBuffer* SoundBuffers[kSoundSlots][kSoundMixMax] = {};
int SoundCount[kSoundSlots];
int SoundLoaded[kSoundSlots];
int SoundPlayMode[kSoundSlots];
int SoundNext[kSoundSlots];
int SoundBaseFrequency[kSoundSlots];
int SoundFrequency[kSoundSlots][kSoundMixMax];
int SoundVolume[kSoundSlots][kSoundMixMax];
int SoundPan[kSoundSlots][kSoundMixMax];
char SoundName[kSoundSlots][31];
StreamRecord StreamTable[kSoundSlots];

namespace {

constexpr const char* kLoadObject = "znSound::LoadObject";

// Reads little-endian fields byte by byte, so the result does not depend on the host's byte order.
std::uint16_t Le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t Le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Takes the six wave format fields at offsets 0, 2, 4, 8, 12 and 14 of the block.
plat::PcmFormat FormatOf(const unsigned char* block) {
  plat::PcmFormat f;
  f.formatTag = Le16(block);
  f.channels = Le16(block + 2);
  f.samplesPerSec = Le32(block + 4);
  f.avgBytesPerSec = Le32(block + 8);
  f.blockAlign = Le16(block + 12);
  f.bitsPerSample = Le16(block + 14);
  return f;
}

void ReleaseBuffers(int id) {
  for (int i = 0; i < kSoundMixMax; ++i) {
    if (!SoundBuffers[id][i]) continue;
    plat::StopSoundBuffer(SoundBuffers[id][i]);
    plat::ReleaseSoundBuffer(SoundBuffers[id][i]);
    SoundBuffers[id][i] = nullptr;
  }
}

// The buffers of `id` that a reset with this channel acts on; a channel past
// the table is none.
template <typename Action>
void ForChannel(int id, int channel, Action action) {
  // A channel of 0 or more acts on that buffer alone, -2 acts on the buffer due to play next, and
  // any other negative value acts on all SoundCount buffers.
  if (channel >= 0) {
    if (channel < kSoundMixMax) action(channel);
  }
  else if (channel == -2) action(SoundNext[id]);
  else
    for (int i = 0; i < SoundCount[id]; ++i) action(i);
}

bool ValidId(int id) { return id >= 0 && id < kSoundSlots; }

}  // namespace

void ResetSoundTable() {
  for (int id = 0; id < kSoundSlots; ++id) {
    for (int i = 0; i < kSoundMixMax; ++i) SoundFrequency[id][i] = SoundVolume[id][i] = SoundPan[id][i] = 0;
    // A slot starts with one buffer, play mode -1, nothing loaded, no name and no streaming.
    SoundPlayMode[id] = -1;
    SoundBaseFrequency[id] = 0;
    SoundNext[id] = 0;
    SoundCount[id] = 1;
    SoundLoaded[id] = 0;
    SoundName[id][0] = '\0';
    StreamTable[id].streamed = 0;
  }
}

int InitSound() {
  // The device stands in for the sound object and its primary buffer.
  if (!plat::OpenSoundDevice()) {
    SoundAvailable = 0;
    ResetSoundTable();
    return 0;
  }
  // Every buffer pointer is cleared before any load can fill one.
  std::memset(SoundBuffers, 0, sizeof SoundBuffers);
  SoundAvailable = 1;
  ResetSoundTable();
  return 1;
}

void ReleaseSound() {
  if (!SoundAvailable) return;
  for (int id = 0; id < kSoundSlots; ++id)
    if (SoundLoaded[id]) ReleaseBuffers(id);
  plat::CloseSoundDevice();
  SoundAvailable = 0;
}

namespace znSound {

int LoadObject(const char* name, int mix) {
  if (!SoundAvailable) return -1;
  // A negative mix counts by its size. For example, -3 makes three buffers, but the play mode
  // stays -1 because -3 <= 1, so channel -2 rotates without resetting.
  const int n = mix < 0 ? -mix : mix;
  if (n > kSoundMixMax) {
    ErrorBox(kLoadObject, "ミックス数が多過ぎます");
    return -1;
  }
  int id = 0;
  while (id < kSoundSlots && SoundLoaded[id]) ++id;
  if (id == kSoundSlots) {
    ErrorBox(kLoadObject, "オブジェクト数が多過ぎます");
    return -1;
  }

  // A path that does not fit is no file at all: a cut one could name another.
  char path[256];
  unsigned char* fileFormat = nullptr;
  unsigned char* fileSamples = nullptr;
  std::uint32_t formatSize = 0, sampleSize = 0;
  const unsigned char* format = nullptr;
  const unsigned char* samples = nullptr;
  // The file is tried first. A WAVE resource, then an RCDATA one, is looked up only when the path
  // cannot be built or the file cannot be read.
  if (BuildDataPath(path, sizeof path, name) &&
      ReadWaveFile(path, &fileFormat, &formatSize, &fileSamples, &sampleSize) == 0) {
    format = fileFormat;
    samples = fileSamples;
  } else {
    const void* data = nullptr;
    std::size_t size = 0;
    const bool found = plat::FindResource("WAVE", name, data, size) ||
                       plat::FindResource("RCDATA", name, data, size);
    const auto* image = static_cast<const unsigned char*>(data);
    // a canonical image: format at 20, sample size at 40, samples from 44
    if (!found || size < 44 || Le32(image + 40) > size - 44) {
      ErrorBox(kLoadObject, "WAVEリソースが見つかりません");
      return -1;
    }
    format = image + 20;
    sampleSize = Le32(image + 40);
    samples = image + 44;
  }

  SoundCount[id] = n;
  SoundPlayMode[id] = mix <= 1 ? -1 : 0;
  SoundNext[id] = 0;
  const plat::PcmFormat pcm = FormatOf(format);
  // Each buffer of the slot gets its own full copy of the samples.
  for (int i = 0; i < n; ++i) {
    plat::SoundBuffer* buffer = plat::CreateSoundBuffer(pcm, sampleSize);
    if (!buffer) {
      ErrorBox(kLoadObject, "サウンドバッファが生成できません");
      // If a buffer cannot be made, the buffers made so far and the file data are freed before
      // returning.
      ReleaseBuffers(id);
      std::free(fileFormat);
      std::free(fileSamples);
      return -1;
    }
    SoundBuffers[id][i] = buffer;
    void* part1 = nullptr;
    void* part2 = nullptr;
    std::uint32_t size1 = 0, size2 = 0;
    // A lock may hand back two parts; the second is filled from the samples straight after the
    // first.
    if (plat::LockSoundBuffer(buffer, 0, sampleSize, &part1, &size1, &part2, &size2)) {
      std::memcpy(part1, samples, size1);
      if (part2) std::memcpy(part2, samples + size1, size2);
      plat::UnlockSoundBuffer(buffer);
    }
    SoundFrequency[id][i] = static_cast<int>(plat::GetSoundBufferFrequency(buffer));
    // The base frequency is the one the last buffer reports.
    SoundBaseFrequency[id] = SoundFrequency[id][i];
    SoundVolume[id][i] = 0;
    SoundPan[id][i] = 0;
  }
  SoundLoaded[id] = 1;
  // File data is freed once it has been copied; resource data is not freed here.
  std::free(fileFormat);
  std::free(fileSamples);
  StreamTable[id].streamed = 0;

  if (std::strlen(name) > 30) {
    ErrorBox(kLoadObject, "ファイル名またはリソース名が長すぎます");
    return -1;
  }
  // Names that reach this line have at most 30 characters, so they fit SoundName's 31 bytes with
  // the terminator.
  std::strcpy(SoundName[id], name);
  return id;
}

int ResetStream(int) {
  // No sound is ever streamed: every load clears the flag and nothing sets it.
  return 0;
}

}  // namespace znSound

void PlaySoundObject(int id, int channel) {
  if (!SoundAvailable || !ValidId(id) || !SoundLoaded[id]) return;
  plat::SoundBuffer* buffer = nullptr;
  if (channel >= 0) {
    if (channel >= kSoundMixMax) return;
    buffer = SoundBuffers[id][channel];
  } else {
    // A count of zero would index buffer 0 and wrap SoundNext oddly, so it stops here.
    if (SoundCount[id] == 0) return;  // a mix-0 sound has nothing to play
    // Channel -2 on a sound loaded with mix above 1 resets every buffer's frequency, pan and
    // volume, then sets play mode 1 before playing.
    if (channel == -2 && SoundPlayMode[id] >= 0) {
      ResetFrequency(id, -1);
      ResetPan(id, -1);
      ResetVolume(id, -1);
      SoundPlayMode[id] = 1;
    }
    buffer = SoundBuffers[id][SoundNext[id]];
    // Buffers are played in turn; with three of them, SoundNext goes 0, 1, 2, 0.
    if (++SoundNext[id] == SoundCount[id]) SoundNext[id] = 0;
  }
  if (!buffer) return;
  // Stopping and rewinding first makes a buffer that is already playing restart from its
  // beginning.
  plat::StopSoundBuffer(buffer);
  plat::SetSoundBufferPosition(buffer, 0);
  plat::PlaySoundBuffer(buffer);
}

void ResetFrequency(int id, int channel) {
  if (!SoundAvailable || !ValidId(id)) return;
  ForChannel(id, channel, [id](int i) {
    // Channels with no buffer, such as those past the sound's count, are skipped.
    if (!SoundBuffers[id][i]) return;
    plat::SetSoundBufferFrequency(SoundBuffers[id][i], static_cast<std::uint32_t>(SoundBaseFrequency[id]));
    SoundFrequency[id][i] = SoundBaseFrequency[id];
  });
}

void ResetPan(int id, int channel) {
  if (!SoundAvailable || !ValidId(id)) return;
  ForChannel(id, channel, [id](int i) {
    if (!SoundBuffers[id][i]) return;
    plat::SetSoundBufferPan(SoundBuffers[id][i], 0);
    SoundPan[id][i] = 0;
  });
}

void ResetVolume(int id, int channel) {
  if (!SoundAvailable || !ValidId(id)) return;
  ForChannel(id, channel, [id](int i) {
    if (!SoundBuffers[id][i]) return;
    plat::SetSoundBufferVolume(SoundBuffers[id][i], 0);
    SoundVolume[id][i] = 0;
  });
}
