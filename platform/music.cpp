// The sequencer's command strings, played by FluidSynth into the mixer's
// stream. One piece under one alias at a time.
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/audio_internal.h"
#include "platform/internal.h"

namespace plat {
namespace audio {
namespace {

enum : std::uint32_t {
  kDone = 0,
  kNotUnderstood = 1,
  kNotOpen = 2,
  kCannotOpen = 3,
  kAlreadyOpen = 4,
};

constexpr int kDeviceId = 1;  // lParam of the notification
constexpr int kSlice = 64;    // frames rendered between end checks

const char* const kSoundFonts[] = {"/usr/share/sounds/sf2/TimGM6mb.sf2",
                                   "/usr/share/sounds/sf2/default-GM.sf2"};

struct Sequencer {
  // main thread only
  std::string alias;  // empty while closed
  std::vector<unsigned char> midi;
  std::vector<std::string> log;  // headless only
  bool synthFailed = false;  // no synthesizer this run, said once
  std::string soundFont;     // tests: the one soundfont to try
  // shared with the audio thread, under the device lock
  std::string path;  // named when the synthesizer cannot play it
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  bool playing = false;
  int ringFrames = 0;  // after the end: the last notes and the reverb die away
  int totalTicks = 0;  // the piece's last event, once the player has read it
  bool notifyPending = false;
  bool unreadable = false;  // the synthesizer could not read the file
};

Sequencer& S() {
  // Never destroyed, like the mixer that renders it from the device's thread.
  static Sequencer* s = new Sequencer;
  return *s;
}

// From the audio thread to the queue; never destroyed, like the sequencer.
struct Notices {
  std::mutex mutex;
  std::vector<std::uintptr_t> flags;
  std::vector<std::string> silent;  // pieces the synthesizer could not play, and why
};
Notices& PendingNotices() {
  static Notices* n = new Notices;
  return *n;
}

void Notice(std::uintptr_t flag) {
  std::lock_guard<std::mutex> lock(PendingNotices().mutex);
  PendingNotices().flags.push_back(flag);
}

// Audio thread: said from the main thread at its next look at the queue.
void Silent(const std::string& path, const std::string& cause) {
  std::lock_guard<std::mutex> lock(PendingNotices().mutex);
  PendingNotices().silent.push_back(path + "\n" + cause);
}

// FluidSynth's errors, kept to go into our own line about the piece rather
// than printed as they come (a broken piece would print one per attempt).
struct SynthErrors {
  std::mutex mutex;
  std::string first;  // since the last Take
};
SynthErrors& Errors() {
  static SynthErrors* e = new SynthErrors;
  return *e;
}

void KeepSynthError(int, const char* message, void*) {
  std::lock_guard<std::mutex> lock(Errors().mutex);
  if (Errors().first.empty() && message) Errors().first = message;
}

std::string TakeSynthError() {
  std::lock_guard<std::mutex> lock(Errors().mutex);
  std::string e;
  e.swap(Errors().first);
  return e;
}

// Once per piece and cause: the game starts the same piece again and again.
void SayPieceSilent(const std::string& path, const std::string& cause) {
  static std::set<std::string>* said = new std::set<std::string>;
  const std::string line = "music is silent: " + path + ": " + cause;
  if (!said->insert(line).second) return;
  std::fprintf(stderr, "platform: %s\n", line.c_str());
}

// Main thread, with the device locked from here on where the audio thread
// could see the change.
struct DeviceLock {
  DeviceLock() { SDL_LockAudioDevice(Device()); }
  ~DeviceLock() { SDL_UnlockAudioDevice(Device()); }
};

// FluidSynth loads a soundfont's samples in an OpenMP parallel region, and
// the OpenMP runtime ends the whole process when it cannot start a thread
// for one (a process limit). With one thread for the regions this thread
// starts it starts none, and the load is no slower.
void OneOpenMpThreadHere() {
  // Looked up, not linked: absent when FluidSynth is built without OpenMP.
  using SetThreads = void (*)(int);
  if (auto set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
}

}  // namespace

bool StartSynth() {
  // The device's opening starts it on a thread of its own; a piece's opening
  // waits here for that one to finish.
  static std::mutex starting;
  std::lock_guard<std::mutex> one(starting);
  auto& s = S();
  if (s.synth) return true;
  if (s.synthFailed) return false;
  fluid_set_log_function(FLUID_PANIC, KeepSynthError, nullptr);
  fluid_set_log_function(FLUID_ERR, KeepSynthError, nullptr);
  fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
  fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
  fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
  s.settings = new_fluid_settings();
  fluid_settings_setnum(s.settings, "synth.sample-rate", kRate);
  fluid_settings_setnum(s.settings, "synth.gain", 0.5);
  fluid_settings_setint(s.settings, "synth.chorus.active", 0);
  fluid_settings_setint(s.settings, "synth.polyphony", 96);
  fluid_synth_t* synth = new_fluid_synth(s.settings);
  if (!synth) {
    const std::string why = TakeSynthError();
    NoteOnce("music is silent: the synthesizer cannot start", why.c_str());
    delete_fluid_settings(s.settings);
    s.settings = nullptr;
    s.synthFailed = true;
    return false;
  }
  std::vector<std::string> fonts(std::begin(kSoundFonts), std::end(kSoundFonts));
  if (!s.soundFont.empty()) fonts = {s.soundFont};
  OneOpenMpThreadHere();
  int font = FLUID_FAILED;
  std::string tried;
  for (const std::string& path : fonts) {
    tried += (tried.empty() ? "" : ", ") + path;
    if (!fluid_is_soundfont(path.c_str())) continue;
    font = fluid_synth_sfload(synth, path.c_str(), 1);
    if (font != FLUID_FAILED) break;
  }
  // FluidSynth's own lines here only say the files could not be opened
  TakeSynthError();
  if (font == FLUID_FAILED) {
    NoteOnce("music is silent all this run: no General MIDI soundfont", tried.c_str());
    delete_fluid_synth(synth);
    delete_fluid_settings(s.settings);
    s.settings = nullptr;
    s.synthFailed = true;
    return false;
  }
  DeviceLock lock;
  s.synth = synth;
  return true;
}

namespace {

// A fresh player at the start of the piece; the device is locked.
void RewindLocked() {
  auto& s = S();
  TakeSynthError();
  if (s.player) delete_fluid_player(s.player);
  s.player = new_fluid_player(s.synth);
  if (s.player) fluid_player_add_mem(s.player, s.midi.data(), s.midi.size());
  s.playing = false;
  s.totalTicks = 0;
  s.unreadable = false;
}

void AbortNotifyLocked(std::uintptr_t why) {
  auto& s = S();
  if (!s.notifyPending) return;
  s.notifyPending = false;
  PostMessage(MM_MCINOTIFY, why, kDeviceId);
}

// The file's bytes; false with the reason when it cannot be the sequencer's.
bool ReadMidiFile(const std::string& path, std::vector<unsigned char>& out, std::string& why) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  out.clear();
  unsigned char chunk[4096];
  std::size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
    out.insert(out.end(), chunk, chunk + n);
    if (out.size() > (16u << 20)) break;  // no piece of ours is that big
  }
  std::fclose(f);
  if (out.size() > (16u << 20)) why = "too big for a piece";
  else if (out.size() < 14 || std::memcmp(out.data(), "MThd", 4) != 0) why = "not a MIDI file";
  else return true;
  return false;
}

std::uint32_t Open(const std::string& path, const std::string& alias) {
  auto& s = S();
  if (!s.alias.empty()) return kAlreadyOpen;
  if (!Device()) return kCannotOpen;  // no device: said once when it failed
  std::vector<unsigned char> bytes;
  std::string why;
  if (!ReadMidiFile(path, bytes, why)) {
    SayPieceSilent(path, why);
    return kCannotOpen;
  }
  AwaitSynthStart();
  if (!StartSynth()) return kCannotOpen;
  DeviceLock lock;
  s.midi.swap(bytes);
  s.path = path;
  s.alias = alias;
  RewindLocked();
  return kDone;
}

void CloseLocked() {
  auto& s = S();
  AbortNotifyLocked(MCI_NOTIFY_ABORTED);
  if (s.player) delete_fluid_player(s.player);
  s.player = nullptr;
  s.playing = false;
  s.ringFrames = 0;
  if (s.synth) fluid_synth_system_reset(s.synth);
  s.alias.clear();
  s.midi.clear();
}

// Splits on single spaces.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t space = text.find(' ', at);
    const std::size_t end = space == std::string::npos ? text.size() : space;
    words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

bool IsAliasWord(const std::string& w) {
  if (w.empty()) return false;
  for (char c : w)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

// "open \"PATH\" type sequencer alias A": the path ends at the next quote, and
// what follows must be exactly the rest of the form, so a quote inside the
// path can never turn into words of the command.
bool ParseOpen(const std::string& cmd, std::string& path, std::string& alias) {
  static const std::string head = "open \"";
  static const std::string middle = "\" type sequencer alias ";
  if (cmd.compare(0, head.size(), head) != 0) return false;
  const std::size_t close = cmd.find('"', head.size());
  if (close == std::string::npos) return false;
  path = cmd.substr(head.size(), close - head.size());
  if (path.empty() || cmd.compare(close, middle.size(), middle) != 0) return false;
  alias = cmd.substr(close + middle.size());
  return IsAliasWord(alias);
}

void Answer(char* answer, std::size_t size, const char* text) {
  if (!answer || size == 0) return;
  std::snprintf(answer, size, "%s", text);
}

}  // namespace

void RenderMusic(float* left, float* right, int frames) {
  auto& s = S();
  if (!s.synth) return;
  if (!s.playing && s.ringFrames <= 0) return;
  if (!s.playing) s.ringFrames -= frames;
  float l[kSlice], r[kSlice];
  for (int at = 0; at < frames; at += kSlice) {
    const int n = frames - at < kSlice ? frames - at : kSlice;
    fluid_synth_write_float(s.synth, n, l, 0, 1, r, 0, 1);
    for (int i = 0; i < n; ++i) {
      left[at + i] += l[i];
      right[at + i] += r[i];
    }
    if (!s.playing || !s.player) continue;
    // The end is the last event's tick, not the player's own "done", which
    // comes only after the last notes have died away.
    // counting the ticks walks every track, so once per piece is enough
    if (s.totalTicks == 0) s.totalTicks = fluid_player_get_total_ticks(s.player);
    const int total = s.totalTicks;
    const bool done = fluid_player_get_status(s.player) == FLUID_PLAYER_DONE;
    if (done) {
      // The player reads the file at its first tick here; a piece cut short
      // after whole tracks still has ticks, but FluidSynth said why it stopped.
      std::string why = TakeSynthError();
      if (total == 0 && why.empty()) why = "nothing to play";
      if (!why.empty()) {
        s.unreadable = true;
        s.playing = false;
        s.notifyPending = false;  // an end that never comes: nothing restarts it
        Silent(s.path, "the synthesizer cannot play it: " + why);
        continue;
      }
    }
    if ((total > 0 && fluid_player_get_current_tick(s.player) >= total) || done) {
      fluid_player_stop(s.player);
      s.playing = false;
      s.ringFrames = 2 * kRate;
      if (s.notifyPending) Notice(MCI_NOTIFY_SUCCESSFUL);
      s.notifyPending = false;
    }
  }
}

void ShutMusic() {
  auto& s = S();
  {
    DeviceLock lock;
    CloseLocked();
    if (s.synth) delete_fluid_synth(s.synth);
    s.synth = nullptr;
  }
  if (s.settings) delete_fluid_settings(s.settings);
  s.settings = nullptr;
}

}  // namespace audio

namespace detail {

void DeliverAudioNotifications() {
  std::vector<std::uintptr_t> ready;
  std::vector<std::string> silent;
  {
    std::lock_guard<std::mutex> lock(audio::PendingNotices().mutex);
    ready.swap(audio::PendingNotices().flags);
    silent.swap(audio::PendingNotices().silent);
  }
  for (const std::string& s : silent) {
    const std::size_t cut = s.find('\n');
    audio::SayPieceSilent(s.substr(0, cut), s.substr(cut + 1));
  }
  for (std::uintptr_t flag : ready) PostMessage(MM_MCINOTIFY, flag, audio::kDeviceId);
}

}  // namespace detail

std::uint32_t MciSendString(const char* command, char* answer, std::size_t answerSize,
                            bool notify) {
  using namespace audio;
  auto& s = S();
  Answer(answer, answerSize, "");
  const std::string cmd = command ? command : "";
  if (IsHeadless()) s.log.push_back(cmd);

  std::string path, alias;
  if (ParseOpen(cmd, path, alias)) return Open(path, alias);

  const std::vector<std::string> w = Words(cmd);
  const bool known = (w.size() == 2 && (w[0] == "stop" || w[0] == "close" || w[0] == "play")) ||
                     (w.size() == 3 && w[0] == "play" && w[2] == "notify") ||
                     (w.size() == 4 && w[0] == "seek" && w[2] == "to" && w[3] == "start") ||
                     (w.size() == 3 && w[0] == "status" && w[2] == "mode");
  if (!known) {
    std::fprintf(stderr, "platform: sequencer command not understood: %s\n", cmd.c_str());
    return kNotUnderstood;
  }
  if (s.alias.empty() || w[1] != s.alias) return kNotOpen;

  DeviceLock lock;
  if (w[0] == "status") {
    Answer(answer, answerSize, s.playing ? "playing" : "stopped");
  } else if (w[0] == "play") {
    AbortNotifyLocked(MCI_NOTIFY_SUPERSEDED);
    if (s.player && !s.unreadable) {
      if (!s.playing) fluid_player_play(s.player);
      s.playing = true;
      s.notifyPending = notify && w.size() == 3;
    }
  } else if (w[0] == "seek") {
    AbortNotifyLocked(MCI_NOTIFY_ABORTED);
    fluid_synth_all_notes_off(s.synth, -1);
    RewindLocked();
  } else if (w[0] == "stop") {
    AbortNotifyLocked(MCI_NOTIFY_ABORTED);
    if (s.player) fluid_player_stop(s.player);
    s.playing = false;
    s.ringFrames = 0;  // silent at once: no note and no reverb left
    fluid_synth_system_reset(s.synth);
  } else {
    CloseLocked();
  }
  return kDone;
}

void UseSoundFont(const char* path) {
  audio::S().soundFont = path ? path : "";
  audio::S().synthFailed = false;
}

int MciCommandCount() { return static_cast<int>(audio::S().log.size()); }

std::string MciCommand(int index) {
  const auto& log = audio::S().log;
  if (index < 0 || index >= static_cast<int>(log.size())) return std::string();
  return log[static_cast<std::size_t>(index)];
}

}  // namespace plat
