// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTranslator>
#include <algorithm>
#include <array>
#include <memory>

#include "core/texts.h"

namespace veltara::gui {
namespace {

// The translators of one language, loaded once; null when its catalogue is
// missing (Qt's without Debian's qt6-translations-l10n: its strings stay
// English).
struct LanguageTranslators {
  bool loaded = false;
  QTranslator* qt = nullptr;       // Qt's own strings (qtbase_bg, qtbase_<code>); none in English
  QTranslator* windows = nullptr;  // our windows' captions (veltara_en, veltara_<code>); none by default
};

struct Translators {
  std::optional<Language> spoken;
  std::array<LanguageTranslators, texts::kLanguageCount> of;  // by the language's value
};

Translators& Installed() {
  static Translators translators;
  return translators;
}

QTranslator* Load(const QString& name, const QString& folder) {
  auto translator = std::make_unique<QTranslator>(qApp);
  if (!translator->load(name, folder)) return nullptr;
  return translator.release();
}

LanguageTranslators& TranslatorsOf(Language language) {
  LanguageTranslators& of = Installed().of[static_cast<std::size_t>(language)];
  if (!of.loaded) {
    of.loaded = true;
    const QString code = LanguageCode(language);
    if (language != Language::kEnglish) {
      of.qt = Load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (language != Language::kBulgarian) of.windows = Load(QStringLiteral("veltara_") + code, QStringLiteral(":/i18n"));
  }
  return of;
}

// The codes of every language the windows speak, as words for a text in any
// language: {"en или bg", "en ili bg", "en or bg"}, a further one's too.
Words CodesInWords() {
  std::string first;
  for (std::size_t i = 0; i + 1 < kAllLanguages.size(); ++i) {
    if (i > 0) first += ", ";
    first += CodeOf(kAllLanguages[i]);
  }
  return WordsOf(TextId::kLanguagesOr, {Words::Same(first), Words::Same(CodeOf(kAllLanguages.back()))});
}

}  // namespace

Language WindowLanguage() { return Installed().spoken.value_or(Language::kBulgarian); }

void SetWindowLanguage(Language language) {
  Translators& installed = Installed();
  if (installed.spoken == language) return;
  // Qt's catalogue holds only Qt's contexts and ours only our windows', so
  // each speaks for its own strings alone; the language spoken before steps
  // aside first.
  if (installed.spoken) {
    const LanguageTranslators& before = TranslatorsOf(*installed.spoken);
    if (before.qt) QCoreApplication::removeTranslator(before.qt);
    if (before.windows) QCoreApplication::removeTranslator(before.windows);
  }
  installed.spoken = language;
  const LanguageTranslators& now = TranslatorsOf(language);
  if (now.windows) QCoreApplication::installTranslator(now.windows);
  if (now.qt) QCoreApplication::installTranslator(now.qt);
}

QString LanguageCode(Language language) { return QString::fromUtf8(CodeOf(language).data(), qsizetype(CodeOf(language).size())); }

std::optional<Language> LanguageFromCode(const QString& code) { return LanguageOfCode(code.toStdString()); }

std::vector<LanguageItem> LanguageMenuItems(Language spoken, std::span<const texts::LanguageCatalogue> table) {
  std::vector<LanguageItem> items;
  for (const texts::LanguageCatalogue& row : table) {
    const Language language = *LanguageOfCode(row.code, table);
    LanguageItem item{language, {}, QString::fromUtf8(row.name.data(), qsizetype(row.name.size()))};
    if (language == Language::kEnglish) {
      // English is named in English in either language, as a language switch
      // names each language in its own words.
      item.objectName = QStringLiteral("EnglishAction");
      item.text = QString::fromStdString(WordsOf(TextId::kDesktopInEnglish).english);
    } else if (language == Language::kBulgarian) {
      item.objectName = QStringLiteral("BulgarianAction");
      item.text = QString::fromStdString(Text(TextId::kDesktopInBulgarian, spoken));
    } else {
      // A further language by its file's "# name:".
      item.objectName = QStringLiteral("LanguageAction_") + QString::fromUtf8(row.code.data(), qsizetype(row.code.size()));
    }
    items.push_back(item);
  }
  // In the languages' order: English, the default, then the files'.
  std::stable_sort(items.begin(), items.end(), [](const LanguageItem& a, const LanguageItem& b) {
    return static_cast<int>(a.language) < static_cast<int>(b.language);
  });
  return items;
}

LanguageArgument ParseLanguageArgument(const std::vector<std::string>& arguments) {
  static const std::string kOption = "--language";
  LanguageArgument result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::optional<std::string> value;
    if (arguments[i] == kOption) {
      value = i + 1 < arguments.size() ? arguments[++i] : std::string();
    } else if (arguments[i].rfind(kOption + "=", 0) == 0) {
      value = arguments[i].substr(kOption.size() + 1);
    }
    if (!value) continue;
    if (const std::optional<Language> language = LanguageFromCode(QString::fromStdString(*value))) {
      result.language = language;
      result.fault.clear();
    } else {
      result.language.reset();
      result.fault = Say(WordsOf(TextId::kDesktopBadLanguage, {Words::Same(*value), CodesInWords()}),
                         Language::kBulgarian);
    }
  }
  return result;
}

void RetranslateKeepingInput(QWidget& window, const std::function<void()>& retranslate) {
  struct Kept {
    QLineEdit* edit;
    QString text;
    int cursor, selectionStart, selectionLength;
    bool modified;
  };
  std::vector<Kept> kept;
  std::vector<std::unique_ptr<QSignalBlocker>> held;
  for (QLineEdit* edit : window.findChildren<QLineEdit*>()) {
    kept.push_back({edit, edit->text(), edit->cursorPosition(), edit->selectionStart(),
                    int(edit->selectedText().size()), edit->isModified()});
    held.push_back(std::make_unique<QSignalBlocker>(edit));
  }
  retranslate();
  for (const Kept& k : kept) {
    if (k.edit->text() != k.text) k.edit->setText(k.text);
    if (k.selectionStart >= 0 && k.selectionLength > 0) {
      k.edit->setSelection(k.selectionStart, k.selectionLength);
    } else {
      k.edit->setCursorPosition(k.cursor);
    }
    k.edit->setModified(k.modified);
  }
}

}  // namespace veltara::gui
