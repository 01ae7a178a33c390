// Writes the game's two sound effects and two pieces of music:
//   SOUND/SHOT.WAV, SOUND/BOM.WAV (16-bit PCM, canonical 44-byte header)
//   MIDI/VORNAX1.MID (stage music), MIDI/OPN1.MID (ending and title music)
// Usage: make_sounds OUTPUT_DIR. The output is the same on every run.
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// ---- WAVE ------------------------------------------------------------------

constexpr int kWaveRate = 22050;

void Put16(std::vector<unsigned char>& out, unsigned v) {
  out.push_back(static_cast<unsigned char>(v & 0xFF));
  out.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}
void Put32(std::vector<unsigned char>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
void PutTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

std::vector<unsigned char> WaveImage(const std::vector<float>& samples) {
  std::vector<unsigned char> out;
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  PutTag(out, "RIFF");
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kWaveRate);
  Put32(out, kWaveRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : samples) {
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(out, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  }
  return out;
}

// A small fixed noise source, so every build writes the same bytes.
struct Noise {
  std::uint32_t state = 0x2545F491u;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// A bright shot: a falling square-ish tone with a click of noise, 0.1 s.
std::vector<float> Shot() {
  const int n = kWaveRate / 10;
  std::vector<float> out(n);
  Noise noise;
  double phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kWaveRate;
    const double hz = 700.0 + 1900.0 * std::exp(-t / 0.025);
    phase += 2 * M_PI * hz / kWaveRate;
    const double tone = std::tanh(4.0 * std::sin(phase));
    const double click = i < kWaveRate / 200 ? noise.Next() * 0.5 : 0.0;
    const double envelope = std::min(1.0, i / 40.0) * std::exp(-t / 0.03) * std::min(1.0, (n - i) / 60.0);
    out[i] = static_cast<float>((tone * 0.45 + click) * envelope);
  }
  return out;
}

// An explosion: noise through a low-pass whose cutoff falls, over a falling
// rumble, 0.6 s.
std::vector<float> Explosion() {
  const int n = kWaveRate * 6 / 10;
  std::vector<float> out(n);
  Noise noise;
  double low = 0.0, phase = 0.0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kWaveRate;
    const double cutoff = 150.0 + 2900.0 * std::exp(-t / 0.12);
    const double k = 1.0 - std::exp(-2 * M_PI * cutoff / kWaveRate);
    low += (noise.Next() - low) * k;
    phase += 2 * M_PI * (35.0 + 85.0 * std::exp(-t / 0.15)) / kWaveRate;
    const double envelope = std::min(1.0, i / 110.0) * std::exp(-t / 0.2) * std::min(1.0, (n - i) / 1100.0);
    out[i] = static_cast<float>(std::tanh((low * 2.2 + std::sin(phase) * 0.6) * envelope * 1.4) * 0.85);
  }
  return out;
}

// ---- Standard MIDI files ------------------------------------------------------

constexpr int kDivision = 480;  // ticks per quarter note

struct Event {
  int tick;
  int order;  // at one tick: ends of notes first, then settings, then starts
  std::vector<unsigned char> bytes;
};

struct Track {
  std::vector<Event> events;
  void Add(int tick, int order, std::vector<unsigned char> bytes) {
    events.push_back(Event{tick, order, std::move(bytes)});
  }
  void Program(int channel, int program) {
    Add(0, 1, {static_cast<unsigned char>(0xC0 | channel), static_cast<unsigned char>(program)});
  }
  void Control(int channel, int control, int value) {
    Add(0, 1, {static_cast<unsigned char>(0xB0 | channel), static_cast<unsigned char>(control),
               static_cast<unsigned char>(value)});
  }
  // Program, volume and reverb depth of the track's channel.
  void Instrument(int channel, int program, int volume, int reverb) {
    if (program >= 0) Program(channel, program);
    Control(channel, 7, volume);
    Control(channel, 91, reverb);
  }
  void Note(int channel, int tick, int length, int key, int velocity) {
    const auto ch = static_cast<unsigned char>(channel);
    Add(tick, 2, {static_cast<unsigned char>(0x90 | ch), static_cast<unsigned char>(key),
                  static_cast<unsigned char>(velocity)});
    Add(tick + length, 0, {static_cast<unsigned char>(0x80 | ch), static_cast<unsigned char>(key), 0});
  }
};

void PutVarLen(std::vector<unsigned char>& out, std::uint32_t v) {
  unsigned char bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<unsigned char>(v & 0x7F);
    v >>= 7;
  } while (v);
  while (n > 1) out.push_back(static_cast<unsigned char>(bytes[--n] | 0x80));
  out.push_back(bytes[0]);
}

