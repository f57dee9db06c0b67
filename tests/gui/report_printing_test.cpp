// SPDX-License-Identifier: GPL-3.0-or-later
// "Разпечати" through a real print system: the job CUPS receives (its title,
// its pages and its text), the print copy, and the failures a user can meet.
// ctest runs this class with PRINTER naming the test queue and with a cache
// folder of its own (XDG_CACHE_HOME), so nothing outside the test is touched.

#include "gui/report_printing.h"

#include <cups/cups.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QtTest>

#include "gui/diagram_window.h"
#include "gui/report_area.h"
#include "gui_test_support.h"
#include "print_jobs.h"
#include "test_classes.h"

namespace veltara::gui::testing {

class PrintingTest : public QObject {
  Q_OBJECT

 private:
  MainWindowFixture window_;
  QTemporaryDir cache_;
  int lastJob_ = 0;

  void fillWithLines(int count) {
    ClearReportArea(*window_.reportArea());
    for (int i = 1; i <= count; ++i) {
      AppendLine(*window_.reportArea(), QStringLiteral("Ред %1: σx = %1,5 MPa, τxy = −%1 MPa, α = %1° (Red %1)").arg(i));
    }
  }

  // The one job that the test's print gave CUPS, with its document.
  PrintJob onlyNewJob() {
    const std::vector<PrintJob> jobs = JobsAfter(TestQueue(), lastJob_);
    if (jobs.size() != 1) {
      qWarning("expected one new job, CUPS has %zu", jobs.size());
      return {};
    }
    return jobs.front();
  }

  QString spoolOf(const PrintJob& job) {
    const QString spool = SpoolFile(job.id, cache_.path());
    if (spool.isEmpty()) qWarning("the document of job %d cannot be had from CUPS", job.id);
    return spool;
  }

  // Prints the report of the start-up values and returns the message shown.
  // Whatever the print system does, the print copy is written first and the
  // report area stays as it was: copyAndAreaKept_ says whether they were.
  bool copyAndAreaKept_ = false;
  QString printAndTakeMessage() {
    window_.click("Button2");
    const QStringList before = ReportLines(*window_.reportArea());
    QFile::remove(PrintCopyPath());
    window_.click("Button6");
    const QString message = window_.takeOnlyBoxText();
    copyAndAreaKept_ = printCopy().startsWith("{\\rtf1") && ReportLines(*window_.reportArea()) == before;
    return message;
  }

  QByteArray printCopy() {
    QFile copy(PrintCopyPath());
    return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
  }

 private slots:
  void initTestCase() {
    QVERIFY(cache_.isValid());
    qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
    if (qEnvironmentVariableIsSet("CUPS_SERVER")) return;  // no print system on purpose
    QVERIFY2(QProcess::execute("lpstat", {"-p", TestQueue()}) == 0,
             "the test queue is missing: run scripts/setup_printer.sh");
  }

  void init() {
    window_.openWindow();
    lastJob_ = LastJobId(TestQueue());
  }
  void cleanup() { window_.closeWindow(); }

  void printCopyPathIsTheUsersOwn() {
    QCOMPARE(PrintCopyPath(), cache_.path() + "/veltara/2D.temp");
  }

  void shortReportIsOnePageTitledWithTheCopy() {
    window_.click("Button2");  // the report of the start-up values
    const QStringList lines = ReportLines(*window_.reportArea());
    window_.click("Button6");
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));

