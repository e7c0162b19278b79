#include "platform/DebugLog.h"

#include <glib.h>

#include <string>

namespace platform {

void DebugLog(std::string_view line) {
  std::string text(line);
  g_log("quorvane", G_LOG_LEVEL_DEBUG, "%s", text.c_str());
}

}  // namespace platform
