/*
 * Sends a URL to the test hook when one is set, and otherwise to GIO's default launcher. A launch
 * error is logged and passed to the failure callback when there is one. Both hooks are statics
 * made on first use.
 */
#include "platform/ShowURL.h"

#include <giomm.h>

#include "platform/DebugLog.h"

namespace platform {
namespace {

URLHandler& Handler() {
  static URLHandler handler;
  return handler;
}

URLFailureHandler& FailureHandler() {
  static URLFailureHandler handler;
  return handler;
}

}  // namespace

void SetURLFailureHandler(URLFailureHandler handler) {
  FailureHandler() = std::move(handler);
}

void SetURLHandlerForTesting(URLHandler handler) {
  Handler() = std::move(handler);
}

void ShowURL(const std::string& url) {
  if (Handler()) {
    Handler()(url);
    return;
  }
  try {
    Gio::AppInfo::launch_default_for_uri(url);
  } catch (const Glib::Error& e) {
    DebugLog("cannot open " + url + ": " + std::string(e.what()));
    // Only this domain and code are reported as no program being set up for the link.
    const bool noProgram = e.domain() == G_IO_ERROR && e.code() == G_IO_ERROR_NOT_SUPPORTED;
    if (FailureHandler()) FailureHandler()(url, noProgram, e.what());
  }
}

}  // namespace platform
