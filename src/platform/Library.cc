/*
 * Finds a function by name in a shared library with dlopen and dlsym, and throws
 * FunctionNotFoundException when either step fails. A test can name one library whose every lookup
 * then fails.
 */
#include "platform/Library.h"

#include <dlfcn.h>

namespace platform {
namespace {

std::string gHiddenLibrary;

void* OpenLibrary(const std::string& library) {
  if (library == gHiddenLibrary) return nullptr;
  // A name that already holds ".so." is opened as given; otherwise "libfoo" tries "libfoo.so.0",
  // then "libfoo.so".
  if (library.find(".so.") != std::string::npos) {
    // RTLD_LOCAL keeps the library's symbols out of the lookup for libraries loaded later.
    return ::dlopen(library.c_str(), RTLD_LAZY | RTLD_LOCAL);
  }
  for (const char* suffix : {".so.0", ".so"}) {
    if (void* handle = ::dlopen((library + suffix).c_str(), RTLD_LAZY | RTLD_LOCAL)) return handle;
  }
  return nullptr;
}

}  // namespace

void* LoadFunctionPointerFromLibrary(const std::string& symbol, const std::string& library) {
  // The handle stays open: the function may be called any time later.
  void* handle = OpenLibrary(library);
  void* fn = handle ? ::dlsym(handle, symbol.c_str()) : nullptr;
  if (!fn) throw FunctionNotFoundException("Function " + symbol + " not found in " + library);
  return fn;
}

void HideLibraryForTesting(const std::string& library) {
  gHiddenLibrary = library;
}

}  // namespace platform
