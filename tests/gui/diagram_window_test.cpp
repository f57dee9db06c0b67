// SPDX-License-Identifier: GPL-3.0-or-later
// The diagram window beside a real main window: F2 and the report area's menu
// open it, it shows the last report's figures (not what the boxes hold now),
// follows every later report, says "Реши:" comes first, hides its parts, and
// saves, copies and inserts its picture.

#include "gui/diagram_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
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
#include <cmath>

#include "diagram/angle_sweep.h"
#include "diagram/plane.h"
#include "gui/Unit1.h"
#include "gui/self_check_window.h"
#include "gui/diagram_view.h"
#include "gui/report_area.h"
#include "gui_test_support.h"
#include "separator_guard.h"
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
  QString theta() { return control<QLineEdit>("Theta")->text(); }
  // The texts of the picture as the window shows it now.
  QStringList pictureTexts() {
    QStringList texts;
    for (const diagram::DisplayItem& item : diagram::LayOutMohrDiagram(*view()->model(), view()->view()).items) {
      if (const auto* t = std::get_if<diagram::TextItem>(&item)) texts << QString::fromStdString(t->text);
    }
    return texts;
  }
  // Where a point of the design is on the screen, in the picture.
  QPoint onView(diagram::Vec at) { return view()->shownAt(QPointF(at.x, at.y)).toPoint(); }
  void drag(QPoint from, QPoint to) {
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view(), (from + to) / 2);
    QTest::mouseMove(view(), to);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
  }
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
    QVERIFY2(items.filter(QStringLiteral("Избиране на всичко")).size() == 1, qPrintable(items.join('|')));
    QCOMPARE(items.mid(items.size() - 8),
             (QStringList{"-", "Кръг на Мор (Kryg na Mor)", "Самопроверка (Samoproverka)",
                          "Обемно напрегнато състояние (Obemno napregnato systoqnie)",
                          "Ръководство за студенти (Rykovodstvo za studenti)", "-", "English",
                          "Български (Bylgarski)"}));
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
    QWidget* first = control("View");
    QStringList visited;
    QWidget* w = first;
    do {
      if (w->focusPolicy() & Qt::TabFocus) visited << w->objectName();
      w = w->nextInFocusChain();
    } while (w != first && w != window());
    QCOMPARE(visited, (QStringList{"View", "StepPrevious", "StepNext", "StepAll", "Theta", "SnapAlpha", "SnapAlfa1",
                                   "SnapAlfa2", "SnapTmax", "SnapTmin", "UseTheta", "ShowConstruction", "ShowElements",
                                   "ShowLabels", "SaveButton", "CopyButton", "InsertButton"}));
    for (const char* name : {"StepPrevious", "StepNext", "StepAll", "UseTheta", "ShowConstruction", "ShowElements",
                             "ShowLabels", "SaveButton", "CopyButton", "InsertButton"}) {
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

  // The construction by its buttons and their keys: each press a step on,
  // back, or the whole picture.
  void stepsByButtonsAndKeys_data() {
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("label");
    const QString whole = QStringLiteral("Цялата картина (Cqlata kartina)");
    QTest::newRow("opensOnTheWholePicture") << QStringList{} << 0 << whole;
    QTest::newRow("nextStartsAtTheElement") << QStringList{"StepNext"} << 1 << QStringLiteral("Стъпка 1 от 7 (Stypka 1 ot 7)");
    QTest::newRow("nextThrice") << QStringList{"StepNext", "StepNext", "StepNext"} << 3
                                << QStringLiteral("Стъпка 3 от 7 (Stypka 3 ot 7)");
    QTest::newRow("previousFromTheWhole") << QStringList{"StepPrevious"} << 7
                                          << QStringLiteral("Стъпка 7 от 7 (Stypka 7 ot 7)");
    QTest::newRow("allEndsTheConstruction") << QStringList{"StepNext", "StepNext", "StepAll"} << 0 << whole;
    QTest::newRow("ctrlRightTwice") << QStringList{"Ctrl+Right", "Ctrl+Right"} << 2
                                    << QStringLiteral("Стъпка 2 от 7 (Stypka 2 ot 7)");
    QTest::newRow("ctrlLeftAfterNext") << QStringList{"StepNext", "StepNext", "StepNext", "StepNext", "Ctrl+Left"} << 3
                                       << QStringLiteral("Стъпка 3 от 7 (Stypka 3 ot 7)");
    QTest::newRow("ctrlEnd") << QStringList{"StepNext", "Ctrl+End"} << 0 << whole;
  }
  void stepsByButtonsAndKeys() {
    QFETCH(QStringList, presses);
    QFETCH(int, step);
    QFETCH(QString, label);
    solve("8", "12.6", "4", "37");
    pressF2();
    const QImage whole = view()->grab().toImage();
    for (const QString& press : presses) {
      if (press.startsWith("Ctrl+")) {
        const Qt::Key key = press == "Ctrl+Left" ? Qt::Key_Left : press == "Ctrl+Right" ? Qt::Key_Right : Qt::Key_End;
        QTest::keyClick(control("ShowLabels"), key, Qt::ControlModifier);
      } else {
        control<QPushButton>(press.toLatin1().constData())->click();
      }
    }
    QCOMPARE(view()->view().step, step);
    QCOMPARE(control<QLabel>("StepLabel")->text(), label);
    QCOMPARE(view()->grab().toImage() == whole, step == 0);
    // The legend holds the steps shown, the newest last.
    if (step > 0) {
      const QStringList texts = pictureTexts();
      QVERIFY(texts.filter(QStringLiteral("%1. ").arg(step)).size() >= 1);
      QVERIFY(texts.filter(QStringLiteral("%1. ").arg(step + 1)).isEmpty());
    }
    // A closing forgets the step.
    window()->close();
    pressF2();
    QCOMPARE(view()->view().step, 0);
  }

  // θ by the field, the keys on the picture and the snaps; the values at θ
  // beside it, the report's own.
  void explorerTurnsTheta_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("theta");
    QTest::addColumn<QString>("bn");
    QTest::newRow("field") << "field 23.5" << "23.5" << "Bn(23.5) = 11.6568185783329";
    QTest::newRow("rightArrow") << "key Right" << "38" << "Bn(38) = ";
    QTest::newRow("shiftLeft") << "key Shift+Left" << "36.9" << "Bn(36.9) = ";
    QTest::newRow("pageUp") << "key PageUp" << "52" << "Bn(52) = ";
    QTest::newRow("pageDown") << "key PageDown" << "22" << "Bn(22) = ";
    QTest::newRow("snapAlpha") << "snap SnapAlpha" << "37" << "Bn(37) = 13.5110808653742";
    QTest::newRow("snapAlfa1") << "snap SnapAlfa1" << "59.9494509193073" << "Bn(59.9494509193073) = ";
    QTest::newRow("snapAlfa2") << "snap SnapAlfa2" << "-30.0505490806927" << "Bn(-30.0505490806927) = ";
    QTest::newRow("snapTmax") << "snap SnapTmax" << "-75.0505490806927" << "Bn(-75.0505490806927) = ";
    QTest::newRow("snapTmin") << "snap SnapTmin" << "14.9494509193073" << "Bn(14.9494509193073) = ";
    // The keys keep θ within (−90°, 90°]: the same plane turned by 180°.
    QTest::newRow("pageUpPastTheEnd") << "from 89.9 key PageUp" << "-75.1" << "Bn(-75.1) = ";
    QTest::newRow("leftPastTheStart") << "from -89.5 key Left" << "89.5" << "Bn(89.5) = ";
  }
  void explorerTurnsTheta() {
    QFETCH(QString, how);
    QFETCH(QString, theta);
    QFETCH(QString, bn);
    solve("8", "12.6", "4", "37");
    pressF2();
    QCOMPARE(this->theta(), QStringLiteral("37"));  // at first the exercise's α
    QVERIFY(!view()->view().theta);
    if (how.startsWith("from")) {
      control<QLineEdit>("Theta")->setText(how.section(' ', 1, 1));
      QTest::keyClick(control("Theta"), Qt::Key_Return);
      how = how.section(' ', 2);
    }
    const QString what = how.section(' ', 1);
    if (how.startsWith("field")) {
      control<QLineEdit>("Theta")->setText(what);
      QTest::keyClick(control("Theta"), Qt::Key_Return);
    } else if (how.startsWith("key")) {
      const bool shift = what.startsWith("Shift+");
      const QString name = what.section('+', -1);
      const Qt::Key key = name == "Right" ? Qt::Key_Right : name == "Left" ? Qt::Key_Left
                          : name == "PageUp" ? Qt::Key_PageUp : Qt::Key_PageDown;
      view()->setFocus();
      QTest::keyClick(view(), key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    } else {
      control<QPushButton>(what.toLatin1().constData())->click();
    }
    QCOMPARE(this->theta(), theta);
    QCOMPARE(view()->view().theta.value_or(""), theta.toStdString());
    QVERIFY2(control<QLabel>("ThetaBn")->text().startsWith(bn), qPrintable(control<QLabel>("ThetaBn")->text()));
    QVERIFY(control<QLabel>("ThetaTn")->text().startsWith(QStringLiteral("Tn(%1) = ").arg(theta)));
    QVERIFY(pictureTexts().contains(control<QLabel>("ThetaBn")->text()));
  }

  // The values at θ show as the window opens, at the exercise's α, before θ
  // moves; Enter on the field as it first reads turns the explorer on.
  void explorerValuesShowAtOpenAndEnterOnTheFirstValue() {
    solve("8", "12.6", "4", "37");
    pressF2();
    QVERIFY(!view()->view().theta);
    QCOMPARE(control<QLabel>("ThetaBn")->text(), QStringLiteral("Bn(37) = 13.5110808653742"));
    QCOMPARE(control<QLabel>("ThetaTn")->text(), QStringLiteral("Tn(37) = -3.31345132392613"));
    QCOMPARE(theta(), QStringLiteral("37"));
    QTest::keyClick(control("Theta"), Qt::Key_Return);
    QCOMPARE(view()->view().theta.value_or(""), std::string("37"));
    QVERIFY(pictureTexts().contains(QStringLiteral("Bn(37) = 13.5110808653742")));
    // A step of the construction keeps its answers hidden, the lines too.
    control<QPushButton>("StepNext")->click();
    QCOMPARE(control<QLabel>("ThetaBn")->text(), QString());
    QCOMPARE(control<QLabel>("ThetaTn")->text(), QString());
    // The whole picture of a new report shows its own α's values at once.
    control<QPushButton>("StepAll")->click();
    solve("8", "12.6", "4", "23.5");
    QCOMPARE(control<QLabel>("ThetaBn")->text(), QStringLiteral("Bn(23.5) = 11.6568185783329"));
  }

  // The explorer's row holds its longest texts whole, at the window's first
  // size and at its smallest: θ of 15 digits (with either minus) shows whole
  // in its field, and the values' lines, with the report's longest writing of
  // a number, are neither cut nor run into the buttons.
  void explorerRowHoldsItsLongestTexts() {
    solve("-9.87654321098765E-4000", "-1.23456789012345E-4000", "-2.34567890123456E-4000", "0");
    pressF2();
    QLineEdit* field = control<QLineEdit>("Theta");
    field->setText("-89.9999999999999");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(control<QLabel>("ThetaBn")->text(), QStringLiteral("Bn(-89.9999999999999) = -1.23456789012344E-4000"));
    const QString typed = field->text();
    for (const QSize size : {window()->size(), QSize(1, 1)}) {
      window()->resize(size);
      QTest::qWait(0);
      // Both ends of the text seen at once: the caret went to its end without
      // the text scrolling. A text wider than the field does scroll.
      const auto showsWhole = [field](const QString& text) {
        field->setText(text);
        field->setCursorPosition(0);
        const QRect start = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        field->setCursorPosition(static_cast<int>(text.size()));
        const QRect end = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return std::abs(end.x() - start.x() - field->fontMetrics().horizontalAdvance(text)) <= 1 && end.x() < field->width();
      };
      QVERIFY(!showsWhole(QStringLiteral("-89.99999999999999999999")));
      for (const QString& text : {QString::fromUtf8("−89.9999999999999"), QStringLiteral("-89.9999999999999")}) {
        QVERIFY2(showsWhole(text), qPrintable(QStringLiteral("%1 in %2 px").arg(text).arg(field->width())));
      }
      field->setText(typed);
      QList<QWidget*> others;
      for (QWidget* w : window()->findChildren<QWidget*>()) {
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                               qobject_cast<QLabel*>(w))) {
          others << w;
        }
      }
      for (const char* name : {"ThetaBn", "ThetaTn"}) {
        QLabel* line = control<QLabel>(name);
        QVERIFY2(line->contentsRect().width() >= line->fontMetrics().horizontalAdvance(line->text()),
                 qPrintable(QStringLiteral("%1 %2 wide in a window of %3")
                                .arg(line->text())
                                .arg(line->width())
                                .arg(window()->width())));
        const QRect at(line->mapTo(window(), QPoint(0, 0)), line->size());
        QVERIFY(window()->rect().contains(at));
        for (QWidget* other : others) {
          if (other == line) continue;
          const QRect its(other->mapTo(window(), QPoint(0, 0)), other->size());
          QVERIFY2(!at.intersects(its), qPrintable(QStringLiteral("%1 runs into %2").arg(name, other->objectName())));
        }
      }
    }
  }

  // A drag of N on the circle, then of the curves' cursor, turns θ.
  void dragsThePointAndTheCursor() {
    solve("8", "12.6", "4", "37");
    pressF2();
    window()->resize(1200, 1000);
    QTest::qWait(0);
    const diagram::AngleSweep atAlpha = *diagram::SweepAt(*view()->model(), "37");
    const diagram::Plane plane(atAlpha.model, diagram::kCircleBox);
    const diagram::Vec n = plane.map(*atAlpha.model.n), c = plane.map(*atAlpha.model.centre);
    const diagram::Vec x = plane.map(*atAlpha.model.x);
    // N dragged opposite X: 2θ = 180°.
    drag(onView(n), onView(c + (c - x)));
    QCOMPARE(theta(), QStringLiteral("90"));
    const diagram::Vec quarter{diagram::kCurvesPlot.left + diagram::kCurvesPlot.width() * 0.75,
                               (diagram::kCurvesPlot.top + diagram::kCurvesPlot.bottom) / 2};
    drag(onView({diagram::kCurvesPlot.left + 2, quarter.y}), onView(quarter));
    // To a tenth, from a whole pixel of the screen.
    QVERIFY2(std::abs(theta().toDouble() - 45) <= 0.3, qPrintable(theta()));
    QVERIFY(control<QLabel>("ThetaBn")->text().startsWith(QStringLiteral("Bn(%1) = ").arg(theta())));
  }

  // The θ field takes either decimal mark whatever the separator, and the
  // values are the report's at that angle, written in the separator.
  void thetaFieldTakesEitherDecimalMark() {
    veltara::testing::SeparatorGuard comma(U',');
    solve("8", "12,6", "4", "37");
    pressF2();
    for (const QString& typed : {QStringLiteral("23.5"), QStringLiteral("23,5"), QStringLiteral(" 23.5 ")}) {
      control<QLineEdit>("Theta")->setText(typed);
      QTest::keyClick(control("Theta"), Qt::Key_Return);
      QCOMPARE(view()->view().theta.value_or(""), std::string("23,5"));
      QCOMPARE(control<QLabel>("ThetaBn")->text(), QStringLiteral("Bn(23,5) = 11,6568185783329"));
    }
    control<QLineEdit>("Theta")->setText(QStringLiteral("\u221210.5"));
    QTest::keyClick(control("Theta"), Qt::Key_Return);
    QCOMPARE(view()->view().theta.value_or(""), std::string("-10,5"));
    // Typed and used at once, θ reaches the α box as the report reads it.
    control<QLineEdit>("Theta")->setText(QStringLiteral("12.5"));
    control<QPushButton>("UseTheta")->click();
    QCOMPARE(main_.control<QLineEdit>("Edit5")->text(), QStringLiteral("12,5"));
  }

  // "Use this angle": θ goes into the α box, the report is solved again, and
  // the window follows it.
  void useThisAngleSolvesAgainAtTheta() {
    solve("8", "12.6", "4", "37");
    pressF2();
    control<QLineEdit>("Theta")->setText("23.5");
    QTest::keyClick(control("Theta"), Qt::Key_Return);
    control<QPushButton>("UseTheta")->click();
    QCOMPARE(main_.control<QLineEdit>("Edit5")->text(), QStringLiteral("23.5"));
    QVERIFY(ReportLines(*main_.reportArea()).contains(QStringLiteral("Bn(23.5) = 11.6568185783329")));
    QVERIFY2(legend().contains(QStringLiteral("Bn(23.5)")), qPrintable(legend()));
  }

  // After a self-check, each wrong answer stands on the circle, named with
  // its mistake; a right one leaves no mark.
  void ghostMarksAfterASelfCheck() {
    solve("8", "12.6", "4", "37");
    pressF2();
    const QImage before = view()->grab().toImage();
    main_.form().ShowSelfCheckWindow();
    auto* check = main_.form().findChild<SelfCheckWindow*>();
    QVERIFY(check);
    Control<QLineEdit>(*check, "Edit1")->setText("13.5");  // Bn, right
    Control<QLineEdit>(*check, "Edit3")->setText("15");    // B1, too coarse
    Control<QPushButton>(*check, "Button1")->click();
    QCOMPARE(view()->view().ghosts.size(), std::size_t{2});
    const QStringList texts = pictureTexts();
    QVERIFY(texts.contains(QStringLiteral("B1′")));
    QVERIFY(!texts.contains(QStringLiteral("N′")));
    QVERIFY2(!texts.filter(QStringLiteral("B1′ = 15: [X] грешно: закръглено")).isEmpty(), qPrintable(texts.join('|')));
    QVERIFY(view()->grab().toImage() != before);
    check->close();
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
