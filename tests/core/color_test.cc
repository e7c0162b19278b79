/*
 * Checks that Color packs red, green and blue into one value and prints them as six hex digits,
 * and that HexDigits pads with zeros in upper case.
 */
#include "core/Color.h"

#include <gtest/gtest.h>

#include "core/Hex.h"

using core::Color;

TEST(Color, PartsGiveTheValueTheWindowsAndFilesUse) {
  constexpr Color link{0x04, 0x32, 0xFF};
  static_assert(link == Color::RGB(0x04, 0x32, 0xFF));
  EXPECT_EQ(link.Value(), 0x000432FFu);
  EXPECT_EQ(link.Transparency(), 0);
  EXPECT_EQ(link.RGBHex(), "0432FF");
  // The top byte is left out of the hex form: 0x80102030 gives 102030.
  EXPECT_EQ(Color(0x80102030).RGBHex(), "102030");
  EXPECT_EQ(Color().RGBHex(), "000000");
}

TEST(Hex, DigitsAreUpperCaseAndPadded) {
  EXPECT_EQ(core::HexDigits(0xABC, 8), "00000ABC");
  EXPECT_EQ(core::HexDigits(0xFFFFFFFF, 8), "FFFFFFFF");
  // A width narrower than the value keeps only the low digits: 0x1F at width 1 gives F.
  EXPECT_EQ(core::HexDigits(0x1F, 1), "F");
  EXPECT_EQ(core::HexDigits(0x7E, 2), "7E");
}
