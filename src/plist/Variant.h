// The tagged value that dictionaries hold as keys and values.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "plist/Color.h"
#include "plist/Date.h"
#include "plist/Object.h"

namespace plist {

// The kind codes a Variant reports. Every integer from -2^63 to 2^63 - 1 reports
// kInteger; only those from 2^63 to 2^64 - 1, which no signed 64-bit integer holds,
// report kUInt64.
enum class VarType : int {
  kNil = 0,
  kInteger = 2,
  kDouble = 5,
  kDate = 7,
  kString = 8,
  kObject = 9,
  kBoolean = 11,
  kVariant = 12,  // the element kind of an array of variants
  kColor = 16,
  kUInt64 = 19,
};

// Integer types whose every value a 64-bit signed integer holds (not bool, not uint64_t).
template <class T>
concept FitsInteger = std::integral<T> && !std::same_as<T, bool> &&
                      (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t));
// Unsigned integer types with values no 64-bit signed integer holds (uint64_t).
template <class T>
concept WideUnsigned = std::unsigned_integral<T> && !std::same_as<T, bool> && !FitsInteger<T>;

class Variant;
// An array of variants; Variants share it by reference.
using VariantArray = std::vector<Variant>;

class Variant {
 public:
  // Nil.
  Variant() = default;
  // A Boolean.
  Variant(bool value) : m_value(value) {}
  // An integer, held in 64 bits.
  template <FitsInteger T>
  Variant(T value) : m_value(static_cast<std::int64_t>(value)) {}
  // An unsigned 64-bit integer: kInteger below 2^63, like any other integer, so that
  // equal numbers are always of one kind; kUInt64 from 2^63 up.
  template <WideUnsigned T>
  Variant(T value) {
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      m_value = static_cast<std::int64_t>(value);
    } else {
      m_value = static_cast<std::uint64_t>(value);
    }
  }
  // A double.
  Variant(double value) : m_value(value) {}
  // A String (UTF-8).
  Variant(const char* text) : m_value(std::string(text)) {}
  // A String (UTF-8).
  Variant(std::string text) : m_value(std::move(text)) {}
  // A date.
  Variant(const Date& date) : m_value(date) {}
  // A colour.
  Variant(Color color) : m_value(color) {}
  // An object, or a Nil object when null.
  template <std::derived_from<Object> T>
  Variant(std::shared_ptr<T> object) : m_value(std::shared_ptr<Object>(std::move(object))) {}
  // An array of variants, or Nil when null.
  Variant(std::shared_ptr<VariantArray> array);

  // The kind code; an array reports the kind of its elements.
  VarType Type() const;
  // True for Nil.
  bool IsNil() const { return m_value.index() == 0; }
  // True for an array of variants.
  bool IsArray() const { return std::holds_alternative<std::shared_ptr<VariantArray>>(m_value); }

  // The value as its own kind; each raises TypeMismatchError for another kind.
  bool BooleanValue() const;
  // A kUInt64 value (2^63 or more) is another kind here too: it raises rather than
  // coming back wrapped round to a negative number or cut to INT64_MAX. Read it with
  // UInt64Value, or its digits with ToString.
  std::int64_t IntegerValue() const;
  // Only kUInt64 values; an integer below 2^63 is kInteger, read with IntegerValue.
  std::uint64_t UInt64Value() const;
  double DoubleValue() const;
  const std::string& StringValue() const;
  const Date& DateValue() const;
  Color ColorValue() const;
  const std::shared_ptr<Object>& ObjectValue() const;
  const std::shared_ptr<VariantArray>& ArrayValue() const;

  // The object as class T; null when the value is no object of that class.
  template <class T>
  std::shared_ptr<T> ObjectAs() const {
    auto* object = std::get_if<std::shared_ptr<Object>>(&m_value);
    return object ? std::dynamic_pointer_cast<T>(*object) : nullptr;
  }

  // The value's text: decimal for numbers, "True"/"False", the SQL form of a date,
  // "&h" and eight hex digits for a colour, empty for Nil. Raises TypeMismatchError
  // for objects and arrays.
  std::string ToString() const;

  // Same kind and value; objects and arrays by identity, doubles with NaN equal to NaN.
  friend bool operator==(const Variant& a, const Variant& b);
  // A hash that agrees with ==.
  std::size_t Hash() const;

 private:
  // Type() maps each alternative, in this order, to its kind code.
  std::variant<std::monostate, bool, std::int64_t, double, std::string, Date, Color,
               std::shared_ptr<Object>, std::shared_ptr<VariantArray>, std::uint64_t>
      m_value;
};

// Hash functor for unordered containers keyed by Variant.
struct VariantHash {
  std::size_t operator()(const Variant& v) const { return v.Hash(); }
};

// A new array holding `values`, as a Variant.
Variant MakeArray(std::vector<Variant> values = {});

}  // namespace plist
