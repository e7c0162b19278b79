// A desktop session of the test's own: a private session bus (a dbus-daemon
// the test starts) with a stand-in for GNOME's session manager on it. Each
// program that registers with the session manager (GtkApplication's
// register-session) gets a client object of its own from it (Client1,
// Client2, … in the order they register), and the test then sends a client
// what the manager sends before and at the session's end: QueryEndSession,
// EndSession and Stop. As the real manager does, it sends them on the
// client's path to no one in particular, so every client on the bus that
// listens hears every other's. The manager runs in a thread of its own, so it
// answers while the test waits for the program.
#pragma once

#include <fcntl.h>
#include <gio/gio.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempDir.h"

class FakeSessionManager {
 public:
  FakeSessionManager() {
    if (!StartBus()) return;
    m_thread = std::thread([this] { Run(); });
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_started; });
  }
  ~FakeSessionManager() {
    if (m_thread.joinable()) {
      if (m_ready) InThread(&StopLoop);
      m_thread.join();
    }
    if (m_context) g_main_context_unref(m_context);
    m_daemon.Kill();
  }
  FakeSessionManager(const FakeSessionManager&) = delete;
  FakeSessionManager& operator=(const FakeSessionManager&) = delete;

  // Whether the bus runs and the manager owns its name on it.
  bool ok() const { return m_ready; }
  // The bus, as DBUS_SESSION_BUS_ADDRESS gives it to a program.
  const std::string& Address() const { return m_address; }

  // From now on the answer to RegisterClient waits for AnswerRegistration:
  // the program waits in its start-up meanwhile.
  void HoldRegistration() {
    std::lock_guard lock(m_mutex);
    m_hold = true;
  }
  void AnswerRegistration() { InThread(&AnswerHeld); }

  // Whether `clients` programs in all asked to register within `timeout`
  // (answered or held).
  bool WaitForRegistration(std::chrono::milliseconds timeout, size_t clients = 1) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_clients.size() >= clients; });
  }

  // The object path of client `n` (1 for the first to register).
  static std::string ClientPath(size_t n) {
    return "/org/gnome/SessionManager/Client" + std::to_string(n);
  }

  // Sends client `n` `member` of the manager's client interface
  // ("QueryEndSession", "EndSession", "Stop"), with the flags the first two
  // carry: on the client's path, to every client that listens.
  void Send(const std::string& member, size_t n = 1) {
    GVariant* parameters = member == "Stop" ? nullptr : g_variant_new("(u)", 0u);
    g_dbus_connection_emit_signal(m_bus, nullptr, ClientPath(n).c_str(),
                                  "org.gnome.SessionManager.ClientPrivate", member.c_str(),
                                  parameters, nullptr);
    g_dbus_connection_flush_sync(m_bus, nullptr, nullptr);
  }

  // Client `n`'s m-th answer to QueryEndSession or EndSession (whether it
  // will quit), waiting up to `timeout`; nothing when it has not answered by
  // then.
  std::optional<bool> WaitForResponse(size_t m, std::chrono::milliseconds timeout, size_t n = 1) {
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, timeout, [&] { return Answers(n).size() >= m; })) return {};
    return Answers(n)[m - 1];
  }

  // From now on `then` runs as each answer to QueryEndSession or EndSession
  // arrives, in the manager's thread and before the manager replies to it:
  // a session manager may end the session there once every client has
  // answered.
  void AtEachAnswer(std::function<void()> then) {
    std::lock_guard lock(m_mutex);
    m_atAnswer = std::move(then);
  }

  // How many answers client `n` has given so far.
  size_t Responses(size_t n = 1) {
    std::lock_guard lock(m_mutex);
    return Answers(n).size();
  }

  // Whether client `n` has unregistered.
  bool Unregistered(size_t n = 1) {
    std::lock_guard lock(m_mutex);
    return n <= m_clients.size() && m_clients[n - 1].unregistered;
  }

 private:
  struct Client {
    std::string name;  // its unique name on the bus
    std::vector<bool> answers;
    bool unregistered = false;
  };

  // Client `n`'s answers so far (none for a client that has not registered).
  std::vector<bool> Answers(size_t n) const {
    return n >= 1 && n <= m_clients.size() ? m_clients[n - 1].answers : std::vector<bool>{};
  }

  // The bus, with no services to start: only what the test puts on it.
  bool StartBus() {
    const std::filesystem::path config = m_folder.path() / "bus.conf";
    std::ofstream(config)
        << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
           " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
           "<busconfig><type>session</type>"
        << "<listen>unix:path=" << (m_folder.path() / "bus").string() << "</listen>"
        << "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
           "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
    int address[2];
    if (pipe2(address, O_CLOEXEC) != 0) return false;
    const std::string configArg = "--config-file=" + config.string();
    const std::string printArg = "--print-address=" + std::to_string(address[1]);
    const pid_t pid = fork();
    if (pid == 0) {
      fcntl(address[1], F_SETFD, 0);
      execlp("dbus-daemon", "dbus-daemon", "--nofork", configArg.c_str(), printArg.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(address[1]);
    if (pid > 0) m_daemon.Started(pid);
    // The daemon prints its address once it listens; the pipe closes if it fails.
    char c;
    while (pid > 0 && read(address[0], &c, 1) == 1 && c != '\n') m_address += c;
    close(address[0]);
    return !m_address.empty();
  }

  void Run() {
    m_context = g_main_context_new();
    g_main_context_push_thread_default(m_context);
    m_loop = g_main_loop_new(m_context, FALSE);
    const bool ready = Connect();
    {
      std::lock_guard lock(m_mutex);
      m_ready = ready;
      m_started = true;
    }
    m_changed.notify_all();
    if (ready) g_main_loop_run(m_loop);
    if (m_held) {
      g_dbus_method_invocation_return_dbus_error(m_held, "org.freedesktop.DBus.Error.Failed",
                                                 "the session is over");
    }
    if (m_bus) {
      g_dbus_connection_close_sync(m_bus, nullptr, nullptr);
      g_object_unref(m_bus);
    }
    if (m_node) g_dbus_node_info_unref(m_node);
    g_main_loop_unref(m_loop);
    g_main_context_pop_thread_default(m_context);
  }

  bool Connect() {
    m_bus = g_dbus_connection_new_for_address_sync(
        m_address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!m_bus) return false;
    m_node = g_dbus_node_info_new_for_xml(kInterfaces, nullptr);
    if (!m_node) return false;
    if (g_dbus_connection_register_object(m_bus, "/org/gnome/SessionManager", m_node->interfaces[0],
                                          &kVTable, this, nullptr, nullptr) == 0) {
      return false;
    }
    // 4: do not queue; 1 in the answer: the name is ours.
    GVariant* owned = g_dbus_connection_call_sync(
        m_bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "RequestName", g_variant_new("(su)", "org.gnome.SessionManager", 4u), G_VARIANT_TYPE("(u)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (!owned) return false;
    guint32 result = 0;
    g_variant_get(owned, "(u)", &result);
    g_variant_unref(owned);
    return result == 1;
  }

  // The client whose object is at `path`, if it is one of theirs and was
  // registered by `sender`.
  Client* ClientAt(const gchar* path, const gchar* sender) {
    for (size_t n = 1; n <= m_clients.size(); ++n) {
      if (ClientPath(n) == path && m_clients[n - 1].name == sender) return &m_clients[n - 1];
    }
    return nullptr;
  }

  static void Called(GDBusConnection* bus, const gchar* sender, const gchar* path, const gchar*,
                     const gchar* method, GVariant* parameters, GDBusMethodInvocation* invocation,
                     gpointer data) {
    auto* self = static_cast<FakeSessionManager*>(data);
    const std::string name = method;
    std::unique_lock lock(self->m_mutex);
    if (name == "RegisterClient") {
      self->m_clients.push_back({sender, {}, false});
      const std::string client = ClientPath(self->m_clients.size());
      g_dbus_connection_register_object(bus, client.c_str(), self->m_node->interfaces[1], &kVTable,
                                        self, nullptr, nullptr);
      if (self->m_hold) {
        // Answered later, which gives it up.
        self->m_held = invocation;
        self->m_heldPath = client;
      } else {
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", client.c_str()));
      }
    } else if (name == "UnregisterClient") {
      const gchar* client = nullptr;
      g_variant_get(parameters, "(&o)", &client);
      if (Client* registered = self->ClientAt(client, sender)) registered->unregistered = true;
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else if (name == "EndSessionResponse" && self->ClientAt(path, sender)) {
      gboolean willQuit = FALSE;
      const gchar* reason = nullptr;
      g_variant_get(parameters, "(b&s)", &willQuit, &reason);
      self->ClientAt(path, sender)->answers.push_back(willQuit != FALSE);
      if (self->m_atAnswer) self->m_atAnswer();
      g_dbus_method_invocation_return_value(invocation, nullptr);
    } else {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.DBus.Error.Failed",
                                                 "not part of the stand-in");
    }
    lock.unlock();
    self->m_changed.notify_all();
  }

  // Runs `function` in the manager's thread, once its loop runs.
  void InThread(GSourceFunc function) {
    GSource* source = g_idle_source_new();
    g_source_set_callback(source, function, this, nullptr);
    g_source_attach(source, m_context);
    g_source_unref(source);
  }

  static gboolean AnswerHeld(gpointer data) {
    auto* self = static_cast<FakeSessionManager*>(data);
    std::lock_guard lock(self->m_mutex);
    self->m_hold = false;
    if (self->m_held) {
      g_dbus_method_invocation_return_value(self->m_held,
                                            g_variant_new("(o)", self->m_heldPath.c_str()));
      self->m_held = nullptr;
    }
    return G_SOURCE_REMOVE;
  }

  static gboolean StopLoop(gpointer data) {
    g_main_loop_quit(static_cast<FakeSessionManager*>(data)->m_loop);
    return G_SOURCE_REMOVE;
  }

  static constexpr const char* kInterfaces =
      "<node>"
      "<interface name='org.gnome.SessionManager'>"
      "<method name='RegisterClient'><arg type='s' direction='in'/>"
      "<arg type='s' direction='in'/><arg type='o' direction='out'/></method>"
      "<method name='UnregisterClient'><arg type='o' direction='in'/></method>"
      "</interface>"
      "<interface name='org.gnome.SessionManager.ClientPrivate'>"
      "<method name='EndSessionResponse'><arg type='b' direction='in'/>"
      "<arg type='s' direction='in'/></method>"
      "<signal name='QueryEndSession'><arg type='u'/></signal>"
      "<signal name='EndSession'><arg type='u'/></signal>"
      "<signal name='CancelEndSession'/>"
      "<signal name='Stop'/>"
      "</interface>"
      "</node>";

  static constexpr GDBusInterfaceVTable kVTable{&Called, nullptr, nullptr, {}};

  TempDir m_folder;
  ChildProcess m_daemon;
  std::string m_address;
  std::thread m_thread;
  GMainContext* m_context = nullptr;
  GMainLoop* m_loop = nullptr;
  GDBusConnection* m_bus = nullptr;  // the manager's own, used from its thread
  GDBusNodeInfo* m_node = nullptr;   // the interfaces its objects have

  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_started = false;
  bool m_ready = false;
  bool m_hold = false;
  GDBusMethodInvocation* m_held = nullptr;
  std::string m_heldPath;         // the client object that answer gives
  std::vector<Client> m_clients;  // in the order they registered
  std::function<void()> m_atAnswer;
};

// Another program in the session: a connection of its own to the bus,
// registered with the session manager as the next client.
class OtherSessionClient {
 public:
  explicit OtherSessionClient(const std::string& address) {
    m_bus = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (!m_bus) return;
    GVariant* client = g_dbus_connection_call_sync(
        m_bus, "org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager",
        "RegisterClient", g_variant_new("(ss)", "org.example.Other", ""), G_VARIANT_TYPE("(o)"),
        G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (!client) return;
    const gchar* path = nullptr;
    g_variant_get(client, "(&o)", &path);
    m_path = path;
    g_variant_unref(client);
  }
  ~OtherSessionClient() {
    if (!m_bus) return;
    g_dbus_connection_close_sync(m_bus, nullptr, nullptr);
    g_object_unref(m_bus);
  }
  OtherSessionClient(const OtherSessionClient&) = delete;
  OtherSessionClient& operator=(const OtherSessionClient&) = delete;

  // Its client object, as the manager gave it; empty when it did not register.
  const std::string& Path() const { return m_path; }

 private:
  GDBusConnection* m_bus = nullptr;
  std::string m_path;
};
