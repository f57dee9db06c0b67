// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_jobs.h"

#include <cups/cups.h>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace veltara::gui::testing {
namespace {

// Follows print jobs through CUPS and its command-line tools, so that a test can check what came
// of a click on print. Job ids tie the steps together: a caller notes LastJobId before printing,
// takes what JobsAfter returns as its own, and looks up the document sent (SpoolFile) or the PDF
// produced (PaperOf), which PdfPageCount and PdfText then read. ScratchQueue and PrivateScheduler
// set up print targets through RunCupsTool and take them down in their destructors. Failures come
// back as values such as an empty string, false or -1, so callers have to check them.
QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  // A program that cannot be started also makes waitForFinished return false, so a missing tool
  // gives the same empty string as a failed run.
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
  // The 0 asks for the jobs of all users, not just the caller's. On an error the count is -1, the
  // loop is skipped and the result is empty, just as for a queue without jobs.
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ALL);
  std::vector<PrintJob> found;
  for (int i = 0; i < count; ++i) {
    // Cancelled and aborted jobs count as not completed, so WaitUntilCompleted runs to its time
    // limit for them. The title is copied here because cupsFreeJobs releases the original.
    found.push_back({jobs[i].id, QString::fromUtf8(jobs[i].title), jobs[i].state == IPP_JSTATE_COMPLETED});
  }
  cupsFreeJobs(count, jobs);
  // LastJobId takes the last element as the highest id and depends on this order.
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

namespace {

// The job's first document, fetched over IPP into `path`.
bool FetchDocument(int id, const QString& path) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/jobs/%d", id);
  ipp_t* request = ippNewRequest(IPP_OP_CUPS_GET_DOCUMENT);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "document-number", 1);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  const int fd = open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // cupsDoIORequest would have freed the request; on this early return it has to be deleted here.
  if (fd < 0) {
    ippDelete(request);
    return false;
  }
  // The -1 means that no file is sent along; the document in the reply is written to fd.
  ipp_t* response = cupsDoIORequest(CUPS_HTTP_DEFAULT, request, "/", -1, fd);  // frees the request
  close(fd);
  const bool fetched = response != nullptr && ippGetStatusCode(response) <= IPP_STATUS_OK_CONFLICTING;
  ippDelete(response);
  if (!fetched) {
    qWarning("CUPS-Get-Document for job %d: %s", id, cupsLastErrorString());
    // The file was created before the request went out, so a refused request would otherwise leave
    // an empty or partial one behind.
    QFile::remove(path);
  }
  return fetched && QFileInfo(path).size() > 0;
}

}  // namespace

QString SpoolFile(int id, const QString& folder) {
  const QString fetched = QDir(folder).filePath(QStringLiteral("job-%1.pdf").arg(id));
  if (FetchDocument(id, fetched)) return fetched;
  // CUPS names spool files by job and document number: job 42 gives d00042-001, its first
  // document.
  const QString path = QString::asprintf("/var/spool/cups/d%05d-001", id);
  return QFileInfo(path).isReadable() ? path : QString();
}

bool RunCupsTool(const QString& program, const QStringList& arguments, const QString& server) {
  QProcess process;
  if (!server.isEmpty()) {
    // Starts from the full system environment, so the tool keeps PATH and the rest; CUPS_SERVER
    // changes for this child process alone.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), server);
    process.setProcessEnvironment(environment);
  }
  process.start(program, arguments);
  // After a crash the exit code means nothing, hence the separate check of the exit status.
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    qWarning("%s %s failed: %s", qPrintable(program), qPrintable(arguments.join(' ')),
             process.readAllStandardError().constData());
    return false;
  }
  return true;
}

ScratchQueue::ScratchQueue(const QString& name, const QString& ppd) : name_(name) {
  // The place of -E matters to lpadmin: after -p it enables the queue and lets it accept jobs,
  // before it it would ask for encryption.
  QStringList arguments{"-p", name, "-E", "-v", "file:/dev/null"};
  if (ppd.isEmpty()) {
    arguments << "-m" << "lsb/usr/cups-pdf/CUPS-PDF_opt.ppd";
  } else {
    arguments << "-P" << ppd;
  }
  // A queue left over from a test that was killed goes first.
  QProcess leftover;
  leftover.start("lpadmin", {"-x", name});
  // The result is ignored, since normally there is no such queue and lpadmin fails.
  leftover.waitForFinished(60000);
  ready_ = RunCupsTool("lpadmin", arguments);
}

ScratchQueue::~ScratchQueue() {
  RunCupsTool("cancel", {"-a", "-x", name_});
  RunCupsTool("lpadmin", {"-x", name_});
}

