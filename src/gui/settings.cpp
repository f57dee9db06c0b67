// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings.h"

namespace veltara::gui {
namespace {

// Every key sits below the one group, so that a later setting (the language,
// say) joins it and nothing else of the file is ours.
const QString kShowFirstStartWindow = QStringLiteral("Veltara/showFirstStartWindow");

}  // namespace

// Named here rather than through the application's organisation name, which
// the program leaves unset: the file's place depends on nothing else.
Settings::Settings()
    : store_(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("veltara"), QStringLiteral("veltara")) {}

bool Settings::showFirstStartWindow() const { return store_.value(kShowFirstStartWindow, true).toBool(); }

void Settings::setShowFirstStartWindow(bool show) {
  store_.setValue(kShowFirstStartWindow, show);
  store_.sync();
}

}  // namespace veltara::gui
