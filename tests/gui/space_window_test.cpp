// SPDX-License-Identifier: GPL-3.0-or-later
// The window of the state in space beside a real main window: F4 and the
// report area's menu open it; "Изчисли" shows the core's sections 4 and 5
// for the main window's exercise with the fields typed here, and the
// exercise's diagram; a text that is no number goes to the error display
// naming it and nothing typed is lost; "Добави към отчета" puts the lines
// shown after the report, also after one that a fault ended, and they are
// saved with it; pressed again it replaces them while they stand unchanged.

#include "gui/space_window.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <variant>

#include "core/report_addition.h"
#include "core/stress_report.h"
#include "core/stress_space.h"
#include "gui/Unit1.h"
#include "diagram/mohr_layout.h"
#include "diagram/palette.h"
#include "gui/diagram_view.h"
#include "gui/report_area.h"
#include "gui/report_rtf.h"
#include "bulgarian_locale.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

const QString kTitle = QStringLiteral("Обемно напрегнато състояние (Obemno napregnato systoqnie)");
const char* const kFields[] = {"Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit11"};

// The lines of a report or of the sections, as the report area shows them.
QStringList LinesOf(const Report& report) {
  QStringList lines;
  for (const ReportEvent& event : report) {
    if (event.isLine()) lines.append(QString::fromStdString(event.text));
  }
  return lines;
}

}  // namespace

class SpaceWindowTest : public QObject {
  Q_OBJECT

 private:
  MainWindowFixture main_;
  QTemporaryDir folder_;

  SpaceWindow* window() { return main_.form().findChild<SpaceWindow*>(); }
  template <typename T = QWidget>
  T* control(const char* name) {
    T* found = Control<T>(*window(), name);
    if (!found) qFatal("the window has no control %s of the expected kind", name);
    return found;
  }
  QLineEdit* field(const char* name) { return control<QLineEdit>(name); }
  QStringList shownLines() { return control<QPlainTextEdit>("Sections")->toPlainText().split('\n'); }

  void setExercise(const QString& sx, const QString& sy, const QString& txy, const QString& alpha = "30") {
    main_.control<QLineEdit>("Edit2")->setText(sx);
    main_.control<QLineEdit>("Edit3")->setText(sy);
    main_.control<QLineEdit>("Edit4")->setText(txy);
    main_.control<QLineEdit>("Edit5")->setText(alpha);
  }
  // The six fields, in the order σz, τyz, τzx, ν, k, [σ].
  void type(const QStringList& texts) {
    for (int i = 0; i < 6; ++i) field(kFields[i])->setText(texts[i]);
  }
  void pressF4() {
    QApplication::setActiveWindow(&main_.form());  // the offscreen platform does not hand it back by itself
    QTest::keyClick(main_.form().focusWidget() ? main_.form().focusWidget() : &main_.form(), Qt::Key_F4);
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
  }
  void openAndCompute() {
    pressF4();
    control<QPushButton>("Button7")->click();
  }

 private slots:
  void initTestCase() { QVERIFY(folder_.isValid()); }
  void init() { main_.openWindow(); }
  void cleanup() { main_.closeWindow(); }

  void f4OpensItWithTheDefaults() {
    QVERIFY(!window());  // made only when asked for
    main_.control("Edit3")->setFocus();
    pressF4();
    QCOMPARE(window()->windowTitle(), kTitle);
    QVERIFY(!window()->isModal());
    QVERIFY(window()->minimumSize() != window()->maximumSize());
    const QStringList defaults{"0", "0", "0", "0.3", "1", ""};
    for (int i = 0; i < 6; ++i) QCOMPARE(field(kFields[i])->text(), defaults[i]);
    QVERIFY(control<QPlainTextEdit>("Sections")->isReadOnly());
    QVERIFY(!control<QPushButton>("Button8")->isEnabled());  // nothing computed to add
    // Closed and opened again: the same window, with what was typed.
    SpaceWindow* first = window();
    field("Edit9")->setText("0.25");
    window()->close();
    main_.reportArea()->setFocus();
    pressF4();
    QCOMPARE(window(), first);
    QCOMPARE(field("Edit9")->text(), QStringLiteral("0.25"));
  }

