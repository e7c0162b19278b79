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
  // Catches the signals from now until the object goes, each unless it was
  // ignored when the program started: that one stays ignored (SIGHUP under
  // nohup, SIGINT in a job a shell runs in the background), as it does for
  // a program that installs no handler. One the program inherited blocked is
  // unblocked in this thread, and so in those it starts later. Made first
  // thing in main, so that no signal during the start-up ends the program by
  // its default. A signal that comes before Connect is held until then.
  QuitSignals();
  // The same, connected at once.
  explicit QuitSignals(std::function<void()> quit, std::function<void()> whileNested = {});
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // From now on the first of the signals calls `quit` from the main loop;
  // later ones find the quit under way and do nothing. One that came before
  // calls it once the main loop runs, never from inside Connect. The quit
  // never runs while a handler runs the main loop (a message box): the
  // windows that handler works on must outlive it, and a modal box would
  // swallow the windows' close anyway. A signal that comes then, the first
  // or a later one, calls `whileNested` at once, which is to make that loop
  // return (close the box: a logout waits only so long, and nobody may be
  // there to answer it) and save; the quit follows once it has returned.
  void Connect(std::function<void()> quit, std::function<void()> whileNested = {});

 private:
  static gboolean Received(gpointer self);
  void Act();
  bool QuitUnlessNested();

  std::function<void()> m_quit;
  std::function<void()> m_whileNested;
  std::vector<guint> m_sources;
  sigc::connection m_waiting;
  bool m_asked = false;
};

}  // namespace platform
