// Frame timer, frame gate and wait timers.
#pragma once

#include <cstdint>

extern float FrameSeconds;
extern std::uint32_t LoopLastTime;

// The most one frame may move the game's clocks. A longer measured frame is
// either a stall (a suspend, a frozen desktop, a debugger), which must not
// carry the clocks past their windows, or a machine too slow for two frames
// a second, which must still play on, slowly.
constexpr std::uint32_t LongestFrameMs = 500;

struct FrameTimerRecord {
  std::int32_t counterKind;      // 1 performance counter, 0 millisecond clock
  std::int32_t msClockKind;      // 1 multimedia clock, 0 tick count
  std::int32_t limit;            // 1 frames are gated
  std::uint32_t lastFrameMs;     // millisecond clock at the last frame let through
  std::int64_t frequency;
  std::int64_t ticksPerFrame;
  std::int64_t reference;        // counter at the last frame let through
  std::int64_t framesPerSecond;
};
extern FrameTimerRecord FrameTimer;

struct WaitTimer {
  std::uint32_t deadline;
  int armed;
};
extern WaitTimer WaitTable[11];  // numbered 1 to 10

void InitTimingStatics();
void RestoreTimerResolution();
int InitFrameTimer(int fps);
int WaitFrame();
void ResetFrameClock();
// FrameSeconds for a frame measured at ms milliseconds, at most
// LongestFrameMs.
void TakeFrameTime(std::uint32_t ms);
void UnarmWaitTimers();
int IsWaitOver(int n);
// Sleeps until shortly before the gate's next frame is due, so the loop does
// not spin; the loop still asks WaitFrame.
void SleepUntilFrameDue();

namespace znSystem {
int SetWait(int n, std::uint32_t ms);
}
