// The music: the command strings the engine sends, and what the sequencer
// makes of them in the stream captured by SDL's disk audio driver.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/engine.h"
#include "platform/platform.h"
#include "tests/sound/capture.h"
#include "tests/sound/wave_files.h"

namespace {

using namespace soundtest;
using Clock = std::chrono::steady_clock;

// Format 0, 120 beats a minute: an organ chord held for `beats` beats, the
// track ending on the chord's last tick, so the piece never falls silent.
Bytes HeldChord(int beats) {
  // 480 ticks per beat matches the division written in the header, so at 120 beats a minute
  // HeldChord(2) gives 960 ticks, which is one second.
  const int ticks = 480 * beats;
  Bytes track = {0x00, 0xC0, 19,                       // church organ
                 0x00, 0x90, 60, 100, 0x00, 0x90, 67, 100};
  // The delta is a two-byte variable-length number of 7-bit groups, so it holds only ticks below
  // 16384, that is beats up to 34. For 960 the bytes are 0x87 and 0x40.
  track.push_back(static_cast<unsigned char>(0x80 | ((ticks >> 7) & 0x7F)));
  track.push_back(static_cast<unsigned char>(ticks & 0x7F));
  track.insert(track.end(), {0x80, 60, 0, 0x00, 0x80, 67, 0, 0x00, 0xFF, 0x2F, 0x00});
  Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0};
  // The track length goes into a single byte after three zero bytes, so the track must stay under
  // 256 bytes; this one is 24.
  b.push_back(static_cast<unsigned char>(track.size()));
  b.insert(b.end(), track.begin(), track.end());
  return b;
}

// Returns the commands recorded from index `from` on, in order. Callers take MciCommandCount()
// first and pass it here, which isolates the commands caused by one step.
std::vector<std::string> CommandsSince(int from) {
  std::vector<std::string> out;
  for (int i = from; i < plat::MciCommandCount(); ++i) out.push_back(plat::MciCommand(i));
  return out;
}

