// The type number of a Core Foundation object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace CoreFoundation {

// A four-byte type number, readable as four characters.
struct CFTypeID {
  // The type number, in the machine's byte order.
  std::uint32_t Value = 0;

  // Reverses the byte order of the number.
  void EndianSwap();
  // The number's 4 bytes as a text, least significant first when `littleEndian`.
  std::string StringValue(bool littleEndian) const;
  // Sets the number from the first 4 bytes of `bytes`, read least significant first
  // when `littleEndian`; missing bytes count as 0.
  void StringValue(bool littleEndian, std::string_view bytes);
};

}  // namespace CoreFoundation
