// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/language.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTranslator>
#include <memory>

#include "core/texts.h"

namespace veltara::gui {
namespace {

struct Translators {
  std::optional<Language> spoken;
  QTranslator* qt = nullptr;       // Qt's own strings in Bulgarian (qtbase_bg)
  QTranslator* windows = nullptr;  // our windows' captions in English (veltara_en)
};

Translators& Installed() {
  static Translators translators;
  return translators;
}

// A translator kept by the application, loaded once; null when its catalogue
// is missing (Qt's without Debian's qt6-translations-l10n: its strings stay
// English).
QTranslator* Load(QTranslator*& slot, const QString& name, const QString& folder) {
  if (!slot) {
    auto translator = std::make_unique<QTranslator>(qApp);
    if (!translator->load(name, folder)) return nullptr;
    slot = translator.release();
  }
  return slot;
}

}  // namespace

Language WindowLanguage() { return Installed().spoken.value_or(Language::kBulgarian); }

void SetWindowLanguage(Language language) {
  Translators& installed = Installed();
  if (installed.spoken == language) return;
  installed.spoken = language;
  // Qt's catalogue holds only Qt's contexts and ours only our windows', so
  // each speaks for its own strings alone.
  QTranslator* qt = Load(installed.qt, QStringLiteral("qtbase_bg"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  QTranslator* windows = Load(installed.windows, QStringLiteral("veltara_en"), QStringLiteral(":/i18n"));
  if (language == Language::kEnglish) {
    if (qt) QCoreApplication::removeTranslator(qt);
    if (windows) QCoreApplication::installTranslator(windows);
  } else {
    if (windows) QCoreApplication::removeTranslator(windows);
    if (qt) QCoreApplication::installTranslator(qt);
  }
}

QString LanguageCode(Language language) {
  return language == Language::kEnglish ? QStringLiteral("en") : QStringLiteral("bg");
}

std::optional<Language> LanguageFromCode(const QString& code) {
  if (code == QLatin1String("en")) return Language::kEnglish;
  if (code == QLatin1String("bg")) return Language::kBulgarian;
  return std::nullopt;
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
      result.fault = Say(WordsOf(TextId::kDesktopBadLanguage, {Words::Same(*value)}), Language::kBulgarian);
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
