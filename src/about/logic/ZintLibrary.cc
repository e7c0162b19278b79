/*
 * Fills the zint function table by symbol name from the library's soname, once for the run; every
 * Zint() call returns that same shared table.
 */
#include "about/logic/ZintLibrary.h"

#include <glib.h>

#include "core/OnceOnly.h"
#include "platform/Library.h"
#include "sonames.h"

namespace about {
namespace {

void LoadAll(ZintLibrary& zint) {
  const auto Load = [](auto& fn, const char* symbol) {
    platform::LoadFunction(fn, symbol, sonames::kZint);
  };
  Load(zint.Create, "ZBarcode_Create");
  Load(zint.Encode_and_Buffer, "ZBarcode_Encode_and_Buffer");
  Load(zint.Delete, "ZBarcode_Delete");
}

}  // namespace

const ZintLibrary* Zint() {
  return platform::LoadedOnce<ZintLibrary, LoadAll>();
}

}  // namespace about
