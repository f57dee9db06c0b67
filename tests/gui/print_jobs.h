// SPDX-License-Identifier: GPL-3.0-or-later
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

// The document CUPS received for the job, as a file: asked of the scheduler
// (CUPS-Get-Document, which hands a job's document to its owner) into
// `folder`, else CUPS' spool file where that can be read; empty when neither
// works.
QString SpoolFile(int id, const QString& folder);

// A queue of a test's own on the shared scheduler, to put into the states a
// user can meet (rejecting, stopped, a user denied) without touching the
// queue other tests print on. Its device is /dev/null. It goes away with its
// jobs when the object does, however the test ends.
class ScratchQueue {
 public:
  // `ppd` is a PPD file for the queue; the cups-pdf driver when empty.
  explicit ScratchQueue(const QString& name, const QString& ppd = {});
  ~ScratchQueue();
  ScratchQueue(const ScratchQueue&) = delete;
  ScratchQueue& operator=(const ScratchQueue&) = delete;
  bool isReady() const { return ready_; }
  const QString& name() const { return name_; }

 private:
  QString name_;
  bool ready_ = false;
};

// A CUPS scheduler of a test's own (needs root), listening on a socket in a
// temporary folder, with one queue and no default destination. Stopping it
// disturbs no one else's printing.
class PrivateScheduler {
 public:
  PrivateScheduler();
  ~PrivateScheduler();
  PrivateScheduler(const PrivateScheduler&) = delete;
  PrivateScheduler& operator=(const PrivateScheduler&) = delete;
  // Empty when it runs with its queue, else why not.
  const QString& failure() const { return failure_; }
  QString socket() const;
  static QString queue() { return QStringLiteral("veltara-private"); }
  // Ends it at once, as a crash would.
  void stop();

 private:
  struct Parts;
  Parts* parts_;
  QString failure_;
};

// Runs a CUPS command-line tool; false (with a warning) when it fails.
bool RunCupsTool(const QString& program, const QStringList& arguments, const QString& server = {});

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
