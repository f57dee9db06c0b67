// SPDX-License-Identifier: GPL-3.0-or-later
// The self-check window, driven beside a real main window: its definition
// (captions, accessible names, tab order), checking the filled boxes against
// the main window's value boxes as they are at the moment of checking, the
// verdicts with their hints, Enter, the error display, and "Покажи решението".

#include "gui/self_check_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "gui/Unit1.h"
#include "bulgarian_locale.h"
#include "gui_test_support.h"
#include "separator_guard.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

// Both arrays are indexed by the same row, so a verdict label belongs to the answer box with its
// index. The order of the rows is that of the captions the definition test expects: Bn, Tn, B1,
// B2, alfa1, alfa2, T(max/min), Bsr. A box moved in one array has to be moved in the other, and
// the row numbers used in the tests change with it.
const char* const kAnswerBoxes[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"};
const char* const kVerdicts[] = {"Label9", "Label10", "Label11", "Label12", "Label13", "Label14", "Label15", "Label16"};

}  // namespace

// Qt Test runs init() and cleanup() around each test, and around each row of a test that has a
// _data slot, so every run starts from a new window with empty answers and the same exercise. The
// tests type into the controls and click as a student would, then read the verdict labels; nothing
// of the checking is called directly. Error messages and the report are read through the main
// window's fixture.
class SelfCheckWindowTest : public QObject {
  Q_OBJECT

 private:
  MainWindowFixture main_;
  SelfCheckWindow* window_ = nullptr;  // the main window's child

  // A missing control, or one of another type, ends the whole run through qFatal. The callers can
  // therefore use the pointer without testing it, and a renamed control is reported by name.
  template <typename T = QWidget>
  T* control(const char* name) {
    T* found = Control<T>(*window_, name);
    if (!found) qFatal("the window has no control %s of the expected kind", name);
    return found;
  }
  QLineEdit* answer(int row) { return control<QLineEdit>(kAnswerBoxes[row]); }
  QString verdict(int row) { return control<QLabel>(kVerdicts[row])->text(); }

  // Types only into the main window, so the self-check window learns of the new values no earlier
  // than its next check.
  void setExercise(const QString& sx, const QString& sy, const QString& txy, const QString& alpha) {
    main_.control<QLineEdit>("Edit2")->setText(sx);
    main_.control<QLineEdit>("Edit3")->setText(sy);
    main_.control<QLineEdit>("Edit4")->setText(txy);
    main_.control<QLineEdit>("Edit5")->setText(alpha);
  }
  void check() { control<QPushButton>("Button1")->click(); }

 private slots:
  // The main window has to be opened first, because its form is the parent given to the self-check
  // window.
  void init() {
    main_.openWindow();
    window_ = new SelfCheckWindow(main_.form());
    // These numbers give the answers used below. The mean stress is (8 + 12.6) / 2 = 10.3 and the
    // radius is √(2.3² + 4²) = 4.614, so B1 = 14.914, B2 = 5.686 and T(max/min) = 4.614. At 37° Bn
    // = 13.511 and Tn = -3.313.
    setExercise("8", "12.6", "4", "37");  // from the faculty number 30861
    window_->ShowWindow();
    // Focus and key presses are tested later, so it is not enough that the window is shown; it
    // must be active.
    QVERIFY(QTest::qWaitForWindowActive(window_));
  }

  void cleanup() {
    window_ = nullptr;  // goes with the main window
    main_.closeWindow();
  }

