// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_area_menu.h"

#include <QAction>
#include <QMenu>
#include <QScrollBar>
#include <QTextEdit>
#include <memory>

namespace veltara::gui {

// Switches the editor to custom menu requests and answers each with a freshly built menu.
void ExtendContextMenu(QTextEdit& area, const QList<QAction*>& extra, const QList<QAction*>& languages) {
  area.setContextMenuPolicy(Qt::CustomContextMenu);
  // The lists are captured by value because the handler outlives this call; the connection ends
  // with the area.
  QObject::connect(&area, &QWidget::customContextMenuRequested, &area, [&area, extra, languages](const QPoint& at) {
    // `at` is in the viewport; the editor's own menu wants document coordinates.
    const QPoint inDocument = at + QPoint(area.horizontalScrollBar()->value(), area.verticalScrollBar()->value());
    std::unique_ptr<QMenu> menu(area.createStandardContextMenu(inDocument));
    menu->setObjectName("ReportAreaMenu");
    menu->addSeparator();
    // addActions takes no ownership, so the actions survive this menu's deletion.
    menu->addActions(extra);
    if (!languages.isEmpty()) {
      menu->addSeparator();
      menu->addActions(languages);
    }
    // Blocks until the menu closes, so it is not destroyed while open.
    menu->exec(area.viewport()->mapToGlobal(at));
  });
}

}  // namespace veltara::gui
