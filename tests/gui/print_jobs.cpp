#include "print_jobs.h"

#include <cups/cups.h>

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

namespace veltara::gui::testing {
namespace {

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) {
    qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString TestQueue() {
  const QString queue = qEnvironmentVariable("PRINTER");
  return queue.isEmpty() ? QStringLiteral("veltara-pdf") : queue;
}

std::vector<PrintJob> JobsOf(const QString& queue) {
  cups_job_t* jobs = nullptr;
  const QByteArray name = queue.toUtf8();
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<PrintJob> found;
  for (int i = 0; i < count; ++i) {
    found.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state == IPP_JSTATE_COMPLETED});
  }
  cupsFreeJobs(count, jobs);
  std::sort(found.begin(), found.end(), [](const PrintJob& a, const PrintJob& b) { return a.id < b.id; });
  return found;
}

int LastJobId(const QString& queue) {
  const std::vector<PrintJob> jobs = JobsOf(queue);
  return jobs.empty() ? 0 : jobs.back().id;
}

std::vector<PrintJob> JobsAfter(const QString& queue, int id) {
  std::vector<PrintJob> after;
  for (const PrintJob& job : JobsOf(queue)) {
    if (job.id > id) after.push_back(job);
  }
  return after;
}

bool WaitUntilCompleted(const QString& queue, int id, int seconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < seconds * 1000) {
    for (const PrintJob& job : JobsOf(queue)) {
      if (job.id == id && job.completed) return true;
    }
    QThread::msleep(100);
  }
  return false;
}

QString SpoolFile(int id) {
  const QString path = QString::asprintf("/var/spool/cups/d%05d-001", id);
  return QFileInfo(path).isReadable() ? path : QString();
}

QString PaperOf(int id, int seconds) {
  // The owner's home as the system knows it, not $HOME: cups-pdf looks it up.
  const passwd* user = getpwuid(getuid());
  const QDir folder(QString::fromLocal8Bit(user != nullptr ? user->pw_dir : "") + "/PDF");
  const QString pattern = QStringLiteral("*job_%1.pdf").arg(id);
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < seconds * 1000) {
    const QStringList found = folder.entryList({pattern}, QDir::Files);
    if (!found.isEmpty()) return folder.filePath(found.front());
    QThread::msleep(100);
  }
  return {};
}

int PdfPageCount(const QString& pdf) {
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(Run("pdfinfo", {pdf}));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString PdfText(const QString& pdf, int page) {
  QStringList arguments{"-enc", "UTF-8"};
  if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
  return Run("pdftotext", arguments << pdf << "-");
}

QString Words(const QString& text) { return text.simplified(); }

}  // namespace veltara::gui::testing