  void theReportAreaMenuOpensIt() {
    const QStringList items = ChooseFromContextMenu(*main_.reportArea(), kTitle);
    QCOMPARE(items.mid(items.size() - 8).mid(0, 4),
             (QStringList{"-", "Кръг на Мор (Kryg na Mor)", "Самопроверка (Samoproverka)", kTitle}));
    QVERIFY(window());
    QVERIFY(QTest::qWaitForWindowExposed(window()));
  }

  // Each row's lines are held to the core's for the texts the fields mean:
  // a field read into the wrong place, or the exercise read wrongly, shows.
  void computeShowsTheCoreSections_data() {
    QTest::addColumn<QStringList>("exercise");  // σx, σy, τxy
    QTest::addColumn<QStringList>("typed");     // σz, τyz, τzx, ν, k, [σ]
    QTest::addColumn<QStringList>("printed");   // lines that must be among them
    QTest::newRow("worked example") << QStringList{"100", "20", "-20"} << QStringList{"0", "0", "0", "0.3", "1", ""}
                                    << QStringList{"S1 = 104.721359549996", "S2 = 15.2786404500042", "S3 = 0",
                                                   "T13 = 52.3606797749979", "Seq(III) = 104.721359549996",
                                                   "Seq(IV) = 97.9795897113271"};
    QTest::newRow("worked example with an allowable stress")
        << QStringList{"100", "20", "-20"} << QStringList{"0", "0", "0", "0.3", "1", "160"}
        << QStringList{"n(IV) = 1.63299316185545"};
    QTest::newRow("same-sign principal stresses: T13 is not T(max/min)")
        << QStringList{"100", "50", "0"} << QStringList{"0", "0", "0", "0.3", "1", " "}
        << QStringList{"S1 = 100", "S2 = 50", "S3 = 0", "T13 = 50"};
    QTest::newRow("general state, every field its own")
        << QStringList{"50", "-20", "30"} << QStringList{"10", "-15", "25", "0.25", "0.8", "120"}
        << QStringList{};
  }
  void computeShowsTheCoreSections() {
    QFETCH(QStringList, exercise);
    QFETCH(QStringList, typed);
    QFETCH(QStringList, printed);
    setExercise(exercise[0], exercise[1], exercise[2]);
    pressF4();
    type(typed);
    control<QPushButton>("Button7")->click();

    SpaceTexts texts{exercise[0].toStdString(), exercise[1].toStdString(), typed[0].toStdString(),
                     exercise[2].toStdString(), typed[1].toStdString(),   typed[2].toStdString(),
                     typed[3].toStdString(),    typed[4].toStdString(),   typed[5].trimmed().toStdString()};
    const QStringList expected = LinesOf(BuildSpaceSections(texts));
    QCOMPARE(shownLines(), expected);
    for (const QString& line : printed) QVERIFY2(expected.contains(line), qPrintable(line));
    QVERIFY(control<QPushButton>("Button8")->isEnabled());
    // The picture is the exercise's, as the report would draw it, with the
    // three circles of the sections shown.
    auto* view = control<DiagramView>("View");
    QVERIFY(view->model());
    QCOMPARE(view->model()->figures,
             SolveStressFigures({exercise[0].toStdString(), exercise[1].toStdString(), exercise[2].toStdString(), "30"}));
    QVERIFY(view->model()->space);
    QCOMPARE(view->model()->space->figures, SolveSpaceFigures(texts));
  }

