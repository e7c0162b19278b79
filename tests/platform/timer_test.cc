#include "platform/Timer.h"

#include <glibmm/main.h>
#include <gtest/gtest.h>

namespace {

// Runs the main loop until `done` or ten seconds have passed.
template <typename Done>
void RunUntil(Done done) {
  auto context = Glib::MainContext::get_default();
  const gint64 until = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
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

TEST(Timer, ResetStartsTheCountdownAfresh) {
  platform::Timer timer(300);
  gint64 tickedAt = 0;
  timer.signal_action().connect([&] { tickedAt = g_get_monotonic_time(); });
  timer.SetMode(platform::Timer::kMultiple);
  // The main loop does not run until the reset, so the first beat cannot tick
  // before it, however long a busy machine makes this pause.
  g_usleep(200000);
  const gint64 reset = g_get_monotonic_time();
  timer.Reset();
  RunUntil([&] { return tickedAt != 0; });
  ASSERT_NE(tickedAt, 0);
  // Kept beat would tick 300 ms after the start; afresh it is 300 ms after the reset.
  EXPECT_GE(tickedAt - reset, 290000);
  EXPECT_EQ(timer.GetMode(), platform::Timer::kMultiple);
}

}  // namespace
