// A timer on the main loop: off, once, or repeating every Period milliseconds.
#pragma once

#include <sigc++/connection.h>
#include <sigc++/signal.h>

namespace platform {

class Timer {
 public:
  // Off, one tick and then off, or a tick every period.
  enum Mode { kOff = 0, kSingle = 1, kMultiple = 2 };

  // A timer that is off until SetMode starts it.
  explicit Timer(int periodMs = 1000) : m_period(periodMs) {}
  ~Timer() { m_tick.disconnect(); }
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // The period in milliseconds, fixed when the timer is made.
  int Period() const { return m_period; }
  // The mode now; a single tick that has fired leaves it off.
  int GetMode() const { return m_mode; }
  // Starts the timer, a period from now, or stops it with kOff. Switching to
  // the mode it already runs in keeps the beat.
  void SetMode(int mode);
  // Starts the countdown of a running timer afresh: the next tick comes one
  // full period from now. A timer that is off stays off.
  void Reset();

  // Raised at each tick.
  sigc::signal<void()>& signal_action() { return m_action; }
  // Runs one tick now, as the main loop would, whatever the mode; for tests.
  void Fire();

 private:
  bool Tick();

  int m_period;
  int m_mode = kOff;
  sigc::connection m_tick;
  sigc::signal<void()> m_action;
};

}  // namespace platform
