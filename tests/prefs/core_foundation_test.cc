// The hollow Core Foundation wrappers and their once-only values.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/OnceOnly.h"
#include "platform/Exceptions.h"
#include "prefs/CFBundle.h"
#include "prefs/CoreFoundation.h"
#include "prefs/PrefsTestSupport.h"

using namespace CoreFoundation;

namespace {

// Reaches the protected members of the array wrapper.
class OpenArray : public CFArray {
 public:
  using CFArray::DefaultCallbacks;
  using CFArray::GetValuesAsCArray;
};

// Counts calls to the failing maker, so the test can show that it runs only once.
int gMade = 0;

}  // namespace

TEST(OnceOnly, AFailureWhileMakingLeavesTheValueEmptyForGood) {
  core::OnceOnly<std::shared_ptr<int>> value;
  gMade = 0;
  // The throw comes before the return, which is there only to give the lambda a shared_ptr return
  // type.
  auto failing = [] {
    ++gMade;
    throw std::runtime_error("no");
    return std::make_shared<int>(1);
  };
  EXPECT_THROW(value.Get(failing), std::runtime_error);
  // Once a maker has thrown, every later Get returns the empty value without calling any maker,
  // whether the failing one or a new one.
  EXPECT_EQ(value.Get(failing), nullptr);  // no second attempt
  EXPECT_EQ(value.Get([] { return std::make_shared<int>(2); }), nullptr);
  EXPECT_EQ(gMade, 1);

  // After a successful make, the stored value is returned and later makers are ignored.
  core::OnceOnly<std::shared_ptr<int>> good;
  auto first = good.Get([] { return std::make_shared<int>(3); });
  EXPECT_EQ(good.Get([] { return std::make_shared<int>(4); }), first);
  EXPECT_EQ(*first, 3);
}

TEST(CoreFoundation, OnceOnlyValuesRaiseOnceThenGiveNull) {
  // Once-only values are made at most once per process, so this needs a process in which none has
  // been made yet.
  EXPECT_IN_FRESH_PROCESS({
    EXPECT_EQ(CFBundle::CarbonFramework(), nullptr);
    EXPECT_EQ(CFBundle::CarbonFramework(), nullptr);
    // Each value fails on its own first call, independently of the others.
    EXPECT_THROW(CFBoolean::GetTrue(), platform::NilObjectException);
    EXPECT_EQ(CFBoolean::GetTrue(), nullptr);
    EXPECT_THROW(Factory::CFBoolean(false), platform::NilObjectException);
    EXPECT_EQ(Factory::CFBoolean(false), nullptr);
    EXPECT_EQ(Factory::CFBoolean(true), nullptr);
    EXPECT_EQ(CFBoolean::GetFalse(), nullptr);
    for (auto special :
         {&CFNumber::NaN, &CFNumber::PositiveInfinity, &CFNumber::NegativeInfinity}) {
      // NaN and each infinity throw on their own first call and give null after that.
      EXPECT_THROW(special(), platform::NilObjectException);
      EXPECT_EQ(special(), nullptr);
    }
  });
}

TEST(CoreFoundation, FactoriesMakeWrappersWithoutReferences) {
  auto text = Factory::CFString("some text");
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->IsNULL());
  EXPECT_EQ(text->Reference(), nullptr);
  // Whatever StringFromCFString gives for a null reference, the wrapper's text must match it.
  EXPECT_EQ(text->StringValue(), StringFromCFString(nullptr));
  EXPECT_EQ(static_cast<CFStringRef>(*text), nullptr);
  for (auto number : {Factory::CFNumber(1.5), Factory::CFNumber(std::int64_t{42})}) {
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->IsNULL());
    EXPECT_EQ(number->DoubleValue(), 0.0);
    EXPECT_EQ(number->IntegerValue(), 0);
    EXPECT_EQ(number->Int64Value(), 0);
    EXPECT_FALSE(number->IsFloat());
    EXPECT_EQ(number->Type(), 0);
    EXPECT_TRUE(number->Value().IsNil());
  }
  // The text references count their holds.
  CFStringRef reference = StringToCFString("held");
  // Trace: made with one hold, locked to two, unlocked to one; the read shows the text survives
  // while a hold remains, the second unlock drops it, and unlocking null must not fail.
  LockCFString(reference);
  UnlockCFString(reference);
  EXPECT_EQ(StringFromCFString(reference), "held");
  UnlockCFString(reference);
  UnlockCFString(nullptr);
}

