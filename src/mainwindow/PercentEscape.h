// Percent-escaping of the texts that go into a mailto URL, in one pass so that long texts cost
// linear time.
#pragma once

#include <string>
#include <string_view>

namespace mainwindow {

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

}  // namespace mainwindow
