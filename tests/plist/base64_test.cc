/*
 * Checks the Base64 encoder and decoder. It covers the standard vectors, cutting lines at a given
 * width, whitespace and missing padding in the input, and texts the decoder must refuse with
 * FormatError.
 */
#include "plist/Base64.h"

#include <gtest/gtest.h>

#include "plist/Errors.h"

using plist::DecodeBase64;
using plist::EncodeBase64;

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xFF\xFE", "//4="},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes);
  }
}

TEST(Base64, CutsLinesWithCrLf) {
  std::string bytes(34, '\0');
  // 34 zero bytes encode to 46 'A' and "==". A width of 45 breaks after the 45th character, so
  // "A==" goes on the second line after CRLF.
  std::string text = EncodeBase64(bytes, 45);
  EXPECT_EQ(text, std::string(45, 'A') + "\r\nA==");
  EXPECT_EQ(DecodeBase64(text), bytes);
}

TEST(Base64, SkipsWhitespaceAndTakesMissingPadding) {
  EXPECT_EQ(DecodeBase64("\n\t Zm9v\r\n\tYmE=\n"), "fooba");
  EXPECT_EQ(DecodeBase64("Zm9vYmE"), "fooba");
  EXPECT_EQ(DecodeBase64("Zg"), "f");
}

TEST(Base64, RefusesWhatNoBytesEncodeTo) {
  // Refused: a foreign character, one lone character, five characters, data after "=", too much
  // padding, padding after a full group, padding alone, and padding in the middle.
  for (const char* text : {"Zm9v$", "Z", "Zm9vY", "Zg=a", "Zg===", "Zm9v=", "=", "Zm8=Zm8="}) {
    EXPECT_THROW(DecodeBase64(text), plist::FormatError) << text;
  }
}