TEST(CoreFoundation, BaseOperationsGiveTheirFixedResults) {
  auto a = std::make_shared<CFString>();
  auto b = std::make_shared<CFNumber>();
  // Without references, wrappers of different kinds are unequal, yet a wrapper equals nullptr and
  // compares 1 against it.
  EXPECT_FALSE(a->Equals(b.get()));
  EXPECT_TRUE(a->Equals(nullptr));
  EXPECT_EQ(a->Operator_Compare(b.get()), 0);
  EXPECT_EQ(a->Operator_Compare(nullptr), 1);
  // Every base query gives zero or empty, and Show, Retain and Release must run without failing.
  for (CFType* w : {static_cast<CFType*>(a.get()), static_cast<CFType*>(b.get())}) {
    EXPECT_EQ(w->Hash(), 0u);
    EXPECT_EQ(w->RefCount(), 0);
    EXPECT_EQ(CFType::TypeValue(w->TypeID()), 0u);
    EXPECT_EQ(w->Description(), "");
    w->Show();
    w->Retain();
    w->Release();
  }
  EXPECT_EQ(CFType::TypeDescription(CFTypeID{7}), "");
  EXPECT_EQ(CFType::NewObject(a.get(), true, 3), nullptr);
  EXPECT_EQ(CFType::RefCount(a.get()), 0);

  // A wrapper given a reference keeps it and passes the type check.
  int thing = 0;
  auto c = std::make_shared<CFString>();
  auto d = std::make_shared<CFNumber>();
  // Constructor accepts either flag value and stores the given pointer as the reference.
  EXPECT_NO_THROW(c->Constructor(&thing, false));
  d->Constructor(&thing, true);
  EXPECT_EQ(c->Reference(), &thing);
  EXPECT_EQ(static_cast<Ptr>(*c), &thing);
  EXPECT_FALSE(c->IsNULL());
  // Sharing one reference does not make wrappers of different kinds equal; one with a reference
  // compares 1 against one without.
  EXPECT_FALSE(c->Equals(d.get()));
  EXPECT_FALSE(c->Equals(nullptr));
  EXPECT_EQ(c->Operator_Compare(d.get()), 0);
  EXPECT_EQ(c->Operator_Compare(a.get()), 1);
}

TEST(CoreFoundation, TypeIDBytes) {
  CFTypeID id{0x04030201};
  // With true the bytes come lowest first, so 0x04030201 gives \x01\x02\x03\x04; with false they
  // come highest first.
  EXPECT_EQ(id.StringValue(true), "\x01\x02\x03\x04");
  EXPECT_EQ(id.StringValue(false), "\x04\x03\x02\x01");
  // Reverses the four bytes: 0x04030201 becomes 0x01020304.
  id.EndianSwap();
  EXPECT_EQ(id.Value, 0x01020304u);
  // Setting from bytes mirrors reading them: false takes the first byte as the highest, true takes
  // it as the lowest.
  id.StringValue(false, "\x01\x02\x03\x04");
  EXPECT_EQ(id.Value, 0x01020304u);
  id.StringValue(true, "\x01\x02\x03\x04");
  EXPECT_EQ(id.Value, 0x04030201u);
  // A one-byte string leaves the higher bytes zero, giving 0x05.
  id.StringValue(true, "\x05");
  EXPECT_EQ(id.Value, 0x05u);
}

