// The frame gate, FrameSeconds and the wait timers, on the virtual clock.
#include <gtest/gtest.h>

#include "config/build_config.h"
#include "engine/engine.h"
#include "platform/platform.h"

namespace {

class FrameGate : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::StartHeadless({});
    InitEngineState();
    InitFrameTimer(60);
    FrameTimer.limit = 1;
  }
};

TEST_F(FrameGate, TicksPerFrameFromTheCounterFrequency) {
  EXPECT_EQ(FrameTimer.counterKind, 1);
  EXPECT_EQ(FrameTimer.ticksPerFrame, plat::QueryPerformanceFrequency() / 60);
}

TEST_F(FrameGate, OpensOncePerFrameTime) {
  plat::SleepNanos(FrameTimer.ticksPerFrame);
  EXPECT_EQ(WaitFrame(), 1);
  EXPECT_EQ(WaitFrame(), 0);  // a second call within the same frame
  plat::SleepNanos(FrameTimer.ticksPerFrame - 1);
  EXPECT_EQ(WaitFrame(), 0);
  plat::SleepNanos(1);
  EXPECT_EQ(WaitFrame(), 1);
}

TEST_F(FrameGate, FrameSecondsIsTheMillisecondTimeBetweenFrames) {
  // At 60 per second on a fine counter the millisecond differences are 16 or 17.
  int sixteen = 0, seventeen = 0;
  for (int i = 0; i < 60; ++i) {
    SleepUntilFrameDue();
    ASSERT_EQ(WaitFrame(), 1);
    if (FrameSeconds == 0.016f) ++sixteen;
    else if (FrameSeconds == 0.017f) ++seventeen;
    else ADD_FAILURE() << "FrameSeconds " << FrameSeconds;
  }
  EXPECT_EQ(sixteen + seventeen, 60);
  EXPECT_GT(sixteen, 0);
  EXPECT_GT(seventeen, 0);
}

TEST_F(FrameGate, CounterGoingBackwardsCostsOneFrame) {
  plat::SleepNanos(FrameTimer.ticksPerFrame * 2);
  FrameTimer.reference = plat::QueryPerformanceCounter() + 1000000;
  // elapsed below zero: no frame, and the reference restarts at now
  EXPECT_EQ(WaitFrame(), 0);
  EXPECT_EQ(FrameTimer.reference, plat::QueryPerformanceCounter());
  plat::SleepNanos(FrameTimer.ticksPerFrame);
  EXPECT_EQ(WaitFrame(), 1);
}

TEST_F(FrameGate, WithoutTheLimitEveryCallIsDue) {
  FrameTimer.limit = 0;
  EXPECT_EQ(WaitFrame(), 1);
  EXPECT_EQ(WaitFrame(), 1);
}

TEST_F(FrameGate, ResetFrameClockKeepsALongPauseOutOfTheNextFrame) {
  plat::SleepMs(60000);  // a minute inactive
  ResetFrameClock();
  EXPECT_EQ(FrameSeconds, 0.0f);
  plat::SleepMs(17);
  ASSERT_EQ(WaitFrame(), 1);
  EXPECT_FLOAT_EQ(FrameSeconds, 0.017f);
}

TEST(WaitTimers, ArmedTimerIsOverAtItsDeadlineAndStaysOver) {
  plat::StartHeadless({});
  UnarmWaitTimers();
  EXPECT_EQ(IsWaitOver(1), 0);  // never armed
  plat::SleepMs(100000);
  EXPECT_EQ(IsWaitOver(1), 0);
  ASSERT_EQ(znSystem::SetWait(1, 1000), 1);
  plat::SleepMs(999);
  EXPECT_EQ(IsWaitOver(1), 0);
  plat::SleepMs(1);
  EXPECT_EQ(IsWaitOver(1), 1);
  plat::SleepMs(5000);
  EXPECT_EQ(IsWaitOver(1), 1);
}

TEST(WaitTimers, OutOfRangeNumbersShowTheErrorBox) {
  plat::StartHeadless({});
  for (int n : {0, 11, -1}) {
    const int before = plat::MessageBoxCount();
    EXPECT_EQ(znSystem::SetWait(n, 10), 0);
    EXPECT_EQ(plat::MessageBoxCount(), before + 1);
    EXPECT_EQ(plat::LastMessageBoxText(), "znSystem::SetWait : ウェイトNoが範囲外です");
  }
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(IsWaitOver(n), 0);
}

// Without a display a vertical blank is a 1/60-second boundary, and one
// already waited for is not waited for again: a second-revision loop, paced
// by the blank alone, moves on even when its frames take no time.
TEST(VerticalBlank, EachBlankIsWaitedForOnce) {
  plat::StartHeadless({});
  for (std::int64_t k = 1; k <= 180; ++k) {
    plat::WaitForVerticalBlank();
    ASSERT_EQ(plat::VirtualNanos(), k * 1000000000 / 60) << "blank " << k;
  }
}

}  // namespace
