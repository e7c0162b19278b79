/*
 * A connected timeout source means the timer runs. Tick's return value keeps the source for
 * kMultiple and drops it after one tick.
 */
#include "platform/Timer.h"

#include <glibmm/main.h>

namespace platform {

void Timer::SetMode(int mode) {
  if (mode == m_mode && m_tick.connected()) return;
  m_tick.disconnect();
  m_mode = mode;
  if (mode == kSingle || mode == kMultiple) {
    m_tick = Glib::signal_timeout().connect(sigc::mem_fun(*this, &Timer::Tick), m_period);
  }
}

void Timer::Reset() {
  if (!m_tick.connected()) return;
  m_tick.disconnect();
  m_tick = Glib::signal_timeout().connect(sigc::mem_fun(*this, &Timer::Tick), m_period);
}

bool Timer::Tick() {
  const bool again = m_mode == kMultiple;
  // Set before the emit, so a handler already sees the mode the timer has after this tick.
  if (!again) m_mode = kOff;
  m_action.emit();
  return again;
}

void Timer::Fire() {
  if (m_mode == kSingle) {
    m_tick.disconnect();
    m_mode = kOff;
  }
  m_action.emit();
}

}  // namespace platform
