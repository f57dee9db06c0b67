// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' keys from every window of ours: F2, F3 and F4 open the
// diagram, the self-check and the state in space whichever of our non-modal
// windows is active, as a table of every window and every key.

#include "gui/window_keys.h"

#include <QAction>
#include <QtTest>

#include "gui/Unit1.h"
#include "gui/diagram_window.h"
#include "gui/first_start_window.h"
#include "gui/help_window.h"
#include "gui/self_check_window.h"
#include "gui/settings.h"
#include "gui/space_window.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {
namespace {

// Checks that F1 to F4 each bring up their window from whichever window has the focus, and that
// the main window's actions agree with the shared key table. The data function crosses six source
// windows with four keys into 24 rows, and each row runs against a main window opened afresh. A
// row opens its source window, makes it active, sends the key there and then looks for the target.
// The enumerators travel through the table as plain ints and are cast back on use.
enum Window { kMain, kDiagram, kSelfCheck, kSpace, kFirstStart, kHelp };

// The search goes through the main window's children by type, so a window that has not been
// created yet gives null.
QWidget* Find(TForm1& form, Window window) {
  switch (window) {
    case kMain: return &form;
    case kDiagram: return form.findChild<DiagramWindow*>();
    case kSelfCheck: return form.findChild<SelfCheckWindow*>();
    case kSpace: return form.findChild<SpaceWindow*>();
    case kFirstStart: return form.findChild<FirstStartWindow*>();
    case kHelp: return form.findChild<HelpWindow*>();
  }
  return nullptr;
}

void Open(TForm1& form, Window window) {
  switch (window) {
    // The fixture has already opened it in init().
    case kMain: break;
    case kDiagram: form.ShowDiagramWindow(); break;
    case kSelfCheck: form.ShowSelfCheckWindow(); break;
    case kSpace: form.ShowSpaceWindow(); break;
    case kFirstStart:
      Settings().setShowFirstStartWindow(true);
      OpenFirstStartWindow(form);
      break;
    case kHelp: form.ShowHelpWindow(); break;
  }
}

}  // namespace

class WindowKeysTest : public QObject {
  Q_OBJECT

 private:
  MainWindowFixture main_;

 private slots:
  // Qt Test calls this before every data row, so windows opened by one row do not carry over into
  // the next.
  void init() { main_.openWindow(); }
  void cleanup() { main_.closeWindow(); }

  // The table's rows are the main window's actions, in order, with their keys.
  void theActionsAreTheTable() {
    const QList<QAction*>& actions = main_.form().windowActions();
    // Compared first because a failed QCOMPARE leaves the function, which keeps the loop from
    // indexing past the shorter list.
    QCOMPARE(actions.size(), qsizetype(std::size(kWindowKeys)));
    for (std::size_t i = 0; i < std::size(kWindowKeys); ++i) {
      QCOMPARE(actions[i]->objectName(), QString::fromLatin1(kWindowKeys[i].actionName));
      QCOMPARE(actions[i]->shortcut(), QKeySequence(kWindowKeys[i].key));
      QCOMPARE(actions[i]->text(), WindowTitle(kWindowKeys[i]));
    }
  }

  void keysFromEveryWindow_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("opens");
    const std::pair<const char*, Window> windows[] = {{"main window", kMain},
                                                      {"diagram", kDiagram},
                                                      {"self-check", kSelfCheck},
                                                      {"state in space", kSpace},
                                                      {"first start", kFirstStart},
                                                      {"guide", kHelp}};
    const std::pair<Qt::Key, Window> keys[] = {
        {Qt::Key_F1, kHelp}, {Qt::Key_F2, kDiagram}, {Qt::Key_F3, kSelfCheck}, {Qt::Key_F4, kSpace}};
    for (const auto& [name, from] : windows) {
      for (const auto& [key, opens] : keys) {
        // Qt numbers the function keys consecutively, so Key_F3 gives 2 + 1 and the row reads "F3
        // in the diagram".
        QTest::addRow("F%d in the %s", int(key - Qt::Key_F1 + 1), name) << int(from) << int(key) << int(opens);
      }
    }
  }
  void keysFromEveryWindow() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, opens);
    TForm1& form = main_.form();
    Open(form, Window(from));
    QWidget* const source = Find(form, Window(from));
    QVERIFY(source);
    QVERIFY(QTest::qWaitForWindowExposed(source));
    // The offscreen platform does not hand the activation over by itself.
    QApplication::setActiveWindow(source);
    QVERIFY(QTest::qWaitForWindowActive(source));
    const bool openBefore = Find(form, Window(opens)) && Find(form, Window(opens))->isVisible();
    // For F2 in the guide the diagram must still be closed, or its showing later would prove
    // nothing; for F2 in the diagram it is already open and must stay so.
    QCOMPARE(openBefore, from == opens);

    // The key goes to the child holding the focus, as a real key press would, or to the window
    // itself if none does.
    QTest::keyClick(source->focusWidget() ? source->focusWidget() : source, Qt::Key(key));
    // Looked up again, since the key press may have just created the window.
    QWidget* const opened = Find(form, Window(opens));
    QVERIFY2(opened, "the key opened no window");
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    QVERIFY(opened->isVisible());
  }
};

// Runs before main() and adds only a factory; the test object is built when the factory is called.
static RegisterTestClass<WindowKeysTest> registration("WindowKeysTest");

}  // namespace veltara::gui::testing

#include "window_keys_test.moc"
