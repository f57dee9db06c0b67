// SPDX-License-Identifier: GPL-3.0-or-later
// The first start's window: shown beside the main window at a first start
// without taking the focus from the faculty-number box, its buttons opening
// the windows their keys open, and its check box keeping it away at later
// starts, in Veltara's own settings group and nowhere else. The settings
// file lies in the test run's own folder (tests/gui/main.cpp).

#include "gui/first_start_window.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "gui/Unit1.h"
#include "gui/diagram_window.h"
#include "gui/self_check_window.h"
#include "gui/settings.h"
#include "gui/space_window.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

// The settings file as another run of the program reads it.
QSettings SettingsFile() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("veltara"),
                   QStringLiteral("veltara"));
}

}  // namespace

class FirstStartWindowTest : public QObject {
  Q_OBJECT

 private:
  MainWindowFixture main_;

  FirstStartWindow* window() { return main_.form().findChild<FirstStartWindow*>(); }
  template <typename T = QWidget>
  T* control(const char* name) {
    T* found = Control<T>(*window(), name);
    if (!found) qFatal("the window has no control %s of the expected kind", name);
    return found;
  }

 private slots:
  void init() {
    QFile::remove(SettingsFile().fileName());  // every test starts as a first start
    main_.openWindow();
  }
  void cleanup() { main_.closeWindow(); }

  void shownAtTheFirstStartWithoutTakingTheFocus() {
    OpenFirstStartWindow(main_.form());
    FirstStartWindow* opened = window();
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    QVERIFY(opened->isWindow());
    QVERIFY(!opened->isModal());
    QVERIFY(opened->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(opened->windowTitle(), QStringLiteral("Добре дошли (Dobre do6li)"));
    QVERIFY(!control<QCheckBox>("DontShowAgain")->isChecked());

    // The main window keeps the focus in Edit1, with the faculty number
    // selected, so that typing replaces it. The offscreen platform activates
    // every window it shows whatever the window asks; a window manager keeps
    // the activation with the main window (tests/gui/real_window_test.sh),
    // as it is here once it is given back.
    QCOMPARE(main_.form().focusWidget(), main_.control("Edit1"));
    QApplication::setActiveWindow(&main_.form());
    QVERIFY(QTest::qWaitForWindowActive(&main_.form()));
    QCOMPARE(QApplication::focusWidget(), main_.control("Edit1"));
    QCOMPARE(main_.control<QLineEdit>("Edit1")->selectedText(), QStringLiteral("30861"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4711"));
    QCOMPARE(main_.control<QLineEdit>("Edit1")->text(), QStringLiteral("4711"));
  }

  // As the program starts it: asked for right after the main window's
  // show(), it is built only once the main window is on the screen, so
  // nothing of it delays the main window's first frame.
  void builtOnlyOnceTheMainWindowIsExposed() {
    TForm1 form;
    form.show();
    OpenFirstStartWindow(form);
    QVERIFY(!form.findChild<FirstStartWindow*>());
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.findChild<FirstStartWindow*>());
    QVERIFY(QTest::qWaitForWindowExposed(form.findChild<FirstStartWindow*>()));
    QCOMPARE(form.focusWidget(), Control(form, "Edit1"));
  }

  // Each button names its window and its key, and opens that window.
  void buttonsOpenTheirWindows_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("opens");
    QTest::newRow("diagram") << "DiagramButton" << "Кръг на Мор — F2\n(Kryg na Mor)" << "DiagramWindow";
    QTest::newRow("self-check") << "SelfCheckButton" << "Самопроверка — F3\n(Samoproverka)" << "SelfCheckWindow";
    QTest::newRow("state in space") << "SpaceButton"
                                    << "Обемно напрегнато състояние — F4\n(Obemno napregnato systoqnie)"
                                    << "SpaceWindow";
  }
  void buttonsOpenTheirWindows() {
    QFETCH(QString, button);
    QFETCH(QString, caption);
    QFETCH(QString, opens);
    OpenFirstStartWindow(main_.form());
    QVERIFY(window());
    auto* pressed = control<QPushButton>(qPrintable(button));
    QCOMPARE(pressed->text(), caption);
    pressed->click();
    QWidget* opened = nullptr;
    for (QWidget* child : main_.form().findChildren<QWidget*>()) {
      if (QString::fromLatin1(child->metaObject()->className()).endsWith(opens)) opened = child;
    }
    QVERIFY2(opened, qPrintable(opens));
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    QVERIFY(window()->isVisible());  // it stays, for the next button
  }

  // The check box keeps the window away at the next start, and unchecked
  // brings it back; the choice is the settings file's one key, in our group.
  void theCheckBoxKeepsItAway() {
    OpenFirstStartWindow(main_.form());
    QVERIFY(window());
    control<QCheckBox>("DontShowAgain")->click();
    QCOMPARE(SettingsFile().childGroups(), QStringList{"Veltara"});
    QCOMPARE(SettingsFile().allKeys(), QStringList{"Veltara/showFirstStartWindow"});
    QCOMPARE(SettingsFile().value("Veltara/showFirstStartWindow").toBool(), false);
    window()->close();

    // The next start: the main window alone, the focus in Edit1.
    main_.closeWindow();
    main_.openWindow();
    OpenFirstStartWindow(main_.form());
    QVERIFY(!window());
    QCOMPARE(main_.form().focusWidget(), main_.control("Edit1"));

    // A window opened all the same shows the choice, and unchecking undoes it.
    auto* again = new FirstStartWindow(main_.form());
    again->show();
    QVERIFY(control<QCheckBox>("DontShowAgain")->isChecked());
    control<QCheckBox>("DontShowAgain")->click();
    QCOMPARE(SettingsFile().value("Veltara/showFirstStartWindow").toBool(), true);
    QVERIFY(Settings().showFirstStartWindow());
  }

  // Using the main window and its other windows writes nothing: the
  // settings hold our windows' state only, never the main window's.
  void theMainWindowKeepsNothing() {
    main_.click("Button1");
    main_.click("Button2");
    main_.form().ShowDiagramWindow();
    main_.form().move(300, 200);
    main_.closeWindow();
    QVERIFY(!QFile::exists(SettingsFile().fileName()));
    main_.openWindow();
    QCOMPARE(main_.form().frameGeometry().topLeft(), QPoint(247, 109));
  }
};

static RegisterTestClass<FirstStartWindowTest> registration("FirstStartWindowTest");

}  // namespace veltara::gui::testing

#include "first_start_window_test.moc"
