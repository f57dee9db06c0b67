// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing the report area on the system's default printer, with that
// printer's own settings and no print dialog. The pages are laid out here
// rather than by QTextDocument::print, which adds margins of its own: the text
// fills the whole printable area, as much of it per page as fits. They are
// drawn into a PDF of the printer's page layout, which is handed to CUPS as
// the job through libcups, so that the print system's answer is known: Qt's
// own CUPS printing drops it, and a refused job would pass as printed.

#include <QString>

#include "core/exceptions.h"

class QTextEdit;

namespace veltara::gui {

// The printer could not be found, opened or used; the message says which.
class EPrinter : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* kNoDefaultPrinter = "There is no default printer currently selected";
inline constexpr const char* kPrinterNotValid = "Printer selected is not valid";
inline constexpr const char* kPrintingInProgress = "Printing in progress";
inline constexpr const char* kOsCallFailed = "A call to an OS function failed";

// Where every print first leaves a copy of the report: 2D.temp in the
// program's folder of the user's cache (XDG_CACHE_HOME, else ~/.cache). The
// folder is the user's own, so no one else can put a link in its place.
QString PrintCopyPath();

// The name of the default printer as the print system knows it (the user's
// choice: LPDEST or PRINTER, ~/.cups/lpoptions, then the server's default).
// Throws EPrinter with kNoDefaultPrinter when there is none or it names no
// installed printer, and "System Error.  Code: N.\n<text>" when the print
// system cannot be asked.
QString DefaultPrinterName();

// Prints the report area as one job titled `caption`. Between pages the
// windows go on handling input; a second print in that time throws EPrinter
// with kPrintingInProgress and the running job goes on. What is printed is the
// text as it stood at the call. Throws EPrinter on a missing or unusable
// printer (kPrinterNotValid: it leaves no area to print on, or its pages
// cannot be drawn), and "System Error.  Code: N.\n<text>" when the print
// system refuses the job or cannot be reached to take it.
void PrintReportArea(const QTextEdit& area, const QString& caption);

// True while a job's pages are being handed to the printer.
bool PrintingInProgress();

}  // namespace veltara::gui
