// A process-wide value made on its first use, at most once.
#pragma once

namespace core {

// The made mark is set before the value is made, so a failure while making (an
// exception, which passes to the caller) leaves the value empty for the rest of the
// run: it is never tried again. Declare instances constinit, so that no static
// initialisation guard of their own can retry.
template <class T>
class OnceOnly {
 public:
  constexpr OnceOnly() = default;

  // The value, made by `make` on the first call.
  template <class Make>
  T Get(Make make) {
    if (!m_made) {
      m_made = true;
      m_value = make();
    }
    return m_value;
  }

 private:
  bool m_made = false;
  T m_value{};
};

}  // namespace core
