// Number texts that read and write the same in every locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plist {

// Decimal digits, "-" before a negative value.
std::string FormatInteger(std::int64_t value);
// Decimal digits.
std::string FormatUnsigned(std::uint64_t value);
// The shortest text that reads back to the same double; "nan", "inf" or "-inf"
// for values that are not finite.
std::string FormatReal(double value);

// The decimal number at the start of `text` (after blanks, tabs and line ends),
// 0 when there is none. One too small for a double reads as 0 (with its sign);
// nullopt when it is too large for one.
std::optional<double> ReadNumber(std::string_view text);
// As ReadNumber, and also "nan", "inf" and "infinity" with an optional sign.
std::optional<double> ReadReal(std::string_view text);
// The number at the start of `text` as a 64-bit integer: a plain integer exactly,
// one with a fraction or exponent truncated toward zero. nullopt when the value lies
// outside the 64-bit range.
std::optional<std::int64_t> ReadInteger(std::string_view text);
// As ReadInteger, for the range 0 to 2^64 - 1 (a negative value is outside it, but
// "-0" and "-0.5" read as 0).
std::optional<std::uint64_t> ReadUnsigned(std::string_view text);

}  // namespace plist
