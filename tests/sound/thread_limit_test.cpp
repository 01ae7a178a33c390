// Threads that cannot start, ours or a library's, as under a process limit:
// never an abort, one line on stderr, and the music still plays where the
// device could open.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "platform/platform.h"
#include "tests/sound/capture.h"
#include "tests/sound/wave_files.h"

namespace {

using namespace soundtest;

constexpr const char* kPiece = "MIDI/OPN1.MID";

// Starts the game's sound on the disk driver, plays its title piece for
// `ms` of real time and closes it; true when the piece could be heard.
bool PlayThePiece(const std::string& stream, int ms) {
  plat::HeadlessOptions options;
  options.programDirectory = GAME_DATA_DIR "/";
  plat::StartHeadless(options);
  plat::UseDiskAudioWhenHeadless(stream.c_str());
  const bool device = InitSound() == 1;
  ResetMidi();
  PlayMidi(kPiece, 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  StopMidi();
  ReleaseSound();
  plat::UseDiskAudioWhenHeadless(nullptr);
  return device && FirstSound(Envelope(ReadFile(stream))) >= 0;
}

// ---- the soundfont's thread cannot start --------------------------------------

struct NoThreadCase {
  const char* label;
  bool soundFont;                 // false: the only soundfont tried is missing
  std::vector<const char*> said;  // what each line says, in order
};

std::ostream& operator<<(std::ostream& os, const NoThreadCase& c) { return os << c.label; }

class SoundFontWithoutAThread : public ::testing::TestWithParam<NoThreadCase> {
 protected:
  void TearDown() override {
    plat::FailThreadStartsForTest(false);
    plat::UseSoundFont(nullptr);
  }
  ScratchDir dir_;
};

// The soundfont loads where the piece is opened instead, or the music is
// silent with its own line; either way one line says the thread is missing.
TEST_P(SoundFontWithoutAThread, LoadsWhenThePieceOpensWithOneLine) {
  const NoThreadCase& c = GetParam();
  const std::string missingFont = dir_.path() + "NONE.SF2";
  if (!c.soundFont) plat::UseSoundFont(missingFont.c_str());
  plat::FailThreadStartsForTest(true);
  ::testing::internal::CaptureStderr();
  const bool heard = PlayThePiece(dir_.path() + "stream.raw", 800);
  const std::vector<std::string> said = OurLines(::testing::internal::GetCapturedStderr());
  EXPECT_EQ(heard, c.soundFont);
  ASSERT_EQ(said.size(), c.said.size()) << ::testing::PrintToString(said);
  for (std::size_t i = 0; i < said.size(); ++i)
    EXPECT_NE(said[i].find(c.said[i]), std::string::npos) << said[i];
}

INSTANTIATE_TEST_SUITE_P(
    Music, SoundFontWithoutAThread,
    ::testing::Values(NoThreadCase{"Plays", true, {"no thread to load the soundfont"}},
                      NoThreadCase{"NoSoundFont", false,
                                   {"no thread to load the soundfont", "no General MIDI soundfont"}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- a real process limit ------------------------------------------------------

struct LimitCase {
  int tasks;   // RLIMIT_NPROC: tasks of the user, the process itself included
  bool heard;  // the device's thread, at least, can start
};

std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.tasks << " tasks"; }

class UnderAProcessLimit : public ::testing::TestWithParam<LimitCase> {
 protected:
  ScratchDir dir_;
};

enum ChildStatus { kPlayed = 0, kCannotDrop = 10, kCannotLimit = 11, kWrongSound = 12 };

// The child's whole run. noexcept: what escapes ends it as it would end the
// game, never in the test framework's hands.
[[noreturn]] void PlayAsUserUnderLimit(const std::string& dir, uid_t uid, const LimitCase& c) noexcept {
  const int fd = open((dir + "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) dup2(fd, 2);
  if (chown(dir.c_str(), uid, uid) != 0 || setgroups(0, nullptr) != 0 || setgid(uid) != 0 ||
      setuid(uid) != 0)
    _exit(kCannotDrop);
  const rlimit limit{static_cast<rlim_t>(c.tasks), static_cast<rlim_t>(c.tasks)};
  if (setrlimit(RLIMIT_NPROC, &limit) != 0) _exit(kCannotLimit);
  const bool heard = PlayThePiece(dir + "stream.raw", 600);
  _exit(heard == c.heard ? kPlayed : kWrongSound);
}

// In a child of another user (the limit counts every task of the user, and
// other tests run processes as nobody), limited to `tasks` tasks: the sound
// starts, the piece plays and the child ends normally. Libraries that fail
// to start a thread must not end it (the OpenMP runtime's exit) nor may our
// own threads (an uncaught exception).
TEST_P(UnderAProcessLimit, SoundStartsAndEndsNormally) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become another user";
  // Below the range systemd hands to its dynamic services.
  const uid_t uid = 60000 + getpid() % 1000;
  const pid_t pid = fork();
  if (pid == 0) PlayAsUserUnderLimit(dir_.path(), uid, GetParam());
  ASSERT_GT(pid, 0);
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      FAIL() << "still running after 30 s";
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const Bytes said = ReadFile(dir_.path() + "stderr.txt");
  const std::string text(said.begin(), said.end());
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status) << "\n" << text;
  if (WEXITSTATUS(status) == kCannotDrop) GTEST_SKIP() << "cannot become uid " << uid;
  EXPECT_EQ(WEXITSTATUS(status), kPlayed) << text;
  for (const std::string& line : OurLines(text)) EXPECT_EQ(line.rfind("platform: ", 0), 0u) << line;
}

INSTANTIATE_TEST_SUITE_P(Music, UnderAProcessLimit,
                         ::testing::Values(LimitCase{1, false}, LimitCase{2, true}, LimitCase{3, true},
                                           LimitCase{4, true}, LimitCase{8, true}),
                         [](const auto& info) { return std::to_string(info.param.tasks) + "Tasks"; });

}  // namespace
