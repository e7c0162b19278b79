#include "platform/QuitSignals.h"

#include <glib-unix.h>
#include <glibmm/main.h>

#include <csignal>
#include <utility>

namespace platform {
namespace {

// How often a quit that waits for a message box looks whether it has gone.
constexpr unsigned kNestedLoopCheckMs = 100;

// Called from a source's dispatch: 1 is the outermost loop, more means a
// handler further up the stack runs the loop itself.
bool InNestedLoop() {
  return g_main_depth() > 1;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> quit, std::function<void()> save)
    : m_quit(std::move(quit)), m_save(std::move(save)) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT})
    m_sources.push_back(g_unix_signal_add(signal, &Received, this));
}

QuitSignals::~QuitSignals() {
  m_waiting.disconnect();
  // With the last source gone GLib gives each signal back its default action.
  for (guint source : m_sources) g_source_remove(source);
}

gboolean QuitSignals::Received(gpointer data) {
  auto* self = static_cast<QuitSignals*>(data);
  if (!self->m_asked) {
    self->m_asked = true;
    if (self->QuitUnlessNested()) {
      if (self->m_save) self->m_save();
      self->m_waiting = Glib::signal_timeout().connect([self] { return self->QuitUnlessNested(); },
                                                       kNestedLoopCheckMs);
    }
  }
  // The handler stays: a second signal must not kill the process half way
  // through the quit's save.
  return G_SOURCE_CONTINUE;
}

// Quits unless a handler runs the main loop; true while it still has to wait.
bool QuitSignals::QuitUnlessNested() {
  if (InNestedLoop()) return true;
  m_quit();
  return false;
}

}  // namespace platform