class Music : public ::testing::Test {
 protected:
  // Plain Music tests run with the scratch directory as the program directory and a disk stream as
  // the device.
  void SetUp() override { Start(dir_.path(), true); }
  void TearDown() override {
    StopMidi();
    ReleaseSound();
    plat::UseDiskAudioWhenHeadless(nullptr);
    // Removes the delay setting GamePieces makes, so it does not leak into later tests in this
    // process.
    unsetenv("SDL_DISKAUDIODELAY");
  }
  // Can be called more than once in a test to restart headless with another program directory. The
  // stream file always stays in the scratch directory. Without a device no stream is given, and
  // InitSound must then report 0.
  void Start(const std::string& programDir, bool device) {
    plat::HeadlessOptions options;
    options.programDirectory = programDir;
    plat::StartHeadless(options);
    plat::SetWindowProcedure(WindowProc);
    stream_ = dir_.path() + "stream.raw";
    plat::UseDiskAudioWhenHeadless(device ? stream_.c_str() : nullptr);
    ASSERT_EQ(InitSound(), device ? 1 : 0);
    ResetMidi();
  }
  // Runs the message loop in real time; counts the successful ends.
  void Pump(int ms) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < until) {
      plat::Message msg;
      while (plat::PeekMessage(msg)) {
        // The end is counted before dispatch, so every successful end is counted, whether or not
        // WindowProc restarts the piece on it.
        if (msg.message == plat::MM_MCINOTIFY && msg.wParam == plat::MCI_NOTIFY_SUCCESSFUL) ++ends_;
        plat::DispatchMessage(msg);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Waits, without handling it, for the next successful end.
  bool WaitForEnd(plat::Message& out, int timeoutMs) {
    const auto until = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Clock::now() < until) {
      while (plat::PeekMessage(out))
        if (out.message == plat::MM_MCINOTIFY && out.wParam == plat::MCI_NOTIFY_SUCCESSFUL) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The stream's size divided by its four-byte frames marks where the capture stands at this
  // moment. Tests later turn that position into an envelope window.
  std::size_t StreamFrames() { return std::filesystem::file_size(stream_) / 4; }

  ScratchDir dir_;
  std::string stream_;
  int ends_ = 0;
};

TEST_F(Music, RestartsWithoutAGapAndStopLeavesSilence) {
  ASSERT_TRUE(dir_.Put("MIDI/LOOP.MID", HeldChord(2)));  // 1 s
  PlayMidi("MIDI/LOOP.MID", 1);
  // With a one-second piece that restarts on each end, 3.6 s should see at least three successful
  // ends.
  Pump(3600);
  EXPECT_GE(ends_, 3);
  const std::size_t stopFrame = StreamFrames();
  StopMidi();  // what 'T' does
  Pump(600);
  ReleaseSound();
  const std::vector<double> env = Envelope(ReadFile(stream_));
  const int first = FirstSound(env);
  ASSERT_GE(first, 0);
  // Converts the frame position at the stop into envelope windows of kRate/200 frames, that is
  // windows of 1/200 s.
  const int stopWindow = static_cast<int>(stopFrame / (kRate / 200));
  // More than 3 s of music must lie between the first sound and the stop.
  EXPECT_GT(stopWindow - first, 3000 / kWindowMs);
  // The check stops 20 windows short of the stop. Across every restart before that, no gap may
  // exceed 50 ms.
  EXPECT_LE(LongestSilence(env, first, stopWindow - 20) * kWindowMs, 50.0);
  // from shortly after the stop to the end of the capture: nothing
  const int quietFrom = stopWindow + 40;
  ASSERT_GT(static_cast<int>(env.size()), quietFrom + 40);
  // A silence as long as all the remaining windows means no sound at all after the stop.
  EXPECT_EQ(LongestSilence(env, quietFrom, static_cast<int>(env.size())),
            static_cast<int>(env.size()) - quietFrom);
}

TEST_F(Music, SecondPlayStopsTheFirstWhosePendingEndRestartsNothing) {
  ASSERT_TRUE(dir_.Put("MIDI/A.MID", HeldChord(1)));
  ASSERT_TRUE(dir_.Put("MIDI/B.MID", HeldChord(8)));
  PlayMidi("MIDI/A.MID", 1);
  plat::Message pending;
  // The first piece's successful end is caught but held back, undispatched.
  ASSERT_TRUE(WaitForEnd(pending, 3000));
  const int before = plat::MciCommandCount();
  // Starting a second piece stops and closes the open one before opening, seeking and playing the
  // new one.
  PlayMidi("MIDI/B.MID", 1);
  EXPECT_EQ(CommandsSince(before),
            (std::vector<std::string>{"stop midi", "close midi",
                                      "open \"" + dir_.path() + "MIDI/B.MID\" type sequencer alias midi",
                                      "seek midi to start", "play midi notify"}));
  const int afterPlay = plat::MciCommandCount();
  // The stale end from A is dispatched after B has started. The only command it may cause is a
  // mode query, and B goes on playing.
  plat::DispatchMessage(pending);  // the first piece's end arrives late
  Pump(100);
  EXPECT_EQ(CommandsSince(afterPlay), (std::vector<std::string>{"status midi mode"}));
  char mode[32];
  plat::MciSendString("status midi mode", mode, sizeof mode, false);
  EXPECT_STREQ(mode, "playing");
}

TEST_F(Music, EndOfAStoppedPieceRestartsNothing) {
  ASSERT_TRUE(dir_.Put("MIDI/A.MID", HeldChord(1)));
  PlayMidi("MIDI/A.MID", 1);
  plat::Message pending;
  ASSERT_TRUE(WaitForEnd(pending, 3000));
  // Once the music is stopped, the held end sends no command at all, not even a status query.
  StopMidi();
  const int before = plat::MciCommandCount();
  plat::DispatchMessage(pending);
  EXPECT_TRUE(CommandsSince(before).empty());
}

TEST_F(Music, UnreadablePieceStaysSilentAndSoundsStillPlay) {
  // A header followed by bytes that are not a track chunk, which the sequencer cannot read.
  Bytes bad = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 9, 0x01, 0xE0, 'J', 'U', 'N', 'K'};
  ASSERT_TRUE(dir_.Put("MIDI/BAD.MID", bad));
  ASSERT_TRUE(dir_.Put("SOUND/S.WAV", [] {
    Bytes samples;
    // A square wave: the sign flips every 25 samples. Negative values are cast to unsigned and
    // masked to 16 bits, which gives their two's-complement form.
    for (int i = 0; i < 11025; ++i) Add16(samples, static_cast<unsigned>(i % 50 < 25 ? 8000 : -8000) & 0xFFFF);
    return Riff({Chunk("fmt ", FmtBody({})), Chunk("data", samples)});
  }()));
  PlayMidi("MIDI/BAD.MID", 1);
  Pump(400);
  // An unreadable piece never reports a successful end, so nothing restarts it.
  EXPECT_EQ(ends_, 0);
  const std::size_t soundFrame = StreamFrames();
  const int id = znSound::LoadObject("SOUND/S.WAV", 1);
  ASSERT_EQ(id, 0);
  PlaySoundObject(id, -1);
  Pump(700);
  ReleaseSound();
  const std::vector<double> env = Envelope(ReadFile(stream_));
  const int soundWindow = static_cast<int>(soundFrame / (kRate / 200));
  // Silence from the start of the capture up to the play point, clamped to the capture's length,
  // shows the bad piece made no sound.
  EXPECT_EQ(LongestSilence(env, 0, soundWindow), std::min<int>(soundWindow, static_cast<int>(env.size())));
  // The first sound is allowed to come from 20 windows (100 ms) before the position sampled just
  // ahead of the play.
  EXPECT_GE(FirstSound(env), soundWindow - 20);
}

TEST_F(Music, ErrorBoxBeepsThroughTheDevice) {
  Pump(300);
  const std::size_t boxFrame = StreamFrames();
  // The box must beep through the sound device, reaching the stream between 100 ms before and 200
  // ms after the sampled position.
  ErrorBox("znSound::LoadObject", "WAVEリソースが見つかりません");
  Pump(400);
  ReleaseSound();
  const std::vector<double> env = Envelope(ReadFile(stream_));
  const int boxWindow = static_cast<int>(boxFrame / (kRate / 200));
  EXPECT_GE(FirstSound(env), boxWindow - 20);
  EXPECT_LT(FirstSound(env), boxWindow + 40);
}

// ---- commands without a device ----------------------------------------------------

class MusicCommands : public Music {
 protected:
  // No device: commands are still recorded, but nothing sounds.
  void SetUp() override { Start(dir_.path(), false); }
};

TEST_F(MusicCommands, StopMidiTwiceSendsItsCommandsOnce) {
  const int before = plat::MciCommandCount();
  // Without a device the file need not exist; the open, seek and play are still sent.
  PlayMidi("MIDI/OPN1.MID", 1);
  StopMidi();
  // The second stop sends nothing, because the first already closed the music, as MidiState.open
  // back at 0 shows.
  StopMidi();
  EXPECT_EQ(CommandsSince(before),
            (std::vector<std::string>{"open \"" + dir_.path() + "MIDI/OPN1.MID\" type sequencer alias midi",
                                      "seek midi to start", "play midi notify", "stop midi", "close midi"}));
  EXPECT_EQ(MidiState.open, 0);
}

TEST_F(MusicCommands, NotificationOtherThanSuccessRestartsNothing) {
  PlayMidi("MIDI/OPN1.MID", 1);
  const int before = plat::MciCommandCount();
  // Aborted and superseded notices are handed straight to WindowProc, and neither of them sends a
  // command.
  for (std::uintptr_t w : {plat::MCI_NOTIFY_ABORTED, plat::MCI_NOTIFY_SUPERSEDED})
    WindowProc(plat::MM_MCINOTIFY, w, 1);
  EXPECT_TRUE(CommandsSince(before).empty());
}

// A directory whose open command would not fit, or with a quote in its name,
// builds no open command: the music stays closed.
TEST_F(MusicCommands, DirectoryThatCannotBeQuotedOpensNothing) {
  const std::string name = "MIDI/OPN1.MID";
  // fixed is the length of the open command without the directory. longDir brings the whole
  // command to exactly 256 characters, and fitDir drops one 'd' to reach 255, which still opens.
  const std::size_t fixed = std::string("open \"\" type sequencer alias midi").size() + name.size();
  // This needs the scratch path to be shorter than the room the fixed part leaves.
  const std::string longDir = dir_.path() + std::string(256 - fixed - dir_.path().size() - 1, 'd') + "/";
  ASSERT_EQ(longDir.size() + fixed, 256u);
  const std::string fitDir = longDir.substr(0, longDir.size() - 2) + "/";
  // A directory whose name holds a quote followed by what would read as the command's own words.
  const std::string quoteDir = dir_.path() + "a\" type sequencer alias midi x/";
  struct Case {
    std::string dir;
    bool opens;
  };
  ::testing::internal::CaptureStderr();
  for (const Case& c : {Case{fitDir, true}, Case{longDir, false}, Case{quoteDir, false}}) {
    SCOPED_TRACE(c.dir);
    Start(c.dir, false);
    const int before = plat::MciCommandCount();
    PlayMidi(name.c_str(), 1);
    const std::vector<std::string> sent = CommandsSince(before);
    ASSERT_FALSE(sent.empty());
    // Only the fitting directory sends an open first. In the other cases play is still sent, but
    // with nothing open.
    EXPECT_EQ(sent.front().rfind("open ", 0) == 0, c.opens);
    EXPECT_EQ(sent.back(), "play midi notify");
    StopMidi();
  }
  // silent music says so, once for the run
  const std::vector<std::string> said = OurLines(::testing::internal::GetCapturedStderr());
  // Three starts in one test, yet the silent music is reported only once. main.cpp forgets such
  // lines only between tests.
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_NE(said[0].find("music is silent"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find(name), std::string::npos) << said[0];
}

// Sent straight to the command interpreter: the forged command must fail and open nothing under
// the alias midi, so the status query fails and leaves mode empty.
TEST_F(Music, QuoteInsideThePathCannotBecomeWordsOfTheCommand) {
  ASSERT_TRUE(dir_.Put("a", HeldChord(1)));
  char mode[32];
  const std::string forged =
      "open \"" + dir_.path() + "a\" type sequencer alias midi x/MIDI/OPN1.MID\" type sequencer alias midi";
  EXPECT_NE(plat::MciSendString(forged.c_str(), nullptr, 0, false), 0u);
  EXPECT_NE(plat::MciSendString("status midi mode", mode, sizeof mode, false), 0u);
  EXPECT_STREQ(mode, "");
  // The same path without the trailing words opens the file "a" that Put wrote, and it reports
  // stopped because it was never played.
  const std::string plain = "open \"" + dir_.path() + "a\" type sequencer alias midi";
  EXPECT_EQ(plat::MciSendString(plain.c_str(), nullptr, 0, false), 0u);
  EXPECT_EQ(plat::MciSendString("status midi mode", mode, sizeof mode, false), 0u);
  EXPECT_STREQ(mode, "stopped");
  plat::MciSendString("close midi", nullptr, 0, false);
}

// ---- the game's own pieces ---------------------------------------------------------

struct Piece {
  const char* name;
  double atLeast;  // seconds
};

class GamePieces : public Music, public ::testing::WithParamInterface<Piece> {
 protected:
  void SetUp() override {
    setenv("SDL_DISKAUDIODELAY", "0", 1);  // render as fast as the synthesizer goes
    // The game's data directory holds the real pieces.
    Start(GAME_DATA_DIR "/", true);
  }
};

TEST_P(GamePieces, PlayInTheSynthesizerAndLastAsLongAsAsked) {
  PlayMidi(GetParam().name, 1);
  plat::Message notice;
  // Rendering is not throttled, so the whole piece can end well inside the 60 s allowed.
  ASSERT_TRUE(WaitForEnd(notice, 60000));
  StopMidi();
  ReleaseSound();
  const std::vector<double> env = Envelope(ReadFile(stream_));
  const int first = FirstSound(env);
  ASSERT_GE(first, 0);
  // the piece: sound from the start to the first long silence
  int end = first;
  while (end < static_cast<int>(env.size()) && LongestSilence(env, end, end + 100) < 100) ++end;
  const double seconds = (end - first) * kWindowMs / 1000.0;
  EXPECT_GE(seconds, GetParam().atLeast);
  // The piece may run up to 8 s longer than asked.
  EXPECT_LE(seconds, GetParam().atLeast + 8.0);
}

INSTANTIATE_TEST_SUITE_P(Music, GamePieces,
                         ::testing::Values(Piece{"MIDI/VORNAX1.MID", 60.0}, Piece{"MIDI/OPN1.MID", 45.0}),
                         [](const auto& info) {
                           // Drops the leading "MIDI/" (5 characters) and the trailing ".MID" (4),
                           // so "MIDI/OPN1.MID" becomes "OPN1".
                           return std::string(info.param.name).substr(5, std::string(info.param.name).size() - 9);
                         });

// ---- pieces that cannot play -------------------------------------------------

// Format 1: a whole first track lasting a beat, then a second declared 40
// bytes long of which 4 are there.
Bytes CutAfterTheFirstTrack() {
  Bytes b = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xE0,
             'M', 'T', 'r', 'k', 0, 0, 0, 5, 0x83, 0x60, 0xFF, 0x2F, 0x00,
             'M', 'T', 'r', 'k', 0, 0, 0, 40, 0x00, 0x90, 60, 100};
  return b;
}

struct BadPiece {
  const char* label;
  Bytes file;
  bool soundFont;     // false: the only soundfont tried is missing
  const char* cause;  // what the line must say
};

std::ostream& operator<<(std::ostream& os, const BadPiece& c) { return os << c.label; }

class PieceThatCannotPlay : public Music, public ::testing::WithParamInterface<BadPiece> {
 protected:
  // Left empty so that the stderr capture starts before Start, and lines said while starting are
  // caught.
  void SetUp() override {}  // started by the test, with stderr captured
  void TearDown() override {
    Music::TearDown();
    // Clears the soundfont override after the base teardown, so later tests use the normal one.
    plat::UseSoundFont(nullptr);
  }
};

// One line naming the file and the cause, and no restart loop: the game's
// own message loop for 10 s, the piece started a second time half way.
TEST_P(PieceThatCannotPlay, SaysWhyOnceAndIsNotRestartedInALoop) {
  const BadPiece& c = GetParam();
  ASSERT_TRUE(dir_.Put("MIDI/BAD.MID", c.file));
  const std::string missingFont = dir_.path() + "NONE.SF2";
  // Only the NoSoundFont case points at a soundfont that does not exist. Its line must then name
  // that path rather than the piece.
  if (!c.soundFont) plat::UseSoundFont(missingFont.c_str());
  ::testing::internal::CaptureStderr();
  Start(dir_.path(), true);
  const int before = plat::MciCommandCount();
  PlayMidi("MIDI/BAD.MID", 1);
  Pump(5000);
  // The piece is started again halfway through the 10 s. Even so, only one line is said and no
  // loop follows.
  PlayMidi("MIDI/BAD.MID", 1);
  Pump(5000);
  StopMidi();
  ReleaseSound();
  const std::vector<std::string> said = OurLines(::testing::internal::GetCapturedStderr());
  int plays = 0;
  for (const std::string& command : CommandsSince(before)) plays += command.rfind("play ", 0) == 0;
  // Ten or fewer play commands over 10 s. A piece restarted on every failed end would send far
  // more.
  EXPECT_LE(plays, 10) << "restarted in a loop";
  EXPECT_EQ(ends_, 0);
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(said);
  EXPECT_NE(said[0].find(c.soundFont ? "MIDI/BAD.MID" : missingFont), std::string::npos) << said[0];
  EXPECT_NE(said[0].find(c.cause), std::string::npos) << said[0];
}

INSTANTIATE_TEST_SUITE_P(
    Music, PieceThatCannotPlay,
    ::testing::Values(BadPiece{"Truncated", CutAfterTheFirstTrack(), true, "Unexpected end of file"},
                      BadPiece{"NoTracks", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 0, 0x01, 0xE0},
                               true, "nothing to play"},
                      BadPiece{"NotMidi", {'R', 'I', 'F', 'F', 0, 0, 0, 0}, true, "not a MIDI file"},
                      BadPiece{"NoSoundFont", HeldChord(1), false, "no General MIDI soundfont"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
