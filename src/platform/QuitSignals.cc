#include "platform/QuitSignals.h"

#include <glib-unix.h>
#include <glibmm/main.h>
#include <pthread.h>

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

// Whether `number` is ignored now, as a program started under nohup finds SIGHUP.
bool Ignored(int number) {
  struct sigaction current {};
  return sigaction(number, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
         current.sa_handler == SIG_IGN;
}

}  // namespace

QuitSignals::QuitSignals() {
  sigset_t caught;
  sigemptyset(&caught);
  for (int number : {SIGTERM, SIGHUP, SIGINT}) {
    if (Ignored(number)) continue;
    m_sources.push_back(g_unix_signal_add(number, &Received, this));
    // The quit runs inside the source's dispatch, and may run the main loop
    // (a box saying its save failed): the same signal then must still reach
    // us, to end the box.
    g_source_set_can_recurse(g_main_context_find_source_by_id(nullptr, m_sources.back()), TRUE);
    sigaddset(&caught, number);
  }
  // A signal blocked in the mask the program inherited would stay pending for
  // good. Unblocked only now that its handler is in place, one pending
  // already is caught at once; the threads made later inherit the mask.
  pthread_sigmask(SIG_UNBLOCK, &caught, nullptr);
}

QuitSignals::QuitSignals(std::function<void()> quit, std::function<void()> whileNested)
    : QuitSignals() {
  Connect(std::move(quit), std::move(whileNested));
}

QuitSignals::~QuitSignals() {
  m_waiting.disconnect();
  // With the last source gone GLib gives each signal back its default action.
  for (guint source : m_sources) g_source_remove(source);
}

void QuitSignals::Connect(std::function<void()> quit, std::function<void()> whileNested) {
  m_quit = std::move(quit);
  m_whileNested = std::move(whileNested);
  if (m_asked) {
    m_waiting = Glib::signal_idle().connect([this] {
      Act();
      return false;
    });
  }
}

gboolean QuitSignals::Received(gpointer data) {
  auto* self = static_cast<QuitSignals*>(data);
  if (!self->m_asked) {
    self->m_asked = true;
    if (self->m_quit) self->Act();
  } else if (self->m_quit && self->m_whileNested && InNestedLoop()) {
    // The quit is under way, and a handler runs the main loop: a box the
    // quit opened, or one still up.
    self->m_whileNested();
  }
  // The handler stays: a second signal must not kill the process half way
  // through the quit's save.
  return G_SOURCE_CONTINUE;
}

void QuitSignals::Act() {
  if (QuitUnlessNested()) {
    if (m_whileNested) m_whileNested();
    m_waiting =
        Glib::signal_timeout().connect([this] { return QuitUnlessNested(); }, kNestedLoopCheckMs);
  }
}

// Quits unless a handler runs the main loop; true while it still has to wait.
bool QuitSignals::QuitUnlessNested() {
  if (InNestedLoop()) return true;
  m_quit();
  return false;
}

}  // namespace platform
