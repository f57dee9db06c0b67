// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print system's client library, libcups, loaded when the first print
// asks for it rather than with the program: it brings some twenty libraries
// of its own (TLS, Kerberos, Avahi) whose loading and set-up would delay the
// first window and keep a few megabytes resident for a program that most
// users never print from.
//
// The functions are the ones of <cups/cups.h>, under the same names, reached
// through Cups(). The header is used for its types only.

#include <cups/cups.h>

namespace veltara::gui {

struct CupsLibrary {
  decltype(&::cupsServer) cupsServer;
  decltype(&::ippPort) ippPort;
  decltype(&::cupsEncryption) cupsEncryption;
  decltype(&::httpConnect2) httpConnect2;
  decltype(&::httpClose) httpClose;
  decltype(&::cupsLastError) cupsLastError;
  decltype(&::cupsLastErrorString) cupsLastErrorString;
  decltype(&::cupsGetNamedDest) cupsGetNamedDest;
  decltype(&::cupsFreeDests) cupsFreeDests;
  decltype(&::cupsCreateJob) cupsCreateJob;
  decltype(&::cupsCancelJob2) cupsCancelJob2;
  decltype(&::cupsStartDocument) cupsStartDocument;
  decltype(&::cupsWriteRequestData) cupsWriteRequestData;
  decltype(&::cupsFinishDocument) cupsFinishDocument;
};

// The print system's error, as the system states it: EPrinter with
// "System Error.  Code: N.\n<text>", or kOsCallFailed when it gave no status
// or no text.
[[noreturn]] void ThrowPrintSystemError(ipp_status_t status, const char* text);

// The library, loaded on the first call and kept for the rest of the run.
// Throws EPrinter ("System Error.  Code: N.\n<the loader's reason>") when it
// cannot be loaded or lacks one of the functions: then there is no print
// system to reach.
const CupsLibrary& Cups();

}  // namespace veltara::gui
