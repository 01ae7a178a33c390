// Stage one's busiest stretch, timed: the boss at rest, wounded below 1010
// and left alone, its wave counter run from 2000 to 3000, where all six
// spirals fly together with the lines and fans of that stretch, drawn into
// the real back buffer headless. Prints the median cost of a frame and the
// frames per second the stretch reaches unthrottled.
// Usage: bench-stage-one [PASSES]   (3 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "config/build_config.h"
#include "engine/engine.h"
#include "game/game.h"
#include "stages/bosses.h"
#include "stages/stage_one.h"
#include "tools/replay/headless_driver.h"

namespace {

constexpr int FirstCount = 2000, LastCount = 3000;

// The fight well under way: the boss at rest and hurt, the counter just
// before the stretch.
void EnterTheStretch() {
  StageClock = 3000;
  StageOneBoss.x = cfg::X0 - 40;
  StageOneBoss.y = 0;
  StageOneBoss.clock = 140;
  StageOneBoss.hitPoints = 1000;
  StageOneWaveCounter = FirstCount - 1;
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  // The pictures beside the program, as the game loads them.
  if (!headless::StartWithGameData("", 1800000000)) {
    std::fprintf(stderr, "bench-stage-one: cannot start the screen with the game's pictures\n");
    return 1;
  }
  headless::EnterStageOne(true, 1.0f / 60);

  using Clock = std::chrono::steady_clock;
  std::vector<double> costs;  // microseconds
  double total = 0;
  for (int pass = 0; pass < passes; ++pass) {
    EnterTheStretch();
    for (int c = FirstCount; c <= LastCount; ++c) {
      FrameSeconds = c % 2 ? 0.017f : 0.016f;
      const auto start = Clock::now();
      RunStageOne();
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      costs.push_back(us);
      total += us;
    }
    if (GameState != 2 || StageOneWaveCounter != LastCount) {
      std::fprintf(stderr, "bench-stage-one: the stretch did not run as set (state %d, counter %d)\n",
                   GameState, StageOneWaveCounter);
      return 1;
    }
  }
  std::vector<double> sorted = costs;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  const double median = sorted[sorted.size() / 2];
  std::printf("stage one, wave counter %d-%d, %d frames: median %.1f us a frame, %.0f frames/s\n",
              FirstCount, LastCount, static_cast<int>(costs.size()), median,
              1e6 * static_cast<double>(costs.size()) / total);
  ReleaseScreen();
  return 0;
}
