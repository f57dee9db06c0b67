// SPDX-License-Identifier: GPL-3.0-or-later
// "Запамети": the save dialog as the user meets it, and what ends up on disk,
// including the failures that reach the error display.

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

#include "gui/report_area.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {

// Drives the save button of a real main window with the dialog's answer armed beforehand, then
// looks at the disk and at the error boxes. A window is opened and closed around each test, while
// the temporary folder stays for the whole class, so files written by one test are still there in
// the next and their names have to be kept apart. takeOnlyBoxText gives "(0 boxes)" when no error
// was shown, which is how a quiet save is recognised.
class SaveDialogTest : public QObject {
  Q_OBJECT

 private:
  MainWindowFixture window_;
  QTemporaryDir folder_;

  QString path(const QString& name) const { return folder_.filePath(name); }

  // A file that cannot be opened reads as empty, so a missing file fails a startsWith check like a
  // wrong one.
  static QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Saves through the window with the dialog answered as given.
  SaveDialogAnswer save(const QString& typed, bool confirm = true) {
    SaveDialogAnswer answer;
    answer.folder = folder_.path();
    answer.typed = typed;
    answer.confirm = confirm;
    // Armed before the click, because the dialog comes up during it; once the click returns, the
    // same answer holds what the dialog showed.
    AnswerSaveDialog(window_.watcher(), answer);
    window_.click("Button3");
    return answer;
  }

 private slots:
  void initTestCase() { QVERIFY(folder_.isValid()); }
  void init() { window_.openWindow(); }
  void cleanup() { window_.closeWindow(); }

  void dialogOffersRtfOnlyWithTheSystemTitle() {
    const SaveDialogAnswer answer = save("report", false);
    QVERIFY(answer.shown);
    QCOMPARE(answer.filters, QStringList{"Rich Text Format (*.rtf)"});
    QCOMPARE(answer.title, QFileDialog().windowTitle().isEmpty() ? QStringLiteral("Save As") : answer.title);
    QVERIFY(!answer.asksBeforeReplacing);
    QCOMPARE(answer.offered, QString());  // nothing saved yet
  }

  void typedNamesGetTheRtfExtensionOnlyWhenTheyHaveNone_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "report" << "report.rtf";
    QTest::newRow("rtf") << "report2.rtf" << "report2.rtf";
    QTest::newRow("another extension") << "notes.txt" << "notes.txt";
    QTest::newRow("Cyrillic name") << "доклад" << "доклад.rtf";
  }
  void typedNamesGetTheRtfExtensionOnlyWhenTheyHaveNone() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    save(typed);
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
    QVERIFY2(contents(path(saved)).startsWith("{\\rtf1"), qPrintable(saved));  // RTF whatever the name
    // For "report" only report.rtf may exist, not a second file under the bare name.
    if (saved != typed) QVERIFY(!QFile::exists(path(typed)));
  }

  void anExistingFileIsReplacedWithoutAQuestion() {
    QFile old(path("old.rtf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("an earlier file, much longer than nothing at all");
    old.close();
    ClearReportArea(*window_.reportArea());
    AppendLine(*window_.reportArea(), "нов");
    save("old.rtf");
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
    const QByteArray now = contents(path("old.rtf"));
    // The letters of "нов" are U+043D, U+043E and U+0432, in decimal 1085, 1086 and 1074; the
    // question mark is what a reader without Unicode shows instead.
    QVERIFY(now.contains("\\u1085?\\u1086?\\u1074?"));
    QVERIFY(!now.contains("earlier"));
  }

  void theLastConfirmedPathIsOfferedAgainEvenAfterACancel() {
    save("first");
    QCOMPARE(save("ignored", false).offered, path("first.rtf"));
    QVERIFY(!QFile::exists(path("ignored.rtf")));
    // The cancelled "ignored" has not moved the remembered path, so first.rtf is offered once
    // more; confirming "second" moves it.
    QCOMPARE(save("second").offered, path("first.rtf"));
    QCOMPARE(save("x", false).offered, path("second.rtf"));
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
  }

  void cancellingWritesAndShowsNothing() {
    const QStringList before = QDir(folder_.path()).entryList(QDir::Files);
    const QStringList lines = ReportLines(*window_.reportArea());
    QVERIFY(save("never", false).shown);
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), before);
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("(0 boxes)"));
    QCOMPARE(ReportLines(*window_.reportArea()), lines);
  }

  void aFolderThatVanishesGivesCannotCreateFile() {
    // The folder exists while the dialog is up and is gone when the file is
    // written: the file cannot be created.
    QVERIFY(QDir(folder_.path()).mkdir("gone"));
    const QString gone = path("gone");
    // The folder has to go between the accepted dialog and the write: accept() only ends the
    // dialog, and the save goes on after this handler returns.
    window_.watcher().setDialogHandler([&](QDialog* dialog) {
      auto* files = qobject_cast<QFileDialog*>(dialog);
      files->setDirectory(gone);
      // fileNameEdit is the object name Qt's own file dialog gives its name box; a native dialog
      // has no such child.
      files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("report");
      dialog->accept();
      QDir(gone).removeRecursively();
    });
    const QStringList lines = ReportLines(*window_.reportArea());
    window_.click("Button3");
    QCOMPARE(window_.takeOnlyBoxText(),
             QStringLiteral("Cannot create file \"%1\". No such file or directory.").arg(path("gone/report.rtf")));
    QCOMPARE(ReportLines(*window_.reportArea()), lines);
  }

  void aWriteThatFailsKeepsTheEarlierFile() {
    QFile old(path("kept.rtf"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the earlier report");
    old.close();
    // 400 lines of 37 characters are at least 14800 bytes, well past the 4096 allowed below.
    for (int i = 0; i < 400; ++i) AppendLine(*window_.reportArea(), "Ред с текст, за да стане файлът голям");
    // The disk is "full" after 4 KiB for this process: the file size limit.
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process; when it is
    // ignored, the write fails with an error the save can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = saved;
    // Only the soft limit goes down; with the hard limit untouched, an ordinary process may raise
    // it again.
    tiny.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    save("kept.rtf");
    // Restored before the comparisons, since a failing QCOMPARE returns at once and would leave
    // the limit on for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    QCOMPARE(window_.takeOnlyBoxText(), QStringLiteral("Failed to Save Stream."));
    QCOMPARE(contents(path("kept.rtf")), QByteArray("the earlier report"));
    // Hidden files are listed too, so a partial file with a leading dot would also be found.
    QVERIFY(QDir(folder_.path()).entryList({"*.part"}, QDir::Files | QDir::Hidden).isEmpty());
  }
};

namespace {
const RegisterTestClass<SaveDialogTest> registration("SaveDialogTest");
}

}  // namespace veltara::gui::testing

#include "save_dialog_test.moc"