void PutBig(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

// Format 1; every track ends on the same tick, the length of the loop.
std::vector<unsigned char> MidiImage(std::vector<Track> tracks, int endTick) {
  std::vector<unsigned char> out;
  PutTag(out, "MThd");
  PutBig(out, 6, 4);
  PutBig(out, 1, 2);
  PutBig(out, static_cast<std::uint32_t>(tracks.size()), 2);
  PutBig(out, kDivision, 2);
  for (Track& track : tracks) {
    std::stable_sort(track.events.begin(), track.events.end(), [](const Event& a, const Event& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<unsigned char> body;
    int last = 0;
    for (const Event& e : track.events) {
      PutVarLen(body, static_cast<std::uint32_t>(e.tick - last));
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
      last = e.tick;
    }
    PutVarLen(body, static_cast<std::uint32_t>(endTick - last));
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    PutTag(out, "MTrk");
    PutBig(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
  }
  return out;
}

Track TempoTrack(int bpm, const char* title) {
  Track t;
  std::vector<unsigned char> name = {0xFF, 0x03, static_cast<unsigned char>(std::string(title).size())};
  name.insert(name.end(), title, title + std::string(title).size());
  t.Add(0, 1, name);
  const std::uint32_t micros = 60000000u / static_cast<std::uint32_t>(bpm);
  t.Add(0, 1, {0xFF, 0x51, 0x03, static_cast<unsigned char>(micros >> 16),
               static_cast<unsigned char>((micros >> 8) & 0xFF), static_cast<unsigned char>(micros & 0xFF)});
  t.Add(0, 1, {0xFF, 0x58, 0x04, 4, 2, 24, 8});  // 4/4
  return t;
}

// Chords as a root key and three tones above it.
struct Chord {
  int root;
  int third, fifth, seventh;
};
Chord Minor(int root) { return {root, 3, 7, 10}; }
Chord Major(int root) { return {root, 4, 7, 11}; }
Chord Dominant(int root) { return {root, 4, 7, 10}; }

constexpr int kA = 57, kC = 48, kD = 50, kE = 52, kF = 53, kG = 55;

// The stage piece: 150 beats a minute, 40 bars (64 s), A minor, driving.
std::vector<unsigned char> StageMusic() {
  const int bar = kDivision * 4, eighth = kDivision / 2;
  std::vector<Chord> bars;
  auto add = [&](std::initializer_list<Chord> chords) { bars.insert(bars.end(), chords); };
  add({Minor(kA), Minor(kA), Major(kF), Dominant(kE)});                  // intro
  for (int i = 0; i < 4; ++i) add({Minor(kA), Major(kF), Major(kC), Major(kG)});   // A
  for (int i = 0; i < 2; ++i)
    add({Minor(kD), Minor(kA), Dominant(kE), Minor(kA), Major(kF), Major(kG), Minor(kA), Dominant(kE)});  // B
  add({Minor(kA), Major(kF), Major(kG), Dominant(kE)});                  // back to the top
  const int end = static_cast<int>(bars.size()) * bar;

  Track melody, bass, chords, drums;
  melody.Instrument(0, 81, 92, 40);
  bass.Instrument(1, 38, 110, 20);
  chords.Instrument(2, 89, 70, 60);  // a warm pad: strings cost twice the voices
  drums.Instrument(9, -1, 110, 30);

  // the melody's rhythm in eighths: (start, length, chord tone)
  struct Step {
    int at, length, tone;
  };
  const Step motifA[] = {{0, 2, 2}, {2, 1, 1}, {3, 1, 2}, {4, 2, 3}, {6, 2, 4}};
  const Step motifB[] = {{0, 3, 4}, {3, 1, 3}, {4, 1, 2}, {5, 1, 1}, {6, 2, 0}};
  const Step motifC[] = {{0, 1, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 4, 4}};
  for (int b = 0; b < static_cast<int>(bars.size()); ++b) {
    const Chord& c = bars[b];
    const int start = b * bar;
    const int tones[] = {c.root + 12, c.root + 12 + c.third, c.root + 12 + c.fifth, c.root + 24,
                         c.root + 24 + c.third};
    // bass: driving eighths on the root, an octave jump on the off-beats of beat 4
    for (int e = 0; e < 8; ++e) {
      const int key = c.root - 24 + (e == 7 ? 12 : 0);
      bass.Note(1, start + e * eighth, eighth - 30, key, e % 2 ? 88 : 108);
    }
    // chords: held the whole bar
    for (int tone : {c.root, c.root + c.third, c.root + c.fifth})
      chords.Note(2, start, bar - 10, tone, 64);
    // drums: kick on 1 and 3 (and the "and" of 3), snare on 2 and 4, hats on eighths
    for (int e = 0; e < 8; ++e) drums.Note(9, start + e * eighth, eighth / 2, e == 7 ? 46 : 42, e % 2 ? 60 : 80);
    for (int at : {0, 4, 5}) drums.Note(9, start + at * eighth, eighth / 2, 36, 112);
    for (int at : {2, 6}) drums.Note(9, start + at * eighth, eighth / 2, 38, 104);
    if (b % 8 == 4) drums.Note(9, start, kDivision, 49, 100);
    if (b % 4 == 3) for (int at : {6, 7}) drums.Note(9, start + at * eighth, eighth / 2, 38, 90);
    // melody: silent in the intro and the last four bars
    if (b < 4 || b >= static_cast<int>(bars.size()) - 4) continue;
    const Step* motif = b < 20 ? (b % 4 == 3 ? motifC : motifA) : (b % 2 ? motifC : motifB);
    for (int s = 0; s < 5; ++s) {
      const Step& step = motif[s];
      melody.Note(0, start + step.at * eighth, step.length * eighth - 20, tones[step.tone], 100);
    }
  }
  return MidiImage({TempoTrack(150, "VORNAX1"), melody, bass, chords, drums}, end);
}

// The ending and title piece: 80 beats a minute, 16 bars (48 s), C major, calm.
std::vector<unsigned char> EndingMusic() {
  const int bar = kDivision * 4, eighth = kDivision / 2;
  const Chord bars[] = {Major(kC), Minor(kA), Major(kF), Major(kG), Major(kC), Minor(kE),
                        Major(kF), Major(kG), Minor(kA), Major(kF), Major(kC), Major(kG),
                        Major(kF), Major(kG), Major(kC), Dominant(kG)};
  const int count = static_cast<int>(sizeof bars / sizeof bars[0]);
  const int end = count * bar;

  Track melody, bass, piano, strings;
  melody.Instrument(0, 73, 96, 70);
  bass.Instrument(1, 32, 96, 30);
  piano.Instrument(2, 0, 82, 60);
  strings.Instrument(3, 49, 60, 80);

  // the melody's bars: (start in eighths, length in eighths, tone index)
  struct Step {
    int at, length, tone;
  };
  const Step phrase1[] = {{0, 3, 2}, {3, 1, 1}, {4, 4, 0}};
  const Step phrase2[] = {{0, 2, 0}, {2, 2, 1}, {4, 4, 2}};
  const Step phrase3[] = {{0, 6, 3}, {6, 2, 2}, {8, 0, 0}};
  for (int b = 0; b < count; ++b) {
    const Chord& c = bars[b];
    const int start = b * bar;
    bass.Note(1, start, bar / 2 - 20, c.root - 12, 80);
    bass.Note(1, start + bar / 2, bar / 2 - 20, c.root - 12 + c.fifth, 72);
    for (int tone : {c.root, c.root + c.third, c.root + c.fifth, c.root + c.seventh})
      strings.Note(3, start, bar - 10, tone, 50);
    const int arpeggio[] = {c.root, c.root + c.fifth, c.root + 12, c.root + 12 + c.third,
                            c.root + 12 + c.fifth, c.root + 12 + c.third, c.root + 12, c.root + c.fifth};
    for (int e = 0; e < 8; ++e) piano.Note(2, start + e * eighth, eighth - 10, arpeggio[e], e == 0 ? 70 : 56);
    if (b == count - 1) continue;  // the last bar breathes before the loop
    const int tones[] = {c.root + 24, c.root + 24 + c.third, c.root + 24 + c.fifth, c.root + 36};
    const Step* phrase = b % 4 == 3 ? phrase3 : (b % 2 ? phrase2 : phrase1);
    for (int s = 0; s < 3; ++s)
      if (phrase[s].length) melody.Note(0, start + phrase[s].at * eighth, phrase[s].length * eighth - 30,
                                        tones[phrase[s].tone], 84);
  }
  return MidiImage({TempoTrack(80, "OPN1"), melody, bass, piano, strings}, end);
}

bool Write(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
    return false;
  }
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sounds OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (const char* sub : {"/SOUND", "/MIDI"}) mkdir((dir + sub).c_str(), 0755);
  const bool ok = Write(dir + "/SOUND/SHOT.WAV", WaveImage(Shot())) &&
                  Write(dir + "/SOUND/BOM.WAV", WaveImage(Explosion())) &&
                  Write(dir + "/MIDI/VORNAX1.MID", StageMusic()) &&
                  Write(dir + "/MIDI/OPN1.MID", EndingMusic());
  return ok ? 0 : 1;
}
