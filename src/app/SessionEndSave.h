// The session manager's end of the session, met before GTK answers it.
#pragma once

#include <gio/gio.h>

#include <functional>

namespace app {

// Calls a save when the session manager (org.gnome.SessionManager) tells the
// application that the session ends (EndSession) or that it must stop
// (Stop), before GTK answers or acts on it: once every client has answered,
// the manager may end the display and the processes, and GTK's own end of the
// application comes after its answer.
// GDBus hands a signal to a connection's subscribers in the order they
// subscribed, so Subscribe must come before GTK's start-up registers the
// application with the manager. The manager sends each client's signals on
// that client's object path to every client on the bus; GTK keeps the path it
// registered under to itself, so it is read from the manager's answer to
// that registration, and the signals on any other path (another program's)
// are left alone. The subscription ends with the object.
class SessionEndSave {
 public:
  SessionEndSave() = default;
  ~SessionEndSave();
  SessionEndSave(const SessionEndSave&) = delete;
  SessionEndSave& operator=(const SessionEndSave&) = delete;

  // Calls `save` on each EndSession or Stop that the manager sends this
  // application's client on `bus` (without a bus, never). A second call
  // replaces the first.
  void Subscribe(GDBusConnection* bus, std::function<void()> save);
  void Unsubscribe();

 private:
  struct Registration;

  static void Ended(GDBusConnection*, const gchar* sender, const gchar* path, const gchar*,
                    const gchar* member, GVariant*, gpointer self);
  static GDBusMessage* Watch(GDBusConnection* bus, GDBusMessage* message, gboolean incoming,
                             gpointer registration);

  GDBusConnection* m_bus = nullptr;
  guint m_subscription = 0;
  // The bus's own: it outlives every call of the filter.
  Registration* m_registration = nullptr;
  std::function<void()> m_save;
};

}  // namespace app
