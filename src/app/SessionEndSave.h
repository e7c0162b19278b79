// The session manager's end of the session, met before GTK answers it.
#pragma once

#include <gio/gio.h>

#include <functional>

namespace app {

// Calls a save when the session manager (org.gnome.SessionManager) tells the
// application that the session ends (EndSession) or that it must stop
// (Stop), before GTK answers or acts on it: once
// every client has answered, the manager may end the display and the
// processes, and GTK's own end of the application comes after its answer.
// GDBus hands a signal to a connection's subscribers in the order they
// subscribed, so Subscribe must come before GTK's start-up registers the
// application with the manager. The subscription ends with the object.
class SessionEndSave {
 public:
  SessionEndSave() = default;
  ~SessionEndSave();
  SessionEndSave(const SessionEndSave&) = delete;
  SessionEndSave& operator=(const SessionEndSave&) = delete;

  // Calls `save` on each EndSession or Stop that reaches `bus` (without a
  // bus, never). A second call replaces the first.
  void Subscribe(GDBusConnection* bus, std::function<void()> save);
  void Unsubscribe();

 private:
  static void Ended(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                    GVariant*, gpointer self);

  GDBusConnection* m_bus = nullptr;
  guint m_subscription = 0;
  std::function<void()> m_save;
};

}  // namespace app
