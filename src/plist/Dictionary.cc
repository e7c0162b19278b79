/*
 * Keeps entries in insertion order in a vector, with a hash index from each key to its position.
 * Every change must keep the index and the vector in step.
 */
#include "plist/Dictionary.h"

namespace plist {

Variant Dictionary::Lookup(const Variant& key, const Variant& fallback) const {
  auto found = m_index.find(key);
  return found == m_index.end() ? fallback : m_entries[found->second].second;
}

void Dictionary::SetValue(const Variant& key, Variant value) {
  auto [found, added] = m_index.try_emplace(key, m_entries.size());
  if (added) {
    try {
      m_entries.emplace_back(key, std::move(value));
    } catch (...) {
      m_index.erase(found);
      throw;
    }
  } else {
    m_entries[found->second].second = std::move(value);
  }
}

void Dictionary::Remove(const Variant& key) {
  auto found = m_index.find(key);
  if (found == m_index.end()) return;
  std::size_t at = found->second;
  m_index.erase(found);
  m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(at));
  // The entries after it moved up by one.
  for (std::size_t i = at; i < m_entries.size(); ++i) m_index[m_entries[i].first] = i;
}

}  // namespace plist
