// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window_placement.h"

#include <QEvent>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <initializer_list>

namespace veltara::gui {
namespace {

// The part of `window` moved onto `screen`, where it fits.
QRect OntoScreen(QRect window, const QRect& screen) {
  window.moveLeft(std::clamp(window.left(), screen.left(), std::max(screen.left(), screen.right() - window.width() + 1)));
  window.moveTop(std::clamp(window.top(), screen.top(), std::max(screen.top(), screen.bottom() - window.height() + 1)));
  return window;
}

qint64 Covered(const QRect& window, const QRect& main) {
  const QRect both = window.intersected(main);
  return both.isEmpty() ? 0 : qint64(both.width()) * both.height();
}

// Places the window once, on its first Show event: Qt sends it before the
// window system maps the window, so the window appears where it belongs.
class FirstShowPlacer : public QObject {
 public:
  FirstShowPlacer(QWidget& window, const QWidget& mainWindow) : QObject(&window), main_(&mainWindow) {
    window.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !main_) return false;
    auto& window = static_cast<QWidget&>(*watched);
    const QScreen* screen = main_->screen();
    if (screen) {
      // The new window's frame is not known before it is mapped: the main
      // window's borders stand in for it, as the same window manager draws both.
      const QRect mainFrame = main_->frameGeometry();
      const QRect mainInside = main_->geometry();
      const QMargins borders(mainInside.left() - mainFrame.left(), mainInside.top() - mainFrame.top(),
                             mainFrame.right() - mainInside.right(), mainFrame.bottom() - mainInside.bottom());
      const QSize frame = window.size().grownBy(borders);
      // The inside is set, not the frame's corner: how a window system reads
      // a frame position for a window it has not framed yet varies.
      const QRect placed = PlaceBeside(mainFrame, frame, screen->availableGeometry()).marginsRemoved(borders);
      window.setGeometry(QRect(placed.topLeft(), window.size()));
    }
    deleteLater();
    window.removeEventFilter(this);
    return false;
  }

 private:
  QPointer<const QWidget> main_;
};

}  // namespace

QRect PlaceBeside(const QRect& main, const QSize& window, const QRect& screen) {
  const QSize size = window.boundedTo(screen.size());
  const QRect right(QPoint(main.right() + 1, main.top()), size);
  const QRect left(QPoint(main.left() - size.width(), main.top()), size);
  const QRect below(QPoint(main.left(), main.bottom() + 1), size);
  const QRect above(QPoint(main.left(), main.top() - size.height()), size);
  // A side holds the window when the window need not move across the main
  // window to lie on the screen.
  if (right.right() <= screen.right()) return OntoScreen(right, screen);
  if (left.left() >= screen.left()) return OntoScreen(left, screen);
  if (below.bottom() <= screen.bottom()) return OntoScreen(below, screen);

  QRect best;
  qint64 leastCovered = -1;
  for (const QRect& candidate :
       {right, left, below, above, QRect(screen.topLeft(), size), QRect(QPoint(screen.right() - size.width() + 1, screen.top()), size),
        QRect(QPoint(screen.left(), screen.bottom() - size.height() + 1), size),
        QRect(QPoint(screen.right() - size.width() + 1, screen.bottom() - size.height() + 1), size)}) {
    const QRect placed = OntoScreen(candidate, screen);
    const qint64 covered = Covered(placed, main);
    if (leastCovered < 0 || covered < leastCovered) {
      best = placed;
      leastCovered = covered;
    }
  }
  return best;
}

void PlaceBesideOnFirstShow(QWidget& window, const QWidget& mainWindow) { new FirstShowPlacer(window, mainWindow); }

}  // namespace veltara::gui
