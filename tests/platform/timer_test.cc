#include "platform/Timer.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>

namespace {

// Runs the main loop until `done` or a second has passed.
template <typename Done>
void RunUntil(Done done) {
  auto context = Glib::MainContext::get_default();
  const gint64 until = g_get_monotonic_time() + G_USEC_PER_SEC;
  while (!done() && g_get_monotonic_time() < until) context->iteration(true);
}

TEST(Timer, RepeatsUntilSwitchedOffAndKeepsItsBeat) {
  platform::Timer timer(20);
  int ticks = 0;
  timer.signal_action().connect([&] { ++ticks; });
  timer.SetMode(platform::Timer::kMultiple);
  timer.SetMode(platform::Timer::kMultiple);  // already running: no second source
  RunUntil([&] { return ticks >= 3; });
  EXPECT_GE(ticks, 3);
  timer.SetMode(platform::Timer::kOff);
  const int stopped = ticks;
  auto context = Glib::MainContext::get_default();
  const gint64 until = g_get_monotonic_time() + 100000;
  while (g_get_monotonic_time() < until) context->iteration(false);
  EXPECT_EQ(ticks, stopped);
}

TEST(Timer, SingleFiresOnceAndIsOffInItsTick) {
  platform::Timer timer(10);
  int ticks = 0, modeInTick = -1;
  timer.signal_action().connect([&] {
    ++ticks;
    modeInTick = timer.GetMode();
  });
  timer.SetMode(platform::Timer::kSingle);
  RunUntil([&] { return ticks >= 1; });
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(modeInTick, platform::Timer::kOff);
}

}  // namespace
