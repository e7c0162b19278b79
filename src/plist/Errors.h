// The exceptions of the property-list library.
#pragma once

#include <stdexcept>

namespace plist {

// Base of every error the library raises.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value text that cannot be converted: a bad date, base 64 or colour.
class FormatError : public Error {
 public:
  using Error::Error;
};

// A value asked for as a kind it does not hold, such as an object as text.
class TypeMismatchError : public Error {
 public:
  using Error::Error;
};

// A tree the writer refuses to write, because its document could not be read back.
class ExportError : public Error {
 public:
  using Error::Error;
};

// A document without the root element that every load needs.
class NilObjectError : public Error {
 public:
  using Error::Error;
};

}  // namespace plist