struct PrivateScheduler::Parts {
  QTemporaryDir folder;
  QProcess cupsd;
};

PrivateScheduler::PrivateScheduler() : parts_(new Parts) {
  if (geteuid() != 0) {
    failure_ = QStringLiteral("a scheduler of our own needs root");
    return;
  }
  const QDir folder(parts_->folder.path());
  for (const char* sub : {"spool", "spool/tmp", "cache", "state", "ppd"}) folder.mkpath(sub);
  // The file closes when the lambda returns, so its text is on disk before cupsd reads it.
  auto write = [&](const char* name, const QString& text) {
    QFile file(folder.filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
  };
  const QString root = folder.path();
  const bool written =
      write("cupsd.conf",
            QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                           "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                .arg(root)) &&
      write("cups-files.conf",
            QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                           "StateDir %1/state\nErrorLog %1/error_log\nAccessLog %1/access_log\n"
                           "PageLog %1/page_log\n")
                .arg(root));
  if (!written) {
    failure_ = QStringLiteral("cannot write the scheduler's configuration");
    return;
  }
  parts_->cupsd.setProcessChannelMode(QProcess::ForwardedChannels);
  // With -f cupsd stays in the foreground, so the child process is the scheduler itself and stop()
  // can kill it.
  parts_->cupsd.start(QStringLiteral("/usr/sbin/cupsd"),
                      {"-f", "-c", folder.filePath("cupsd.conf"), "-s", folder.filePath("cups-files.conf")});
  if (!parts_->cupsd.waitForStarted(10000)) {
    failure_ = QStringLiteral("cupsd does not start");
    return;
  }
  QElapsedTimer clock;
  clock.start();
  bool answering = false;
  while (!answering && clock.elapsed() < 20000) {
    // Serves both as the pause between two tries and as the check for an early exit.
    if (parts_->cupsd.waitForFinished(100)) break;  // it gave up: its error_log says why
    QProcess lpstat;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), socket());
    lpstat.setProcessEnvironment(environment);
    lpstat.start("lpstat", {"-r"});
    answering = lpstat.waitForFinished(5000) && lpstat.readAllStandardOutput().contains("scheduler is running");
  }
  if (!answering) {
    QFile log(folder.filePath("error_log"));
    failure_ = QStringLiteral("the scheduler of our own does not answer: %1")
                   .arg(log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString());
    return;
  }
  // Without the socket argument lpadmin would add the queue to the default scheduler instead.
  if (!RunCupsTool("lpadmin",
                   {"-p", queue(), "-E", "-v", "file:/dev/null", "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"},
                   socket())) {
    failure_ = QStringLiteral("cannot add the queue to the scheduler of our own");
  }
}

PrivateScheduler::~PrivateScheduler() {
  // The scheduler has to end first, because deleting parts_ also removes the folder with its
  // socket and spool.
  stop();
  delete parts_;
}

QString PrivateScheduler::socket() const { return QDir(parts_->folder.path()).filePath("cups.sock"); }

void PrivateScheduler::stop() {
  // Makes a second call harmless: a test may stop the scheduler itself before the destructor does,
  // and after an early failure it never ran.
  if (parts_->cupsd.state() == QProcess::NotRunning) return;
  parts_->cupsd.kill();
  parts_->cupsd.waitForFinished(10000);
}

QString PaperOf(int id, int seconds) {
  // The owner's home as the system knows it, not $HOME: cups-pdf looks it up.
  const passwd* user = getpwuid(getuid());
  const QDir folder(QString::fromLocal8Bit(user != nullptr ? user->pw_dir : "") + "/PDF");
  // The underscore before the number keeps ids apart: for job 42 the pattern matches job_42.pdf
  // but not job_142.pdf.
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
  // The multiline option lets ^ match at the start of any line, as pdfinfo prints other fields
  // before "Pages:". A failed run gives empty text, hence no match and -1.
  const QRegularExpressionMatch pages =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(Run("pdfinfo", {pdf}));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString PdfText(const QString& pdf, int page) {
  QStringList arguments{"-enc", "UTF-8"};
  // Page 3 becomes "-f 3 -l 3", the first and last page to read; without the options pdftotext
  // reads the whole file.
  if (page > 0) arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
  return Run("pdftotext", arguments << pdf << "-");
}

// Also trims both ends, so a page holding nothing but white space, form feeds included, gives an
// empty string.
QString Words(const QString& text) { return text.simplified(); }

}  // namespace veltara::gui::testing
