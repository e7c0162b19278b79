// Hexadecimal digits: the one table for every hex text the program writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// Upper-case digits, indexed by their value.
inline constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The lowest `digits` hex digits of `value` (at most 8), most significant first.
inline std::string HexDigits(std::uint32_t value, int digits) {
  std::string text;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
    text += kHexDigits[(value >> shift) & 0xF];
  return text;
}

// The value of the hex digit `c`, either case; -1 for any other character.
constexpr int HexDigitValue(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                : -1;
}

}  // namespace core
