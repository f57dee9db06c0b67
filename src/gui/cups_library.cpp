// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/cups_library.h"

#include <dlfcn.h>

#include <string>

#include "gui/report_printing.h"

namespace veltara::gui {
namespace {

// The library's name with its ABI version, as the program was built against:
// the system's loader finds it in the system's folders only.
constexpr const char* kLibraryName = "libcups.so.2";

[[noreturn]] void ThrowUnavailable(const char* reason) {
  ThrowPrintSystemError(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE, reason != nullptr ? reason : kLibraryName);
}

template <typename Function>
void Resolve(void* library, const char* name, Function& slot) {
  slot = reinterpret_cast<Function>(dlsym(library, name));
  if (slot == nullptr) ThrowUnavailable(dlerror());
}

CupsLibrary Load() {
  // Never unloaded: libcups keeps per-thread state and registers handlers of
  // its own, which must outlive every call.
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) ThrowUnavailable(dlerror());
  CupsLibrary cups{};
  Resolve(library, "cupsServer", cups.cupsServer);
  Resolve(library, "ippPort", cups.ippPort);
  Resolve(library, "cupsEncryption", cups.cupsEncryption);
  Resolve(library, "httpConnect2", cups.httpConnect2);
  Resolve(library, "httpClose", cups.httpClose);
  Resolve(library, "cupsLastError", cups.cupsLastError);
  Resolve(library, "cupsLastErrorString", cups.cupsLastErrorString);
  Resolve(library, "cupsGetNamedDest", cups.cupsGetNamedDest);
  Resolve(library, "cupsFreeDests", cups.cupsFreeDests);
  Resolve(library, "cupsCreateJob", cups.cupsCreateJob);
  Resolve(library, "cupsCancelJob2", cups.cupsCancelJob2);
  Resolve(library, "cupsStartDocument", cups.cupsStartDocument);
  Resolve(library, "cupsWriteRequestData", cups.cupsWriteRequestData);
  Resolve(library, "cupsFinishDocument", cups.cupsFinishDocument);
  return cups;
}

}  // namespace

void ThrowPrintSystemError(ipp_status_t status, const char* text) {
  if (status == IPP_STATUS_OK || text == nullptr || *text == '\0') throw EPrinter(kOsCallFailed);
  throw EPrinter("System Error.  Code: " + std::to_string(static_cast<int>(status)) + ".\n" + text);
}

const CupsLibrary& Cups() {
  // A failed load throws out of the initialiser, so the next print tries again.
  static const CupsLibrary cups = Load();
  return cups;
}

}  // namespace veltara::gui
