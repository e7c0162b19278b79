// A map from variants to variants that keeps its keys in the order they were added.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

#include "plist/Object.h"
#include "plist/Variant.h"

namespace plist {

class Dictionary : public Object {
 public:
  // Number of entries.
  std::size_t Count() const { return m_entries.size(); }
  // The key at `index` (0 to Count() - 1), in the order the keys were added.
  const Variant& Key(std::size_t index) const { return m_entries.at(index).first; }
  // The value at `index`.
  const Variant& ValueAt(std::size_t index) const { return m_entries.at(index).second; }
  // True when the dictionary holds `key`.
  bool HasKey(const Variant& key) const { return m_index.contains(key); }
  // The value under `key`, or `fallback` when there is none.
  Variant Lookup(const Variant& key, const Variant& fallback = {}) const;
  // Sets the value under `key`; a new key goes last, an existing one keeps its place.
  void SetValue(const Variant& key, Variant value);
  // Removes the entry under `key`, if any; the others keep their order.
  void Remove(const Variant& key);

 private:
  std::vector<std::pair<Variant, Variant>> m_entries;
  std::unordered_map<Variant, std::size_t, VariantHash> m_index;
};

}  // namespace plist