    // The copy is the saved report, at the path the job is titled with.
    QVERIFY(printCopy().startsWith("{\\rtf1"));
    const PrintJob job = onlyNewJob();
    QCOMPARE(job.title, PrintCopyPath());
    // On paper: one page.
    QVERIFY2(WaitUntilCompleted(TestQueue(), job.id, 60), "CUPS did not finish the job");
    const QString paper = PaperOf(job.id, 30);
    QVERIFY2(!paper.isEmpty(), "cups-pdf wrote no PDF for the job");
    QCOMPARE(PdfPageCount(paper), 1);
    // What the program sent, word for word.
    const QString spool = spoolOf(job);
    if (spool.isEmpty()) QSKIP("CUPS hands out no job documents here");
    QCOMPARE(PdfPageCount(spool), 1);
    QCOMPARE(Words(PdfText(spool)), Words(lines.join(' ')));
  }

  void longReportFillsEveryPageAndEndsWithTheText() {
    fillWithLines(200);
    window_.click("Button6");
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
    const PrintJob job = onlyNewJob();
    QVERIFY2(WaitUntilCompleted(TestQueue(), job.id, 60), "CUPS did not finish the job");
    const QString paper = PaperOf(job.id, 30);
    QVERIFY2(!paper.isEmpty(), "cups-pdf wrote no PDF for the job");
    const int pages = PdfPageCount(paper);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    const QString spool = spoolOf(job);
    if (spool.isEmpty()) QSKIP("CUPS hands out no job documents here");
    QCOMPARE(PdfPageCount(spool), pages);
    // Every line once, in order, and no blank page at the end.
    QString all;
    for (int page = 1; page <= pages; ++page) {
      const QString text = Words(PdfText(spool, page));
      QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("page %1 is blank").arg(page)));
      all += text + ' ';
    }
    QCOMPARE(Words(all), Words(ReportLines(*window_.reportArea()).join(' ')));
    // Each page but the last is full: the next line would not have fitted.
    const int perPage = Words(PdfText(spool, 1)).count(QStringLiteral("Ред "));
    QCOMPARE(pages, (200 + perPage - 1) / perPage);
  }

  void emptyReportIsOneBlankPage() {
    ClearReportArea(*window_.reportArea());
    window_.click("Button6");
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
    const QString spool = spoolOf(onlyNewJob());
    if (spool.isEmpty()) QSKIP("CUPS hands out no job documents here");
    QCOMPARE(PdfPageCount(spool), 1);
    QCOMPARE(Words(PdfText(spool)), QString());
  }

  void lineTallerThanAPageEndsTheJob() {
    // One line taller than the page (a pasted picture several pages high):
    // it takes the first page and runs on below it; the pages after take no
    // text of their own, so no more paper.
    ClearReportArea(*window_.reportArea());
    QTextCursor cursor(window_.reportArea()->document());
    QTextImageFormat tall;
    tall.setName(QStringLiteral("veltara-test:missing-picture"));
    tall.setWidth(100);
    tall.setHeight(5000);
    cursor.insertText(QStringLiteral("Ж"));
    cursor.insertImage(tall);
    window_.click("Button6");
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
    const QString spool = spoolOf(onlyNewJob());
    if (spool.isEmpty()) QSKIP("CUPS hands out no job documents here");
    QCOMPARE(PdfPageCount(spool), 1);
  }

  void handFormattedTextIsPrinted() {
    QTextCursor cursor(window_.reportArea()->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\nРъчно: {x} \\ σ τ α °"));
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(20);
    cursor.mergeCharFormat(bold);
    window_.click("Button6");
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
    const QString spool = spoolOf(onlyNewJob());
    if (spool.isEmpty()) QSKIP("CUPS hands out no job documents here");
    QVERIFY(Words(PdfText(spool)).endsWith(QStringLiteral("Ръчно: {x} \\ σ τ α °")));
  }

  // A diagram inserted into the report is on page 1 at its size: its 1200
  // pixels across 600 screen pixels, 6.25 inches, are 192 per inch on paper.
  void insertedDiagramIsPrintedAtItsSize() {
    window_.click("Button1");
    window_.click("Button2");
    InsertDiagramAfterLine(window_, 4);
    window_.click("Button6");
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
    const QString spool = spoolOf(onlyNewJob());
    if (spool.isEmpty()) QSKIP("CUPS hands out no job documents here");
    QProcess images;
    images.start("pdfimages", {"-list", spool});
    QVERIFY(images.waitForFinished(30000));
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    const QStringList rows = QString::fromUtf8(images.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).mid(2);
    bool found = false;
    for (const QString& row : rows) {
      const QStringList c = row.simplified().split(' ');
      if (c.size() < 14 || c[0] != "1" || c[3] != "1200" || c[4] != "880") continue;
      found = true;
      QVERIFY2(qAbs(c[12].toDouble() - 192) <= 2 && qAbs(c[13].toDouble() - 192) <= 2, qPrintable(row));
    }
    QVERIFY2(found, qPrintable("no 1200 × 880 image on page 1:\n" + rows.join('\n')));
    QVERIFY(Words(PdfText(spool)).contains(QStringLiteral("Bn(37) = 13.5110808653742")));
  }

  void secondPrintWhileSpoolingIsRefused() {
    fillWithLines(300);
    // Clicked again while the first job's pages go out: the click is handled
    // between two pages.
    bool pressedDuringPrint = false;
    QTimer::singleShot(0, this, [&] {
      pressedDuringPrint = PrintingInProgress();
      window_.click("Button6");
    });
    window_.click("Button6");
    QVERIFY(pressedDuringPrint);
    QCOMPARE(window_.takeOnlyBoxText(), QString(kPrintingInProgress) + '.');  // the display ends it
    QCOMPARE(JobsAfter(TestQueue(), lastJob_).size(), size_t{1});  // the first job went on
    QVERIFY(!PrintingInProgress());
  }

  void noDefaultPrinterStillWritesTheCopy() {
    QFile::remove(PrintCopyPath());
    qputenv("PRINTER", "veltara-no-such-queue");
    window_.click("Button6");
    qputenv("PRINTER", TestQueue().toUtf8());
    QCOMPARE(window_.takeOnlyBoxText(), QString(kNoDefaultPrinter) + '.');
    QVERIFY(printCopy().startsWith("{\\rtf1"));
    QVERIFY(JobsAfter(TestQueue(), lastJob_).empty());
    QCOMPARE(ReportLines(*window_.reportArea()).size(), 2);  // the area as it was
  }

  void unwritableCopyStartsNoJob() {
    // A cache folder below a plain file cannot be made, not even by root.
    QFile blocker(cache_.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CACHE_HOME", blocker.fileName().toUtf8());
    window_.click("Button6");
    qputenv("XDG_CACHE_HOME", cache_.path().toUtf8());
    QCOMPARE(window_.takeOnlyBoxText(),
             QStringLiteral("Cannot create file \"%1/veltara/2D.temp\". Not a directory.").arg(blocker.fileName()));
    QVERIFY(JobsAfter(TestQueue(), lastJob_).empty());
  }

  // A job the print system refuses is an error, with the system's own code
  // and text; the refused queue holds no job.
  void refusedJobIsASystemError_data() {
    QTest::addColumn<QStringList>("command");  // puts the queue into its state
    QTest::addColumn<QByteArray>("user");       // who prints, when not the tester
    QTest::addColumn<QString>("message");
    const QString queue = QStringLiteral("veltara-refusing-test");
    QTest::newRow("rejecting") << QStringList{"cupsreject", queue} << QByteArray()
                               << QStringLiteral("System Error.  Code: 1286.\nDestination \"%1\" is not accepting jobs.")
                                      .arg(queue);
    // root may always print, so the denied one is someone else.
    QTest::newRow("user denied") << QStringList{"lpadmin", "-p", queue, "-u", "deny:veltara-denied"}
                                 << QByteArray("veltara-denied")
                                 << QStringLiteral("System Error.  Code: 1027.\nNot allowed to print.");
  }
  void refusedJobIsASystemError() {
    QFETCH(QStringList, command);
    QFETCH(QByteArray, user);
    QFETCH(QString, message);
    ScratchQueue queue(QStringLiteral("veltara-refusing-test"));
    QVERIFY(queue.isReady());
    QVERIFY(RunCupsTool(command.front(), command.mid(1)));
    qputenv("PRINTER", queue.name().toUtf8());
    if (!user.isEmpty()) cupsSetUser(user.constData());
    const QString shown = printAndTakeMessage();
    cupsSetUser(nullptr);
    qputenv("PRINTER", TestQueue().toUtf8());
    QCOMPARE(shown, message);
    QVERIFY(copyAndAreaKept_);
    QVERIFY(JobsOf(queue.name()).empty());
  }

  // A stopped queue takes the job and holds it until it is started again.
  void stoppedQueueHoldsTheJob() {
    ScratchQueue queue(QStringLiteral("veltara-stopped-test"));
    QVERIFY(queue.isReady());
    QVERIFY(RunCupsTool("cupsdisable", {queue.name()}));
    qputenv("PRINTER", queue.name().toUtf8());
    const QString shown = printAndTakeMessage();
    qputenv("PRINTER", TestQueue().toUtf8());
    QCOMPARE(shown, QStringLiteral("(0 boxes)"));
    const std::vector<PrintJob> jobs = JobsOf(queue.name());
    QCOMPARE(jobs.size(), size_t{1});
    QCOMPARE(jobs.front().title, PrintCopyPath());
    QVERIFY(!jobs.front().completed);
  }

  // A default printer whose driver leaves nothing of the page to print on.
  void unusableDefaultIsNotValid() {
    QFile model(QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"));
    QVERIFY(model.open(QIODevice::ReadOnly));
    // Every paper size's printable area shrinks to nothing.
    const QByteArray ppd = QString::fromUtf8(model.readAll())
                               .replace(QRegularExpression(QStringLiteral("(\\*ImageableArea [^:]*: )\"[^\"]*\"")),
                                        QStringLiteral("\\1\"0 0 0 0\""))
                               .toUtf8();
    QVERIFY(ppd.contains("*ImageableArea A4/A4: \"0 0 0 0\""));
    QFile broken(cache_.filePath("no-printable-area.ppd"));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write(ppd) == ppd.size());
    broken.close();
    ScratchQueue queue(QStringLiteral("veltara-unusable-test"), broken.fileName());
    QVERIFY(queue.isReady());
    qputenv("PRINTER", queue.name().toUtf8());
    const QString shown = printAndTakeMessage();
    qputenv("PRINTER", TestQueue().toUtf8());
    QCOMPARE(shown, QString(kPrinterNotValid) + '.');
    QVERIFY(copyAndAreaKept_);
    QVERIFY(JobsOf(queue.name()).empty());
  }

  // No PRINTER or LPDEST, no default in lpoptions, none on the server: a
  // scheduler of our own, which has a queue but no default.
  void noDefaultAtAll() {
    for (const QString& options : {QDir::homePath() + "/.cups/lpoptions", QStringLiteral("/etc/cups/lpoptions")}) {
      QFile file(options);
      if (file.open(QIODevice::ReadOnly) && file.readAll().contains("Default ")) QSKIP("lpoptions names a default");
    }
    PrivateScheduler scheduler;
    if (!scheduler.failure().isEmpty()) QSKIP(qPrintable(scheduler.failure()));
    const QByteArray server = scheduler.socket().toUtf8();
    cupsSetServer(server.constData());
    qunsetenv("PRINTER");
    const QString shown = printAndTakeMessage();
    qputenv("PRINTER", TestQueue().toUtf8());
    cupsSetServer(nullptr);
    QCOMPARE(shown, QString(kNoDefaultPrinter) + '.');
    QVERIFY(copyAndAreaKept_);
  }

  // The scheduler goes away after the printer was looked up and before the
  // job is handed over: the job cannot be submitted, and that is an error.
  void schedulerGoneBeforeTheJobIsASystemError() {
    PrivateScheduler scheduler;
    if (!scheduler.failure().isEmpty()) QSKIP(qPrintable(scheduler.failure()));
    const QByteArray server = scheduler.socket().toUtf8();
    cupsSetServer(server.constData());
    qputenv("PRINTER", PrivateScheduler::queue().toUtf8());
    bool stoppedDuringPrint = false;
    QTimer::singleShot(0, this, [&] {
      stoppedDuringPrint = PrintingInProgress();
      scheduler.stop();
    });
    const QString shown = printAndTakeMessage();
    qputenv("PRINTER", TestQueue().toUtf8());
    cupsSetServer(nullptr);
    QVERIFY(stoppedDuringPrint);
    QVERIFY2(shown.startsWith(QStringLiteral("System Error.  Code: ")) && shown.contains('\n'), qPrintable(shown));
    QVERIFY(copyAndAreaKept_);
  }

  // Run on its own with CUPS_SERVER pointing nowhere (a ctest entry of its own).
  void noPrintSystemIsASystemError() {
    if (qEnvironmentVariable("CUPS_SERVER") != QStringLiteral("/nonexistent/cups.sock")) {
      QSKIP("needs CUPS_SERVER=/nonexistent/cups.sock");
    }
    window_.click("Button6");
    const QString text = window_.takeOnlyBoxText();
    QVERIFY2(text.startsWith(QStringLiteral("System Error.  Code: ")) && text.contains('\n'), qPrintable(text));
    QVERIFY(printCopy().startsWith("{\\rtf1"));
  }
};

namespace {
const RegisterTestClass<PrintingTest> registration("PrintingTest");
}

}  // namespace veltara::gui::testing

#include "report_printing_test.moc"