  // What the window paints: the exercise's circle and the three of the state
  // in space, in their own colours, the largest with T13 at its top, on the
  // widget itself. A colour counts when enough of the picture's pixels have it.
  void thePictureShowsTheThreeCircles_data() {
    QTest::addColumn<QStringList>("exercise");
    QTest::addColumn<QString>("sigmaZ");
    QTest::addColumn<QStringList>("strokes");  // the circles drawn as strokes, by role
    QTest::newRow("worked example: three circles and the exercise's")
        << QStringList{"100", "20", "-20"} << "0" << QStringList{"plane", "12", "23", "13"};
    QTest::newRow("σz between B1 and B2") << QStringList{"100", "20", "-20"} << "50"
                                         << QStringList{"plane", "12", "23", "13"};
    QTest::newRow("hydrostatic plane with σz equal: every circle a point")
        << QStringList{"40", "40", "0"} << "40" << QStringList{};
  }
  void thePictureShowsTheThreeCircles() {
    QFETCH(QStringList, exercise);
    QFETCH(QString, sigmaZ);
    QFETCH(QStringList, strokes);
    setExercise(exercise[0], exercise[1], exercise[2]);
    pressF4();
    field("Edit6")->setText(sigmaZ);
    control<QPushButton>("Button7")->click();
    auto* view = control<DiagramView>("View");
    QVERIFY(view->model() && view->model()->space);

    // The display list the window paints, as its control lays it out.
    const diagram::DisplayList list = diagram::LayOutMohrDiagram(*view->model(), view->view());
    QStringList drawn;
    for (const diagram::DisplayItem& item : list.items) {
      const auto* circle = std::get_if<diagram::CircleItem>(&item);
      if (!circle) continue;
      switch (circle->pen.role) {
        case diagram::Role::kCircle: drawn << "plane"; break;
        case diagram::Role::kCircle12: drawn << "12"; break;
        case diagram::Role::kCircle23: drawn << "23"; break;
        case diagram::Role::kCircle13: drawn << "13"; break;
        default: break;
      }
    }
    drawn.sort();
    strokes.sort();
    QCOMPARE(drawn, strokes);

    // And on the screen: around each circle of the state in space, the
    // widget's own pixels in its colour, where no other circle lies on it
    // (the plane's circle is one of the three when σz = 0, and covers it).
    view->resize(1200, 880);
    const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const diagram::CircleItem* plane = nullptr;
    for (const diagram::DisplayItem& item : list.items) {
      const auto* circle = std::get_if<diagram::CircleItem>(&item);
      if (circle && circle->pen.role == diagram::Role::kCircle) plane = circle;
    }
    for (const diagram::DisplayItem& item : list.items) {
      const auto* circle = std::get_if<diagram::CircleItem>(&item);
      if (!circle || circle->pen.role == diagram::Role::kCircle) continue;
      if (plane && std::hypot(plane->centre.x - circle->centre.x, plane->centre.y - circle->centre.y) < 1 &&
          std::fabs(plane->radius - circle->radius) < 1) {
        continue;
      }
      const diagram::Colour c = diagram::ColourOf(circle->pen.role);
      auto near = [&](QPoint at) {  // a pixel of the circle's colour within one of `at`
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (!shown.rect().contains(p)) continue;
            const QRgb rgb = shown.pixel(p);
            if (std::abs(qRed(rgb) - c.red) < 40 && std::abs(qGreen(rgb) - c.green) < 40 &&
                std::abs(qBlue(rgb) - c.blue) < 40) {
              return true;
            }
          }
        }
        return false;
      };
      int hits = 0;
      constexpr int kSamples = 72;
      for (int i = 0; i < kSamples; ++i) {
        const double turn = 2 * std::numbers::pi * i / kSamples;
        const QPointF design(circle->centre.x + circle->radius * std::cos(turn),
                             circle->centre.y + circle->radius * std::sin(turn));
        hits += near(view->shownAt(design).toPoint());
      }
      // Dashes and the other circles' crossings leave gaps; most of it shows.
      QVERIFY2(hits > kSamples / 2, qPrintable(QStringLiteral("role %1: %2 of %3 samples")
                                                   .arg(static_cast<int>(circle->pen.role))
                                                   .arg(hits)
                                                   .arg(kSamples)));
    }
  }

  void enterInAFieldComputes() {
    setExercise("100", "20", "-20");
    pressF4();
    field("Edit10")->setFocus();
    QTest::keyClick(field("Edit10"), Qt::Key_Return);
    QVERIFY(shownLines().contains("S1 = 104.721359549996"));
  }

  // The error display names the field and the text (the main window's boxes
  // keep their own message); the fields keep what was typed, and the window
  // keeps the sections it showed (and would add them). A parameter outside
  // its range is refused as a text that is no number is.
  void aTextThatIsNoNumberIsNamed_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("ν") << "Edit9" << "0,3x" << "ν: „0,3x“ не е число (ν: \"0,3x\" ne e 4islo)";
    QTest::newRow("σz") << "Edit6" << "abc" << "σz: „abc“ не е число (σz: \"abc\" ne e 4islo)";
    QTest::newRow("[σ]") << "Edit11" << "16o" << "[σ]: „16o“ не е число ([σ]: \"16o\" ne e 4islo)";
    QTest::newRow("σy in the main window") << "Edit3" << "twenty" << "'twenty' is not a valid floating point value.";
    QTest::newRow("α in the main window, for the picture") << "Edit5" << "x" << "'x' is not a valid floating point value.";
    const QString nu = "ν: „%1“ е извън границите: ν е от 0 до 0.5 (ν: \"%1\" e izvyn granicite: ν e ot 0 do 0.5)";
    const QString k =
        "k: „%1“ е извън границите: k е над 0 и най-много 1000 (k: \"%1\" e izvyn granicite: k e nad 0 i nai-mnogo 1000)";
    const QString allowable = "[σ]: „%1“ е извън границите: [σ] е над 0 или празно, ако няма "
                              "([σ]: \"%1\" e izvyn granicite: [σ] e nad 0 ili prazno, ako nqma)";
    for (const char* typed : {"1e300", "-1", "0.6"}) QTest::addRow("ν %s", typed) << "Edit9" << typed << nu.arg(typed);
    for (const char* typed : {"0", "-1", "1e300"}) QTest::addRow("k %s", typed) << "Edit10" << typed << k.arg(typed);
    for (const char* typed : {"-5", "0"}) {
      QTest::addRow("[σ] %s", typed) << "Edit11" << typed << allowable.arg(typed);
    }
  }
  void aTextThatIsNoNumberIsNamed() {
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    setExercise("100", "20", "-20");
    openAndCompute();
    const QStringList before = shownLines();
    const bool inMainWindow = where == "Edit3" || where == "Edit5";
    QLineEdit* box = inMainWindow ? main_.control<QLineEdit>(qPrintable(where)) : field(qPrintable(where));
    field("Edit9")->setText("0.25");
    if (where != "Edit10") field("Edit10")->setText("0.9");
    box->setText(typed);
    control<QPushButton>("Button7")->click();
    QCOMPARE(main_.takeOnlyBoxText(), message);
    QCOMPARE(box->text(), typed);
    if (where != "Edit9") QCOMPARE(field("Edit9")->text(), QStringLiteral("0.25"));
    QCOMPARE(shownLines(), before);
  }

  // In a Bulgarian locale every field takes '.' as well as ',', and both
  // give the sections of the report's own reading.
  void eitherDecimalMarkInABulgarianLocale() {
    BulgarianLocale bulgarian;
    QVERIFY2(bulgarian.built(), "localedef could not build bg_BG (package locales)");
    setExercise("100", "20", "-20");
    pressF4();
    QStringList shown[2];
    const QStringList typed[2] = {{"13.51", "2.5", "−1.25", "0.3", "0.8", "160.5"},
                                  {"13,51", "2,5", "-1,25", "0,3", "0,8", "160,5"}};
    for (int i = 0; i < 2; ++i) {
      type(typed[i]);
      control<QPushButton>("Button7")->click();
      shown[i] = shownLines();
      for (int f = 0; f < 6; ++f) QCOMPARE(field(kFields[f])->text(), typed[i][f]);
    }
    QCOMPARE(shown[0], shown[1]);
    SpaceTexts texts = PlaneSpaceTexts({"100", "20", "-20", "30"});
    texts.sigmaZ = "13,51", texts.tauYZ = "2,5", texts.tauZX = "-1,25", texts.nu = "0,3", texts.k = "0,8";
    texts.allowable = "160,5";
    QCOMPARE(shown[0], LinesOf(BuildSpaceSections(texts)));
  }

  // After the report, as the report area holds it, even when a fault ended it.
  void addPutsTheSectionsAfterTheReport_data() {
    QTest::addColumn<QStringList>("exercise");
    QTest::addColumn<bool>("faulted");
    QTest::addColumn<QString>("printed");
    QTest::newRow("whole report") << QStringList{"100", "20", "-20"} << false << "Seq(IV) = 97.9795897113271";
    QTest::newRow("a fault ended the report (τxy = 0)") << QStringList{"100", "50", "0"} << true << "T13 = 50";
  }
  void addPutsTheSectionsAfterTheReport() {
    QFETCH(QStringList, exercise);
    QFETCH(bool, faulted);
    QFETCH(QString, printed);
    setExercise(exercise[0], exercise[1], exercise[2]);
    main_.click("Button2");
    const QStringList report = ReportLines(*main_.reportArea());
    QCOMPARE(report.endsWith(QString::fromUtf8(kFaultLineLatin)), faulted);
    openAndCompute();
    const QStringList sections = shownLines();
    control<QPushButton>("Button8")->click();
    QCOMPARE(ReportLines(*main_.reportArea()), report + sections);
    QVERIFY(sections.contains(printed));

    // Saved with the report.
    const QString path = folder_.filePath(QStringLiteral("report.rtf"));
    StoreReportArea(*main_.reportArea(), path);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains(printed.toLatin1()));
  }

  // The lines added are the ones shown, not a calculation of what the main
  // window holds by then.
  void addAddsWhatIsShown() {
    setExercise("100", "20", "-20");
    openAndCompute();
    const QStringList sections = shownLines();
    setExercise("1", "2", "3");
    main_.reportArea()->clear();
    control<QPushButton>("Button8")->click();
    QCOMPARE(ReportLines(*main_.reportArea()), sections);
  }

  // Pressed again, "Добави към отчета" replaces what it added before while
  // the report area holds it unchanged, wherever the student wrote around
  // it; once changed or gone, the new lines go at the end, and the note
  // below the buttons says which happened.
  void addingAgain_data() {
    QTest::addColumn<QString>("between");  // what happens between the two presses
    QTest::addColumn<bool>("replaced");
    QTest::newRow("nothing: the same lines, once") << "nothing" << true;
    QTest::newRow("computed again with σz = 30: the new lines only") << "recompute" << true;
    QTest::newRow("a line typed after them: replaced in place") << "line after" << true;
    QTest::newRow("a line of them edited: both, the edited first") << "edit" << false;
    QTest::newRow("a new report: after it") << "new report" << false;
  }
  void addingAgain() {
    QFETCH(QString, between);
    QFETCH(bool, replaced);
    setExercise("100", "20", "-20");
    main_.click("Button2");
    const QStringList report = ReportLines(*main_.reportArea());
    openAndCompute();
    const QStringList first = shownLines();
    control<QPushButton>("Button8")->click();
    QCOMPARE(ReportLines(*main_.reportArea()), report + first);
    QCOMPARE(control<QLabel>("AddNote")->text(), QString::fromStdString(AdditionNote(AdditionKind::kAdded)));

    QStringList before = report + first;  // the report area before the second press
    QStringList after;                    // what the second press leaves
    if (between == "recompute") {
      field("Edit6")->setText("30");
      control<QPushButton>("Button7")->click();
      QVERIFY(shownLines() != first);
      QCOMPARE(control<QLabel>("AddNote")->text(), QString());  // it spoke of the lines shown before
    } else if (between == "line after") {
      AppendLine(*main_.reportArea(), QStringLiteral("моя бележка"));
      field("Edit6")->setText("30");
      control<QPushButton>("Button7")->click();
      before.append(QStringLiteral("моя бележка"));
    } else if (between == "edit") {
      QTextCursor cursor(main_.reportArea()->document()->findBlockByNumber(int(report.size()) + 2));
      cursor.movePosition(QTextCursor::EndOfBlock);
      cursor.insertText(QStringLiteral(" (виж)"));
      before[report.size() + 2] += QStringLiteral(" (виж)");
    } else if (between == "new report") {
      main_.click("Button2");
      before = report;
    }
    QCOMPARE(ReportLines(*main_.reportArea()), before);
    const QStringList second = shownLines();
    control<QPushButton>("Button8")->click();
    if (between == "line after") {
      after = report + second + QStringList{QStringLiteral("моя бележка")};
    } else {
      after = replaced ? report + second : before + second;
    }
    QCOMPARE(ReportLines(*main_.reportArea()), after);
    QCOMPARE(control<QLabel>("AddNote")->text(),
             QString::fromStdString(
                 AdditionNote(replaced ? AdditionKind::kReplaced : AdditionKind::kAppendedAfterChange)));
  }
};

static RegisterTestClass<SpaceWindowTest> registration("SpaceWindowTest");

}  // namespace veltara::gui::testing

#include "space_window_test.moc"
