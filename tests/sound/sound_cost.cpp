// What the music and the mixer cost: plays the stage music for N seconds
// (30 by default) through the disk driver into /dev/null at the stream's own
// pace, with a shot every 100 ms and an explosion every second, and prints
// the process's CPU time as a share of one core. Usage: sound_cost [SECONDS]
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/engine.h"
#include "platform/platform.h"

namespace {

double CpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return use.ru_utime.tv_sec + use.ru_stime.tv_sec + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 30;
  plat::HeadlessOptions options;
  options.programDirectory = GAME_DATA_DIR "/";
  plat::StartHeadless(options);
  plat::SetWindowProcedure(WindowProc);
  plat::UseDiskAudioWhenHeadless("/dev/null");
  if (!InitSound()) return 1;
  ResetMidi();
  const int shot = znSound::LoadObject("SOUND/SHOT.WAV", 1);
  const int bom = znSound::LoadObject("SOUND/BOM.WAV", 1);
  PlayMidi("MIDI/VORNAX1.MID", 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(2000));  // past the soundfont's loading

  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = CpuSeconds();
  for (int tick = 0; tick < seconds * 10; ++tick) {
    plat::Message msg;
    while (plat::PeekMessage(msg)) plat::DispatchMessage(msg);
    PlaySoundObject(shot, -1);
    if (tick % 10 == 0) PlaySoundObject(bom, -1);
    std::this_thread::sleep_until(start + std::chrono::milliseconds(100 * (tick + 1)));
  }
  const double cpu = CpuSeconds() - cpuStart;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("music and mixer: %.2f%% of one core (%.2f s CPU in %.1f s)\n", 100.0 * cpu / wall, cpu, wall);
  StopMidi();
  ReleaseSound();
  return 0;
}
