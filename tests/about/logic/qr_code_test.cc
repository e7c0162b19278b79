#include <gtest/gtest.h>

#include <set>
#include <string>

#include "about/logic/Copyright.h"
#include "about/logic/QRCode.h"
#include "support/QRDecode.h"

namespace {

using about::Bitmap;

std::vector<std::string> Decode(const Bitmap& b) {
  return DecodeQR(b.rgb.data(), b.width, b.height, b.width * 3, 3);
}

// The distinct colours of a bitmap, as 0xRRGGBB.
std::set<unsigned> Colors(const Bitmap& b) {
  std::set<unsigned> found;
  for (size_t i = 0; i + 2 < b.rgb.size(); i += 3) {
    found.insert(b.rgb[i] << 16 | b.rgb[i + 1] << 8 | b.rgb[i + 2]);
  }
  return found;
}

struct Case {
  const char* name;
  const char* text;
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

class QRCodeText : public ::testing::TestWithParam<Case> {};

// What a reader gets back is the text itself, at the symbol's own size and
// at both sizes the About window shows, in black and light grey only.
TEST_P(QRCodeText, DecodesToTheTextAtEverySize) {
  const std::string text = GetParam().text;
  const about::QRSymbol symbol = about::EncodeQRCode(text);
  ASSERT_TRUE(symbol) << symbol.error;
  EXPECT_EQ(Decode(symbol.bitmap), std::vector<std::string>{text});
  for (int size : {64, 236}) {
    const Bitmap scaled = about::ScaleNearest(symbol.bitmap, size, size);
    ASSERT_EQ(scaled.width, size);
    ASSERT_EQ(scaled.height, size);
    EXPECT_EQ(Colors(scaled), (std::set<unsigned>{0x000000, 0xE1E1E1})) << size;
    EXPECT_EQ(Decode(scaled), std::vector<std::string>{text}) << size;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QRCodeText,
    ::testing::Values(Case{"English", "Product information"},
                      Case{"German",
                           "Produktinformationen \u00fcber \u00c4nderungen \u2013 \u00df"},
                      Case{"Japanese", "\u88fd\u54c1\u60c5\u5831"},
                      Case{"Emoji", "Info \U0001F4E7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QRCode, TextsItCannotHoldAreRefusedWithAReason) {
  const std::string tooLong(4000, 'x');
  const std::string notUtf8 = "Produkt\xff";
  for (const std::string& text : {tooLong, notUtf8}) {
    const about::QRSymbol symbol = about::EncodeQRCode(text);
    EXPECT_FALSE(symbol);
    EXPECT_FALSE(symbol.error.empty());
    EXPECT_TRUE(symbol.bitmap.rgb.empty());
  }
}

// Each pixel takes the colour of the source pixel under its centre: a 2 by 2
// checkerboard grows into four even blocks, and shrinks back unchanged.
TEST(QRCode, NearestNeighbourScalingKeepsBlocksWhole) {
  Bitmap board{2, 2, {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0}};
  const Bitmap big = about::ScaleNearest(board, 6, 6);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      const bool black = (x < 3) == (y < 3);
      EXPECT_EQ(big.rgb[(y * 6 + x) * 3], black ? 0 : 255) << x << "," << y;
    }
  }
  const Bitmap back = about::ScaleNearest(big, 2, 2);
  EXPECT_EQ(back.rgb, board.rgb);
  EXPECT_TRUE(about::ScaleNearest(board, 0, 5).rgb.empty());
  EXPECT_TRUE(about::ScaleNearest(Bitmap{}, 5, 5).rgb.empty());
}

TEST(Copyright, RunsFromTheFirstYearToTheGivenOne) {
  EXPECT_EQ(about::CopyrightLine(2026), "\u00a9 2021\u20132026 Holtwerk");
  EXPECT_EQ(about::CopyrightLine(2031), "\u00a9 2021\u20132031 Holtwerk");
}

}  // namespace
