/*
 * Paces the main loop and turns each frame it lets through into FrameSeconds. InitFrameTimer uses
 * the performance counter when it reports a positive frequency, else the millisecond clock, and
 * sets ticksPerFrame in that counter's units. WaitFrame compares the chosen counter with
 * reference, and SleepUntilFrameDue sleeps off most of the remaining ticks before the loop polls.
 * The wait table holds ten numbered deadlines on the multimedia clock, which IsWaitOver reads.
 */
#include "engine/frame_timer.h"

#include "engine/life_cycle.h"
#include "engine/present.h"
#include "platform/platform.h"

float FrameSeconds = 0.0f;
std::uint32_t LoopLastTime = 0;
FrameTimerRecord FrameTimer = {};
WaitTimer WaitTable[11] = {};

namespace {

// The multimedia clock is always fine enough here, so the tick-count kind
// reads the same clock.
std::uint32_t MillisecondClock() { return plat::TimeGetTime(); }

}  // namespace

void InitTimingStatics() {
  // Gating is switched on only after InitFrameTimer, which never touches limit.
  InitFrameTimer(60);
  FrameTimer.limit = 1;
  SetVSync(0);
}

void RestoreTimerResolution() {}

int InitFrameTimer(int fps) {
  FrameTimer.framesPerSecond = fps;
  FrameTimer.msClockKind = 1;
  FrameTimer.frequency = plat::QueryPerformanceFrequency();
  if (FrameTimer.frequency > 0) {
    FrameTimer.counterKind = 1;
    // Example: a frequency of 10,000,000 at 60 fps gives 166,666 ticks a frame. An fps of zero or
    // less gives 0, so every call is let through.
    FrameTimer.ticksPerFrame = fps > 0 ? FrameTimer.frequency / fps : 0;
    FrameTimer.reference = plat::QueryPerformanceCounter();
  } else {
    FrameTimer.counterKind = 0;
    FrameTimer.ticksPerFrame = fps > 0 ? 1000 / fps : 0;
    FrameTimer.reference = MillisecondClock();
  }
  FrameTimer.lastFrameMs = MillisecondClock();
  return 1;
}

int WaitFrame() {
  const std::int64_t now =
      FrameTimer.counterKind == 1 ? plat::QueryPerformanceCounter() : MillisecondClock();
  const std::int64_t elapsed = now - FrameTimer.reference;
  // If the counter went backwards, the measure restarts from now. A gated call still returns 0
  // this time, because elapsed stays negative.
  if (elapsed < 0) FrameTimer.reference = now;
  if (FrameTimer.limit && elapsed < FrameTimer.ticksPerFrame) return 0;
  FrameTimer.reference = now;
  const std::uint32_t ms = MillisecondClock();
  // Unsigned subtraction keeps the frame length right across a wrap of the 32-bit clock.
  const std::uint32_t frameMs = ms - FrameTimer.lastFrameMs;
  FrameTimer.lastFrameMs = ms;
  TakeFrameTime(frameMs);
  return 1;
}

void ResetFrameClock() {
  FrameSeconds = 0.0f;
  LoopLastTime = plat::TimeGetTime();
  FrameTimer.lastFrameMs = MillisecondClock();
}

void TakeFrameTime(std::uint32_t ms) {
  // Example: a 1200 ms stall gives 0.5 s, and a 16 ms frame gives 0.016 s.
  FrameSeconds = static_cast<float>(ms < LongestFrameMs ? ms : LongestFrameMs) / 1000.0f;
}

void SleepUntilFrameDue() {
  // Returns at once when gating is off or when no performance counter was found.
  if (!FrameTimer.limit || FrameTimer.frequency <= 0) return;
  const std::int64_t now =
      FrameTimer.counterKind == 1 ? plat::QueryPerformanceCounter() : MillisecondClock();
  std::int64_t remaining = FrameTimer.ticksPerFrame - (now - FrameTimer.reference);
  if (remaining <= 0) return;
  std::int64_t ns = FrameTimer.counterKind == 1 ? remaining * 1000000000 / FrameTimer.frequency
                                                : remaining * 1000000;
  // A real sleep overshoots a little; wake early and let the gate poll.
  if (!plat::IsHeadless()) ns -= 300000;
  if (ns > 0) plat::SleepNanos(ns);
}

void UnarmWaitTimers() {
  for (auto& t : WaitTable) t = {0, 0};
}

int IsWaitOver(int n) {
  if (n < 1 || n > 10 || !WaitTable[n].armed) return 0;
  // Numbers out of range, and timers never armed, read as not over. Slot 0 is never read or set.
  return plat::TimeGetTime() >= WaitTable[n].deadline ? 1 : 0;
}

namespace znSystem {

int SetWait(int n, std::uint32_t ms) {
  if (n < 1 || n > 10) return ErrorBox("znSystem::SetWait", "ウェイトNoが範囲外です");
  // Arming the same number again replaces its earlier deadline.
  WaitTable[n] = {plat::TimeGetTime() + ms, 1};
  return 1;
}

}  // namespace znSystem
