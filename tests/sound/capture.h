// Reading what SDL's disk audio driver captured: signed 16-bit stereo at 44.1 kHz.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/sound/wave_files.h"

namespace soundtest {

constexpr int kRate = 44100;

inline std::int16_t CapturedSample(const Bytes& raw, std::size_t frame, int channel) {
  return static_cast<std::int16_t>(raw[4 * frame + 2 * channel] | (raw[4 * frame + 2 * channel + 1] << 8));
}

// Loudness of the captured stream in 5 ms windows.
inline std::vector<double> Envelope(const Bytes& raw) {
  std::vector<double> out;
  const std::size_t frames = raw.size() / 4, window = kRate / 200;
  for (std::size_t at = 0; at + window <= frames; at += window) {
    double sum = 0;
    for (std::size_t i = at; i < at + window; ++i)
      for (int c = 0; c < 2; ++c) {
        const std::int16_t v = CapturedSample(raw, i, c);
        sum += static_cast<double>(v) * v;
      }
    out.push_back(std::sqrt(sum / (2.0 * window)));
  }
  return out;
}

constexpr double kSilent = 30.0;  // below this a window is silence
constexpr double kWindowMs = 5.0;

inline int FirstSound(const std::vector<double>& env) {
  for (std::size_t i = 0; i < env.size(); ++i)
    if (env[i] >= kSilent) return static_cast<int>(i);
  return -1;
}

// The longest run of silent windows in [from, to).
inline int LongestSilence(const std::vector<double>& env, int from, int to) {
  int longest = 0, run = 0;
  for (int i = from; i < to && i < static_cast<int>(env.size()); ++i) {
    run = env[i] < kSilent ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// The lines a run wrote on stderr, less SDL's own warning that the disk
// driver is in use.
inline std::vector<std::string> OurLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    if (!line.empty() && line.rfind("CRITICAL:", 0) != 0) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

}  // namespace soundtest
