#include "support/WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

Display* X(void* display) {
  return static_cast<Display*>(display);
}

// The window that property `name` of `w` names, or None.
Window WindowProperty(Display* x, Window w, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = None;
  if (XGetWindowProperty(x, w, XInternAtom(x, name, False), 0, 1, False, XA_WINDOW, &type, &format,
                         &items, &after, &data) == Success &&
      data && items == 1) {
    named = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
  }
  if (data) XFree(data);
  return named;
}

bool HasProperty(Display* x, Window w, const char* name) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool has =
      XGetWindowProperty(x, w, XInternAtom(x, name, False), 0, 1, False, AnyPropertyType, &type,
                         &format, &items, &after, &data) == Success &&
      type != None;
  if (data) XFree(data);
  return has;
}

// Whether a window manager by the EWMH's rules runs: the root names a window
// that names itself, and the work area it keeps is set.
bool Managed(Display* x) {
  const Window root = DefaultRootWindow(x);
  const Window check = WindowProperty(x, root, "_NET_SUPPORTING_WM_CHECK");
  return check != None && WindowProperty(x, check, "_NET_SUPPORTING_WM_CHECK") == check &&
         HasProperty(x, root, "_NET_WORKAREA");
}

// Waits up to `limit` for `done`, looking again as the root's properties change.
template <typename Done>
bool WaitForRoot(Display* x, Done done, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    while (XPending(x)) {
      XEvent e;
      XNextEvent(x, &e);
    }
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(x), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(std::min<long long>(left.count() + 1, 100)));
  }
}

}  // namespace

WindowManager::WindowManager(const char* display) : m_display(XOpenDisplay(display)) {
  Display* x = X(m_display);
  if (!x) return;
  if (Managed(x)) {
    m_ok = true;
    return;
  }
  XSelectInput(x, DefaultRootWindow(x), PropertyChangeMask);
  XSync(x, False);
  // Looked up before the fork: the child does only what is safe until exec.
  gchar* found = g_find_program_in_path("openbox");
  if (!found) return;
  const std::string program = found;
  g_free(found);
  // Its display is the one watched here.
  gchar** environment = g_environ_setenv(g_get_environ(), "DISPLAY", DisplayString(x), TRUE);
  const pid_t pid = fork();
  if (pid == 0) {
    setpgid(0, 0);
    // Its complaints about menus the test never opens stay out of the output.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    // The settings openbox comes with, not the user's own.
    execle(program.c_str(), "openbox", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml",
           static_cast<char*>(nullptr), environment);
    _exit(127);
  }
  g_strfreev(environment);
  if (pid < 0) return;
  m_process.Started(pid);
  m_started = true;
  m_ok = WaitForRoot(
             x, [&] { return Managed(x) || m_process.Ended().has_value(); }, 30s) &&
         Managed(x);
}

WindowManager::~WindowManager() {
  Display* x = X(m_display);
  if (!x) return;
  if (m_started) {
    // Asked to end, openbox lets the windows go and clears what it set on the root.
    if (m_process.pid() > 0) kill(m_process.pid(), SIGTERM);
    if (m_process.pid() > 0 && m_process.WaitForExit(30s) < 0) m_process.Kill();
    WaitForRoot(
        x, [&] { return !Managed(x); }, 10s);
  }
  XCloseDisplay(x);
}
