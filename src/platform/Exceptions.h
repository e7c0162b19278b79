// The program's exceptions: a message and, where the system gave one, an
// error number.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The base of the others; catch it for any of the program's failures.
class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message, int errorNumber = 0)
      : std::runtime_error(message), m_errorNumber(errorNumber) {}
  // The system's error number (errno), or 0 when there was none.
  int ErrorNumber() const { return m_errorNumber; }

 private:
  int m_errorNumber;
};

// A file could not be read, created or written.
class IOException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// Something needed is missing: no home folder, no application object, a null
// value.
class NilObjectException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// A shared library or a function in it could not be loaded.
class FunctionNotFoundException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// Sizes that must match do not.
class OutOfBoundsException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// A value is not of the type asked for.
class TypeMismatchException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

// A value the settings cannot hold.
class UnsupportedFormatException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

}  // namespace platform
