/*
 * Converts a four-byte type number to and from a four-character text, reversing the byte order
 * whenever the text is not least significant first.
 */
#include "prefs/CFTypeID.h"

namespace CoreFoundation {

void CFTypeID::EndianSwap() {
  // Example: 0x11223344 becomes 0x44332211; swapping twice gives the number back.
  Value = (Value >> 24) | ((Value >> 8) & 0xFF00) | ((Value << 8) & 0xFF0000) | (Value << 24);
}

std::string CFTypeID::StringValue(bool littleEndian) const {
  CFTypeID copy = *this;
  if (!littleEndian) copy.EndianSwap();
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((copy.Value >> (8 * i)) & 0xFF);
  return bytes;
}

void CFTypeID::StringValue(bool littleEndian, std::string_view bytes) {
  Value = 0;
  for (std::size_t i = 0; i < 4 && i < bytes.size(); ++i)
    Value |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  if (!littleEndian) EndianSwap();
}

}  // namespace CoreFoundation
