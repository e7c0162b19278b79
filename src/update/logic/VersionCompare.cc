#include "update/logic/VersionCompare.h"

#include <glib.h>

#include <algorithm>

#include "core/Text.h"
#include "core/Utf8.h"

namespace update {
namespace {

// The leading decimal digits of `text` without their leading zeros; empty
// when the value is zero or there are no digits.
std::string_view LeadingValueDigits(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && core::IsDigit(text[end])) ++end;
  std::size_t start = 0;
  while (start < end && text[start] == '0') ++start;
  return text.substr(start, end - start);
}

// Compares two digit runs by value: more significant digits win, equal
// lengths compare digit by digit. This is the numeric order for every length.
int CompareValues(std::string_view a, std::string_view b) {
  a = LeadingValueDigits(a);
  b = LeadingValueDigits(b);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Text order that puts letters of either case together ("a" and "A" before
// "b"), with the bytes deciding between texts that differ only in case.
int CompareTexts(const std::string& a, const std::string& b) {
  gchar* fa = g_utf8_casefold(a.c_str(), static_cast<gssize>(a.size()));
  gchar* fb = g_utf8_casefold(b.c_str(), static_cast<gssize>(b.size()));
  int result = std::string_view(fa).compare(fb);
  g_free(fa);
  g_free(fb);
  if (result == 0) result = a.compare(b);
  return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// The outcome of one pair: 1 newer, -1 older, 0 equal.
int ComparePair(const std::string& current, const std::string& next) {
  const int c = getCharType(current), n = getCharType(next);
  if (c == kCharNumber && n == kCharNumber) return CompareValues(next, current);
  if (c == kCharText && n == kCharText) return CompareTexts(next, current);
  if (c == kCharDot && n == kCharDot) return 0;
  if (n == kCharText) return -1;  // number or dot against text
  if (c == kCharText) return 1;   // text against number or dot
  return c == kCharDot ? 1 : -1;  // dot against number, number against dot
}

}  // namespace

int getCharType(std::string_view text) {
  if (text == ".") return kCharDot;
  if (text == "0") return kCharNumber;
  if (!LeadingValueDigits(text).empty()) return kCharNumber;
  return kCharText;
}

void splitVersion(std::string_view version, std::vector<std::string>& parts) {
  parts.clear();
  std::string segment;
  int kind = 0;
  std::size_t pos = 0;
  while (pos < version.size()) {
    const std::size_t start = pos;
    core::NextCodePoint(version, pos);
    const std::string_view ch = version.substr(start, pos - start);
    const int chKind = getCharType(ch);
    if (start > 0 && (chKind != kind || kind == kCharDot)) {
      parts.push_back(segment);
      segment.clear();
    }
    segment += ch;
    kind = chKind;
  }
  parts.push_back(segment);
}

bool compareVersion(std::string_view newVersion, std::string_view currentVersion) {
  std::vector<std::string> current, next;
  splitVersion(currentVersion, current);
  splitVersion(newVersion, next);
  const std::size_t m = std::min(current.size(), next.size()) - 1;
  for (std::size_t i = 0; i <= m; ++i) {
    if (int outcome = ComparePair(current[i], next[i])) return outcome > 0;
  }
  if (current.size() == next.size()) return false;
  const bool newIsLonger = next.size() > current.size();
  const std::string& extra = newIsLonger ? next[m + 1] : current[m + 1];
  // A further dot or number makes the longer version newer; a text suffix
  // (such as "b") makes it older.
  const bool longerIsNewer = extra == "." || (!extra.empty() && core::IsDigit(extra[0]));
  return longerIsNewer == newIsLonger;
}

}  // namespace update
