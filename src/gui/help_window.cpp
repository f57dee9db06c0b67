// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/help_window.h"

#include <QEvent>
#include <QFile>
#include <QKeySequence>
#include <QShortcut>

#include "gui/language.h"
#include "ui_help_window.h"

namespace veltara::gui {

QString StudentsGuide(Language language) {
  // A further language's guide is students.<code>.md; the default's while
  // it has none.
  QFile guide(language == Language::kEnglish ? QStringLiteral(":/help/students.md")
                                             : QStringLiteral(":/help/students.%1.md").arg(LanguageCode(language)));
  if (!guide.exists()) guide.setFileName(QStringLiteral(":/help/students.bg.md"));
  if (!guide.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(guide.readAll());
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::HelpWindow>()) {
  ui_->setupUi(this);
  // Escape wherever the focus is: the guide's browser has no use for it.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  showGuide();
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::open() {
  show();
  raise();
  activateWindow();
}

void HelpWindow::showGuide() { ui_->Guide->setMarkdown(StudentsGuide(WindowLanguage())); }

void HelpWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    ui_->retranslateUi(this);
    showGuide();
  }
  QWidget::changeEvent(event);
}

}  // namespace veltara::gui
