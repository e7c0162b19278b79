/*
 * Provides the number wrapper, whose constructor from a Variant ignores its value. NaN and the two
 * infinities are made lazily, each once, from Carbon framework data symbols. SpecialValue
 * dereferences the symbol's address to get the number reference and wraps it without taking
 * ownership.
 */
#include "prefs/CFNumber.h"

#include "core/OnceOnly.h"
#include "platform/Exceptions.h"
#include "prefs/CFBundle.h"
#include "prefs/PrefsConstants.h"

namespace CoreFoundation {
namespace {

constinit core::OnceOnly<std::shared_ptr<CFNumber>> gNaN;
constinit core::OnceOnly<std::shared_ptr<CFNumber>> gPositiveInfinity;
constinit core::OnceOnly<std::shared_ptr<CFNumber>> gNegativeInfinity;

}  // namespace

CFTypeID CFNumber::Event_ClassID() const {
  return ClassID();
}

void CFNumber::Constructor(const plist::Variant&) {}

std::shared_ptr<CFNumber> CFNumber::NaN() {
  return gNaN.Get([] { return SpecialValue(prefs::kSymbolNaN); });
}

std::shared_ptr<CFNumber> CFNumber::PositiveInfinity() {
  return gPositiveInfinity.Get([] { return SpecialValue(prefs::kSymbolPositiveInfinity); });
}

std::shared_ptr<CFNumber> CFNumber::NegativeInfinity() {
  return gNegativeInfinity.Get([] { return SpecialValue(prefs::kSymbolNegativeInfinity); });
}

CFTypeID CFNumber::ClassID() {
  return CFTypeID{};
}

std::shared_ptr<CFNumber> CFNumber::SpecialValue(std::string_view name) {
  std::shared_ptr<CFBundle> bundle = CFBundle::CarbonFramework();
  if (!bundle) throw platform::NilObjectException("");
  Ptr address = bundle->DataPointer(name);
  // Unlike CFBoolean::Get, a missing symbol gives a null object rather than a wrapper around a
  // null reference.
  if (!address) return nullptr;
  auto number = std::make_shared<CFNumber>();
  number->Constructor(*static_cast<Ptr*>(address), false);
  return number;
}

}  // namespace CoreFoundation
