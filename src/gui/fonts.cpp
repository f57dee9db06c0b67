// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fonts.h"

#include <fontconfig/fontconfig.h>

#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QWidget>
#include <cmath>
#include <system_error>

#include "core/typography.h"

namespace veltara::gui {
namespace {

const QStringList& StandIns() {
  static const QStringList standIns{QString::fromLatin1(kFontFamily), QStringLiteral("Arimo"),
                                    QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")};
  return standIns;
}

void UseDefinitionFont(QWidget& widget) {
  QFont font = widget.font();
  bool changed = false;
  if (font.family().compare(kDefinitionFamily, Qt::CaseInsensitive) == 0 && StandInFamily() != font.family()) {
    font.setFamily(StandInFamily());
    changed = true;
  }
  if (font.pointSizeF() > 0) {  // else already in pixels
    font.setPixelSize(static_cast<int>(std::lround(PixelsFromPoints(font.pointSizeF()))));
    changed = true;
  }
  if (changed) widget.setFont(font);
}

// Watches one window for a new font of its own.
class WindowFontWatch : public QObject {
 public:
  explicit WindowFontWatch(QWidget& window) : QObject(&window), window_(window) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Setting the adapted font sends a change of its own, which finds nothing
    // left to adapt.
    if (watched == &window_ && event->type() == QEvent::FontChange) UseDefinitionFont(window_);
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

std::thread LoadFontConfigurationAhead() {
  try {
    // The configuration files and the font caches; Qt's first font finds them
    // read. A failure here is Qt's to meet and report, as it would be without.
    return std::thread([] { FcInit(); });
  } catch (const std::system_error&) {
    return {};  // no thread to spare: Qt reads the configuration itself, later
  }
}

void RegisterFontSubstitutes() { QFont::insertSubstitutions(kDefinitionFamily, StandIns()); }

const QString& StandInFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : QStringList{kDefinitionFamily} + StandIns()) {
      if (installed.contains(candidate, Qt::CaseInsensitive)) return candidate;
    }
    return kDefinitionFamily;  // Qt's own fallback then decides
  }();
  return family;
}

QString SavedFamily(const QTextCharFormat& format, const QTextDocument& document) {
  if (format.hasProperty(QTextFormat::FontFamilies)) {
    return format.font().family();
  }
  const QString family = document.defaultFont().family();
  return family == StandInFamily() ? kDefinitionFamily : family;
}

void AdaptWindowFontWhenSet(QWidget& window) { window.installEventFilter(new WindowFontWatch(window)); }

void UseDefinitionFonts(QWidget& window) {
  UseDefinitionFont(window);
  for (QWidget* child : window.findChildren<QWidget*>()) {
    // Only a font the definition set on the control itself is in points or
    // names a family; the others follow their parent, already adapted.
    if (child->font().resolveMask() & (QFont::SizeResolved | QFont::FamilyResolved)) UseDefinitionFont(*child);
  }
}

void SizeLabelsToText(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) label->adjustSize();
}

}  // namespace veltara::gui
