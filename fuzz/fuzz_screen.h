// A headless screen for the fuzz targets, and the input written where the
// loaders look for it: a folder of this process beside the program.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "platform/platform.h"
#include "tools/replay/headless_driver.h"

namespace fuzz {

inline std::string InputName() {
  static const std::string name = "FZ" + std::to_string(getpid() % 100000000) + "/IN.BMP";
  return name;
}

inline std::string InputPath() { return plat::ProgramDirectory() + InputName(); }

inline void StartScreen() {
  if (!headless::StartScreen()) __builtin_trap();
  const std::string dir = InputPath().substr(0, InputPath().rfind('/'));
  mkdir(dir.c_str(), 0755);
}

inline void WriteInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(InputPath().c_str(), "wb");
  if (!f) __builtin_trap();
  if (size && std::fwrite(data, 1, size, f) != size) __builtin_trap();
  std::fclose(f);
}

}  // namespace fuzz
