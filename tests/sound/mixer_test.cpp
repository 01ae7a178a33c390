// The platform's mixer as heard in the captured stream: every PCM format at
// its own rate, volume and pan in hundredths of a decibel.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/platform.h"
#include "tests/sound/capture.h"

namespace {

using namespace soundtest;

// One mixer case: the PCM shape of the tone, the volume and pan passed to the buffer in hundredths
// of a decibel, and the amplitude each captured channel should reach compared with full volume.
struct MixCase {
  const char* label;
  unsigned bits, channels;
  std::uint32_t rate;
  int volume, pan;
  double left, right;  // expected amplitude factors
};

// Makes failure output name the case by its label instead of dumping its fields.
std::ostream& operator<<(std::ostream& os, const MixCase& c) { return os << c.label; }

class Mixer : public ::testing::TestWithParam<MixCase> {};

constexpr double kTone = 441.0, kAmplitude = 0.5, kSeconds = 0.5;

// A 441 Hz sine of amplitude 0.5 lasting 0.5 s in the case's format.
Bytes Tone(const MixCase& c) {
  Bytes out;
  // The cast truncates, so at 22050 Hz and 0.5 s this gives 11025 frames, and at 11025 Hz it gives
  // 5512.
  const int frames = static_cast<int>(c.rate * kSeconds);
  for (int i = 0; i < frames; ++i) {
    const double v = kAmplitude * std::sin(2 * M_PI * kTone * i / c.rate);
    for (unsigned ch = 0; ch < c.channels; ++ch) {
      // 8-bit PCM is unsigned and centred on 128, so the sine is offset and scaled by 127. 16-bit
      // PCM is signed, so it is rounded as int16 and its two's-complement bits are handed to
      // Add16.
      if (c.bits == 8) out.push_back(static_cast<unsigned char>(std::lround(128 + v * 127)));
      else Add16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
    }
  }
  return out;
}

TEST_P(Mixer, PlaysAtItsOwnRateWithLogarithmicVolumeAndPan) {
  const MixCase& c = GetParam();
  ScratchDir dir;
  plat::StartHeadless({});
  plat::UseDiskAudioWhenHeadless((dir.path() + "stream.raw").c_str());
  ASSERT_TRUE(plat::OpenSoundDevice());
  plat::PcmFormat f;
  f.formatTag = 1;
  f.channels = static_cast<std::uint16_t>(c.channels);
  f.samplesPerSec = c.rate;
  f.bitsPerSample = static_cast<std::uint16_t>(c.bits);
  // Bytes per frame: for example, stereo 16-bit gives 4, and at 48000 Hz avgBytesPerSec is then
  // 192000.
  f.blockAlign = static_cast<std::uint16_t>(c.channels * c.bits / 8);
  f.avgBytesPerSec = c.rate * f.blockAlign;
  const Bytes tone = Tone(c);
  plat::SoundBuffer* b = plat::CreateSoundBuffer(f, static_cast<std::uint32_t>(tone.size()));
  ASSERT_NE(b, nullptr);
  void* p1 = nullptr;
  void* p2 = nullptr;
  std::uint32_t n1 = 0, n2 = 0;
  ASSERT_TRUE(plat::LockSoundBuffer(b, 0, static_cast<std::uint32_t>(tone.size()), &p1, &n1, &p2, &n2));
  // The lock starts at 0 and spans the whole buffer, so the tone is copied into the first region
  // alone and p2 is left untouched.
  std::copy(tone.begin(), tone.end(), static_cast<unsigned char*>(p1));
  plat::UnlockSoundBuffer(b);
  // The buffer keeps the rate it was created with, whatever rate the device runs at.
  EXPECT_EQ(plat::GetSoundBufferFrequency(b), c.rate);
  plat::SetSoundBufferVolume(b, c.volume);
  plat::SetSoundBufferPan(b, c.pan);
  plat::PlaySoundBuffer(b);
  // 800 ms is well past the 0.5 s tone, so a buffer played once must have stopped by itself by
  // now.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  EXPECT_FALSE(plat::IsSoundBufferPlaying(b));
  plat::ReleaseSoundBuffer(b);
  plat::CloseSoundDevice();
  plat::UseDiskAudioWhenHeadless(nullptr);

  const Bytes raw = ReadFile(dir.path() + "stream.raw");
  std::size_t first = 0, last = 0;
  bool any = false;
  // The capture is read as four-byte frames with two channels. The first and last frame where
  // either channel is nonzero bound the tone, and their span measures how long it sounded.
  for (std::size_t i = 0; i < raw.size() / 4; ++i)
    if (CapturedSample(raw, i, 0) != 0 || CapturedSample(raw, i, 1) != 0) {
      if (!any) first = i;
      any = true;
      last = i;
    }
  // Only the VolumeOff case expects nothing at all in the stream.
  if (c.left == 0 && c.right == 0) {
    EXPECT_FALSE(any);
    return;
  }
  ASSERT_TRUE(any);
  // The frame span is divided by the capture's rate kRate, so the tone must last 0.5 s at the
  // device rate, whatever rate it was written at.
  EXPECT_NEAR(static_cast<double>(last - first + 1) / kRate, kSeconds, 0.01);
  // frequency from the rising zero crossings, loudness from the RMS
  const int louder = c.left >= c.right ? 0 : 1;
  int rising = 0;
  double sum[2] = {0, 0};
  for (std::size_t i = first + 1; i <= last; ++i) {
    // Each step from negative to non-negative is one period. 0.5 s of 441 Hz gives about 220 of
    // them, and 220 / 0.5 = 440, within the 6 Hz allowed.
    if (CapturedSample(raw, i - 1, louder) < 0 && CapturedSample(raw, i, louder) >= 0) ++rising;
    for (int ch = 0; ch < 2; ++ch) sum[ch] += std::pow(CapturedSample(raw, i, ch) / 32768.0, 2);
  }
  EXPECT_NEAR(rising / kSeconds, kTone, 6.0);
  // The RMS of a sine of amplitude 0.5 of full scale is 0.5/√2, about 0.354. Dividing each
  // channel's measured RMS by it gives that channel's amplitude factor.
  const double full = kAmplitude / std::sqrt(2.0);
  EXPECT_NEAR(std::sqrt(sum[0] / (last - first)) / full, c.left, 0.03);
  EXPECT_NEAR(std::sqrt(sum[1] / (last - first)) / full, c.right, 0.03);
}

// The factors follow 10^(dB/20): -600 gives 0.501 and -2000 gives 0.1. A pan of -1000 keeps the
// left channel whole and cuts the right to 0.316, and +2000 does the mirror image. -10000 is
// expected to be silent.
INSTANTIATE_TEST_SUITE_P(
    Sound, Mixer,
    ::testing::Values(MixCase{"Mono16At22050", 16, 1, 22050, 0, 0, 1.0, 1.0},
                      MixCase{"Mono8At11025", 8, 1, 11025, 0, 0, 1.0, 1.0},
                      MixCase{"Stereo16At48000", 16, 2, 48000, 0, 0, 1.0, 1.0},
                      MixCase{"Stereo8At8000", 8, 2, 8000, 0, 0, 1.0, 1.0},
                      MixCase{"VolumeMinus6dB", 16, 1, 44100, -600, 0, 0.501, 0.501},
                      MixCase{"VolumeMinus20dB", 16, 1, 44100, -2000, 0, 0.1, 0.1},
                      MixCase{"PanLeft10dB", 16, 1, 44100, 0, -1000, 1.0, 0.316},
                      MixCase{"PanRight20dB", 16, 1, 44100, 0, 2000, 0.1, 1.0},
                      MixCase{"VolumeOff", 16, 1, 44100, -10000, 0, 0.0, 0.0}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
