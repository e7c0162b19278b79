/*
 * Implements the accessors, text form, equality and hashing of the tagged value. Each typed getter
 * goes through Get, which raises TypeMismatchError naming the expected kind when another
 * alternative is held. Type maps the held alternative's index to a kind code. == first compares
 * that index, and Hash seeds itself with it, which keeps Hash in agreement with == for the
 * Dictionary index.
 */
#include "plist/Variant.h"

#include <bit>
#include <cmath>
#include <functional>
#include <iterator>

#include "core/Hex.h"
#include "plist/Errors.h"
#include "plist/Numbers.h"

namespace plist {
namespace {

template <class T, class V>
const T& Get(const V& value, const char* kind) {
  const T* held = std::get_if<T>(&value);
  if (!held) throw TypeMismatchError(std::string("the value is not ") + kind);
  return *held;
}

std::size_t Mix(std::size_t seed, std::size_t hash) {
  // Combines the kind index with the value's hash, using shifts and a fixed constant.
  return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace

Variant::Variant(std::shared_ptr<VariantArray> array) {
  // A null pointer leaves m_value as monostate, so the result is Nil rather than a null array.
  if (array) m_value = std::move(array);
}

VarType Variant::Type() const {
  // By the alternative held, in the order m_value lists them; an array reports the
  // kind of its elements.
  static constexpr VarType kKinds[] = {
      VarType::kNil,  VarType::kBoolean, VarType::kInteger, VarType::kDouble,  VarType::kString,
      VarType::kDate, VarType::kColor,   VarType::kObject,  VarType::kVariant, VarType::kUInt64,
  };
  static_assert(std::size(kKinds) == std::variant_size_v<decltype(m_value)>);
  // The static_assert breaks the build if an alternative is added without a code. For example,
  // index 8, the array, gives kVariant.
  return kKinds[m_value.index()];
}

bool Variant::BooleanValue() const {
  return Get<bool>(m_value, "a Boolean");
}
std::int64_t Variant::IntegerValue() const {
  // This is tested first so that a value from 2^63 up raises with its digits in the message,
  // instead of the generic kind text.
  if (std::holds_alternative<std::uint64_t>(m_value))
    throw TypeMismatchError("the integer " + FormatUnsigned(UInt64Value()) +
                            " is beyond the signed 64-bit range");
  return Get<std::int64_t>(m_value, "an integer");
}
std::uint64_t Variant::UInt64Value() const {
  return Get<std::uint64_t>(m_value, "an unsigned integer of 2^63 or more");
}
double Variant::DoubleValue() const {
  return Get<double>(m_value, "a double");
}
const std::string& Variant::StringValue() const {
  return Get<std::string>(m_value, "a String");
}
const Date& Variant::DateValue() const {
  return Get<Date>(m_value, "a date");
}
Color Variant::ColorValue() const {
  return Get<Color>(m_value, "a colour");
}
const std::shared_ptr<Object>& Variant::ObjectValue() const {
  return Get<std::shared_ptr<Object>>(m_value, "an object");
}
const std::shared_ptr<VariantArray>& Variant::ArrayValue() const {
  return Get<std::shared_ptr<VariantArray>>(m_value, "an array");
}

std::string Variant::ToString() const {
  switch (Type()) {
    case VarType::kNil:
      return {};
    case VarType::kBoolean:
      return BooleanValue() ? "True" : "False";
    case VarType::kInteger:
      return FormatInteger(IntegerValue());
    case VarType::kUInt64:
      return FormatUnsigned(UInt64Value());
    case VarType::kDouble:
      return FormatReal(DoubleValue());
    case VarType::kString:
      return StringValue();
    case VarType::kDate:
      return DateValue().SQLDateTime();
    case VarType::kColor:
      return "&h" + core::HexDigits(ColorValue().Value(), 8);
    default:
      throw TypeMismatchError("an object or array has no text");
  }
}

bool operator==(const Variant& a, const Variant& b) {
  // Different alternatives are never equal, so the integer 1 and the double 1.0 differ.
  if (a.m_value.index() != b.m_value.index()) return false;
  if (a.Type() == VarType::kDouble) {
    double x = a.DoubleValue(), y = b.DoubleValue();
    // NaN equals NaN here, unlike with built-in ==, so a NaN key can be found again in a
    // Dictionary.
    return x == y || (std::isnan(x) && std::isnan(y));
  }
  // For objects and arrays, this compares the shared pointers, which means identity.
  return a.m_value == b.m_value;
}

std::size_t Variant::Hash() const {
  std::size_t seed = m_value.index();
  switch (Type()) {
    case VarType::kNil:
      return seed;
    case VarType::kBoolean:
      return Mix(seed, BooleanValue());
    case VarType::kInteger:
      return Mix(seed, std::hash<std::int64_t>{}(IntegerValue()));
    case VarType::kUInt64:
      return Mix(seed, std::hash<std::uint64_t>{}(UInt64Value()));
    case VarType::kDouble: {
      double x = DoubleValue();
      // Equal doubles must hash alike: 0 and -0, and every NaN.
      if (x == 0) x = 0;
      // -0.0 == 0 holds, so the line above stores +0.0. Here any NaN is replaced by a single NaN
      // before its bits are hashed.
      if (std::isnan(x)) x = std::nan("");
      return Mix(seed, std::hash<std::uint64_t>{}(std::bit_cast<std::uint64_t>(x)));
    }
    case VarType::kString:
      return Mix(seed, std::hash<std::string>{}(StringValue()));
    case VarType::kDate: {
      const Date& d = DateValue();
      // Each field gets its own bits, with the year from bit 40, so distinct dates pack to
      // distinct numbers.
      std::uint64_t packed =
          static_cast<std::uint64_t>(d.Year()) << 40 | static_cast<std::uint64_t>(d.Month()) << 32 |
          static_cast<std::uint64_t>(d.Day()) << 24 | d.Hour() << 16 | d.Minute() << 8 | d.Second();
      return Mix(seed, std::hash<std::uint64_t>{}(packed));
    }
    case VarType::kColor:
      return Mix(seed, ColorValue().Value());
    case VarType::kObject:
      // Hashed by address, matching the identity comparison in ==.
      return Mix(seed, std::hash<const void*>{}(ObjectValue().get()));
    default:
      return Mix(seed, std::hash<const void*>{}(ArrayValue().get()));
  }
}

Variant MakeArray(std::vector<Variant> values) {
  return Variant(std::make_shared<VariantArray>(std::move(values)));
}

}  // namespace plist
