// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its controls as the definition lays them out, focus and
// keys, hints, the two calculation buttons, the error display they reach, and
// closing.

#include "gui/Unit1.h"

#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolTip>
#include <QtTest>
#include <memory>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "gui/hints.h"
#include "gui/report_area.h"
#include "gui/style.h"
#include "gui_test_support.h"
#include "separator_guard.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

// Drives a real main window with simulated keys, clicks and pointer moves, and compares what its
// widgets then hold with fixed expectations. Qt Test calls init and cleanup around each slot, and
// around each row of a slot that has a _data companion, so a row starts with a newly built form
// and a new watcher for message boxes. A slot that expects a box must take it with takeBoxes,
// since cleanup fails the row on boxes left over. The expected report comes partly from the core's
// own builder and partly from literal lines, which catch a change in the core as well.
const QStringList kStartUpLines{
    "Ako va6iqt komputyr ne raz4ita kirilica zadryzte pokazalica nad obekta, na koito iskate da pro4etete "
    "teksta i toi 6te vi izleze ",
    "na latinica."};

// Compared with the area's whole content, so a failed derivation must also have removed whatever
// report stood there before.
const QStringList kFacultyNumberFault{"Некоректно въведен факултетен номер !!!",
                                      "Nekorektno vyveden fakulteten nomer !!!"};

// Events that are not lines are dropped, which leaves the core's report in a form that can be
// compared directly with the text of the report area.
QStringList LinesOf(const Report& report) {
  QStringList lines;
  for (const ReportEvent& step : report) {
    if (step.isLine()) lines.append(QString::fromStdString(step.text));
  }
  return lines;
}

}  // namespace

