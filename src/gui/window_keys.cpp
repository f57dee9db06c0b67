// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/window_keys.h"

#include <QAction>
#include <QWidget>

#include "gui/language.h"

namespace veltara::gui {

QString WindowTitle(const WindowKey& key) {
  return QString::fromStdString(Text(key.title, WindowLanguage()));
}

void GiveWindowKeys(QWidget& window, const QList<QAction*>& actions) {
  // The actions' context is their window: an action added to several windows
  // is active in whichever of them is the active one.
  window.addActions(actions);
}

}  // namespace veltara::gui
