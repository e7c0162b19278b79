// Helpers the property-list tests share: comparing trees and spelling documents.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "plist/Dictionary.h"
#include "plist/FolderItem.h"
#include "plist/MemoryBlock.h"
#include "plist/XMLDictionary.h"

namespace plist {

// Readable values in test failures.
inline void PrintTo(const Variant& value, std::ostream* os) {
  // Arrays are tested before Type() so that an array prints its element count. Objects print only
  // the word, because ToString on an object raises TypeMismatchError. Every other kind prints its
  // kind number and its text.
  if (value.IsArray()) {
    *os << "array of " << value.ArrayValue()->size();
  } else if (value.Type() == VarType::kObject) {
    *os << "object";
  } else {
    *os << "kind " << static_cast<int>(value.Type()) << " \"" << value.ToString() << "\"";
  }
}

}  // namespace plist

namespace plist_test {

using plist::Dictionary;
using plist::Variant;
using plist::VarType;

// Declared ahead so SameDictionary and SameTree can call each other while walking nested
// containers. The default `where` is given only here, since a default argument may appear once.
inline ::testing::AssertionResult SameTree(const Variant& a, const Variant& b,
                                           const std::string& where = "top");

// True when two dictionaries hold equal keys in the same order and equal values,
// comparing containers and byte blocks by content.
inline ::testing::AssertionResult SameDictionary(const Dictionary& a, const Dictionary& b,
                                                 const std::string& where = "top") {
  // Counts are compared first, which also keeps the index loop below inside both dictionaries.
  if (a.Count() != b.Count())
    return ::testing::AssertionFailure()
           << where << ": " << a.Count() << " vs " << b.Count() << " entries";
  for (std::size_t i = 0; i < a.Count(); ++i) {
    // Keys are compared by position, so the same entries in another order fail here.
    if (!(a.Key(i) == b.Key(i)))
      return ::testing::AssertionFailure()
             << where << ": key " << i << " is \"" << a.Key(i).ToString() << "\" vs \""
             << b.Key(i).ToString() << "\"";
    // The path grows by "/key", so a failure deep down reads like "top/Nested/Deep/x".
    auto same = SameTree(a.ValueAt(i), b.ValueAt(i), where + "/" + a.Key(i).ToString());
    if (!same) return same;
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameTree(const Variant& a, const Variant& b,
                                           const std::string& where) {
  // Both the array flag and the kind must agree before any content is compared.
  if (a.IsArray() != b.IsArray() || a.Type() != b.Type())
    return ::testing::AssertionFailure() << where << ": kinds " << static_cast<int>(a.Type())
                                         << " vs " << static_cast<int>(b.Type());
  if (a.IsArray()) {
    const auto& x = *a.ArrayValue();
    const auto& y = *b.ArrayValue();
    if (x.size() != y.size())
      return ::testing::AssertionFailure() << where << ": array sizes differ";
    // Each element adds "[i]" to the path, e.g. "top/Nested/List[2][0]".
    for (std::size_t i = 0; i < x.size(); ++i) {
      auto same = SameTree(x[i], y[i], where + "[" + std::to_string(i) + "]");
      if (!same) return same;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.Type() != VarType::kObject) {
    // Scalars rely on Variant's own ==.
    if (a == b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << where << ": \"" << a.ToString() << "\" vs \"" << b.ToString() << "\"";
  }
  // The class of `a` picks the branch, and `b` must cast to the same class.
  if (auto x = a.ObjectAs<Dictionary>()) {
    auto y = b.ObjectAs<Dictionary>();
    if (!y) return ::testing::AssertionFailure() << where << ": not both dictionaries";
    return SameDictionary(*x, *y, where);
  }
  if (auto x = a.ObjectAs<plist::MemoryBlock>()) {
    auto y = b.ObjectAs<plist::MemoryBlock>();
    // Byte blocks compare by their bytes, so two separately built blocks with equal content pass.
    if (y && x->Bytes() == y->Bytes()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << where << ": byte blocks differ";
  }
  if (auto x = a.ObjectAs<plist::FolderItem>()) {
    auto y = b.ObjectAs<plist::FolderItem>();
    // File references compare by their save info.
    if (y && x->GetSaveInfo() == y->GetSaveInfo()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << where << ": file references differ";
  }
  // An object of any other class fails, even when both sides hold the same pointer.
  return ::testing::AssertionFailure() << where << ": objects of an unexpected class";
}

// The document text, declaration and DOCTYPE line left out, for compact expectations.
inline std::string Body(const std::string& document) {
  // Skips the first two lines. The inner find ends the declaration line and the outer one ends the
  // DOCTYPE line. Without a second newline, npos + 1 wraps to 0 and the whole document comes back.
  std::size_t second = document.find('\n', document.find('\n') + 1);
  return document.substr(second + 1);
}

// Loads `text` into a fresh dictionary, expecting it to be accepted.
inline std::shared_ptr<Dictionary> Load(std::string_view text) {
  auto dict = std::make_shared<Dictionary>();
  // A failed load is a non-fatal failure that echoes the text; the dictionary is still returned.
  EXPECT_TRUE(plist::LoadXML(*dict, text)) << text;
  return dict;
}

}  // namespace plist_test
