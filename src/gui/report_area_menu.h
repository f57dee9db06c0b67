// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report area's context menu: the editor's own items (undo, cut, copy,
// paste, select all, …), then, after a separator, the program's windows
// that work from the report, each with its key, and after another the
// languages the windows can speak.

#include <QList>

class QAction;
class QTextEdit;

namespace veltara::gui {

void ExtendContextMenu(QTextEdit& area, const QList<QAction*>& extra, const QList<QAction*>& languages = {});

}  // namespace veltara::gui
