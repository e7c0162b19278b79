// A colour as the 32-bit value 0xTTRRGGBB, where TT is the transparency (0: opaque):
// the one colour type of the program, for the windows' colours and the property lists.
#pragma once

#include <cstdint>
#include <string>

#include "core/Hex.h"

namespace core {

class Color {
 public:
  // Opaque black.
  constexpr Color() = default;
  // The colour with the given 32-bit value.
  constexpr explicit Color(std::uint32_t value) : m_value(value) {}
  // The opaque colour of the given parts, as in Color{0x04, 0x32, 0xFF}.
  constexpr Color(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
      : Color(RGB(red, green, blue)) {}
  // The colour of the given parts; transparency 0 is opaque.
  static constexpr Color RGB(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                             std::uint8_t transparency = 0) {
    return Color(std::uint32_t{transparency} << 24 | std::uint32_t{red} << 16 |
                 std::uint32_t{green} << 8 | blue);
  }

  // The 32-bit value.
  constexpr std::uint32_t Value() const { return m_value; }
  // The red part.
  constexpr std::uint8_t Red() const { return (m_value >> 16) & 0xFF; }
  // The green part.
  constexpr std::uint8_t Green() const { return (m_value >> 8) & 0xFF; }
  // The blue part.
  constexpr std::uint8_t Blue() const { return m_value & 0xFF; }
  // The transparency (0: opaque, 255: invisible).
  constexpr std::uint8_t Transparency() const { return m_value >> 24; }

  // "RRGGBB", as style sheets write a colour after "#".
  std::string RGBHex() const { return HexDigits(m_value, 6); }

  // Colours are equal when their values are.
  friend constexpr bool operator==(Color, Color) = default;

 private:
  std::uint32_t m_value = 0;
};

}  // namespace core
