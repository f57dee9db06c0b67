// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram window beside a real main window: F2 and the report area's menu
// open it, it shows the last report's figures (not what the boxes hold now),
// follows every later report, says "Реши:" comes first, hides its parts, and
// saves, copies and inserts its picture.

#include "gui/diagram_window.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>
#include <algorithm>

#include "gui/Unit1.h"
#include "gui/diagram_view.h"
#include "gui/report_area.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {

class DiagramWindowTest : public QObject {
  Q_OBJECT

 private:
  MainWindowFixture main_;
  QTemporaryDir folder_;

  DiagramWindow* window() { return main_.form().findChild<DiagramWindow*>(); }
  DiagramView* view() { return Control<DiagramView>(*window(), "View"); }
  template <typename T = QWidget>
  T* control(const char* name) {
    T* found = Control<T>(*window(), name);
    if (!found) qFatal("the diagram window has no control %s", name);
    return found;
  }
  void solve(const QString& sx, const QString& sy, const QString& txy, const QString& alpha) {
    main_.control<QLineEdit>("Edit2")->setText(sx);
    main_.control<QLineEdit>("Edit3")->setText(sy);
    main_.control<QLineEdit>("Edit4")->setText(txy);
    main_.control<QLineEdit>("Edit5")->setText(alpha);
    main_.click("Button2");
  }
  QString legend() { return view()->accessibleDescription(); }
  // F2 where the main window has its focus, as a user presses it there.
  void pressF2() {
    QApplication::setActiveWindow(&main_.form());  // the offscreen platform does not hand it back by itself
    QTest::keyClick(main_.form().focusWidget() ? main_.form().focusWidget() : &main_.form(), Qt::Key_F2);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
  }

 private slots:
  void initTestCase() { QVERIFY(folder_.isValid()); }
  void init() { main_.openWindow(); }
  void cleanup() { main_.closeWindow(); }

  void f2OpensItFromAnyControl() {
    QVERIFY(!window());  // made only when asked for
    main_.control("Edit3")->setFocus();
    pressF2();
    QCOMPARE(window()->windowTitle(), QStringLiteral("Кръг на Мор (Kryg na Mor)"));
    QVERIFY(!window()->isModal());
    QVERIFY(window()->isWindow());
    // Resizable: no fixed size.
    QVERIFY(window()->minimumSize() != window()->maximumSize());
    window()->close();
    main_.reportArea()->setFocus();
    pressF2();
    QVERIFY(window()->isVisible());
  }

  void theReportAreaMenuEndsWithTheWindows() {
    const QStringList items = ChooseFromContextMenu(*main_.reportArea(), QStringLiteral("Кръг на Мор (Kryg na Mor)"));
    QVERIFY2(items.size() > 3, qPrintable(items.join('|')));
    // The editor's own items first, then ours after a separator.
    QVERIFY2(items.contains(QStringLiteral("Select All")) || items.contains(QStringLiteral("&Select All")) ||
                 items.filter(QStringLiteral("Select")).size() == 1,
             qPrintable(items.join('|')));
    QCOMPARE(items.mid(items.size() - 3),
             (QStringList{"-", "Кръг на Мор (Kryg na Mor)", "Самопроверка (Samoproverka)"}));
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
  }

  void beforeAnyReportItSaysSolveFirst() {
    pressF2();
    QVERIFY(!view()->model());
    QVERIFY2(legend().contains(QStringLiteral("„Реши:“")), qPrintable(legend()));
    for (const char* button : {"SaveButton", "CopyButton", "InsertButton"}) QVERIFY(!control(button)->isEnabled());
    // The painted window is not empty: the message is there.
    const QImage shown = view()->grab().toImage();
    QVERIFY(shown.pixelColor(shown.width() / 2, shown.height() / 2) != QColor(Qt::white) ||
            shown != QImage(shown.size(), shown.format()));
  }

  void showsTheLastReportAndFollowsTheNext() {
    solve("8", "12.6", "4", "37");
    pressF2();
    QVERIFY(view()->model());
    QVERIFY2(legend().contains(QStringLiteral("(13.5110808653742; -3.31345132392613)")), qPrintable(legend()));
    // What the boxes hold now is not what the report used.
    main_.control<QLineEdit>("Edit5")->setText("90");
    QVERIFY(legend().contains(QStringLiteral("Bn(37)")));
    // A new report redraws the open window.
    solve("10", "5", "3", "90");
    QVERIFY2(legend().contains(QStringLiteral("N (Bn(90); Tn(90)) = (5; 3)")), qPrintable(legend()));
    // A report written while the window was closed is there when it opens.
    window()->close();
    solve("8", "12.6", "4", "37");
    pressF2();
    QVERIFY(legend().contains(QStringLiteral("Bn(37)")));
    // A value box that holds no number makes no report: the picture stays.
    solve("8", "x", "4", "37");
    QCOMPARE(main_.takeOnlyBoxText(), QStringLiteral("'x' is not a valid floating point value."));
    QVERIFY(legend().contains(QStringLiteral("Bn(37)")));
    // A report that ends with its error lines is drawn with what it computed.
    solve("7", "7", "0", "37");
    QVERIFY2(legend().contains(QStringLiteral("R = 0")), qPrintable(legend()));
  }

