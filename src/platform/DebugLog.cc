/*
 * Sends debug lines to GLib's log in the "quorvane" domain or, while a test has set a vector,
 * appends them there instead.
 */
#include "platform/DebugLog.h"

#include <glib.h>

namespace platform {
namespace {

std::vector<std::string>* gRecorded = nullptr;

}  // namespace

void RecordDebugLogForTesting(std::vector<std::string>* lines) {
  gRecorded = lines;
}

void DebugLog(std::string_view line) {
  std::string text(line);
  if (gRecorded) {
    gRecorded->push_back(std::move(text));
    return;
  }
  // Passing the line through "%s" keeps a percent sign in it from being read as a format.
  g_log("quorvane", G_LOG_LEVEL_DEBUG, "%s", text.c_str());
}

}  // namespace platform
