// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/settings.h"

#include "gui/language.h"

namespace veltara::gui {
namespace {

// Every key sits below the one group, so that a later setting (the language,
// say) joins it and nothing else of the file is ours.
const QString kShowFirstStartWindow = QStringLiteral("Veltara/showFirstStartWindow");
const QString kLanguage = QStringLiteral("Veltara/language");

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

Language Settings::language() const {
  return LanguageFromCode(store_.value(kLanguage).toString()).value_or(Language::kBulgarian);
}

void Settings::setLanguage(Language language) {
  store_.setValue(kLanguage, LanguageCode(language));
  store_.sync();
}

}  // namespace veltara::gui
