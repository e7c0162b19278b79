// The signals that ask the program to end: SIGTERM (a shutdown or logout),
// SIGHUP (the terminal or session went) and SIGINT (Ctrl+C). Left to their
// default they end the process on the spot, and whatever was typed since the
// last save is lost; here they end it the way the quit command does.
#pragma once

#include <glib.h>
#include <sigc++/connection.h>

#include <functional>
#include <vector>

namespace platform {

class QuitSignals {
 public:
  // From now until the object goes, the first of these signals calls `quit`
  // from the main loop; later ones find the quit under way and do nothing.
  // A signal that comes while a handler runs the main loop (a message box)
  // waits until that handler has returned: the windows it works on must
  // outlive it, and a modal box would swallow the windows' close anyway. Such
  // a signal calls `save` at once, so that what was typed is kept even if the
  // process is killed while the box is still up (a logout waits only so long).
  explicit QuitSignals(std::function<void()> quit, std::function<void()> save = {});
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  static gboolean Received(gpointer self);
  bool QuitUnlessNested();

  std::function<void()> m_quit;
  std::function<void()> m_save;
  std::vector<guint> m_sources;
  sigc::connection m_waiting;
  bool m_asked = false;
};

}  // namespace platform
