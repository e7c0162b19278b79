/*
 * Makes the shared true and false objects lazily, each through its once-only holder, by reading
 * the Carbon framework's Boolean data symbol. The pointer stored there is wrapped without taking
 * ownership. Every instance converts to false and reports the zero class ID.
 */
#include "prefs/CFBoolean.h"

#include "core/OnceOnly.h"
#include "platform/Exceptions.h"
#include "prefs/CFBundle.h"
#include "prefs/PrefsConstants.h"

namespace CoreFoundation {
namespace {

constinit core::OnceOnly<std::shared_ptr<CFBoolean>> gTrue;
constinit core::OnceOnly<std::shared_ptr<CFBoolean>> gFalse;

}  // namespace

CFTypeID CFBoolean::Event_ClassID() const {
  return ClassID();
}

CFBoolean::operator bool() const {
  return false;
}

std::shared_ptr<CFBoolean> CFBoolean::GetTrue() {
  return gTrue.Get([] { return Get(true); });
}

std::shared_ptr<CFBoolean> CFBoolean::GetFalse() {
  return gFalse.Get([] { return Get(false); });
}

CFTypeID CFBoolean::ClassID() {
  return CFTypeID{};
}

std::shared_ptr<CFBoolean> CFBoolean::Get(bool value) {
  std::string_view symbol = value ? prefs::kSymbolBooleanTrue : prefs::kSymbolBooleanFalse;
  std::shared_ptr<CFBundle> bundle = CFBundle::CarbonFramework();
  if (!bundle) throw platform::NilObjectException("");
  Ptr address = bundle->DataPointer(symbol);
  auto object = std::make_shared<CFBoolean>();
  // The symbol's address points at the reference to wrap, so it is dereferenced. A missing symbol
  // wraps null, which VerifyType lets through.
  object->Constructor(address ? *static_cast<Ptr*>(address) : nullptr, false);
  return object;
}

}  // namespace CoreFoundation
