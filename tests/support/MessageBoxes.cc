// Linked into every test program that can show a message box: a box that no
// test asked to record is written to the output instead of waiting, modal and
// unseen, for a click that never comes.
#include <iostream>

#include "desktop/MsgBox.h"

namespace {

[[maybe_unused]] const bool kNoRealBoxes = [] {
  desktop::SetMsgBoxDefaultForTesting(
      [](const std::string& message) { std::cerr << "[message box] " << message << '\n'; });
  return true;
}();

}  // namespace
