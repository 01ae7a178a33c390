// Stage two's boss fight, timed over one whole cycle of its wave table (the
// counter run from 1 to 2300), so every pattern family flies in it: arcs,
// curl streams, columns, rings, twins, rows, volleys and aimed fans. The boss
// is wounded below 980 and left alone; everything is drawn into the real back
// buffer headless. Prints the median cost of a frame, the median of the
// costliest tenth of the cycle, and the frames per second reached unthrottled.
// Usage: bench-stage-two [PASSES]   (3 by default)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/engine.h"
#include "game/game.h"
#include "stages/bosses.h"
#include "stages/stage_two.h"
#include "tools/replay/headless_driver.h"

namespace {

constexpr int Cycle = 2300;
constexpr int Tenth = Cycle / 10;

// The fight under way: the boss held at its resting place and hurt, the
// counter at the start of its cycle.
void EnterTheFight() {
  GameState = PrevGameState = 3;
  StateEntered = 0;
  StageClock = 3000;
  StageTwoBoss.clock = 140;
  StageTwoBoss.hitPoints = 970;
  StageTwoWaveCounter = 0;
}

double Median(std::vector<double> v) {
  std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  if (!headless::StartWithGameData("", 1800000000)) {
    std::fprintf(stderr, "bench-stage-two: cannot start the screen with the game's pictures\n");
    return 1;
  }
  headless::EnterStageOne(true, 1.0f / 60);

  using Clock = std::chrono::steady_clock;
  std::vector<double> costs;  // microseconds, pass after pass
  double total = 0;
  for (int pass = 0; pass < passes; ++pass) {
    EnterTheFight();
    for (int c = 1; c <= Cycle; ++c) {
      FrameSeconds = c % 2 ? 0.017f : 0.016f;
      const auto start = Clock::now();
      RunStageTwo();
      const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
      costs.push_back(us);
      total += us;
    }
    // the counter wraps to 0 at the end of its cycle
    if (GameState != 3 || StageTwoWaveCounter != 0 || StageTwoBoss.hitPoints != 970) {
      std::fprintf(stderr,
                   "bench-stage-two: the fight did not run as set (state %d, counter %d, hp %.0f)\n",
                   GameState, StageTwoWaveCounter, StageTwoBoss.hitPoints);
      return 1;
    }
  }
  // The same tenth of the cycle taken from every pass.
  double worst = 0;
  int worstFrom = 1;
  for (int from = 0; from < Cycle; from += Tenth) {
    std::vector<double> part;
    for (int pass = 0; pass < passes; ++pass)
      part.insert(part.end(), costs.begin() + pass * Cycle + from,
                  costs.begin() + pass * Cycle + std::min(Cycle, from + Tenth));
    const double m = Median(part);
    if (m > worst) {
      worst = m;
      worstFrom = from + 1;
    }
  }
  std::printf("stage two, wave counter 1-%d, %d frames: median %.1f us a frame, "
              "costliest tenth (counter %d-%d) %.1f us, %.0f frames/s\n",
              Cycle, static_cast<int>(costs.size()), Median(costs), worstFrom,
              worstFrom + Tenth - 1, worst, 1e6 * static_cast<double>(costs.size()) / total);
  ReleaseScreen();
  return 0;
}
