#include "app/SessionEndSave.h"

#include <mutex>
#include <string>
#include <utility>

namespace app {
namespace {

constexpr const char* kManager = "org.gnome.SessionManager";
constexpr const char* kRegistrationKey = "quorvane-session-registration";

}  // namespace

// What the bus has seen of the application's registration with the manager.
// The filter that watches for it runs in GDBus's own thread, and may still run
// once it has been removed: the bus owns this, so it outlives every call.
struct SessionEndSave::Registration {
  std::mutex mutex;
  guint filter = 0;     // while the answer is awaited
  guint32 call = 0;     // the serial of the call, once sent
  std::string manager;  // the manager's unique name, from its answer
  std::string client;   // the client's object path, from its answer
};

SessionEndSave::~SessionEndSave() {
  Unsubscribe();
}

void SessionEndSave::Subscribe(GDBusConnection* bus, std::function<void()> save) {
  Unsubscribe();
  if (!bus) return;
  m_bus = G_DBUS_CONNECTION(g_object_ref(bus));
  m_save = std::move(save);
  m_registration = static_cast<Registration*>(g_object_get_data(G_OBJECT(m_bus), kRegistrationKey));
  if (!m_registration) {
    m_registration = new Registration;
    g_object_set_data_full(
        G_OBJECT(m_bus), kRegistrationKey, m_registration,
        [](gpointer registration) { delete static_cast<Registration*>(registration); });
  }
  bool watch = false;
  {
    std::lock_guard lock(m_registration->mutex);
    watch = m_registration->filter == 0 && m_registration->client.empty();
  }
  if (watch) {
    const guint filter =
        g_dbus_connection_add_filter(m_bus, &SessionEndSave::Watch, m_registration, nullptr);
    std::lock_guard lock(m_registration->mutex);
    m_registration->filter = filter;
  }
  // Any path, as the client's is known only once GTK has registered, and by
  // then GTK listens already: Ended picks ours.
  m_subscription = g_dbus_connection_signal_subscribe(
      m_bus, kManager, "org.gnome.SessionManager.ClientPrivate", nullptr, nullptr, nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, &SessionEndSave::Ended, this, nullptr);
}

void SessionEndSave::Unsubscribe() {
  if (!m_bus) return;
  g_dbus_connection_signal_unsubscribe(m_bus, m_subscription);
  guint filter = 0;
  {
    std::lock_guard lock(m_registration->mutex);
    filter = std::exchange(m_registration->filter, 0);
  }
  if (filter) g_dbus_connection_remove_filter(m_bus, filter);
  g_object_unref(m_bus);
  m_bus = nullptr;
  m_registration = nullptr;
  m_subscription = 0;
  m_save = nullptr;
}

GDBusMessage* SessionEndSave::Watch(GDBusConnection* bus, GDBusMessage* message, gboolean incoming,
                                    gpointer data) {
  auto* registration = static_cast<Registration*>(data);
  const GDBusMessageType type = g_dbus_message_get_message_type(message);
  guint done = 0;
  {
    std::lock_guard lock(registration->mutex);
    if (!incoming) {
      // GTK's call, from its start-up (to the manager's unique name, once
      // its proxy knows it).
      if (type == G_DBUS_MESSAGE_TYPE_METHOD_CALL &&
          g_strcmp0(g_dbus_message_get_path(message), "/org/gnome/SessionManager") == 0 &&
          g_strcmp0(g_dbus_message_get_interface(message), kManager) == 0 &&
          g_strcmp0(g_dbus_message_get_member(message), "RegisterClient") == 0) {
        registration->call = g_dbus_message_get_serial(message);
      }
    } else if (registration->call != 0 &&
               (type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN || type == G_DBUS_MESSAGE_TYPE_ERROR) &&
               g_dbus_message_get_reply_serial(message) == registration->call) {
      GVariant* body = g_dbus_message_get_body(message);
      if (type == G_DBUS_MESSAGE_TYPE_METHOD_RETURN && body &&
          g_variant_is_of_type(body, G_VARIANT_TYPE("(o)")) && g_dbus_message_get_sender(message)) {
        const gchar* client = nullptr;
        g_variant_get(body, "(&o)", &client);
        registration->client = client;
        registration->manager = g_dbus_message_get_sender(message);
      }
      // Known now, or refused: nothing more to watch for.
      registration->call = 0;
      done = std::exchange(registration->filter, 0);
    }
  }
  if (done) g_dbus_connection_remove_filter(bus, done);
  return message;
}

void SessionEndSave::Ended(GDBusConnection*, const gchar* sender, const gchar* path, const gchar*,
                           const gchar* member, GVariant*, gpointer data) {
  // The query may be cancelled; GTK's query-end saves for it.
  if (g_strcmp0(member, "EndSession") != 0 && g_strcmp0(member, "Stop") != 0) return;
  auto* self = static_cast<SessionEndSave*>(data);
  if (!self->m_registration) return;
  {
    // Another client's (the manager sends those to every client), or not the
    // manager's.
    std::lock_guard lock(self->m_registration->mutex);
    const Registration& ours = *self->m_registration;
    if (ours.client.empty() || ours.client != path || ours.manager != sender) return;
  }
  // Called from the main loop, ahead of GTK's handler, which answers.
  if (auto& save = self->m_save) save();
}

}  // namespace app
