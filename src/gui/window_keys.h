// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the windows that work from the report, and of the students'
// guide (F1), in one table: the main
// window makes one action of each row, and every non-modal window of ours
// carries all of those actions, so that F1, F2, F3 and F4 open their windows
// wherever the focus is, not only in the main window. A window added to the
// table has its key in every window at once.
//
//   kWindowKeys ─ TForm1 (actions) ─▶ its own keys, the report area's menu,
//                                     the first start's buttons,
//                                     GiveWindowKeys ─▶ every other window of ours

#include <QKeySequence>
#include <QList>
#include <QString>

#include "core/texts.h"

class QAction;
class QWidget;

namespace veltara::gui {

struct WindowKey {
  const char* actionName;  // the action's object name, for tests and the buttons that trigger it
  TextId title;            // the window's title, as the menu item and the button say it
  Qt::Key key;
};

inline constexpr WindowKey kWindowKeys[] = {
    {"DiagramAction", TextId::kWindowDiagram, Qt::Key_F2},
    {"SelfCheckAction", TextId::kWindowSelfCheck, Qt::Key_F3},
    {"SpaceAction", TextId::kWindowSpace, Qt::Key_F4},
    {"HelpAction", TextId::kWindowHelp, Qt::Key_F1},
};

// "Кръг на Мор (Kryg na Mor)", or "Mohr's circle" in English: the menu item's
// text in the windows' language, the same as the window's title.
QString WindowTitle(const WindowKey& key);

// Gives `window` the actions' keys: each works while `window` is the active
// window, whichever of its controls has the focus.
void GiveWindowKeys(QWidget& window, const QList<QAction*>& actions);

}  // namespace veltara::gui
