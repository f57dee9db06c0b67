// SPDX-License-Identifier: GPL-3.0-or-later
// The application object: the error box's text and title rules, the default
// error display, the decimal separator from the locale, the start-up
// settings every calculation relies on, and Qt's own texts in Bulgarian.

#include "gui/application.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "gui/save_dialog.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

// A widget whose key handler fails: the failure must reach the error display
// through the event delivery, not crash the program.
class FailingWidget : public QWidget {
 protected:
  // The text has no closing full stop, so the box has to add one, which shows that the exception's
  // own message went through the same text rule.
  void keyPressEvent(QKeyEvent*) override { throw EConvertError("thrown from an event handler"); }
};

// Reads the x87 control word of the calling thread. The instruction can store only to memory,
// hence the "=m" operand, and its no-wait form does not stop to handle a pending floating point
// exception first.
std::uint16_t FpuControlWord() {
  std::uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

}  // namespace

// A slot named with the suffix _data fills the table for the slot of the same name, which then
// runs once per row. There is no init or cleanup here, so a test that changes process-wide state
// has to put it back itself.
class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows fix the rule by the last character: a full stop is added when its code lies above
  // that of '.', U+002E. So "a/" (U+002F) becomes "a/.", while "a-" (U+002D) and "a." stay as they
  // are. Empty input stays empty.
  void errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty gives no text") << "" << "";
    QTest::newRow("Latin letter") << "Floating point overflow" << "Floating point overflow.";
    QTest::newRow("Cyrillic letter") << "Грешка" << "Грешка.";
    QTest::newRow("digit") << "error 5" << "error 5.";
    QTest::newRow("colon") << "reason:" << "reason:.";
    QTest::newRow("question mark") << "really?" << "really?.";
    QTest::newRow("closing quote of a conversion")
        << "'abc' is not a valid floating point value" << "'abc' is not a valid floating point value.";
    QTest::newRow("slash lies above the full stop") << "a/" << "a/.";
    QTest::newRow("full stop") << "Failed to Save Stream." << "Failed to Save Stream.";
    QTest::newRow("exclamation mark") << "stop!" << "stop!";
    QTest::newRow("closing parenthesis") << "(x)" << "(x)";
    QTest::newRow("space") << "trailing " << "trailing ";
    QTest::newRow("comma") << "a," << "a,";
    QTest::newRow("hyphen") << "a-" << "a-";
    QTest::newRow("apostrophe") << "''" << "''";
  }
  void errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }

  // The title is the file name up to its first full stop, with the first character untouched and
  // the rest in lower case: "/x/VELTARA.EXE" gives "VELTARA", then "Veltara". A name that starts
  // with a full stop leaves nothing.
  void applicationTitle_data() {
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("title");
    QTest::newRow("the program") << "/usr/bin/veltara" << "veltara";
    QTest::newRow("several full stops") << "/opt/Veltara.Tool.bin" << "Veltara";
    QTest::newRow("lower case after the first") << "/x/VELTARA.EXE" << "Veltara";
    QTest::newRow("first character kept as it is") << "éCOLE.exe" << "école";
    QTest::newRow("folder names do not count") << "/home/A.B/veltara" << "veltara";
    QTest::newRow("Cyrillic name") << "/bin/ВЕЛТАРА.x" << "Велтара";
    QTest::newRow("leading full stop") << "/bin/.hidden" << "";
  }
  void applicationTitle() {
    QFETCH(QString, executable);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitle(executable), title);
  }

  // Tied to the name of the test binary: renaming that target breaks this check and the box title
  // compared below.
  void titleComesFromThisExecutable() { QCOMPARE(Application::Title(), QStringLiteral("veltara_gui_tests")); }

  void errorDisplayShowsOneStopBox() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The second field takes the focus, so the check at the end cannot pass merely because the
    // first field got it by default.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    ModalBoxWatcher watcher;
    Application::HandleException(std::make_exception_ptr(EConvertError("'abc' is not a valid floating point value")));
    QCOMPARE(watcher.boxes().size(), 1);
    const SeenBox& box = watcher.boxes().front();
    QCOMPARE(box.title, QStringLiteral("veltara_gui_tests"));
    QCOMPARE(box.text, QStringLiteral("'abc' is not a valid floating point value."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    // One button means there is nothing to choose: the box only reports.
    QCOMPARE(box.buttons.size(), 1);
    // After OK the window's focus is still where it was, to come back to it.
    QCOMPARE(window.focusWidget(), other);
    Q_UNUSED(edit);
  }

  // The tags must arrive exactly as written, neither stripped nor turned into entities.
  void messageIsPlainTextNotMarkup() {
    ModalBoxWatcher watcher;
    Application::HandleException(std::make_exception_ptr(EConvertError("'<b>1</b>' is not a valid floating point value")));
    QCOMPARE(watcher.boxes().size(), 1);
    QCOMPARE(watcher.boxes().front().text, QStringLiteral("'<b>1</b>' is not a valid floating point value."));
  }

  void abortShowsNothing() {
    ModalBoxWatcher watcher;
    Application::HandleException(std::make_exception_ptr(EAbort()));
    // Lets the event loop run for a while, so that a box put up late, from a queued event, would
    // be caught too.
    QTest::qWait(50);
    QVERIFY(watcher.boxes().isEmpty());
  }

  void otherFailuresAreShownToo() {
    ModalBoxWatcher watcher;
    Application::HandleException(std::make_exception_ptr(std::runtime_error("disk on fire")));
    // Built without a message, so the text expected below is the exception's own default one.
    Application::HandleException(std::make_exception_ptr(EZeroDivide()));
    QCOMPARE(watcher.boxes().size(), 2);
    QCOMPARE(watcher.boxes()[0].text, QStringLiteral("disk on fire."));
    QCOMPARE(watcher.boxes()[1].text, QStringLiteral("Floating point division by zero."));
  }

  void failureInAnEventHandlerIsShownAndTheProgramGoesOn() {
    FailingWidget widget;
    widget.setFocusPolicy(Qt::StrongFocus);
    widget.show();
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    ModalBoxWatcher watcher;
    QTest::keyClick(&widget, Qt::Key_A);
    // The second key shows that events are still delivered after the first handler threw.
    QTest::keyClick(&widget, Qt::Key_B);
    QCOMPARE(watcher.boxes().size(), 2);
    QCOMPARE(watcher.boxes().front().text, QStringLiteral("thrown from an event handler."));
  }

  void arithmeticModeHoldsAfterWindowsAreShown() {
    // Qt loads fonts, styles and platform plugins while windows appear; none
    // of that may leave the FPU in another precision or rounding mode.
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The mask keeps the exception masks (bits 0-5), precision (8-9) and rounding (10-11), and
    // drops the rest. Expected are all six exceptions masked, 64-bit significands and rounding to
    // nearest. A word of 0x037F, for example, passes: 0x037F & 0x0F3F = 0x033F.
    QCOMPARE(FpuControlWord() & 0x0F3F, 0x033F);
  }

  void localeChangeReadsTheSeparatorAgain() {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("veltara-gui-locales-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string command =
        "localedef -c -f UTF-8 -i bg_BG '" + (folder / "bg_BG.UTF-8").string() + "' >/dev/null 2>&1";
    // The exit status is not used: with -c, localedef can write the locale and still report
    // warnings through its status. Whether the output exists decides instead.
    std::system(command.c_str());
    QVERIFY2(fs::exists(folder / "bg_BG.UTF-8"), "localedef could not build bg_BG (package locales)");

    // A null array means the variable was unset, which differs from set but empty; the restoring
    // lines below rely on this.
    const QByteArray savedLcAll = qgetenv("LC_ALL");
    const QByteArray savedLocPath = qgetenv("LOCPATH");
    qputenv("LOCPATH", QByteArray::fromStdString(folder.string()));
    qputenv("LC_ALL", "bg_BG.UTF-8");
    QEvent change(QEvent::LocaleChange);
    // sendEvent delivers before it returns, so the separator can be read on the next line.
    QCoreApplication::sendEvent(qApp, &change);
    const char32_t comma = DecimalSeparator();

    qputenv("LC_ALL", "C");
    QCoreApplication::sendEvent(qApp, &change);
    const char32_t point = DecimalSeparator();

    // Everything is restored before the comparisons, because a failing QCOMPARE returns from the
    // function at once and would leave the changed environment and separator to later tests.
    savedLcAll.isNull() ? qunsetenv("LC_ALL") : qputenv("LC_ALL", savedLcAll);
    savedLocPath.isNull() ? qunsetenv("LOCPATH") : qputenv("LOCPATH", savedLocPath);
    SetDecimalSeparator(kDefaultDecimalSeparator);
    fs::remove_all(folder);
    QCOMPARE(comma, U',');
    QCOMPARE(point, U'.');
  }

  void iconHasEverySize() {
    QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    for (int size : {16, 24, 32, 48, 64, 72, 96, 128}) {
      // The list of sizes is asked first because pixmap() can scale a larger picture down, which
      // would hide a missing size.
      QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString("missing %1 px").arg(size)));
      const QImage image = QApplication::windowIcon().pixmap(QSize(size, size)).toImage();
      QVERIFY(image.hasAlphaChannel());
      QCOMPARE(image.pixelColor(0, 0).alpha(), 0);  // transparent outside the rounded tile
      QCOMPARE(image.pixelColor(size / 2, size / 8).alpha(), 255);
    }
  }

  void iconIsThePictureOfTheInstalledFiles() {
    // The program carries raw pictures; the icon theme gets the PNG files.
    // Both come from scripts/gen_icon.py and must show the same.
    const QIcon icon = QApplication::windowIcon();
    for (int size : {16, 24, 32, 48, 64, 72, 96, 128}) {
      const QString file = QString(VELTARA_SOURCE_DIR "/assets/icons/veltara-%1.png").arg(size);
      // Images in different formats compare unequal, so both sides are converted to one. A file
      // that fails to load stays null through the conversion and is caught by the next check.
      const QImage png = QImage(file).convertToFormat(QImage::Format_ARGB32_Premultiplied);
      QVERIFY2(!png.isNull(), qPrintable(file));
      QCOMPARE(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), png);
    }
  }

  // Qt's own texts come from its Bulgarian translation: the report area's
  // editing menu and the save dialog speak as the windows do, while the main
  // window's captions (which no Qt catalogue holds) stay as defined.
  void qtsOwnTextsAreBulgarian() {
    MainWindowFixture window;
    window.openWindow();
    QStringList items = ChooseFromContextMenu(*window.reportArea(), QString());
    // Cuts the shortcut after the tab and the mnemonic mark: "&Copy\tCtrl+C" would become "Copy".
    for (QString& item : items) item = item.section(QChar('\t'), 0, 0).remove(QChar('&'));
    QCOMPARE(items.mid(0, 9), (QStringList{"Отмяна", "Повтаряне", "-", "Изрязване", "Копиране", "Поставяне",
                                           "Изтриване", "-", "Избиране на всичко"}));
    QCOMPARE(window.control<QPushButton>("Button2")->text(), QStringLiteral("Реши:"));
    QCOMPARE(window.control<QPushButton>("Button3")->text(), QStringLiteral("Запамети"));

    // The save dialog's buttons and labels: Cyrillic, no English word left.
    QStringList texts;
    // Set before Execute, which does not return until the dialog is closed; the handler's reject()
    // closes it and makes Execute return false.
    window.watcher().setDialogHandler([&texts](QDialog* dialog) {
      for (QAbstractButton* button : dialog->findChildren<QDialogButtonBox*>().value(0)->buttons()) {
        texts.append(button->text().remove(QChar('&')));
      }
      for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts.append(label->text().remove(QChar('&')));
      }
      dialog->reject();
    });
    SaveDialog dialog;
    QVERIFY(!dialog.Execute(&window.form()));
    // Without this, the loop below would pass on an empty list.
    QVERIFY(texts.size() >= 3);
    for (const QString& text : texts) {
      QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(texts.join('|')));
    }
    window.closeWindow();
  }
};

// Constructed during static initialisation, before main runs.
static RegisterTestClass<ApplicationTest> registration("ApplicationTest");

}  // namespace veltara::gui::testing

#include "application_test.moc"
