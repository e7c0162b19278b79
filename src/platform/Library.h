// Functions looked up by name in a shared library at run time.
#pragma once

#include <glib.h>

#include <string>

#include "core/OnceOnly.h"
#include "platform/Exceptions.h"

namespace platform {

// The address of `symbol` in the library "<library>.so" (the soname with its
// major number 0 is tried first; a full soname such as "libzint.so.2.11" is
// opened as it is). Throws FunctionNotFoundException.
void* LoadFunctionPointerFromLibrary(const std::string& symbol, const std::string& library);

// Tests make every lookup in `library` fail as if it were not installed; an
// empty name lets all lookups through again.
void HideLibraryForTesting(const std::string& library);

// LoadFunctionPointerFromLibrary, as a function pointer of type Fn.
template <typename Fn>
Fn LoadFunction(const std::string& symbol, const std::string& library) {
  return reinterpret_cast<Fn>(LoadFunctionPointerFromLibrary(symbol, library));
}

// The same, into `fn`.
template <typename Fn>
void LoadFunction(Fn& fn, const std::string& symbol, const std::string& library) {
  fn = LoadFunction<Fn>(symbol, library);
}

// A library's table of functions, filled by `LoadAll` (with LoadFunction) on
// the first call. When one of them is missing, a warning names it and the
// result is nullptr, then and for the rest of the run: it is never tried again.
template <typename Functions, void (*LoadAll)(Functions&)>
const Functions* LoadedOnce() {
  static Functions functions;
  static constinit core::OnceOnly<bool> gLoaded;
  const bool loaded = gLoaded.Get([] {
    try {
      LoadAll(functions);
    } catch (const FunctionNotFoundException& e) {
      g_warning("%s", e.what());
      return false;
    }
    return true;
  });
  return loaded ? &functions : nullptr;
}

}  // namespace platform
