// The one percent encoder: the texts that go into a mailto or web URL. Selective escaping for the
// snippets and the preview (only the characters that would break them), in one pass so that long
// texts cost linear time; full escaping (GLib's) for URL parts that must carry any text.
#pragma once

#include <string>
#include <string_view>

namespace core {

// What AppendPercentEscaped escapes.
struct EscapeRules {
  // ASCII characters written as "%" and two upper-case hex digits.
  std::string_view chars;
  // Control characters other than CR and LF escaped too: C0 and DEL by their code, C1 by their
  // two UTF-8 bytes, so that a mail program decoding the URL as UTF-8 gets them back.
  bool controls = false;
  // A CR LF pair, a lone CR and a lone LF each written as one "%0D".
  bool lineEndings = false;
};

// Appends `text` to `out`, escaped by `rules`; every other byte is copied unchanged.
void AppendPercentEscaped(std::string& out, std::string_view text, const EscapeRules& rules);

// Every byte but the unreserved characters (letters, digits, "-", ".", "_", "~") as "%XX": a
// value that may hold anything, such as a URL inside a query.
std::string PercentEncode(std::string_view text);

// A mailto header value as RFC 6068 asks: each line break (LF, CR or CR LF) becomes "%0D%0A",
// everything else as PercentEncode.
std::string MailtoEncode(std::string_view text);

}  // namespace core
