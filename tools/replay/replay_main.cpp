// replay --frames N [--script FILE] [--seed S] [--report every|end]
//        [--dump FRAME:FILE.bmp ...]
// Runs the game headless on a script of input events and reports its state.
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "tools/replay/headless_driver.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr,
               "replay: %s\nusage: replay --frames N [--script FILE] [--seed S] "
               "[--report every|end] [--dump FRAME:FILE.bmp ...]\n",
               why);
  return 2;
}

// The most frames a run takes; a dump frame past it could never be reached.
constexpr long long kMaxFrames = 100000000;

// A whole number from lo to hi; anything else, a number too large to hold
// included, is refused rather than cut to fit.
bool ParseNumber(const std::string& text, long long lo, long long hi, long long& out) {
  errno = 0;
  char* end = nullptr;
  out = std::strtoll(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && errno == 0 && out >= lo && out <= hi;
}

// The script must be a regular file we can read: a directory opens as an
// empty stream and would pass for a script with no events.
bool ReadScript(const char* path, std::vector<headless::ScriptEvent>& events, std::string& error) {
  struct stat st;
  if (stat(path, &st) != 0) {
    error = std::string("cannot read the script ") + path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = std::string("the script ") + path + " is not a regular file";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    error = std::string("cannot read the script ") + path + ": " + std::strerror(errno);
    return false;
  }
  if (!headless::ParseScript(in, events, error)) return false;
  if (in.bad()) {
    error = std::string("reading the script ") + path + " failed";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  headless::RunOptions options;
  bool reportEvery = false;
  std::map<int, std::string> dumps;
  long long number = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--frames" && hasValue) {
      if (!ParseNumber(argv[++i], 1, kMaxFrames, number))
        return Usage(("--frames takes a number from 1 to " + std::to_string(kMaxFrames) +
                      ", not '" + argv[i] + "'").c_str());
      options.frames = static_cast<int>(number);
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], LLONG_MIN, LLONG_MAX, number))
        return Usage(("--seed takes a whole number that fits in 64 bits, not '" +
                      std::string(argv[i]) + "'").c_str());
      options.calendarStart = number;
    } else if (arg == "--script" && hasValue) {
      std::string error;
      if (!ReadScript(argv[++i], options.events, error)) return Usage(error.c_str());
    } else if (arg == "--report" && hasValue) {
      const std::string mode = argv[++i];
      if (mode != "every" && mode != "end") return Usage("--report takes every or end");
      reportEvery = mode == "every";
    } else if (arg == "--dump" && hasValue) {
      const std::string dump = argv[++i];
      const auto colon = dump.find(':');
      if (colon == std::string::npos || colon + 1 == dump.size())
        return Usage("--dump takes FRAME:FILE.bmp");
      if (!ParseNumber(dump.substr(0, colon), 1, kMaxFrames, number))
        return Usage(("--dump frame must be a number from 1 to " + std::to_string(kMaxFrames) +
                      ", not '" + dump.substr(0, colon) + "'").c_str());
      dumps[static_cast<int>(number)] = dump.substr(colon + 1);
    } else {
      return Usage(("unknown or incomplete option " + arg).c_str());
    }
  }
  if (options.frames == 0) return Usage("--frames is required");
  for (const auto& d : dumps)
    if (d.first > options.frames)
      return Usage(("--dump frame " + std::to_string(d.first) + " is past --frames " +
                    std::to_string(options.frames)).c_str());

  bool dumpFailed = false;
  options.afterFrame = [&](int frame) {
    if (reportEvery) std::cout << headless::ReportLine(frame) << '\n';
    const auto d = dumps.find(frame);
    if (d != dumps.end() && !headless::DumpBackBuffer(d->second)) dumpFailed = true;
  };
  const headless::RunResult result = headless::Run(options);
  if (!reportEvery) std::cout << headless::ReportLine(result.framesRun) << '\n';
  std::cout.flush();
  if (dumpFailed) return 1;
  // The game may end before --frames (ESC in the script).
  for (const auto& d : dumps) {
    if (d.first > result.framesRun) {
      std::fprintf(stderr, "replay: frame %d was never reached for its dump\n", d.first);
      return 1;
    }
  }
  return 0;
}
