// replay --frames N [--script FILE] [--seed S] [--report every|end]
//        [--dump FRAME:FILE.bmp ...]
// Runs the game headless on a script of input events and reports its state.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "tools/replay/headless_driver.h"

namespace {

int Usage(const char* why) {
  std::fprintf(stderr,
               "replay: %s\nusage: replay --frames N [--script FILE] [--seed S] "
               "[--report every|end] [--dump FRAME:FILE.bmp ...]\n",
               why);
  return 2;
}

bool ParseNumber(const char* text, long long& out) {
  char* end = nullptr;
  out = std::strtoll(text, &end, 10);
  return *text != '\0' && *end == '\0';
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
      if (!ParseNumber(argv[++i], number) || number < 1 || number > 100000000)
        return Usage("--frames needs a positive number");
      options.frames = static_cast<int>(number);
    } else if (arg == "--seed" && hasValue) {
      if (!ParseNumber(argv[++i], number)) return Usage("--seed needs a number");
      options.calendarStart = number;
    } else if (arg == "--script" && hasValue) {
      std::ifstream in(argv[++i]);
      if (!in) return Usage("cannot read the script");
      std::string error;
      if (!headless::ParseScript(in, options.events, error)) return Usage(error.c_str());
    } else if (arg == "--report" && hasValue) {
      const std::string mode = argv[++i];
      if (mode != "every" && mode != "end") return Usage("--report takes every or end");
      reportEvery = mode == "every";
    } else if (arg == "--dump" && hasValue) {
      const std::string dump = argv[++i];
      const auto colon = dump.find(':');
      if (colon == std::string::npos || !ParseNumber(dump.substr(0, colon).c_str(), number) ||
          number < 1 || colon + 1 == dump.size())
        return Usage("--dump takes FRAME:FILE.bmp");
      dumps[static_cast<int>(number)] = dump.substr(colon + 1);
    } else {
      return Usage(("unknown or incomplete option " + arg).c_str());
    }
  }
  if (options.frames == 0) return Usage("--frames is required");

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
  for (const auto& d : dumps) {
    if (d.first > result.framesRun) {
      std::fprintf(stderr, "replay: frame %d was never reached for its dump\n", d.first);
      return 1;
    }
  }
  return 0;
}
