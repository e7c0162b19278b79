// The X session that the start-up tests and the start-up benchmark use to
// find the program's window: no server, and how soon a mapped window is found.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

TEST(XSessionWithoutServer, FindsNothingAndSendsNothing) {
  ScopedEnv display("DISPLAY", ":32767");
  XSession x;
  ASSERT_FALSE(x.ok());
  EXPECT_EQ(x.WaitForWindow(getpid(), "Quorvane", 10ms), 0u);
  x.PressKeys(1, {}, XK_q);
  x.RequestClose(1);
}

// A top-level window of this process, on its own connection, titled as the
// program's; it goes when the test ends.
class OwnWindow {
 public:
  explicit OwnWindow(const char* title) : m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    m_window =
        XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
    XStoreName(m_display, m_window, title);
    const unsigned long pid = static_cast<unsigned long>(getpid());
    XChangeProperty(m_display, m_window, XInternAtom(m_display, "_NET_WM_PID", False), XA_CARDINAL,
                    32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XSync(m_display, False);
  }
  ~OwnWindow() {
    if (!m_display) return;
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
  }
  bool ok() const { return m_display != nullptr; }
  Window Id() const { return m_window; }
  void Map() {
    XMapWindow(m_display, m_window);
    XSync(m_display, False);
  }

 private:
  Display* m_display;
  Window m_window = 0;
};

TEST(XSessionWithServer, FindsAWindowAsSoonAsItIsMapped) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
  XSession x;
  ASSERT_TRUE(x.ok());

  // The baseline: finding a window that is already mapped.
  OwnWindow mapped("XSession mapped");
  ASSERT_TRUE(mapped.ok());
  mapped.Map();
  auto start = Clock::now();
  ASSERT_EQ(x.WaitForWindow(getpid(), "XSession mapped", 5s), mapped.Id());
  const auto baseline = Clock::now() - start;

  // A window mapped a little after the wait began is found then, not at some
  // later check: the wait ends well within a polling step of 50 ms. The best
  // of five tries counts: a busy machine may hold up one of them, but never
  // makes a polling wait any quicker than its step.
  const auto delay = 5ms;
  auto best = Clock::duration::max();
  for (int i = 0; i < 5; ++i) {
    OwnWindow later("XSession later");
    ASSERT_TRUE(later.ok());
    start = Clock::now();
    std::thread mapper([&] {
      std::this_thread::sleep_until(start + delay);
      later.Map();
    });
    const Window found = x.WaitForWindow(getpid(), "XSession later", 5s);
    const auto waited = Clock::now() - start;
    mapper.join();
    EXPECT_EQ(found, later.Id());
    best = std::min(best, waited);
  }
  EXPECT_LT(best, delay + 30ms + 2 * baseline)
      << "waited " << std::chrono::duration<double, std::milli>(best).count() << " ms";
}

}  // namespace