  // The main window's own: F3 from any of its controls, or its item in
  // the report area's menu; the same window each time.
  void f3AndTheReportAreaMenuOpenIt() {
    // The test's own window is closed first so that it does not hold the activation when F3 is
    // pressed. It stays a child of the form, which is why the search below has to skip it.
    window_->close();
    main_.form().activateWindow();
    main_.control("Edit1")->setFocus();
    QTest::keyClick(main_.control("Edit1"), Qt::Key_F3);
    SelfCheckWindow* own = nullptr;
    for (SelfCheckWindow* w : main_.form().findChildren<SelfCheckWindow*>()) {
      if (w != window_) own = w;
    }
    QVERIFY(own);
    QVERIFY(QTest::qWaitForWindowExposed(own));
    own->close();
    const QStringList items = ChooseFromContextMenu(*main_.reportArea(), QStringLiteral("Самопроверка (Samoproverka)"));
    QVERIFY(items.contains(QStringLiteral("Самопроверка (Samoproverka)")));
    // The same pointer is visible again after close(), so closing only hides the window. The count
    // of two then shows that the menu made no third one.
    QVERIFY(own->isVisible());
    QCOMPARE(main_.form().findChildren<SelfCheckWindow*>().size(), 2);  // the test's and the main window's
  }

  void definitionGivesCaptionsNamesAndTabOrder() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Самопроверка (Samoproverka)"));
    QVERIFY(!window_->isModal());
    QCOMPARE(control<QPushButton>("Button1")->text(), QStringLiteral("Провери (Proveri)"));
    QCOMPARE(control<QPushButton>("Button2")->text(), QStringLiteral("Покажи решението (Pokavi re6enieto)"));
    const QStringList labels{"Bn(α)", "Tn(α)", "B1", "B2", "alfa1", "alfa2", "T(max/min)", "Bsr"};
    for (int row = 0; row < 8; ++row) {
      auto* label = control<QLabel>(qPrintable(QStringLiteral("Label%1").arg(row + 1)));
      QCOMPARE(label->text(), labels[row]);
      QCOMPARE(label->buddy(), answer(row));
      QCOMPARE(answer(row)->accessibleName(), labels[row]);
      auto* result = control<QLabel>(kVerdicts[row]);
      QVERIFY(!result->accessibleName().isEmpty());
      // A verdict label must stay out of the Tab order, which is tested below.
      QCOMPARE(result->focusPolicy(), Qt::NoFocus);
      QVERIFY(result->text().isEmpty());
    }
    // Every control whole inside the window, none over another.
    const QList<QWidget*> controls = window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Eight captions, eight answer boxes, eight verdicts and two buttons make 26. A control added
    // to the window has to be counted here.
    QCOMPARE(controls.size(), 26);
    for (QWidget* a : controls) {
      QVERIFY2(window_->rect().contains(a->geometry()), qPrintable(a->objectName()));
      for (QWidget* b : controls) {
        QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                 qPrintable(a->objectName() + " over " + b->objectName()));
      }
    }
    // The focus starts in the first box; Tab runs through the boxes and the buttons.
    QCOMPARE(window_->focusWidget(), answer(0));
    QStringList cycle;
    // There are ten stops, so the eleventh name recorded shows that Tab wraps from the last button
    // back to the first box.
    for (int i = 0; i < 11; ++i) {
      cycle << window_->focusWidget()->objectName();
      QTest::keyClick(window_->focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(cycle, (QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Button1",
                                 "Button2", "Edit1"}));
  }

  void checkShowsMarkWordAndHint_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("right") << 0 << "13.51" << "[+] вярно (vqrno)";
    // At 37° Bn is 9.666 + 3.845 = 13.511; with the sign of τxy turned round it is 9.666 - 3.845 =
    // 5.821, which is what earns this hint.
    QTest::newRow("tau sign flipped") << 0 << "5.821"
                                      << "[X] грешно: знакът на Txy е обърнат (gre6no: znakyt na Txy e obyrnat)";
    QTest::newRow("Tn sign reversed") << 1 << "3.313"
                                      << "[X] грешно: знакът на Tn е обратен (gre6no: znakyt na Tn e obraten)";
    // The right answer is the radius 4.614, and twice that is 9.228.
    QTest::newRow("diameter") << 6 << "9.228"
                              << "[X] грешно: T(max/min) е радиусът на кръга на Мор, а не диаметърът му "
                                 "(gre6no: T(max/min) e radiusyt na kryga na Mor, a ne diametyryt mu)";
    // B1 is 14.914, so 14 is wrong without matching a known mistake. The exact text compared here
    // also makes sure that the right value is not given away.
    QTest::newRow("no mistake fits, no value shown") << 2 << "14" << "[X] грешно (gre6no)";
  }
  void checkShowsMarkWordAndHint() {
    QFETCH(int, row);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    answer(row)->setText(typed);
    check();
    QCOMPARE(verdict(row), shown);
    // The box carries its verdict as accessible description too, so it can be read out while the
    // focus stays in the box.
    QCOMPARE(answer(row)->accessibleDescription(), shown);
    QCOMPARE(answer(row)->text(), typed);
  }

  // Colour is never alone: right and wrong differ in mark and word as well.
  void verdictsDifferInColourToo() {
    answer(0)->setText("13.51");
    answer(1)->setText("3.313");
    check();
    auto* right = control<QLabel>(kVerdicts[0]);
    auto* wrong = control<QLabel>(kVerdicts[1]);
    QVERIFY(right->palette().color(QPalette::WindowText) != wrong->palette().color(QPalette::WindowText));
    QVERIFY(right->text().startsWith("[+] вярно"));
    QVERIFY(wrong->text().startsWith("[X] грешно"));
  }

  void emptyBoxesAreNotChecked() {
    answer(2)->setText("14.91");
    // Spaces alone count as an empty box: no verdict, and no complaint about a text that is not a
    // number.
    answer(5)->setText("   ");
    check();
    for (int row = 0; row < 8; ++row) {
      QCOMPARE(verdict(row).isEmpty(), row != 2);
    }
    // A box emptied since loses its verdict.
    answer(2)->clear();
    answer(3)->setText("5.686");
    check();
    QVERIFY(verdict(2).isEmpty());
    QCOMPARE(verdict(3), QStringLiteral("[+] вярно (vqrno)"));
  }

  // The exercise is the main window's boxes at the moment of checking.
  void exerciseIsReadWhenChecking() {
    answer(0)->setText("5.821");  // Bn with τxy's sign flipped
    check();
    QVERIFY(verdict(0).startsWith("[X]"));
    // With τxy = -4 the value typed before, 5.821, becomes the right Bn. The answer is left as it
    // was, so only a fresh reading of the main window can change the verdict.
    main_.control<QLineEdit>("Edit4")->setText("-4");
    check();
    QCOMPARE(verdict(0), QStringLiteral("[+] вярно (vqrno)"));
  }

  void enterInABoxChecks() {
    answer(1)->setFocus();
    QTest::keyClicks(answer(1), "-3.31");
    QTest::keyClick(answer(1), Qt::Key_Return);
    QCOMPARE(verdict(1), QStringLiteral("[+] вярно (vqrno)"));
    QVERIFY(window_->isVisible());
  }

  // With τxy = 0 the first angle is still defined, and 0 is right for it. The second is not, so
  // its box gets the third mark, [?], which is neither right nor wrong.
  void afterAFaultNotDefined() {
    setExercise("10", "5", "0", "30");  // the second tangent faults
    answer(4)->setText("0");
    answer(5)->setText("0");
    check();
    QCOMPARE(verdict(4), QStringLiteral("[+] вярно (vqrno)"));
    QCOMPARE(verdict(5), QStringLiteral("[?] не е определено за тази задача (ne e opredeleno za tazi zada4a)"));
  }

  void commaSeparator() {
    veltara::testing::SeparatorGuard comma(U',');
    // init() typed 12.6 with a point before the separator changed, so the exercise is typed again
    // with the comma the value boxes now expect.
    setExercise("8", "12,6", "4", "37");
    answer(7)->setText("10,3");
    check();
    QCOMPARE(verdict(7), QStringLiteral("[+] вярно (vqrno)"));
  }

  // A student's calculator writes '.', a Bulgarian text ','; the answers take
  // either, whatever the locale, while the value boxes keep the locale's.
  void eitherDecimalMarkInABulgarianLocale_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("point") << "13.51";
    QTest::newRow("comma") << "13,51";
    // The typographic minus, U+2212, must be read as a sign. The answer then is the number -13.51,
    // which is wrong without a hint, and not a text for the error display.
    QTest::newRow("minus sign") << "−13,51";
  }
  void eitherDecimalMarkInABulgarianLocale() {
    QFETCH(QString, typed);
    BulgarianLocale bulgarian;
    QVERIFY2(bulgarian.built(), "localedef could not build bg_BG (package locales)");
    QCOMPARE(DecimalSeparator(), U',');
    setExercise("8", "12,6", "4", "37");
    answer(0)->setText(typed);
    answer(1)->setText("-3.31");
    check();
    QCOMPARE(verdict(0), typed.startsWith(QChar(0x2212))
                             ? QStringLiteral("[X] грешно (gre6no)")
                             : QStringLiteral("[+] вярно (vqrno)"));
    QCOMPARE(verdict(1), QStringLiteral("[+] вярно (vqrno)"));
    QCOMPARE(answer(0)->text(), typed);
  }

  // The last row has a bad text in both places: the value box is reported first, and it is the
  // only message.
  void notANumberGoesToTheErrorDisplay_data() {
    QTest::addColumn<QString>("sigmaY");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("value box") << "abc" << "13.5" << "'abc' is not a valid floating point value.";
    QTest::newRow("answer box") << "12.6" << "13.5x" << "Bn: „13.5x“ не е число (Bn: \"13.5x\" ne e 4islo)";
    QTest::newRow("two marks") << "12.6" << "1,3.5" << "Bn: „1,3.5“ не е число (Bn: \"1,3.5\" ne e 4islo)";
    QTest::newRow("value box before answer") << "abc" << "13.5x" << "'abc' is not a valid floating point value.";
  }
  void notANumberGoesToTheErrorDisplay() {
    QFETCH(QString, sigmaY);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // A good check comes first so that there are verdicts to lose. Without it the empty labels at
    // the end would prove nothing.
    answer(0)->setText("13.51");
    answer(1)->setText("-3.31");
    check();
    QVERIFY(!verdict(1).isEmpty());

    main_.control<QLineEdit>("Edit3")->setText(sigmaY);
    answer(0)->setText(typed);
    check();
    QCOMPARE(main_.takeOnlyBoxText(), message);
    // No verdict stands for what was not checked; nothing typed is lost.
    QVERIFY(verdict(0).isEmpty());
    QVERIFY(verdict(1).isEmpty());
    QCOMPARE(answer(0)->text(), typed);
    QCOMPARE(answer(1)->text(), QStringLiteral("-3.31"));
  }

  // "Покажи решението" is "Реши:" itself: the same report, the same error display.
  void showSolutionWritesTheReportAsSolveDoes() {
    // This Button2 is the main window's; the one clicked through control() below is the self-check
    // window's.
    main_.click("Button2");
    const QString solved = main_.reportArea()->toPlainText();
    // Overwriting the report makes the comparison meaningful, since an untouched report would
    // equal the solved one even if the button did nothing.
    main_.reportArea()->setPlainText("hand edits");
    control<QPushButton>("Button2")->click();
    QCOMPARE(main_.reportArea()->toPlainText(), solved);
    QVERIFY(solved.contains("Bn(37) = 13.5110808653742"));

    main_.control<QLineEdit>("Edit5")->setText("x");
    control<QPushButton>("Button2")->click();
    QCOMPARE(main_.takeOnlyBoxText(), QStringLiteral("'x' is not a valid floating point value."));
    // The failed attempt must leave the earlier report standing, neither cleared nor half written.
    QCOMPARE(main_.reportArea()->toPlainText(), solved);
  }

  void showingAgainKeepsTheAnswers() {
    answer(0)->setText("13.51");
    check();
    window_->hide();
    window_->ShowWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    QCOMPARE(answer(0)->text(), QStringLiteral("13.51"));
    QCOMPARE(verdict(0), QStringLiteral("[+] вярно (vqrno)"));
  }
};

// Nothing here calls the class directly: this static object registers it by name, and Qt Test
// finds the private slots through the meta-object code in the .moc included below.
static RegisterTestClass<SelfCheckWindowTest> registration("SelfCheckWindowTest");

}  // namespace veltara::gui::testing

#include "self_check_window_test.moc"
