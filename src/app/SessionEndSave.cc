#include "app/SessionEndSave.h"

#include <utility>

namespace app {

SessionEndSave::~SessionEndSave() {
  Unsubscribe();
}

void SessionEndSave::Subscribe(GDBusConnection* bus, std::function<void()> save) {
  Unsubscribe();
  if (!bus) return;
  m_bus = G_DBUS_CONNECTION(g_object_ref(bus));
  m_save = std::move(save);
  // Any path: the client's is known only once GTK has registered, and by
  // then GTK listens already.
  m_subscription = g_dbus_connection_signal_subscribe(
      m_bus, "org.gnome.SessionManager", "org.gnome.SessionManager.ClientPrivate", nullptr, nullptr,
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE, &SessionEndSave::Ended, this, nullptr);
}

void SessionEndSave::Unsubscribe() {
  if (!m_bus) return;
  g_dbus_connection_signal_unsubscribe(m_bus, m_subscription);
  g_object_unref(m_bus);
  m_bus = nullptr;
  m_subscription = 0;
  m_save = nullptr;
}

void SessionEndSave::Ended(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                           const gchar* member, GVariant*, gpointer self) {
  // The query may be cancelled; GTK's query-end saves for it.
  if (g_strcmp0(member, "EndSession") != 0 && g_strcmp0(member, "Stop") != 0) return;
  // Called from the main loop, ahead of GTK's handler, which answers.
  if (auto& save = static_cast<SessionEndSave*>(self)->m_save) save();
}

}  // namespace app
