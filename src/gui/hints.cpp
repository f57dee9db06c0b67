// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/hints.h"

#include <QVariant>
#include <QWidget>

namespace veltara::gui {
namespace {

constexpr const char* kHint = "Hint";
constexpr const char* kShowHint = "ShowHint";
constexpr const char* kParentShowHint = "ParentShowHint";

// A control of the definition, as opposed to a part that Qt builds inside one
// (a text box's viewport and scroll bars): only those carry the flag.
bool IsControl(const QWidget* widget) { return widget->property(kShowHint).isValid(); }

bool ShowsHints(const QWidget* widget) { return widget->property(kShowHint).toBool(); }

QString HintText(const QWidget* widget) { return widget->property(kHint).toString(); }

void LoadBelow(QWidget& parent) {
  const bool parentFlag = ShowsHints(&parent);
  for (QObject* object : parent.children()) {
    auto* child = qobject_cast<QWidget*>(object);
    if (!child || child->isWindow()) continue;
    // Qt's own parts have names of their own, starting "qt_", or none.
    const QString name = child->objectName();
    if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
    const QVariant takesParentFlag = child->property(kParentShowHint);
    if (!takesParentFlag.isValid() || takesParentFlag.toBool()) {
      child->setProperty(kShowHint, parentFlag);
    } else if (!child->property(kShowHint).isValid()) {
      child->setProperty(kShowHint, false);
    }
    LoadBelow(*child);
  }
}

}  // namespace

void LoadHintFlags(QWidget& window) {
  if (!window.property(kShowHint).isValid()) window.setProperty(kShowHint, false);
  LoadBelow(window);
}

HintChoice HintAt(QWidget& window, QPoint position) {
  HintChoice choice;
  QWidget* control = window.childAt(position);
  while (control && !IsControl(control)) control = control->parentWidget();
  if (!control) control = &window;
  choice.control = control;

  const QWidget* owner = control;
  while (!ShowsHints(owner)) {
    if (owner == &window) return choice;
    owner = owner->parentWidget();
  }
  for (const QWidget* w = owner; w; w = w == &window ? nullptr : w->parentWidget()) {
    const QString text = HintText(w);
    if (!text.isEmpty()) {
      choice.text = text;
      break;
    }
  }
  return choice;
}

}  // namespace veltara::gui
