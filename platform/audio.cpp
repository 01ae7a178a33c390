// The audio device and our mixer of sound buffers. Buffers play at their
// own rate, resampled linearly into the one 44.1 kHz stereo stream; the music
// is rendered into the same stream.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_internal.h"
#include "platform/internal.h"

namespace plat {

struct SoundBuffer {
  PcmFormat format;
  std::vector<std::uint8_t> bytes;
  std::uint32_t frames = 0;
  std::uint64_t position = 0;  // frames, 32.32 fixed point
  std::uint32_t frequency = 0;
  int volume = 0;
  int pan = 0;
  float gainLeft = 1.0f, gainRight = 1.0f;
  bool playing = false;
};

namespace audio {
namespace {

constexpr int kFramesPerCallback = 512;

struct Mixer {
  SDL_AudioDeviceID device = 0;
  std::vector<SoundBuffer*> buffers;  // every live buffer, the beep's too
  SoundBuffer* beep = nullptr;
  std::vector<float> left, right;
  std::string diskFile;  // headless: the disk driver's output, when asked
  bool sdlAudioStarted = false;
  std::thread synthStarting;  // loads the soundfont while the program starts
};

Mixer& M() {
  // Never destroyed: the device's thread may still mix while the process
  // exits without having closed it.
  static Mixer* m = new Mixer;
  return *m;
}

// Hundredths of a decibel to an amplitude factor.
float Attenuation(int hundredths) {
  if (hundredths <= -10000) return 0.0f;
  if (hundredths >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, hundredths / 2000.0));
}

void UpdateGains(SoundBuffer* b) {
  const float v = Attenuation(b->volume);
  b->gainLeft = v * Attenuation(b->pan > 0 ? -b->pan : 0);
  b->gainRight = v * Attenuation(b->pan < 0 ? b->pan : 0);
}

float SampleAt(const SoundBuffer* b, std::uint32_t frame, int channel) {
  const std::uint8_t* p = b->bytes.data() + std::size_t{frame} * b->format.blockAlign;
  if (b->format.channels == 2) p += (b->format.bitsPerSample / 8) * channel;
  if (b->format.bitsPerSample == 8) return (static_cast<int>(p[0]) - 128) / 128.0f;
  return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.0f;
}

void MixBuffer(SoundBuffer* b, float* left, float* right, int frames) {
  const std::uint64_t step = (std::uint64_t{b->frequency} << 32) / kRate;
  const bool stereo = b->format.channels == 2;
  for (int i = 0; i < frames; ++i) {
    const std::uint32_t at = static_cast<std::uint32_t>(b->position >> 32);
    if (at >= b->frames) {
      b->playing = false;
      b->position = std::uint64_t{b->frames} << 32;
      return;
    }
    const std::uint32_t next = at + 1 < b->frames ? at + 1 : at;
    const float t = static_cast<float>(b->position & 0xFFFFFFFFu) / 4294967296.0f;
    float l = SampleAt(b, at, 0) + (SampleAt(b, next, 0) - SampleAt(b, at, 0)) * t;
    float r = l;
    if (stereo) r = SampleAt(b, at, 1) + (SampleAt(b, next, 1) - SampleAt(b, at, 1)) * t;
    left[i] += l * b->gainLeft;
    right[i] += r * b->gainRight;
    b->position += step;
  }
}

void Callback(void*, Uint8* stream, int len) {
  auto& m = M();
  const int frames = len / 4;
  if (static_cast<int>(m.left.size()) < frames) {
    // only if the driver asked for more than it was given; never in practice
    std::memset(stream, 0, static_cast<std::size_t>(len));
    return;
  }
  std::fill(m.left.begin(), m.left.begin() + frames, 0.0f);
  std::fill(m.right.begin(), m.right.begin() + frames, 0.0f);
  for (SoundBuffer* b : m.buffers)
    if (b->playing) MixBuffer(b, m.left.data(), m.right.data(), frames);
  RenderMusic(m.left.data(), m.right.data(), frames);
  auto* out = reinterpret_cast<std::int16_t*>(stream);
  for (int i = 0; i < frames; ++i) {
    out[2 * i] = static_cast<std::int16_t>(std::clamp(m.left[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f);
    out[2 * i + 1] =
        static_cast<std::int16_t>(std::clamp(m.right[i], -1.0f, 32767.0f / 32768.0f) * 32768.0f);
  }
}

// A short two-tone chime for the error box.
SoundBuffer* MakeBeep() {
  PcmFormat f;
  f.formatTag = 1;
  f.channels = 1;
  f.samplesPerSec = kRate;
  f.bitsPerSample = 16;
  f.blockAlign = 2;
  f.avgBytesPerSec = kRate * 2;
  const int n = kRate * 18 / 100;
  SoundBuffer* b = CreateSoundBuffer(f, static_cast<std::uint32_t>(n * 2));
  if (!b) return nullptr;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = i < n / 2 ? 880.0 : 660.0;
    const double envelope = std::min(1.0, (n - i) / 800.0) * std::min(1.0, i / 100.0);
    const auto v = static_cast<std::int16_t>(std::sin(2 * M_PI * hz * t) * 9000.0 * envelope);
    b->bytes[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
    b->bytes[2 * i + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  }
  return b;
}

// After this returns the callback is not running and is not called again.
void StopMixingAtExit() {
  AwaitSynthStart();
  if (M().device) SDL_PauseAudioDevice(M().device, 1);
}

}  // namespace

void AwaitSynthStart() {
  std::thread& t = M().synthStarting;
  // A library that ends the process from the soundfont's thread runs the
  // exit handlers on that thread, which cannot wait for itself.
  if (t.joinable() && t.get_id() != std::this_thread::get_id()) t.join();
}

SDL_AudioDeviceID Device() { return M().device; }

namespace {

struct LinesSaid {
  std::mutex mutex;  // the soundfont's thread says its own
  std::set<std::string> reasons;
};

LinesSaid& Said() {
  static LinesSaid said;
  return said;
}

}  // namespace

void NoteOnce(const char* reason, const char* detail) {
  LinesSaid& said = Said();
  std::lock_guard<std::mutex> lock(said.mutex);
  if (!said.reasons.insert(reason).second) return;
  std::fprintf(stderr, "platform: %s%s%s\n", reason, detail[0] ? ": " : "", detail);
}

}  // namespace audio

using audio::M;

void ForgetSoundLinesForTest() {
  audio::LinesSaid& said = audio::Said();
  std::lock_guard<std::mutex> lock(said.mutex);
  said.reasons.clear();
}

void UseDiskAudioWhenHeadless(const char* file) { M().diskFile = file ? file : ""; }

bool OpenSoundDevice() {
  auto& m = M();
  if (m.device) return true;
  if (IsHeadless()) {
    if (m.diskFile.empty()) {
      audio::NoteOnce("no sound device in headless mode", "sound and music are silent");
      return false;
    }
    // The disk driver writes the stream to a file at the stream's own pace.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", m.diskFile.c_str(), 1);
  }
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      audio::NoteOnce("no sound device, sound and music are silent", SDL_GetError());
      return false;
    }
    m.sdlAudioStarted = true;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = audio::kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = audio::kFramesPerCallback;
  want.callback = audio::Callback;
  m.left.assign(audio::kFramesPerCallback * 4, 0.0f);
  m.right.assign(audio::kFramesPerCallback * 4, 0.0f);
  m.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (m.device == 0) {
    // The subsystem stays up for the next try: quitting it waits a tenth of a
    // second for SDL's device-watching thread, on the way to the first picture.
    audio::NoteOnce("no sound device, sound and music are silent", SDL_GetError());
    return false;
  }
  // SDL converts when the device wants another block size; keep room for it.
  const std::size_t room = static_cast<std::size_t>(std::max<int>(have.samples, want.samples)) * 4;
  m.left.assign(room, 0.0f);
  m.right.assign(room, 0.0f);
  m.beep = audio::MakeBeep();
  SDL_PauseAudioDevice(m.device, 0);
  // The soundfont now, not as a hitch when the first piece starts; on a
  // thread of its own, not before the first picture. Opening a piece waits
  // for it, or loads it itself when there is no thread for it.
  audio::AwaitSynthStart();
  std::string why;
  if (!detail::StartThread(m.synthStarting, [] { audio::StartSynth(); }, why))
    audio::NoteOnce("no thread to load the soundfont on, it loads when the music first starts",
                    why.c_str());
  // A program may end with the device still open, and then the mixer and the
  // synthesizer are destroyed at exit under the running audio thread. Stop it
  // first: registered after both exist, this runs before they are destroyed.
  static bool stopRegistered = false;
  if (!stopRegistered) stopRegistered = std::atexit(audio::StopMixingAtExit) == 0;
  return true;
}

void CloseSoundDevice() {
  auto& m = M();
  if (!m.device) return;
  audio::AwaitSynthStart();
  audio::ShutMusic();
  SDL_CloseAudioDevice(m.device);
  m.device = 0;
  for (SoundBuffer* b : m.buffers) delete b;  // the game's were released already
  m.buffers.clear();
  m.beep = nullptr;
  if (m.sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  m.sdlAudioStarted = false;
}

SoundBuffer* CreateSoundBuffer(const PcmFormat& f, std::uint32_t bytes) {
  auto& m = M();
  char why[128];
  why[0] = '\0';
  if (!m.device) std::snprintf(why, sizeof why, "no sound device");
  else if (f.formatTag != 1) std::snprintf(why, sizeof why, "format tag %u is not PCM", f.formatTag);
  else if (f.channels < 1 || f.channels > 2)
    std::snprintf(why, sizeof why, "%u channels", f.channels);
  else if (f.samplesPerSec < 1 || f.samplesPerSec > 192000)
    std::snprintf(why, sizeof why, "rate %u Hz", static_cast<unsigned>(f.samplesPerSec));
  else if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
    std::snprintf(why, sizeof why, "%u bits per sample", f.bitsPerSample);
  else if (f.blockAlign != f.channels * f.bitsPerSample / 8)
    std::snprintf(why, sizeof why, "block align %u", f.blockAlign);
  else if (bytes < f.blockAlign || bytes > 0x0FFFFFFFu)
    std::snprintf(why, sizeof why, "%u bytes", static_cast<unsigned>(bytes));
  if (why[0]) {
    std::fprintf(stderr, "platform: cannot create a sound buffer: %s\n", why);
    return nullptr;
  }
  auto* b = new SoundBuffer;
  b->format = f;
  b->bytes.assign(bytes, f.bitsPerSample == 8 ? 0x80 : 0);
  b->frames = bytes / f.blockAlign;
  b->frequency = f.samplesPerSec;
  SDL_LockAudioDevice(m.device);
  m.buffers.push_back(b);
  SDL_UnlockAudioDevice(m.device);
  return b;
}

bool LockSoundBuffer(SoundBuffer* b, std::uint32_t offset, std::uint32_t bytes, void** part1,
                     std::uint32_t* size1, void** part2, std::uint32_t* size2) {
  *part1 = *part2 = nullptr;
  *size1 = *size2 = 0;
  if (!b || offset > b->bytes.size() || bytes > b->bytes.size() - offset) return false;
  *part1 = b->bytes.data() + offset;
  *size1 = bytes;
  SDL_LockAudioDevice(M().device);  // the mixer waits until the unlock
  return true;
}

void UnlockSoundBuffer(SoundBuffer*) { SDL_UnlockAudioDevice(M().device); }

void PlaySoundBuffer(SoundBuffer* b) {
  SDL_LockAudioDevice(M().device);
  b->playing = true;
  SDL_UnlockAudioDevice(M().device);
}

void StopSoundBuffer(SoundBuffer* b) {
  SDL_LockAudioDevice(M().device);
  b->playing = false;
  SDL_UnlockAudioDevice(M().device);
}

void SetSoundBufferPosition(SoundBuffer* b, std::uint32_t byteOffset) {
  SDL_LockAudioDevice(M().device);
  b->position = std::uint64_t{std::min(byteOffset / b->format.blockAlign, b->frames)} << 32;
  SDL_UnlockAudioDevice(M().device);
}

std::uint32_t GetSoundBufferFrequency(SoundBuffer* b) { return b->frequency; }

void SetSoundBufferFrequency(SoundBuffer* b, std::uint32_t hz) {
  SDL_LockAudioDevice(M().device);
  b->frequency = hz == 0 ? b->format.samplesPerSec : std::clamp<std::uint32_t>(hz, 100, 200000);
  SDL_UnlockAudioDevice(M().device);
}

void SetSoundBufferVolume(SoundBuffer* b, int volume) {
  SDL_LockAudioDevice(M().device);
  b->volume = std::clamp(volume, -10000, 0);
  audio::UpdateGains(b);
  SDL_UnlockAudioDevice(M().device);
}

void SetSoundBufferPan(SoundBuffer* b, int pan) {
  SDL_LockAudioDevice(M().device);
  b->pan = std::clamp(pan, -10000, 10000);
  audio::UpdateGains(b);
  SDL_UnlockAudioDevice(M().device);
}

bool IsSoundBufferPlaying(SoundBuffer* b) {
  SDL_LockAudioDevice(M().device);
  const bool playing = b->playing;
  SDL_UnlockAudioDevice(M().device);
  return playing;
}

void ReleaseSoundBuffer(SoundBuffer* b) {
  auto& m = M();
  if (!b) return;
  SDL_LockAudioDevice(m.device);
  m.buffers.erase(std::remove(m.buffers.begin(), m.buffers.end(), b), m.buffers.end());
  SDL_UnlockAudioDevice(m.device);
  delete b;
}

void MessageBeep() {
  auto& m = M();
  if (!m.device || !m.beep) return;  // no device: the box comes without a sound
  SDL_LockAudioDevice(m.device);
  m.beep->position = 0;
  m.beep->playing = true;
  SDL_UnlockAudioDevice(m.device);
}

}  // namespace plat
