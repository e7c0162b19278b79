// The zint functions that draw the About window's QR code, looked up when the
// first code is made, so that the start-up does not load zint.
#pragma once

#include <zint.h>

namespace about {

// Each function under its name without the library's prefix.
struct ZintLibrary {
  decltype(&ZBarcode_Create) Create;
  decltype(&ZBarcode_Encode_and_Buffer) Encode_and_Buffer;
  decltype(&ZBarcode_Delete) Delete;
};

// The functions, loaded on the first call; nullptr for the whole run when
// zint or one of them cannot be found.
const ZintLibrary* Zint();

}  // namespace about
