// The base of the class instances that a Variant can hold.
#pragma once

namespace plist {

// Objects are shared by reference and compared by identity.
class Object {
 public:
  virtual ~Object() = default;
};

}  // namespace plist
