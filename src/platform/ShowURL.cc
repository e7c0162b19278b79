#include "platform/ShowURL.h"

#include <giomm.h>

#include "platform/DebugLog.h"

namespace platform {
namespace {

URLHandler& Handler() {
  static URLHandler handler;
  return handler;
}

}  // namespace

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
    // Nothing to open it with: the user sees no page, the program goes on.
    DebugLog("cannot open " + url + ": " + std::string(e.what()));
  }
}

}  // namespace platform
