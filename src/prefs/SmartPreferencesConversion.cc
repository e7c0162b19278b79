// Settings values into Core Foundation wrappers.
#include "platform/Exceptions.h"
#include "plist/Constants.h"
#include "plist/Errors.h"
#include "prefs/CoreFoundation.h"
#include "prefs/SmartPreferences.h"

namespace prefs {
namespace {

using CoreFoundation::CFMutableArray;
using CoreFoundation::CFMutableDictionary;
using CoreFoundation::CFType;
using plist::Variant;
using plist::VariantArray;
using plist::VarType;

// Copies each element into a variant of its own kind. A null vector gives an empty array, never
// null.
template <class T>
std::shared_ptr<VariantArray> ArrayOf(const std::vector<T>* values) {
  auto array = std::make_shared<VariantArray>();
  if (!values) return array;
  array->reserve(values->size());
  for (const T& value : *values) array->emplace_back(value);
  return array;
}

}  // namespace

// Starts at depth 1, so a tree nested plist::kMaxNestingDepth levels deep converts, and one level
// more fails.
std::shared_ptr<CFType> SmartPreferences::toCFType(const Variant& value) {
  return ConvertAt(value, 1);
}

// Nested values are converted through this method too, so this mapping of errors applies at every
// level.
std::shared_ptr<CFType> SmartPreferences::ConvertAt(const Variant& value, int depth) {
  // Every failure reaches the caller as one error without a message.
  try {
    return ConvertValue(value, depth);
  } catch (const platform::RuntimeException&) {
    throw platform::UnsupportedFormatException("");
  } catch (const plist::Error&) {
    throw platform::UnsupportedFormatException("");
  }
}

std::shared_ptr<CFType> SmartPreferences::ConvertValue(const Variant& value, int depth) {
  // Checked before the switch, so even a plain value past the limit fails, not only a container.
  if (depth > plist::kMaxNestingDepth) throw platform::UnsupportedFormatException("");
  switch (value.Type()) {
    case VarType::kBoolean:
      return CoreFoundation::Factory::CFBoolean(value.BooleanValue());
    case VarType::kInteger:
      return CoreFoundation::Factory::CFNumber(value.IntegerValue());
    case VarType::kUInt64:
      return CoreFoundation::Factory::CFNumber(value.UInt64Value());
    case VarType::kDouble:
      return CoreFoundation::Factory::CFNumber(value.DoubleValue());
    case VarType::kString:
      return CoreFoundation::Factory::CFString(value.StringValue());
    case VarType::kObject: {
      // Dictionaries are rebuilt entry by entry; any other object is passed on only if it already
      // is a wrapper.
      if (auto dict = value.ObjectAs<plist::Dictionary>()) {
        auto result = std::make_shared<CFMutableDictionary>();
        result->Constructor();
        // Keys are gathered by index first; each entry is then fetched by key.
        std::vector<Variant> keys;
        for (std::size_t i = 0; i < dict->Count(); ++i) keys.push_back(dict->Key(i));
        for (const Variant& key : keys) {
          // Read back under the key's text: a key of another kind is not found.
          Variant text(key.ToString());
          // A missing text key fails the whole dictionary rather than dropping that entry.
          if (!dict->HasKey(text)) throw platform::RuntimeException("");
          Variant entry = dict->Lookup(text);
          auto name = CoreFoundation::Factory::CFString(text.StringValue());
          // Each value converts one level deeper, and every key becomes a text wrapper, whatever
          // its kind.
          result->Value(name, ConvertAt(entry, depth + 1));
        }
        return result;
      }
      // An existing wrapper is returned as it is, so the result shares it with the stored value.
      if (auto wrapper = value.ObjectAs<CFType>()) return wrapper;
      throw platform::UnsupportedFormatException("");
    }
    default:
      // Nil, dates, colours and every other kind but arrays have no conversion.
      if (value.IsArray()) return ConvertArray(value, depth);
      throw platform::UnsupportedFormatException("");
  }
}

std::shared_ptr<CFType> SmartPreferences::ConvertArray(const Variant& value, int depth) {
  auto values = std::make_shared<VariantArray>();
  // An array reports the kind of its elements. Arrays here hold variants, which
  // convert one by one; an array of any other element kind leaves its elements out.
  if (value.Type() == VarType::kVariant) *values = *value.ArrayValue();
  auto result = std::make_shared<CFMutableArray>();
  // Sized to the element count, which is 0 for an array of another element kind left empty above.
  result->Constructor(static_cast<std::int64_t>(values->size()));
  // Elements convert one level deeper; one failure fails the whole array, with no partial result.
  for (const Variant& element : *values) result->Append(ConvertAt(element, depth + 1));
  return result;
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromDictionary(
    const std::vector<std::shared_ptr<plist::Dictionary>>* values) {
  auto array = std::make_shared<VariantArray>();
  if (!values) return array;
  // Each dictionary goes through toCFType, so the array holds wrappers. A dictionary that cannot
  // convert raises UnsupportedFormatException out of the loop, and no array is returned.
  for (const auto& dict : *values) array->push_back(Variant(toCFType(Variant(dict))));
  return array;
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromBoolean(const std::vector<bool>* values) {
  auto array = std::make_shared<VariantArray>();
  if (!values) return array;
  for (bool value : *values) array->emplace_back(value);
  return array;
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromString(
    const std::vector<std::string>* values) {
  return ArrayOf(values);
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromSingle(const std::vector<float>* values) {
  auto array = std::make_shared<VariantArray>();
  if (!values) return array;
  // Each float is widened to double exactly, so 0.1f is stored as 0.100000001490116119384765625,
  // not 0.1.
  for (float value : *values) array->emplace_back(static_cast<double>(value));
  return array;
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromInteger(
    const std::vector<std::int64_t>* values) {
  return ArrayOf(values);
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromDouble(const std::vector<double>* values) {
  return ArrayOf(values);
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromDate(
    const std::vector<plist::Date>* values) {
  return ArrayOf(values);
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromObject(
    const std::vector<std::shared_ptr<plist::Object>>* values) {
  return ArrayOf(values);
}

std::shared_ptr<VariantArray> SmartPreferences::arrayFromLong(
    const std::vector<std::int64_t>* values) {
  // Same conversion as arrayFromInteger: both take 64-bit integers.
  return ArrayOf(values);
}

}  // namespace prefs
