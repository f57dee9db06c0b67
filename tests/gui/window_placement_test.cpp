// SPDX-License-Identifier: GPL-3.0-or-later
// Where a new window of ours opens: PlaceBeside's rule as a table of screens,
// main windows and window sizes, and the windows themselves opening where it
// says on their first showing and where the user left them afterwards.

#include "gui/window_placement.h"

#include <QtTest>

#include "gui/Unit1.h"
#include "gui/diagram_window.h"
#include "gui/self_check_window.h"
#include "gui/space_window.h"
#include "gui_test_support.h"
#include "test_classes.h"

namespace veltara::gui::testing {

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void placeBeside_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("main");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("placed");
    const QRect laptop(0, 0, 1366, 860);
    // The main window's frame where it opens: 247, 109, 643 × 366.
    const QRect main(247, 109, 643, 366);
    QTest::newRow("room on the right: top edges level") << laptop << main << QSize(300, 200)
                                                        << QRect(890, 109, 300, 200);
    QTest::newRow("exactly as wide as the room on the right") << laptop << main << QSize(476, 200)
                                                              << QRect(890, 109, 476, 200);
    QTest::newRow("a pixel too wide for the right, none on the left: below")
        << laptop << main << QSize(477, 200) << QRect(247, 475, 477, 200);
    QTest::newRow("only on the left") << laptop << QRect(900, 109, 400, 366) << QSize(300, 200)
                                      << QRect(600, 109, 300, 200);
    QTest::newRow("only below: left edges level") << laptop << QRect(200, 109, 1000, 366) << QSize(300, 200)
                                                  << QRect(200, 475, 300, 200);
    QTest::newRow("below, moved left to stay on the screen")
        << laptop << QRect(300, 109, 1066, 366) << QSize(1100, 200) << QRect(266, 475, 1100, 200);
    QTest::newRow("on the right, moved up to stay on the screen")
        << QRect(0, 0, 1366, 768) << QRect(100, 500, 643, 200) << QSize(300, 400) << QRect(743, 368, 300, 400);
    QTest::newRow("a second screen right of the first")
        << QRect(1366, 0, 1920, 1080) << QRect(1500, 100, 643, 366) << QSize(300, 200)
        << QRect(2143, 100, 300, 200);
    // 1024 × 640: no side holds 400 × 200. The screen's bottom-left corner
    // covers 153 × 35 of the main window, less than any other place.
    QTest::newRow("no room: where it covers the least")
        << QRect(0, 0, 1024, 640) << main << QSize(400, 200) << QRect(0, 440, 400, 200);
    QTest::newRow("larger than the screen: cut to it") << laptop << main << QSize(2000, 1000)
                                                        << QRect(0, 0, 1366, 860);
  }
  void placeBeside() {
    QFETCH(QRect, screen);
    QFETCH(QRect, main);
    QFETCH(QSize, window);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceBeside(main, window, screen), placed);
  }

  // Each window of ours on its first showing: where PlaceBeside puts it
  // beside the main window, not where the window system or Qt would (a
  // dialog over its parent's middle). Moved and closed, it opens again
  // where it was left.
  void windowsOpenBesideTheMainWindow_data() {
    QTest::addColumn<int>("window");
    QTest::newRow("diagram (F2)") << 0;
    QTest::newRow("self-check (F3)") << 1;
    QTest::newRow("state in space (F4)") << 2;
  }
  void windowsOpenBesideTheMainWindow() {
    QFETCH(int, window);
    MainWindowFixture main;
    main.openWindow();
    void (TForm1::*const open[])() = {&TForm1::ShowDiagramWindow, &TForm1::ShowSelfCheckWindow,
                                      &TForm1::ShowSpaceWindow};
    (main.form().*open[window])();
    QWidget* const shown = window == 0   ? static_cast<QWidget*>(main.form().findChild<DiagramWindow*>())
                           : window == 1 ? static_cast<QWidget*>(main.form().findChild<SelfCheckWindow*>())
                                         : static_cast<QWidget*>(main.form().findChild<SpaceWindow*>());
    QVERIFY(shown);
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QRect screen = main.form().screen()->availableGeometry();
    const QRect expected = PlaceBeside(main.form().frameGeometry(), shown->frameGeometry().size(), screen);
    QCOMPARE(shown->frameGeometry().topLeft(), expected.topLeft());

    const QPoint left = expected.topLeft() + QPoint(13, 7);
    shown->move(left);
    shown->close();
    (main.form().*open[window])();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    QCOMPARE(shown->frameGeometry().topLeft(), left);
    main.closeWindow();
  }
};

static RegisterTestClass<WindowPlacementTest> registration("WindowPlacementTest");

}  // namespace veltara::gui::testing

#include "window_placement_test.moc"
