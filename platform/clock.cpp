// Millisecond clock, performance counter, sleeps and calendar time; virtual
// in headless mode, where only sleeping and waiting move time on.
#include <time.h>

#include "platform/internal.h"

namespace plat {

using detail::State;

namespace {

std::int64_t MonotonicNanos() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::int64_t NowNanos() { return State().headless ? State().virtualNanos : MonotonicNanos(); }

}  // namespace

void SleepNanos(std::int64_t ns) {
  if (ns <= 0) return;
  if (State().headless) {
    State().virtualNanos += ns;
    return;
  }
  timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

std::uint32_t TimeGetTime() { return static_cast<std::uint32_t>(NowNanos() / 1000000); }

std::int64_t QueryPerformanceCounter() { return NowNanos(); }

std::int64_t QueryPerformanceFrequency() { return 1000000000; }

void SleepMs(std::uint32_t ms) { SleepNanos(static_cast<std::int64_t>(ms) * 1000000); }

std::time_t CalendarTime() {
  if (State().headless)
    return static_cast<std::time_t>(State().calendarStart + State().virtualNanos / 1000000000);
  return std::time(nullptr);
}

std::int64_t VirtualNanos() { return State().virtualNanos; }

void WaitForVerticalBlank() {
  // No display blank to wait for here: the next 1/60-second boundary. A
  // boundary already waited for is not waited for again, so a loop paced by
  // the blank alone moves on even when its frames take no time.
  auto& s = State();
  const std::int64_t now = NowNanos();
  std::int64_t k = now * 60 / 1000000000 + 1;
  if (k * 1000000000 / 60 == s.lastBlankNanos) ++k;
  const std::int64_t blank = k * 1000000000 / 60;
  SleepNanos(blank - now);
  s.lastBlankNanos = blank;
}

}  // namespace plat
