// Frame timer, frame gate and wait timers.
#pragma once

#include <cstdint>

extern float FrameSeconds;
extern std::uint32_t LoopLastTime;

// No real frame takes this long: a longer measured frame time means the
// clock ran on while we did not (a suspend, a frozen desktop, a debugger).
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
// FrameSeconds for a frame measured at ms milliseconds; past LongestFrameMs
// the frame clock restarts instead, as on activation, so that one stall
// does not carry every clock of the game past its windows.
void TakeFrameTime(std::uint32_t ms);
void UnarmWaitTimers();
int IsWaitOver(int n);
// Sleeps until shortly before the gate's next frame is due, so the loop does
// not spin; the loop still asks WaitFrame.
void SleepUntilFrameDue();

namespace znSystem {
int SetWait(int n, std::uint32_t ms);
}
