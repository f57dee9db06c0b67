// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows' language: Bulgarian with its Latin transliteration (the
// default), or English when the user chooses it.
//
//   veltara --language en|bg ─┐ (that run only)
//   Settings().language() ────┴─▶ SetWindowLanguage ─▶ Qt's translators
//   the report area's menu ─────▶ SetWindowLanguage + Settings().setLanguage
//
// The captions of our Designer files come from Qt's own mechanism: uic's
// retranslateUi asks the translator installed here (veltara_en.qm, made from
// the catalogue by scripts/gen_ts.py), and Qt's own strings come from Qt's
// catalogue (qtbase_bg) in Bulgarian only. Texts a window sets in code are
// asked of the core in WindowLanguage(). Installing a translator sends every
// widget QEvent::LanguageChange; each window of ours then retranslates.

#include <QString>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/presentation.h"
#include "core/texts/catalogue.h"

class QWidget;

namespace veltara::gui {

// The language the windows speak now.
Language WindowLanguage();

// Installs the translators of `language` (a no-op when it is spoken already);
// every widget then receives QEvent::LanguageChange.
void SetWindowLanguage(Language language);

// "en", "bg" or a further language's code (its catalogue file's), the codes
// of the settings and of --language.
QString LanguageCode(Language language);
std::optional<Language> LanguageFromCode(const QString& code);

// The report area's language items, one per language of `table` (the
// generated one, or a test's) in the languages' order: English named in
// English, the default in the spoken language, a further language by its
// file's "# name:".
struct LanguageItem {
  Language language;
  QString objectName, text;
};
std::vector<LanguageItem> LanguageMenuItems(Language spoken,
                                            std::span<const texts::LanguageCatalogue> table = texts::kLanguages);

// The language an argument list asks for: "--language en" or
// "--language=bg"; none when it asks for none. `fault` names a bad or missing
// value, in the default bilingual form; the last --language counts.
struct LanguageArgument {
  std::optional<Language> language;
  std::string fault;
};
LanguageArgument ParseLanguageArgument(const std::vector<std::string>& arguments);

// Runs `retranslate` (a window's uic retranslateUi) keeping what the user
// typed: uic sets the text boxes to their Designer texts again, so each line
// edit's text, cursor and selection are put back, with their signals held.
// (A text area that uic fills, the main window's report area, is the
// window's own to keep.)
void RetranslateKeepingInput(QWidget& window, const std::function<void()>& retranslate);

}  // namespace veltara::gui