  void checkBoxesHidePartsAndAClosingForgetsThem() {
    solve("8", "12.6", "4", "37");
    pressF2();
    window()->resize(820, 640);
    const QSize size = window()->size();
    const QImage all = view()->grab().toImage();
    for (const char* box : {"ShowConstruction", "ShowElements", "ShowLabels"}) {
      QVERIFY(control<QCheckBox>(box)->isChecked());
      QVERIFY(!control<QCheckBox>(box)->accessibleName().isEmpty());
      control<QCheckBox>(box)->click();
      QVERIFY2(view()->grab().toImage() != all, box);
    }
    const diagram::DiagramParts parts = view()->parts();
    QVERIFY(!parts.construction && !parts.elements && !parts.labels);
    window()->close();
    pressF2();
    QCOMPARE(window()->size(), size);  // the place and size stay
    for (const char* box : {"ShowConstruction", "ShowElements", "ShowLabels"}) {
      QVERIFY2(control<QCheckBox>(box)->isChecked(), box);  // nothing else does
    }
  }

  void keyboardReachesEveryControl() {
    solve("8", "12.6", "4", "37");
    pressF2();
    QWidget* first = control("ShowConstruction");
    QStringList visited;
    QWidget* w = first;
    do {
      if (w->focusPolicy() & Qt::TabFocus) visited << w->objectName();
      w = w->nextInFocusChain();
    } while (w != first && w != window());
    QCOMPARE(visited, (QStringList{"ShowConstruction", "ShowElements", "ShowLabels", "SaveButton", "CopyButton",
                                   "InsertButton"}));
    for (const char* name : {"ShowConstruction", "ShowElements", "ShowLabels", "SaveButton", "CopyButton",
                             "InsertButton"}) {
      auto* button = control<QAbstractButton>(name);
      QVERIFY2(button->text().contains('&'), name);  // Alt+letter
      // The program's manner: a Cyrillic caption, its Latin transliteration as the hint.
      const QString hint = button->toolTip();
      QVERIFY2(!hint.isEmpty() && std::all_of(hint.begin(), hint.end(), [](QChar c) { return c.unicode() < 128; }), name);
      QVERIFY2(button->accessibleName().contains(hint), name);
    }
    QVERIFY(!view()->accessibleName().isEmpty());
  }

  void savesByTheTypeOfTheName() {
    solve("8", "12.6", "4", "37");
    pressF2();
    struct Row {
      const char* typed;
      const char* file;
      QByteArray magic;
    };
    for (const Row& row : {Row{"mohr", "mohr.svg", "<?xml"}, Row{"mohr.pdf", "mohr.pdf", "%PDF-"},
                           Row{"mohr.PNG", "mohr.PNG", "\x89PNG"}}) {
      SaveDialogAnswer answer;
      answer.folder = folder_.path();
      answer.typed = row.typed;
      AnswerSaveDialog(main_.watcher(), answer);
      control<QPushButton>("SaveButton")->click();
      QVERIFY(answer.shown);
      QCOMPARE(answer.filters, (QStringList{"SVG (*.svg)", "PDF (*.pdf)", "PNG (*.png)"}));
      QFile saved(folder_.filePath(row.file));
      QVERIFY2(saved.open(QIODevice::ReadOnly), row.file);
      QVERIFY2(saved.readAll().startsWith(row.magic), row.file);
    }
    // A folder that is gone by the time of writing: the error display names it.
    SaveDialogAnswer answer;
    answer.folder = folder_.path();
    answer.typed = "gone/mohr.svg";
    AnswerSaveDialog(main_.watcher(), answer);
    control<QPushButton>("SaveButton")->click();
    QVERIFY2(main_.takeOnlyBoxText().startsWith(QStringLiteral("Cannot create file")), "no error box");
  }

  void copiesAndInsertsThePicture() {
    solve("8", "12.6", "4", "37");
    pressF2();
    QGuiApplication::clipboard()->clear();
    control<QPushButton>("CopyButton")->click();
    QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(1200, 880));

    // At the caret, as one picture character; the text around it stays.
    QTextEdit& area = *main_.reportArea();
    const QStringList before = ReportLines(area);
    QTextCursor caret(area.document()->findBlockByNumber(5));
    area.setTextCursor(caret);
    control<QPushButton>("InsertButton")->click();
    const QStringList after = ReportLines(area);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after[5], QString(QChar::ObjectReplacementCharacter));
    const QTextCharFormat format = area.document()->findBlockByNumber(5).begin().fragment().charFormat();
    QVERIFY(format.isImageFormat());
    QCOMPARE(format.toImageFormat().width(), 600.0);
    const QVariant image = area.document()->resource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
    QCOMPARE(image.value<QImage>().size(), QSize(1200, 880));
  }
};

namespace {
const RegisterTestClass<DiagramWindowTest> registration("DiagramWindowTest");
}

}  // namespace veltara::gui::testing

#include "diagram_window_test.moc"
