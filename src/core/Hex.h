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

}  // namespace core
