// The replay runner's command line: options it cannot honour end the run
// before it starts, with status 2 and a line saying what is wrong.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// status is the runner's exit code. It is -1 when the pipe cannot be made or when the runner did
// not exit normally, for example when the alarm killed it. err holds everything the runner wrote
// to standard error.
struct Outcome {
  int status = -1;
  std::string err;
};

// Runs the runner with `args`, its standard error captured.
Outcome RunReplay(const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    alarm(20);  // a runner stuck on its script is a failure, not a hung test
    // Standard error is moved onto the pipe and both original ends are closed, so fd 2 is the only
    // writer the child holds.
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    close(pipeFds[1]);
    // argv[0] is the runner's own path. The c_str pointers stay valid because args outlives execv.
    std::vector<char*> argv{const_cast<char*>(REPLAY)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(REPLAY, argv.data());
    // This is reached only if execv fails. _exit skips the exit handlers and stdio buffers that
    // the child copied from the test process.
    _exit(127);
  }
  // The parent must drop its own write end, or read below would never see end of file.
  close(pipeFds[1]);
  Outcome out;
  char buffer[512];
  // Standard error is read to end of file before waiting, so a runner writing more than the pipe
  // holds cannot block against a parent stuck in waitpid.
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) out.err.append(buffer, n);
  close(pipeFds[0]);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  out.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  return out;
}

// A folder, a fifo, a good and a bad script to point --script at.
class ReplayOptions : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // mkdtemp fills in the X's in place, so the pattern must be a writable array. dir_ keeps its
    // own copy.
    char pattern[] = "/tmp/replay_options_XXXXXX";
    dir_ = mkdtemp(pattern);
    // The fifo is for ScriptIsAFifo: opening a fifo for reading would wait for a writer, so the
    // runner has to refuse it as not a regular file.
    mkfifo((dir_ + "/fifo").c_str(), 0600);
    std::ofstream(dir_ + "/ok.txt") << "3 down ENTER\n";
    // The second line's frame number is the one the ScriptLineBad case expects the runner to name.
    std::ofstream(dir_ + "/bad.txt") << "3 down ENTER\n99999999999 up ENTER\n";
  }
  // This also removes last.bmp, which LargestNumbersEachOptionHoldsAreTaken writes.
  static void TearDownTestSuite() { std::system(("rm -rf " + dir_).c_str()); }
  static std::string dir_;
};
std::string ReplayOptions::dir_;

struct BadOptions {
  const char* name;
  std::vector<std::string> args;  // "@" stands for the fixture's folder
  const char* message;
};

// Failure messages show the case's name instead of the struct's bytes.
void PrintTo(const BadOptions& b, std::ostream* os) { *os << b.name; }

// The fixture supplies dir_ and the suite's setup; the parameter supplies one table row.
class RefusedOptions : public ReplayOptions, public ::testing::WithParamInterface<BadOptions> {};

TEST_P(RefusedOptions, EndWithStatus2AndSayWhy) {
  std::vector<std::string> args;
  for (std::string a : GetParam().args) {
    // "@/fifo" becomes dir_ + "/fifo". a[0] needs a non-empty argument, which every row has.
    if (a[0] == '@') a = dir_ + a.substr(1);
    args.push_back(a);
  }
  const Outcome out = RunReplay(args);
  EXPECT_EQ(out.status, 2) << out.err;
  EXPECT_NE(out.err.find(GetParam().message), std::string::npos) << out.err;
  // Every refusal must also print the usage line, as well as its own message.
  EXPECT_NE(out.err.find("usage: replay"), std::string::npos) << out.err;
}

// Each test is named after the row's name field. DumpPastFramesGivenLater checks that --dump is
// compared with --frames even when --frames comes after it.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedOptions,
    ::testing::Values(
        BadOptions{"SeedPast64Bits",
                   {"--frames", "5", "--seed", "99999999999999999999"},
                   "--seed takes a whole number that fits in 64 bits, not '99999999999999999999'"},
        BadOptions{"SeedBelow64Bits", {"--frames", "5", "--seed", "-9223372036854775809"}, "--seed"},
        BadOptions{"SeedNotANumber", {"--frames", "5", "--seed", "12x"}, "not '12x'"},
        BadOptions{"DumpFramePastInt",
                   {"--frames", "5", "--dump", "99999999999:x.bmp"},
                   "--dump frame must be a number from 1 to 100000000, not '99999999999'"},
        BadOptions{"DumpFramePast64Bits",
                   {"--frames", "5", "--dump", "99999999999999999999:x.bmp"},
                   "--dump frame"},
        BadOptions{"DumpFrameZero", {"--frames", "5", "--dump", "0:x.bmp"}, "not '0'"},
        BadOptions{"DumpWithoutFile", {"--frames", "5", "--dump", "7:"}, "FRAME:FILE.bmp"},
        BadOptions{"DumpPastFrames", {"--frames", "5", "--dump", "6:x.bmp"},
                   "--dump frame 6 is past --frames 5"},
        BadOptions{"DumpPastFramesGivenLater", {"--dump", "9:x.bmp", "--frames", "8"},
                   "--dump frame 9 is past --frames 8"},
        BadOptions{"LargestDumpFramePastFrames",
                   {"--frames", "3", "--dump", "100000000:x.bmp"},
                   "--dump frame 100000000 is past --frames 3"},
        BadOptions{"FramesPastInt",
                   {"--frames", "99999999999"},
                   "--frames takes a number from 1 to 100000000, not '99999999999'"},
        BadOptions{"FramesPast64Bits", {"--frames", "99999999999999999999"}, "--frames takes"},
        BadOptions{"FramesOneTooMany", {"--frames", "100000001"}, "--frames takes"},
        BadOptions{"ScriptIsAFolder",
                   {"--frames", "5", "--script", "@"},
                   "is not a regular file"},
        BadOptions{"ScriptIsAFifo",
                   {"--frames", "5", "--script", "@/fifo"},
                   "is not a regular file"},
        BadOptions{"ScriptMissing",
                   {"--frames", "5", "--script", "@/none.txt"},
                   "No such file or directory"},
        BadOptions{"ScriptLineBad",
                   {"--frames", "5", "--script", "@/bad.txt"},
                   "script line 2: bad frame number"},
        BadOptions{"SeedWithoutValue",
                   {"--frames", "5", "--script", "@/ok.txt", "--seed"},
                   "incomplete option --seed"}),
    [](const auto& info) { return info.param.name; });

// The edges of each range are still taken: the largest seed runs, a dump on
// the last frame is written.
TEST_F(ReplayOptions, LargestNumbersEachOptionHoldsAreTaken) {
  const std::string last = dir_ + "/last.bmp";
  // 9223372036854775807 is the largest signed 64-bit value, one below SeedBelow64Bits' magnitude,
  // and dump frame 3 equals --frames 3, the inclusive edge.
  const Outcome out = RunReplay({"--frames", "3", "--seed", "9223372036854775807", "--script",
                                 dir_ + "/ok.txt", "--dump", "3:" + last});
  EXPECT_EQ(out.status, 0) << out.err;
  // st starts zeroed, so a failed stat also fails the size check.
  struct stat st {};
  EXPECT_EQ(stat(last.c_str(), &st), 0);
  EXPECT_GT(st.st_size, 0);
}

}  // namespace
