// A headless screen for the fuzz targets, and the input written where the
// loaders look for it: a folder of this process beside the program.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "config/build_config.h"
#include "engine/engine.h"
#include "platform/platform.h"

namespace fuzz {

inline std::string InputName() {
  static const std::string name = "FZ" + std::to_string(getpid() % 100000000) + "/IN.BMP";
  return name;
}

inline std::string InputPath() { return plat::ProgramDirectory() + InputName(); }

inline void StartScreen() {
  plat::StartHeadless({});
  InitEngineState();
  FullScreenFlag = cfg::FullScreen ? 1 : 0;
  plat::WindowSpec spec;
  spec.fullScreen = cfg::FullScreen;
  spec.clientWidth = cfg::W;
  spec.clientHeight = cfg::H;
  if (!plat::CreateMainWindow(spec) || znDraw::Screen(cfg::W, cfg::H, 2) != 1) __builtin_trap();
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
