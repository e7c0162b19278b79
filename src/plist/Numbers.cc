#include "plist/Numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>

#include "core/Text.h"
#include "plist/Constants.h"

namespace plist {
namespace {

std::string_view SkipBlanks(std::string_view text) {
  std::size_t i = text.find_first_not_of(" \t\r\n");
  return i == std::string_view::npos ? std::string_view() : text.substr(i);
}

// The leading decimal number of a text: its span and whether it is a plain integer.
struct NumberSpan {
  std::string_view text;  // sign included; empty when there is no number
  bool plainInteger = false;
};

NumberSpan ScanNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t intStart = i;
  while (i < text.size() && core::IsDigit(text[i])) ++i;
  bool intDigits = i > intStart;
  bool fraction = false;
  if (i < text.size() && text[i] == '.') {
    std::size_t fracStart = i + 1;
    std::size_t j = fracStart;
    while (j < text.size() && core::IsDigit(text[j])) ++j;
    if (intDigits || j > fracStart) {
      fraction = true;
      i = j;
    }
  }
  if (!intDigits && !fraction) return {};
  bool exponent = false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    std::size_t expStart = j;
    while (j < text.size() && core::IsDigit(text[j])) ++j;
    if (j > expStart) {
      exponent = true;
      i = j;
    }
  }
  return {text.substr(0, i), !fraction && !exponent};
}

// from_chars takes no "+" sign.
std::string_view DropPlus(std::string_view span) {
  return !span.empty() && span[0] == '+' ? span.substr(1) : span;
}

// True when a number text that no double holds is too small rather than too large:
// its first significant digit stands after the decimal point.
bool Underflows(std::string_view span) {
  std::size_t i = !span.empty() && (span[0] == '-' || span[0] == '+') ? 1 : 0;
  // The power of ten of the first significant digit, from the digits alone.
  long long power = 0;
  bool significant = false;
  bool afterPoint = false;
  for (; i < span.size() && span[i] != 'e' && span[i] != 'E'; ++i) {
    if (span[i] == '.') {
      afterPoint = true;
    } else if (!significant) {
      if (afterPoint) --power;
      if (span[i] != '0') significant = true;
    } else if (!afterPoint) {
      ++power;
    }
  }
  if (!significant) return true;
  // Then the exponent, saturated: any exponent beyond this decides on its own.
  long long exponent = 0;
  bool negative = false;
  if (i < span.size()) {
    ++i;
    if (i < span.size() && (span[i] == '-' || span[i] == '+')) negative = span[i++] == '-';
    for (; i < span.size() && exponent < 100000000; ++i) exponent = exponent * 10 + (span[i] - '0');
  }
  return power + (negative ? -exponent : exponent) < 0;
}

std::optional<double> ParseDouble(std::string_view span) {
  span = DropPlus(span);
  double value = 0;
  auto [end, ec] = std::from_chars(span.data(), span.data() + span.size(), value);
  if (end != span.data() + span.size()) return std::nullopt;
  // A number too small for a double reads as zero, as in other readers; one too
  // large is refused.
  if (ec == std::errc::result_out_of_range && Underflows(span))
    return !span.empty() && span[0] == '-' ? -0.0 : 0.0;
  if (ec != std::errc()) return std::nullopt;
  return value;
}

bool StartsWithNoCase(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != word[i]) return false;
  }
  return true;
}

// The number at the start of `text` as a T: a plain integer exactly, one with a
// fraction or exponent through a double, truncated toward zero.
template <class T>
std::optional<T> ReadWhole(std::string_view text) {
  NumberSpan span = ScanNumber(SkipBlanks(text));
  if (span.text.empty()) return T{0};
  if (span.plainInteger) {
    std::string_view digits = DropPlus(span.text);
    // from_chars takes no "-" for an unsigned type; "-0" is zero all the same.
    const bool negative = std::is_unsigned_v<T> && !digits.empty() && digits[0] == '-';
    if (negative) digits.remove_prefix(1);
    T value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (negative && value != 0) return std::nullopt;
    return value;
  }
  std::optional<double> value = ParseDouble(span.text);
  if (!value) return std::nullopt;
  // The bounds are 0 or -2^63 and 2^63 or 2^64, exact as doubles, so the range test is
  // exact too.
  constexpr double kLow = std::is_signed_v<T> ? -9223372036854775808.0 : 0.0;
  constexpr double kHigh = std::is_signed_v<T> ? 9223372036854775808.0 : 18446744073709551616.0;
  double truncated = std::trunc(*value);
  if (!(truncated >= kLow && truncated < kHigh)) return std::nullopt;
  return static_cast<T>(truncated);
}

}  // namespace

std::string FormatInteger(std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatUnsigned(std::uint64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatReal(double value) {
  if (std::isnan(value)) return std::string(kNaNText);
  if (std::isinf(value)) return std::string(value > 0 ? kInfinityText : kMinusInfinityText);
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> ReadNumber(std::string_view text) {
  NumberSpan span = ScanNumber(SkipBlanks(text));
  if (span.text.empty()) return 0.0;
  return ParseDouble(span.text);
}

std::optional<double> ReadReal(std::string_view text) {
  std::string_view rest = SkipBlanks(text);
  bool negative = !rest.empty() && rest[0] == '-';
  bool hasSign = !rest.empty() && (rest[0] == '-' || rest[0] == '+');
  std::string_view magnitude = hasSign ? rest.substr(1) : rest;
  if (StartsWithNoCase(magnitude, "nan")) return std::nan("");
  if (StartsWithNoCase(magnitude, "inf")) return negative ? -HUGE_VAL : HUGE_VAL;
  return ReadNumber(rest);
}

std::optional<std::int64_t> ReadInteger(std::string_view text) {
  return ReadWhole<std::int64_t>(text);
}

std::optional<std::uint64_t> ReadUnsigned(std::string_view text) {
  return ReadWhole<std::uint64_t>(text);
}

}  // namespace plist
