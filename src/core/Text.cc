/*
 * Replaces substrings in a single left-to-right pass, and repairs invalid UTF-8 through GLib.
 */
#include "core/Text.h"

#include <glib.h>

namespace core {

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  // An empty `from` would match at `start` each time and never advance.
  if (from.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t pos = text.find(from); pos != std::string_view::npos;
       pos = text.find(from, start)) {
    out.append(text, start, pos - start).append(to);
    // The search resumes after the match: "aaa" with "aa" replaced by "b" gives "ba".
    start = pos + from.size();
  }
  return out.append(text, start);
}

std::string MakeValidUTF8(std::string_view text) {
  // Valid text skips GLib's repair.
  if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
    return std::string(text);
  }
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

}  // namespace core