// Rows may leave the form in any state, even closed, because no form is shared between them. The
// tests reach the controls by object name, so renaming one in the form breaks them.
class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  // Owned for one row only: made in init, destroyed in cleanup. Pointers to its controls must not
  // be kept beyond the slot that fetched them.
  std::unique_ptr<TForm1> form_;
  // Made once the form is active and destroyed before it; its list of boxes has to be read before
  // the reset.
  std::unique_ptr<ModalBoxWatcher> watcher_;

  template <typename T = QWidget>
  T* control(const char* name) {
    // A wrong name and a wrong widget class both end here as null. qFatal then aborts the whole
    // test program, so callers can use the result without checking it.
    T* found = Control<T>(*form_, name);
    if (!found) qFatal("the window has no control %s of the expected kind", name);
    return found;
  }
  QLineEdit* edit(const char* name) { return control<QLineEdit>(name); }
  QPushButton* button(const char* name) { return control<QPushButton>(name); }
  QTextEdit* reportArea() { return control<QTextEdit>("RichEdit1"); }
  QProgressBar* progressBar() { return control<QProgressBar>("ProgressBar1"); }
  // Asks the application, not the form, and is null when nothing has the focus; focusedName turns
  // that into "(none)", which makes a failed comparison readable.
  QWidget* focused() { return QApplication::focusWidget(); }
  QString focusedName() { return focused() ? focused()->objectName() : QString("(none)"); }

  // The boxes shown since the last call; the test's cleanup fails on any
  // box that no test took.
  QList<SeenBox> takeBoxes() {
    // A copy, taken before the clear; a reference to the watcher's list would come back empty.
    QList<SeenBox> boxes = watcher_->boxes();
    watcher_->clear();
    return boxes;
  }

  // Takes texts rather than numbers, so that rows can also enter an empty box or letters. The
  // order is that of the core's report inputs: σx, σy, τxy, α.
  void setValues(const QString& sx, const QString& sy, const QString& txy, const QString& alpha) {
    edit("Edit2")->setText(sx);
    edit("Edit3")->setText(sy);
    edit("Edit4")->setText(txy);
    edit("Edit5")->setText(alpha);
  }

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>();
    form_->show();
    // Focus and key tests depend on an active window: without it QApplication::focusWidget could
    // still be null when a slot sends its first key.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    watcher_ = std::make_unique<ModalBoxWatcher>();
  }

  void cleanup() {
    // The tooltip belongs to the application, not to the form, so one left showing could be seen
    // by the next row.
    QToolTip::hideText();
    // Read while the watcher still exists. The failure itself is reported last, when the form is
    // already gone, so that a failing row leaves no window behind for the next one.
    const QList<SeenBox> unexpected = takeBoxes();
    watcher_.reset();
    form_.reset();
    FailOnUnexpectedBoxes(unexpected);
  }

  void startUpState() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Велтара"));
    QCOMPARE(form_->size(), QSize(641, 345));
    // Minimum and maximum both equal the size, which is what makes the window impossible to
    // resize.
    QCOMPARE(form_->minimumSize(), QSize(641, 345));
    QCOMPARE(form_->maximumSize(), QSize(641, 345));
    QCOMPARE(form_->frameGeometry().topLeft(), QPoint(247, 109));
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!(flags & Qt::WindowContextHelpButtonHint));
    QVERIFY(!form_->windowIcon().isNull());
    QVERIFY(form_->findChildren<QMenuBar*>().isEmpty());
    for (QPushButton* b : form_->findChildren<QPushButton*>()) QVERIFY(!b->isDefault());

    QCOMPARE(edit("Edit1")->text(), QStringLiteral("30861"));
    for (const char* name : {"Edit2", "Edit3", "Edit4", "Edit5"}) QCOMPARE(edit(name)->text(), QStringLiteral("0"));
    QCOMPARE(ReportLines(*reportArea()), kStartUpLines);
    // The form is on screen here, so a false answer means that the bar itself is hidden, not
    // merely its parent.
    QVERIFY(!progressBar()->isVisible());
    QCOMPARE(progressBar()->minimum(), 0);
    QCOMPARE(progressBar()->maximum(), 100);
    QCOMPARE(progressBar()->value(), 0);
    QCOMPARE(progressBar()->focusPolicy(), Qt::NoFocus);

    // The window opens with the faculty number selected: a digit replaces it.
    QCOMPARE(focusedName(), QStringLiteral("Edit1"));
    QCOMPARE(edit("Edit1")->selectedText(), QStringLiteral("30861"));
    QTest::keyClick(focused(), Qt::Key_4);
    QCOMPARE(edit("Edit1")->text(), QStringLiteral("4"));
  }

  void controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");  // labels size themselves: only their corner counts
    QTest::addColumn<QString>("caption");
    // The control's name doubles as the row's tag, so a failure names the control at fault.
    auto row = [](const char* name, const char* kind, const char* parent, QRect geometry, const QString& caption) {
      QTest::newRow(name) << name << kind << parent << geometry << caption;
    };
    // Positions are relative to the parent in the third column. Edit2 at 48,16 in GroupBox1, which
    // itself lies at 256,8, therefore appears at 304,24 in the window.
    row("Label1", "QLabel", "Form1", {400, 66, 67, 16}, "Легенда:");
    row("Label9", "QLabel", "Form1", {482, 60, 14, 28}, "σ");
    row("Label10", "QLabel", "Form1", {496, 69, 5, 13}, "x");
    row("Label13", "QLabel", "Form1", {531, 59, 14, 28}, "τ");
    row("Label15", "QLabel", "Form1", {572, 61, 16, 28}, "α");
    row("Label16", "QLabel", "Form1", {503, 69, 13, 13}, "- B");
    row("Label18", "QLabel", "Form1", {543, 69, 13, 13}, "- T");
    row("Label19", "QLabel", "Form1", {591, 69, 23, 13}, "- alfa");
    row("Button2", "QPushButton", "Form1", {16, 64, 75, 25}, "Реши:");
    row("RichEdit1", "QTextEdit", "Form1", {16, 96, 609, 201}, "");
    row("Button3", "QPushButton", "Form1", {448, 304, 75, 25}, "Запамети");
    row("Button4", "QPushButton", "Form1", {280, 304, 75, 25}, "Автор");
    row("Button5", "QPushButton", "Form1", {552, 304, 75, 25}, "Изход");
    row("GroupBox1", "QGroupBox", "Form1", {256, 8, 369, 49}, "Начални стойности: ");
    row("Label2", "QLabel", "GroupBox1", {32, 21, 5, 13}, "x");
    row("Label3", "QLabel", "GroupBox1", {120, 21, 5, 13}, "y");
    row("Label4", "QLabel", "GroupBox1", {209, 21, 10, 13}, "xy");
    row("Label5", "QLabel", "GroupBox1", {284, 13, 16, 28}, "α");
    row("Label6", "QLabel", "GroupBox1", {18, 12, 14, 28}, "σ");
    row("Label8", "QLabel", "GroupBox1", {195, 11, 14, 28}, "τ");
    row("Label7", "QLabel", "GroupBox1", {106, 12, 14, 28}, "σ");
    row("Edit2", "QLineEdit", "GroupBox1", {48, 16, 49, 21}, "0");
    row("Edit3", "QLineEdit", "GroupBox1", {136, 16, 49, 21}, "0");
    row("Edit4", "QLineEdit", "GroupBox1", {224, 16, 49, 21}, "0");
    row("Edit5", "QLineEdit", "GroupBox1", {304, 16, 49, 21}, "0");
    row("GroupBox2", "QGroupBox", "Form1", {16, 8, 233, 49}, "Факултетен номер: ");
    row("Edit1", "QLineEdit", "GroupBox2", {16, 16, 65, 21}, "30861");
    row("Button1", "QPushButton", "GroupBox2", {96, 16, 129, 25}, "Началните стойности");
    row("ProgressBar1", "QProgressBar", "Form1", {16, 312, 249, 13}, "");
    row("Button6", "QPushButton", "Form1", {368, 304, 75, 25}, "Разпечати");
  }
  void controls() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QWidget* w = control(qPrintable(name));
    // The control was fetched as a plain QWidget, so its class is checked here. inherits also
    // accepts a subclass of the named kind.
    QVERIFY(w->inherits(qPrintable(kind)));
    QCOMPARE(w->parentWidget()->objectName(), parent);
    QCOMPARE(w->pos(), geometry.topLeft());
    if (auto* label = qobject_cast<QLabel*>(w)) {
      QCOMPARE(label->text(), caption);
      // Sized to its text, so the whole caption shows on one line.
      QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(caption));
      QVERIFY(label->height() >= label->fontMetrics().height());
      return;
    }
    QCOMPARE(w->size(), geometry.size());
    QFontMetrics metrics(w->font());
    if (auto* b = qobject_cast<QPushButton*>(w)) {
      QCOMPARE(b->text(), caption);
      // Eight pixels are kept for the button's frame: Button1 is 129 wide, so its caption may
      // measure at most 121.
      QVERIFY2(metrics.horizontalAdvance(caption) + 8 <= b->width(), "caption clipped");
      QVERIFY(b->autoDefault());  // Enter clicks it while it has the focus
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
      QCOMPARE(g->title(), caption);
      QVERIFY2(metrics.horizontalAdvance(caption) < g->width(), "title clipped");
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      QCOMPARE(e->text(), caption);
      // Qt's own default is 32767, so the form has to raise the limit explicitly.
      QCOMPARE(e->maxLength(), std::numeric_limits<int>::max());  // no length limit of ours
    }
  }

  // Qt keeps a parent's child widgets in stacking order, the lowest first. Within each parent,
  // then, once a control that is no label has been met, a later label would be drawn over it.
  void labelsLieBelowOtherControls() {
    // The cast gives the braced list a single element type; the other two entries are already
    // QWidget pointers.
    for (QWidget* parent : {static_cast<QWidget*>(form_.get()), control("GroupBox1"), control("GroupBox2")}) {
      bool otherSeen = false;
      for (QObject* child : parent->children()) {
        // Children can also be plain objects, which have no place in the stacking.
        if (!child->isWidgetType()) continue;
        const bool isLabel = qobject_cast<QLabel*>(child) != nullptr;
        QVERIFY2(!(isLabel && otherSeen), qPrintable(child->objectName() + " lies above a control"));
        otherSeen = otherSeen || !isLabel;
      }
    }
  }

  void fontsHaveThePixelHeightsOfTheDesign() {
    // pixelSize is -1 for a font set in points, so these comparisons also require that the heights
    // were given in pixels.
    QCOMPARE(form_->font().pixelSize(), 11);
    QCOMPARE(edit("Edit1")->font().pixelSize(), 11);
    QCOMPARE(reportArea()->document()->defaultFont().pixelSize(), 11);
    // QFontInfo reports the family actually matched, not the one asked for, so a font that
    // silently fell back to another fails here.
    QCOMPARE(QFontInfo(form_->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(control("Label1")->font().pixelSize(), 13);
    QVERIFY(control("Label1")->font().bold());
    for (const char* name : {"Label9", "Label13", "Label15", "Label5", "Label6", "Label7", "Label8"}) {
      auto* label = control<QLabel>(name);
      QCOMPARE(label->font().pixelSize(), 19);
      // Checks that the font has a glyph for the Greek letter. The listed labels hold one letter
      // each, so the first character is the whole caption.
      QVERIFY(QFontMetrics(label->font()).inFont(label->text().front()));
    }
    QCOMPARE(control("Label10")->font().pixelSize(), 11);
  }

  void tabCycle() {
    // Begins with the stop after Edit1, where the window opens, and ends with Edit1 again: twelve
    // stops make a full round. The labels and the progress bar are not among them.
    const QStringList cycle{"Button1", "Edit2",   "Edit3",   "Edit4",   "Edit5",   "Button2",
                            "RichEdit1", "Button5", "Button3", "Button6", "Button4", "Edit1"};
    QStringList forward;
    for (int i = 0; i < cycle.size(); ++i) {
      // The key goes to whichever control has the focus at that moment, so each step starts where
      // the previous one ended.
      QTest::keyClick(focused(), Qt::Key_Tab);
      forward.append(focusedName());
    }
    QCOMPARE(forward, cycle);

    QStringList backward;
    for (int i = 0; i < cycle.size(); ++i) {
      QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
      backward.append(focusedName());
    }
    // Going back from Edit1 the first stop is Button4, so the reversed cycle is taken without its
    // leading Edit1, which comes last instead: Button4, Button6, Button3 and so on to Button1,
    // then Edit1.
    QStringList expected{cycle.rbegin() + 1, cycle.rend()};
    expected.append("Edit1");
    QCOMPARE(backward, expected);
    // Tab went through the report area without typing into it.
    QCOMPARE(ReportLines(*reportArea()), kStartUpLines);
  }

  void enteringAnEditByKeySelectsItsText() {
    QTest::keyClick(focused(), Qt::Key_Tab);  // Button1
    QTest::keyClick(focused(), Qt::Key_Tab);  // Edit2
    QCOMPARE(edit("Edit2")->selectedText(), QStringLiteral("0"));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);  // back in Edit1
    QCOMPARE(edit("Edit1")->selectedText(), QStringLiteral("30861"));
    // A mouse click puts the caret where it points instead.
    QTest::keyClick(focused(), Qt::Key_Tab);
    // The focus is on Button1 by now, so the click alone brings it to Edit3 and the selection made
    // on entry by key cannot be left over from before.
    QTest::mouseClick(edit("Edit3"), Qt::LeftButton, {}, QPoint(5, 10));
    QCOMPARE(focusedName(), QStringLiteral("Edit3"));
    QVERIFY(edit("Edit3")->selectedText().isEmpty());
  }

  void keys_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clicked");  // empty: no button
    QTest::newRow("Enter on a button") << "Button1" << int(Qt::Key_Return) << "Button1";
    QTest::newRow("keypad Enter on a button") << "Button2" << int(Qt::Key_Enter) << "Button2";
    QTest::newRow("Space on a button") << "Button1" << int(Qt::Key_Space) << "Button1";
    QTest::newRow("Esc on a button") << "Button1" << int(Qt::Key_Escape) << "";
    QTest::newRow("Enter in the faculty number") << "Edit1" << int(Qt::Key_Return) << "";
    QTest::newRow("Esc in the faculty number") << "Edit1" << int(Qt::Key_Escape) << "";
    QTest::newRow("Enter in a value box") << "Edit5" << int(Qt::Key_Return) << "";
    QTest::newRow("Esc in a value box") << "Edit3" << int(Qt::Key_Escape) << "";
  }
  void keys() {
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(QString, clicked);
    // QSignalSpy can be neither copied nor moved, so the vector holds pointers to the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // All six buttons are watched, not just the expected one: a key that reached the wrong button,
    // or clicked twice, fails too.
    const QStringList buttons{"Button1", "Button2", "Button3", "Button4", "Button5", "Button6"};
    for (const QString& name : buttons) {
      spies.push_back(std::make_unique<QSignalSpy>(button(qPrintable(name)), &QPushButton::clicked));
    }
    QWidget* w = control(qPrintable(target));
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(w, Qt::Key(key));
    for (int i = 0; i < buttons.size(); ++i) {
      QCOMPARE(spies[i]->count(), buttons[i] == clicked ? 1 : 0);
    }
    // Esc in particular must not close the window as it would a dialog.
    QVERIFY(form_->isVisible());
  }

  void hints_data() {
    QTest::addColumn<QString>("at");   // a control's name, or "x,y" in the window
    QTest::addColumn<QString>("hint");  // empty: no hint shows
    QTest::newRow("faculty number box, flag from its group") << "Edit1" << "Fakulteten nomer";
    QTest::newRow("a value box, text from its group") << "Edit3" << "Na4alni stoinosti";
    QTest::newRow("σ inside the initial values") << "Label6" << "Na4alni stoinosti";
    QTest::newRow("subscript inside the initial values") << "Label4" << "Na4alni stoinosti";
    // The group starts at 16,8, so this point is 14,4 inside it, on the frame above the edit box
    // and the button.
    QTest::newRow("frame of the faculty number group") << "30,12" << "Fakulteten nomer";
    // This is 359,42 within GroupBox1, to the right of Edit5, which ends at 353.
    QTest::newRow("frame of the initial values group") << "615,50" << "Na4alni stoinosti";
    QTest::newRow("initial values button") << "Button1" << "Na4alni stoinosti";
    QTest::newRow("solve") << "Button2" << "Re6i:";
    QTest::newRow("legend heading") << "Label1" << "Legenda:";
    QTest::newRow("legend σ") << "Label9" << "";
    QTest::newRow("legend τ") << "Label13" << "";
    QTest::newRow("legend α") << "Label15" << "";
    QTest::newRow("legend - alfa") << "Label19" << "";
    QTest::newRow("report area") << "RichEdit1" << "";
    QTest::newRow("author") << "Button4" << "avtor";
    QTest::newRow("print") << "Button6" << "razpe4ati";
    QTest::newRow("save") << "Button3" << "zapameti";
    QTest::newRow("exit") << "Button5" << "izhod";
    // The left group ends at x = 249 and the right one begins at 256; 252 falls in the gap.
    QTest::newRow("window surface between the groups") << "252,30" << "";
    // The bar covers x 16 to 265 and y 312 to 325 but is hidden, so the point must count as bare
    // window surface.
    QTest::newRow("window surface where the hidden bar lies") << "150,318" << "";
  }
  void hints() {
    QFETCH(QString, at);
    QFETCH(QString, hint);
    QPoint point;
    // No control name contains a comma, so one is enough to tell a point from a name. A named
    // control is tried at its centre, mapped to window coordinates.
    if (at.contains(',')) {
      point = QPoint(at.section(',', 0, 0).toInt(), at.section(',', 1, 1).toInt());
    } else {
      QWidget* w = control(qPrintable(at));
      point = w->mapTo(form_.get(), w->rect().center());
    }
    QCOMPARE(HintAt(*form_, point).text, hint);

    // The same through Qt's own hint request, delivered where the pointer rests.
    QWidget* under = form_->childAt(point);
    // childAt finds no child on the bare surface and passes over hidden ones; the form itself then
    // receives the request.
    if (!under) under = form_.get();
    // The event needs the point twice, in the receiver's own coordinates and in the screen's.
    // sendEvent delivers it before returning, so an absent hint can be checked at once.
    QHelpEvent request(QEvent::ToolTip, under->mapFrom(form_.get(), point), form_->mapToGlobal(point));
    QApplication::sendEvent(under, &request);
    if (hint.isEmpty()) {
      QVERIFY(!QToolTip::isVisible());
    } else {
      QTRY_VERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), hint);
    }
    QToolTip::hideText();
    // hideText may let the tip linger for a moment, hence a wait rather than a single check.
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  void hintShowsAfterARestAndHidesAgain() {
    QCOMPARE(form_->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), kHintPauseMs);
    QWidget* box = edit("Edit3");
    QTest::mouseMove(box, QPoint(10, 10));
    // Two different points, so at least one of them is a real move wherever the pointer stood
    // before. The rest that follows starts the wait for the hint.
    QTest::mouseMove(box, QPoint(12, 10));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    QCOMPARE(QToolTip::text(), QStringLiteral("Na4alni stoinosti"));
    // The two seconds on top are slack for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), kHintHidePauseMs + 2000);
  }

  void hintFollowsThePointerAtOnceWhileOneIsUp() {
    QTest::mouseMove(edit("Edit3"), QPoint(10, 10));
    QTest::mouseMove(edit("Edit3"), QPoint(12, 10));
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 2000);
    // Well before another full pause, the next control's hint is up.
    QTest::mouseMove(edit("Edit1"), QPoint(10, 10));
    QTest::mouseMove(edit("Edit1"), QPoint(12, 10));
    // The text is checked along with the visibility, because the old hint may still be up. The
    // limit is 150 ms short of a full pause, so a hint that waited all over again would come too
    // late.
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible() && QToolTip::text() == QStringLiteral("Fakulteten nomer"),
                             kHintPauseMs - 150);
  }

  void button1_data() {
    QTest::addColumn<QString>("facultyNumber");
    // Success must fill all four boxes, so "keep" appears only in the failing rows. These show the
    // boxes being filled one by one from the fourth character back: a bad fourth leaves all four
    // alone, a bad third all but Edit2, a bad second Edit4 and Edit5, a bad first only Edit5.
    QTest::addColumn<QStringList>("boxes");  // Edit2 … Edit5 afterwards; "keep" = unchanged
    QTest::addColumn<bool>("fails");
    auto ok = [](const char* name, const char* number, QStringList boxes) {
      QTest::newRow(name) << number << boxes << false;
    };
    auto fails = [](const char* name, const char* number, QStringList boxes) {
      QTest::newRow(name) << number << boxes << true;
    };
    ok("the default 30861", "30861", {"8", "12.6", "4", "37"});
    // Same values as for 30861: the derivation looks at the first four characters only.
    ok("four digits 3086", "3086", {"8", "12.6", "4", "37"});
    ok("0000", "0000", {"2", "5", "4", "20"});
    ok("9999", "9999", {"-11", "-15.8", "-13", "-56"});
    ok("1357", "1357", {"-9", "-13", "-7", "-36"});
    ok("2468", "2468", {"10", "14.2", "8", "40"});
    ok("1234", "1234", {"6", "-9.6", "6", "30"});
    ok("0909", "0909", {"-11", "14", "-13", "-38"});
    ok("4321", "4321", {"-3", "6.4", "-7", "-30"});
    ok("characters after the fourth never matter", "30861abc", {"8", "12.6", "4", "37"});
    fails("too short", "123", {"keep", "keep", "keep", "keep"});
    fails("empty", "", {"keep", "keep", "keep", "keep"});
    fails("fourth is a letter", "12ab", {"keep", "keep", "keep", "keep"});
    fails("third is a full stop", "12.5", {"-7", "keep", "keep", "keep"});
    fails("second is a letter", "1x34", {"6", "-9.6", "keep", "keep"});
    // The blank is not trimmed but counts as the first character. The fourth is therefore 3, which
    // gives -5 in Edit2, and not 4, which gives 6 as in the row for 1234.
    fails("first is a blank", " 1234", {"-5", "8.4", "-5", "keep"});
    fails("first is Cyrillic", "ж234", {"6", "-9.6", "6", "keep"});
  }
  void button1() {
    QFETCH(QString, facultyNumber);
    QFETCH(QStringList, boxes);
    QFETCH(bool, fails);
    const QStringList names{"Edit2", "Edit3", "Edit4", "Edit5"};
    // A text that no derivation produces, so a box that was written can be told from one left
    // alone.
    for (const QString& name : names) edit(qPrintable(name))->setText("keep");
    reportArea()->setPlainText("an earlier report\n");
    edit("Edit1")->setText(facultyNumber);

    QTest::mouseClick(button("Button1"), Qt::LeftButton);

    for (int i = 0; i < names.size(); ++i) QCOMPARE(edit(qPrintable(names[i]))->text(), boxes[i]);
    // Success does not touch the report area, while a failure replaces its content with the two
    // error lines.
    QCOMPARE(ReportLines(*reportArea()), fails ? kFacultyNumberFault : QStringList{"an earlier report"});
  }

  void button1WithATypedCyrillicLetter() {
    // Typed key by key over the selected default, as a user does: the
    // Cyrillic letter stops the derivation at the second character.
    QLineEdit* number = edit("Edit1");
    // With the focus still as the window opened, the default number is selected and the first key
    // replaces it instead of adding to it.
    QCOMPARE(focused(), number);
    for (const QString& key : {QStringLiteral("1"), QStringLiteral("ж"), QStringLiteral("3"), QStringLiteral("4")}) {
      // A Cyrillic letter has no key code of its own here; the edit box inserts the text that the
      // event carries.
      QTest::sendKeyEvent(QTest::Click, number, Qt::Key_unknown, key, Qt::NoModifier);
    }
    QCOMPARE(number->text(), QStringLiteral("1ж34"));
    QTest::keyClick(number, Qt::Key_Tab);  // to Button1
    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(edit("Edit2")->text(), QStringLiteral("6"));
    QCOMPARE(edit("Edit3")->text(), QStringLiteral("-9.6"));
    // The start-up zero: the derivation broke off before this box, just as in the row for 1x34,
    // whose first two values are also 6 and -9.6.
    QCOMPARE(edit("Edit4")->text(), QStringLiteral("0"));
    QCOMPARE(edit("Edit5")->text(), QStringLiteral("0"));
    QCOMPARE(ReportLines(*reportArea()), kFacultyNumberFault);
  }

  void button1WritesTheUsersSeparator() {
    // The form was built in init, before the guard, so 12,6 in the box shows that the separator is
    // looked up at the click and not remembered from construction. The guard has to live until the
    // click is done.
    veltara::testing::SeparatorGuard comma(U',');
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(edit("Edit3")->text(), QStringLiteral("12,6"));
  }

  void button1SuccessAfterAFailureLeavesTheErrorLines() {
    // Two characters leave no fourth one to read, so the derivation fails at its first step.
    edit("Edit1")->setText("12");
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    edit("Edit1")->setText("30861");
    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QCOMPARE(edit("Edit3")->text(), QStringLiteral("12.6"));
    QCOMPARE(ReportLines(*reportArea()), kFacultyNumberFault);
  }

  void button2WritesTheWorkedExample() {
    reportArea()->setPlainText("edited by hand\nand more");
    QList<int> positions;
    QList<bool> shown;
    // The signal arrives inside the click, which makes it possible to see that the bar is visible
    // while the report is being written; after the click it is hidden again. The lambda refers to
    // locals of this slot, so the bar must not change once the slot has returned.
    connect(progressBar(), &QProgressBar::valueChanged, this, [&](int value) {
      positions.append(value);
      shown.append(progressBar()->isVisible());
    });

    QTest::mouseClick(button("Button1"), Qt::LeftButton);
    QTest::mouseClick(button("Button2"), Qt::LeftButton);

    const QStringList lines = ReportLines(*reportArea());
    // The default faculty number 30861 yields exactly these four texts, so the core is given what
    // Button1 put in the boxes. The hand-edited text must be gone completely.
    QCOMPARE(lines, LinesOf(BuildStressReport({"8", "12.6", "4", "37"})));
    QCOMPARE(lines.size(), 27);
    QCOMPARE(lines[3], QStringLiteral("Bn(37) = 13.5110808653742"));
    QCOMPARE(lines[0], QStringLiteral("1. Определяне на напреженията върху площадка, чиято нормала сключва с оста x ъгъл 37 °. "));
    // The signal is sent only when the value changes. The bar is thus hidden at 80: a further
    // setValue to 100 or back to 0 would add an entry.
    QCOMPARE(positions, (QList<int>{30, 50, 70, 80}));
    QCOMPARE(shown, (QList<bool>{true, true, true, true}));
    QVERIFY(!progressBar()->isVisible());
  }

  void button2StopsAtAFaultWithTheErrorLines() {
    // The start-up zeros: everything up to B2 is 0, and line 13 divides 0 by 0.
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    const QStringList lines = ReportLines(*reportArea());
    // Twelve lines are written before the thirteenth fails, and the two error lines follow them:
    // 12 + 2 = 14. Unlike a failed conversion, this fault brings up no box.
    QCOMPARE(lines.size(), 14);
    QCOMPARE(lines[9], QStringLiteral("B1 = 0"));
    QCOMPARE(lines.mid(12), (QStringList{kFaultLineCyrillic, kFaultLineLatin}));
    QVERIFY(!progressBar()->isVisible());
  }

  void button2ConversionFailure_data() {
    QTest::addColumn<QStringList>("values");  // σx, σy, τxy, α
    QTest::addColumn<QString>("message");
    QTest::newRow("α is no number") << QStringList{"8", "12.6", "4", "abc"}
                                    << "'abc' is not a valid floating point value.";
    // Only one box is expected although two texts are bad, which fixes the order of conversion: α
    // is read before σy.
    QTest::newRow("α and σy bad: α is named") << QStringList{"8", "x", "4", "y"}
                                              << "'y' is not a valid floating point value.";
    QTest::newRow("σx is no number") << QStringList{"8,5", "12.6", "4", "37"}
                                     << "'8,5' is not a valid floating point value.";
    QTest::newRow("τxy is empty") << QStringList{"8", "12.6", "", "37"} << "'' is not a valid floating point value.";
    // The message differs because the text is accepted as a number and it is the arithmetic on it
    // that fails.
    QTest::newRow("α overflows in radians") << QStringList{"8", "12.6", "4", "1e4932"} << "Floating point overflow.";
  }
  void button2ConversionFailure() {
    QFETCH(QStringList, values);
    QFETCH(QString, message);
    reportArea()->setPlainText("an earlier report\nedited by hand");
    setValues(values[0], values[1], values[2], values[3]);

    QTest::mouseClick(button("Button2"), Qt::LeftButton);

    const QList<SeenBox> boxes = takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, message);
    QCOMPARE(boxes[0].title, QStringLiteral("veltara_gui_tests"));
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    // The conversions come before the area is cleared, so a bad text costs the user neither the
    // earlier report nor edits made to it.
    QCOMPARE(ReportLines(*reportArea()), (QStringList{"an earlier report", "edited by hand"}));
    // The bar is shown before the conversions, and the exception skips the step that hides it, so
    // it stays up, still at 0.
    QVERIFY(progressBar()->isVisible());
    QCOMPARE(progressBar()->value(), 0);

    // The next press that converts hides the bar at its end.
    setValues("8", "12.6", "4", "37");
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    QVERIFY(!progressBar()->isVisible());
    QCOMPARE(ReportLines(*reportArea()).size(), 27);
  }

  void button2ThrowsWhenCalledDirectly() {
    setValues("8", "12.6", "4", "abc");
    // Called without the event loop in between, the exception reaches the caller and no box
    // appears; cleanup would fail the test if one did.
    QVERIFY_THROWS_EXCEPTION(EConvertError, form_->Button2Click());
  }

  void button2WhenTheReportAreaRefusesLines() {
    // The area keeps only ten lines: the report's appends fail, and so do the
    // error lines after them, which leaves the handler for the error display.
    reportArea()->document()->setMaximumBlockCount(10);
    setValues("8", "12.6", "4", "37");
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    const QList<SeenBox> boxes = takeBoxes();
    // The report has 27 lines, so the limit of ten is certain to be hit. There are two failures
    // but one box, as the handler catches the first and only the second gets out.
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QStringLiteral("RichEdit line insertion error."));
    QVERIFY(form_->isVisible());
  }

  void progressBarIsDrawnInBlocks() {
    QProgressBar& bar = *progressBar();
    bar.setVisible(true);
    bar.setValue(60);
    const QImage image = bar.grab().toImage();
    const QColor fill = bar.palette().color(QPalette::Highlight);
    int blocks = 0;
    bool inBlock = false;
    for (int x = 0; x < image.width(); ++x) {
      // Samples the middle row of pixels for the exact fill colour. A block is counted where the
      // colour begins, so a solid bar would give 1, however long it is.
      const bool filled = image.pixelColor(x, image.height() / 2) == fill;
      if (filled && !inBlock) ++blocks;
      inBlock = filled;
    }
    QVERIFY2(blocks >= 5, qPrintable(QString("%1 blocks").arg(blocks)));
  }

  void reportSelectionIsHiddenWithoutFocus() {
    QTextEdit& area = *reportArea();
    const QColor highlight = area.palette().color(QPalette::Active, QPalette::Highlight);
    // Counts exact matches with the colour of an active selection. The viewport is grabbed because
    // the text is painted there, not on the frame around it.
    auto highlighted = [&] {
      const QImage image = area.viewport()->grab().toImage();
      int count = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == highlight;
      return count;
    };
    area.setFocus(Qt::TabFocusReason);
    // A focus change may take effect only after events are processed, so both changes are waited
    // for before pixels are counted.
    QTRY_VERIFY(area.hasFocus());
    area.selectAll();
    QVERIFY(highlighted() > 100);
    button("Button2")->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(!area.hasFocus());
    QCOMPARE(highlighted(), 0);
    QVERIFY(area.textCursor().hasSelection());  // hidden, not dropped
  }

  void closing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("exit button clicked") << "click";
    QTest::newRow("exit button by Space") << "space";
    QTest::newRow("title bar close, Alt+F4, task bar") << "close";
  }
  void closing() {
    QFETCH(QString, how);
    // A report that was never stored is dropped without a question.
    QTest::mouseClick(button("Button2"), Qt::LeftButton);
    if (how == "click") {
      QTest::mouseClick(button("Button5"), Qt::LeftButton);
    } else if (how == "space") {
      button("Button5")->setFocus(Qt::TabFocusReason);
      QTest::keyClick(button("Button5"), Qt::Key_Space);
    } else {
      QVERIFY(form_->close());
    }
    // Closing hides the form but must not delete it: form_ still owns it, the checks below read
    // it, and cleanup destroys it.
    QVERIFY(!form_->isVisible());
    // The program ends with its last window (the About window stays hidden);
    // that the process then exits is checked on a real display.
    QVERIFY(form_->testAttribute(Qt::WA_QuitOnClose));
    // Both settings are needed: the attribute makes this window count among those whose closing
    // can end the program, and the application setting turns the last such closing into a quit.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
  }
};

// Runs before main and stores only a factory; the test object is built when the runner calls it.
// Being static, the variable does not clash with the one of the same name in another test source.
static RegisterTestClass<MainWindowTest> registration("MainWindowTest");

}  // namespace veltara::gui::testing

#include "unit1_test.moc"
