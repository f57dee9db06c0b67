// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a new window of ours opens: beside the main window, on the main
// window's screen, so that it hides none of the boxes and the report.
//
// Rectangles are frames (title bar and borders included) in screen
// coordinates; `screen` is the screen's available area (without panels).
//
//   1. to the right of the main window, top edges level;
//   2. else to its left, top edges level;
//   3. else below it, left edges level;
//   4. else wherever on the screen it covers the least of the main window
//      (of equal places, the first of: right, left, below, above, the
//      screen's corners).
// In 1–3 the window is moved up or sideways as far as needed to lie wholly
// on the screen. A window larger than the screen is placed at its size cut
// to the screen's.
//
//   main (247,109 660×400), window 300×200, screen 0,0 1366×860 → 907,109 300×200 (right)
//   main (600,109 660×400), same window and screen             → 300,109 300×200 (left)

#include <QRect>
#include <QSize>

class QWidget;

namespace veltara::gui {

QRect PlaceBeside(const QRect& main, const QSize& window, const QRect& screen);

// Places `window` by PlaceBeside beside `mainWindow` when it is first shown;
// later showings leave it where the user left it.
void PlaceBesideOnFirstShow(QWidget& window, const QWidget& mainWindow);

}  // namespace veltara::gui
