// The program's exceptions: a message and, where the system gave one, an
// error number.
#pragma once

#include <stdexcept>
#include <string>

namespace platform {

class RuntimeException : public std::runtime_error {
 public:
  explicit RuntimeException(const std::string& message, int errorNumber = 0)
      : std::runtime_error(message), m_errorNumber(errorNumber) {}
  int ErrorNumber() const { return m_errorNumber; }

 private:
  int m_errorNumber;
};

class IOException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

class NilObjectException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

class FunctionNotFoundException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

class OutOfBoundsException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

class TypeMismatchException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

class UnsupportedFormatException : public RuntimeException {
 public:
  using RuntimeException::RuntimeException;
};

}  // namespace platform
