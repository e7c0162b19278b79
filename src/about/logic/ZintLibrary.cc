#include "about/logic/ZintLibrary.h"

#include <glib.h>

#include "core/OnceOnly.h"
#include "platform/Library.h"
#include "sonames.h"

namespace platform {
namespace {

bool LoadAll(ZintLibrary& zint) {
  const auto Load = [](auto& fn, const char* symbol) { LoadFunction(fn, symbol, sonames::kZint); };
  try {
    Load(zint.Create, "ZBarcode_Create");
    Load(zint.Encode_and_Buffer, "ZBarcode_Encode_and_Buffer");
    Load(zint.Delete, "ZBarcode_Delete");
  } catch (const FunctionNotFoundException& e) {
    g_warning("%s", e.what());
    return false;
  }
  return true;
}

}  // namespace

const ZintLibrary* Zint() {
  static ZintLibrary zint;
  static constinit core::OnceOnly<bool> gLoaded;
  return gLoaded.Get([] { return LoadAll(zint); }) ? &zint : nullptr;
}

}  // namespace platform
