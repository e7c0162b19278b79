// Test-only decoding of what a browser makes of a snippet or a mailto URL, so the tests check
// what a reader of the page ends up with, not just the bytes written.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace maildecode {

inline int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Numeric character references as an HTML5 parser reads them in an attribute value: decimal or
// hex digits, the ";" optional; zero, surrogates and values past U+10FFFF give U+FFFD. (The
// remapping of 128..159 to windows-1252 is left out; no test input holds C1 characters there.)
// Anything else, named references included, stays as written.
inline std::string DecodeReferences(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, 2, "&#") != 0) {
      out += s[i++];
      continue;
    }
    std::size_t j = i + 2;
    const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
    if (hex) ++j;
    const std::size_t digitsStart = j;
    std::uint64_t value = 0;
    const int base = hex ? 16 : 10;
    for (; j < s.size() && DigitValue(s[j]) < base; ++j) {
      value = std::min<std::uint64_t>(value * base + DigitValue(s[j]), 0x110000);
    }
    if (j == digitsStart) {
      out += s[i++];
      continue;
    }
    if (j < s.size() && s[j] == ';') ++j;
    const bool bad = value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF);
    AppendUtf8(out, bad ? 0xFFFD : static_cast<char32_t>(value));
    i = j;
  }
  return out;
}

inline std::string PercentDecode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && DigitValue(s[i + 1]) < 16 && DigitValue(s[i + 2]) < 16) {
      out += static_cast<char>(DigitValue(s[i + 1]) * 16 + DigitValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// The parts of an anchor written as <a href=V title=V>TEXT</a> with unquoted values. An unquoted
// value ends at ASCII whitespace or ">"; `clean` is false where the value holds a character the
// HTML5 tokenizer treats as a parse error there (quotes, "<", "`", or an "=" other than those of
// the fixed parameter names, which the tokenizer keeps and which every snippet carries).
struct Anchor {
  std::string href;   // references decoded
  std::string title;  // references decoded
  std::string linkText;
  bool clean = true;
};

inline std::optional<Anchor> ParseAnchor(std::string_view s) {
  Anchor a;
  auto value = [&](std::string_view prefix, std::string& into) {
    if (s.substr(0, prefix.size()) != prefix) return false;
    s.remove_prefix(prefix.size());
    const std::size_t end = s.find_first_of(" \t\n\f\r>");
    if (end == std::string_view::npos) return false;
    const std::string_view raw = s.substr(0, end);
    if (raw.find_first_of("\"'<`") != std::string_view::npos) a.clean = false;
    for (std::size_t eq = raw.find('='); eq != std::string_view::npos; eq = raw.find('=', eq + 1)) {
      const std::string_view before = raw.substr(0, eq);
      if (!before.ends_with("?subject") && !before.ends_with("&body")) a.clean = false;
    }
    into = DecodeReferences(raw);
    s.remove_prefix(end);
    return true;
  };
  if (!value("<a href=", a.href) || !value(" title=", a.title)) return std::nullopt;
  if (s.substr(0, 1) != ">" || s.size() < 5 || s.substr(s.size() - 4) != "</a>") {
    return std::nullopt;
  }
  a.linkText = std::string(s.substr(1, s.size() - 5));
  return a;
}

// A mailto URL split as a mail program reads it: the address up to "?", then "&"-separated
// name=value pairs with case-insensitive names, everything percent-decoded.
struct Mailto {
  std::string address;
  std::optional<std::string> subject;
  std::optional<std::string> body;
};

inline std::optional<Mailto> ParseMailto(std::string_view url) {
  if (url.substr(0, 7) != "mailto:") return std::nullopt;
  url.remove_prefix(7);
  // A "#" starts the fragment, which is no part of the mail.
  url = url.substr(0, url.find('#'));
  Mailto m;
  const std::size_t q = url.find('?');
  m.address = PercentDecode(url.substr(0, q));
  if (q == std::string_view::npos) return m;
  std::string_view query = url.substr(q + 1);
  while (true) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    std::string name(pair.substr(0, eq));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::string value =
        eq == std::string_view::npos ? "" : PercentDecode(pair.substr(eq + 1));
    if (name == "subject") m.subject = value;
    if (name == "body") m.body = value;
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return m;
}

// What a body looks like after the round trip: every line ending is one CR.
inline std::string LineEndingsAsCR(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
    out += s[i] == '\n' ? '\r' : s[i];
  }
  return out;
}

}  // namespace maildecode
