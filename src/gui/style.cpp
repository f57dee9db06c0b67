// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/style.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <algorithm>

namespace veltara::gui {
namespace {

constexpr int kBlockGap = 2;
constexpr int kInset = 2;

// Whole blocks only, as many as the position covers, each about two thirds as
// wide as the bar is high.
void DrawBlocks(const QStyleOptionProgressBar& bar, QPainter& painter) {
  const QRect area = bar.rect.adjusted(kInset, kInset, -kInset, -kInset);
  const qint64 range = qint64(bar.maximum) - bar.minimum;
  if (area.isEmpty() || range <= 0) return;
  const qint64 done = std::clamp<qint64>(qint64(bar.progress) - bar.minimum, 0, range);
  const int filled = static_cast<int>(done * area.width() / range);
  const int block = std::max(3, area.height() * 2 / 3);
  for (int x = 0; x + block <= filled; x += block + kBlockGap) {
    painter.fillRect(QRect(area.left() + x, area.top(), block, area.height()), bar.palette.highlight());
  }
}

}  // namespace

int VeltaraStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return kHintPauseMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void VeltaraStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (element == CE_ProgressBarContents) {
    if (const auto* bar = qstyleoption_cast<const QStyleOptionProgressBar*>(option)) {
      DrawBlocks(*bar, *painter);
      return;
    }
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

QStyle* ClassicGroupBoxStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    // Qt asks the style under the pointer for the hint pause, so this one
    // keeps the program's timing too.
    style = new VeltaraStyle(QStyleFactory::create(QStringLiteral("Windows")));
    style->setParent(qApp);
  }
  return style;
}

}  // namespace veltara::gui