TEST(CoreFoundation, CollectionsStoreNothing) {
  auto dict = std::make_shared<CFMutableDictionary>();
  dict->Constructor();
  CFTypeArray keys;
  for (const char* key : {"a", "b", "c"}) {
    keys.push_back(Factory::CFString(key));
    dict->Value(keys.back(), Factory::CFString("value"));
  }
  // Three stores leave the dictionary empty, since the wrapper keeps no entries.
  EXPECT_EQ(dict->Count(), 0);
  EXPECT_TRUE(dict->Keys().empty());
  EXPECT_TRUE(dict->IsNULL());
  for (const auto& key : keys) {
    EXPECT_FALSE(dict->HasKey(key));
    EXPECT_FALSE(dict->HasValue(key));
    EXPECT_EQ(dict->Value(key), nullptr);
  }
  dict->Remove(keys[0]);
  dict->Clear();
  dict->Constructor(std::shared_ptr<CFDictionary>());
  EXPECT_EQ(CFType::TypeValue(dict->Event_ClassID()), 0u);

  // The dictionary from parallel arrays checks its arguments, then stores nothing.
  CFDictionary fromArrays;
  // The parallel-array form checks both pointers for null and checks that the sizes are equal
  // before it stores nothing.
  CFTypeArray none, two(2), three(3);
  EXPECT_NO_THROW(fromArrays.Constructor(&none, &none));
  EXPECT_THROW(fromArrays.Constructor(&two, &three), platform::OutOfBoundsException);
  EXPECT_THROW(fromArrays.Constructor(static_cast<CFTypeArray*>(nullptr), nullptr),
               platform::NilObjectException);
  EXPECT_THROW(fromArrays.Constructor(&two, static_cast<CFTypeArray*>(nullptr)),
               platform::NilObjectException);
  EXPECT_EQ(fromArrays.Count(), 0);

  auto array = std::make_shared<CFMutableArray>();
  // A negative or zero capacity is accepted.
  EXPECT_NO_THROW(array->Constructor(std::int64_t{-5}));
  EXPECT_NO_THROW(array->Constructor(std::int64_t{0}));
  array->Append(nullptr);
  array->Append(Factory::CFString("x"));
  array->Value(0, Factory::CFString("y"));
  EXPECT_EQ(array->Count(), 0);
  // An index past the end gives null rather than throwing.
  EXPECT_EQ(array->Value(1000), nullptr);
  EXPECT_EQ(array->Clone(), nullptr);
  array->Constructor(static_cast<const CFTypeArray*>(nullptr));
}

TEST(CoreFoundation, ValuesAsACArray) {
  CFTypeArray none;
  EXPECT_EQ(OpenArray::GetValuesAsCArray(&none), nullptr);
  CFTypeArray three = {Factory::CFString("a"), Factory::CFNumber(1.0), Factory::CFString("b")};
  auto block = OpenArray::GetValuesAsCArray(&three);
  ASSERT_TRUE(block);
  // The block holds one pointer per element, all null because no wrapper from the factory has a
  // reference.
  EXPECT_EQ(block->Bytes(), std::string(3 * sizeof(Ptr), '\0'));
  three[1] = nullptr;
  // A null element, a null array and the default callbacks each raise NilObjectException instead
  // of returning.
  EXPECT_THROW(OpenArray::GetValuesAsCArray(&three), platform::NilObjectException);
  EXPECT_THROW(OpenArray::GetValuesAsCArray(nullptr), platform::NilObjectException);
  EXPECT_THROW(OpenArray().DefaultCallbacks(), platform::NilObjectException);
  // A bundle is never found, for the empty ID or for any other.
  EXPECT_EQ(CFBundle::NewCFBundleFromID(""), nullptr);
  EXPECT_EQ(CFBundle::NewCFBundleFromID("com.example.any"), nullptr);
}
