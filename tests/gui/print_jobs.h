#pragma once
// What the print system received: the jobs of a queue as CUPS lists them, and
// the document of each job as CUPS keeps it (PreserveJobFiles, set up by
// scripts/setup_printer.sh), read with poppler's pdfinfo and pdftotext.

#include <QString>
#include <QStringList>
#include <vector>

namespace veltara::gui::testing {

// The queue the tests print on; ctest names it in PRINTER, which makes it the
// default printer for the test process alone.
QString TestQueue();

struct PrintJob {
  int id = 0;
  QString title;
  bool completed = false;
};

// Every job the queue has had, oldest first.
std::vector<PrintJob> JobsOf(const QString& queue);
// The highest job id so far (0 for none): jobs after it are the test's own.
int LastJobId(const QString& queue);
std::vector<PrintJob> JobsAfter(const QString& queue, int id);
// Waits until CUPS has finished the job; false after `seconds`.
bool WaitUntilCompleted(const QString& queue, int id, int seconds);

// The document CUPS received for the job, or empty when the spool cannot be
// read (it is root's: the tests run as root in CI).
QString SpoolFile(int id);

// The PDF that the cups-pdf queue made of the job: the "paper". cups-pdf
// writes it into the job owner's ~/PDF once the job is done; empty when it has
// not appeared within `seconds`.
QString PaperOf(int id, int seconds);

int PdfPageCount(const QString& pdf);
// The text of one page (1-based), or of the whole file for page 0.
QString PdfText(const QString& pdf, int page = 0);

// Collapses every run of white space to one space: the printed page wraps
// lines where the area does not, so the words and their order are compared.
QString Words(const QString& text);

}  // namespace veltara::gui::testing
