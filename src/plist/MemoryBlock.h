// A block of bytes, held in a Variant as an object.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "plist/Object.h"

namespace plist {

class MemoryBlock : public Object {
 public:
  // An empty block.
  MemoryBlock() = default;
  // A block holding `bytes`.
  explicit MemoryBlock(std::string bytes) : m_bytes(std::move(bytes)) {}

  // Number of bytes.
  std::size_t Size() const { return m_bytes.size(); }
  // The bytes (any values, not text).
  const std::string& Bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};

}  // namespace plist
