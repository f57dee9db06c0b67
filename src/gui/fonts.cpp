#include "gui/fonts.h"

#include <QFont>
#include <QLabel>
#include <QWidget>
#include <cmath>

namespace veltara::gui {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kDesignDpi = 96.0;

void UsePixelHeight(QWidget& widget) {
  QFont font = widget.font();
  if (font.pointSizeF() <= 0) return;  // already in pixels
  font.setPixelSize(static_cast<int>(std::lround(font.pointSizeF() * kDesignDpi / kPointsPerInch)));
  widget.setFont(font);
}

}  // namespace

void RegisterFontSubstitutes() {
  QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "Arial", "DejaVu Sans"});
}

void UsePixelHeights(QWidget& window) {
  UsePixelHeight(window);
  for (QWidget* child : window.findChildren<QWidget*>()) {
    // Only a font the definition set on the control itself is in points; the
    // others follow their parent, already in pixels.
    if (child->font().resolveMask() & QFont::SizeResolved) UsePixelHeight(*child);
  }
}

void SizeLabelsToText(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) label->adjustSize();
}

}  // namespace veltara::gui
