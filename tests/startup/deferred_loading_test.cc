// Work the first window does not need waits until it is needed: the network,
// spelling and QR code libraries are not loaded at start, the network library
// only with the first request.
#include <arpa/inet.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "desktop/HTTPSocket.h"
#include "support/RealProgram.h"
#include "support/ScratchHome.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

// Matched as substrings of the paths in /proc maps, so any suffix after these names still matches.
constexpr const char* kNetworkLibrary = "libsoup-3.0";
constexpr const char* kSpellingLibrary = "libgspell-1";
constexpr const char* kQRCodeLibrary = "libzint";

// Whether process `pid` ("self" for this one) has `library` mapped.
bool HasLoaded(const std::string& pid, const std::string& library) {
  // If the process is gone the stream fails, the text stays empty and the result is false.
  std::ifstream maps("/proc/" + pid + "/maps");
  std::stringstream text;
  text << maps.rdbuf();
  return text.str().find(library) != std::string::npos;
}

// Answers one request on 127.0.0.1 with `response`, from a thread of its own.
class OneAnswerServer {
 public:
  explicit OneAnswerServer(std::string response) : m_response(std::move(response)) {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The zero port lets the kernel pick a free one, which getsockname reads back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Any failure leaves m_port at 0 and starts no thread, so ok() is false and the destructor
    // skips the join.
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(m_listener, 1) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      return;
    }
    m_port = ntohs(address.sin_port);
    // The thread starts only once m_port is known, so URL() is ready when the constructor returns.
    m_thread = std::thread([this] { Answer(); });
  }
  ~OneAnswerServer() {
    // Unblocks the accept when no request came.
    shutdown(m_listener, SHUT_RDWR);
    if (m_thread.joinable()) m_thread.join();
    close(m_listener);
  }
  std::string URL() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
  bool ok() const { return m_port != 0; }

 private:
  // Reads until the blank line that ends the headers, or until the client closes, ignores any
  // body, then writes the canned response in one write and closes.
  void Answer() {
    const int client = accept(m_listener, nullptr, nullptr);
    if (client < 0) return;
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t n = read(client, buffer, sizeof buffer);
      if (n <= 0) break;
      request.append(buffer, static_cast<size_t>(n));
    }
    const ssize_t written = write(client, m_response.data(), m_response.size());
    (void)written;
    close(client);
  }

  std::string m_response;
  int m_listener = -1;
  int m_port = 0;
  std::thread m_thread;
};

// Either callback sets m_done, which WaitUntilDone polls.
class RecordingSocket : public desktop::HTTPSocket {
 public:
  void Event_PageReceived(const std::string&, int status, const std::string& body) override {
    m_status = status;
    m_body = body;
    m_done = true;
  }
  void Event_Error(int code) override {
    m_error = code;
    m_done = true;
  }
  bool WaitUntilDone(std::chrono::seconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!m_done && std::chrono::steady_clock::now() < until) {
      // Dispatches pending sources of the default main context without blocking, so the socket's
      // callbacks can run on this thread; the 1 ms sleep keeps the loop from spinning.
      g_main_context_iteration(nullptr, FALSE);
      std::this_thread::sleep_for(1ms);
    }
    return m_done;
  }

  bool m_done = false;
  int m_status = 0;
  std::string m_body;
  // Stays empty unless Event_Error ran, so nullopt means no error was reported.
  std::optional<int> m_error;
};

// This process links the program's code: nothing of it loads them at start.
TEST(LibrariesOpenedWhenNeeded, AreNotLoadedByTheProgramsCode) {
  for (const char* library : {kNetworkLibrary, kSpellingLibrary, kQRCodeLibrary}) {
    EXPECT_FALSE(HasLoaded("self", library)) << library;
  }
}

TEST(NetworkLibrary, IsLoadedByTheFirstRequest) {
  // ASSERT stops here if the library is already mapped in this process, since the check below
  // would then prove nothing.
  ASSERT_FALSE(HasLoaded("self", kNetworkLibrary)) << "loaded before any request";
  RecordingSocket socket;
  EXPECT_FALSE(HasLoaded("self", kNetworkLibrary)) << "loaded by a socket that sent nothing";

  // Content-Length 5 matches "hello", and Connection: close lets the client finish when the server
  // closes.
  OneAnswerServer server("HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello");
  ASSERT_TRUE(server.ok());
  socket.Get(server.URL());
  ASSERT_TRUE(socket.WaitUntilDone(20s));
  EXPECT_EQ(socket.m_error, std::nullopt);
  EXPECT_EQ(socket.m_status, 200);
  EXPECT_EQ(socket.m_body, "hello");
  EXPECT_TRUE(HasLoaded("self", kNetworkLibrary));
}

TEST(StartUpLoading, TheWindowOpensWithoutTheNetworkOrQRCodeLibrary) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
  XSession x;
  ASSERT_TRUE(x.ok());
  ScratchHome home;
  const pid_t pid = StartProgram(QUORVANE_BINARY, home.SettingsFile().parent_path());
  ASSERT_GT(pid, 0);
  // The maps are read while the window is up, before the close request, so they show what start-up
  // loaded.
  const Window w = x.WaitForWindow(pid, "Quorvane", 15s);
  const bool network = HasLoaded(std::to_string(pid), kNetworkLibrary);
  const bool qrCode = HasLoaded(std::to_string(pid), kQRCodeLibrary);
  x.RequestClose(w);
  int status = 0;
  // Up to 15 s for a clean exit; after that SIGKILL and a blocking waitpid reap the program so it
  // does not outlive the test, and the exit check below then fails.
  const auto until = std::chrono::steady_clock::now() + 15s;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    std::this_thread::sleep_for(10ms);
  }
  // Checked only after the process is reaped, so a missing window still leaves no program running.
  ASSERT_NE(w, 0u) << "no window appeared";
  EXPECT_FALSE(network);
  EXPECT_FALSE(qrCode);
  // A killed process fails WIFEXITED, so only a clean exit with status 0 passes.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
