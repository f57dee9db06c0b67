// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/about.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QShowEvent>
#include <string>

#include "core/texts.h"
#include "qt_bridge/qt_text.h"
#include "gui/fonts.h"
#include "gui/language.h"
#include "ui_about.h"

namespace veltara::gui {
namespace {

// The outer top-left corner of the window on the screen at its first showing.
constexpr QPoint kPlacement{310, 66};

// The licence, with the credits: shown when the pointer rests on them and
// read out by screen readers, so the window's picture and texts stay as
// they are. Its identifier ends the first line; the Latin form has a line
// of its own.
QString Licence(Language language) {
  const Words words = WordsOf(TextId::kLicenceNote);
  const std::string spdx = " (GPL-3.0-or-later)";
  // English, or a further language whose file has the row: one form.
  if (const std::string& own = OwnFormOf(words, language); !own.empty()) return ToQt(own + spdx);
  return ToQt(words.bulgarian + spdx + "\n(" + words.latin + ")");
}

// White text on black in every state of the window, so the boxes read the
// same whether the window is active or not.
void PaintWhiteOnBlack(QWidget& control) {
  QPalette palette = control.palette();
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) palette.setColor(role, Qt::black);
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) palette.setColor(role, Qt::white);
  control.setPalette(palette);
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TForm2>()) {
  AdaptWindowFontWhenSet(*this);
  ui_->setupUi(this);
  UseDefinitionFonts(*this);
  retranslate();
  for (QWidget* box : std::initializer_list<QWidget*>{ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Edit1}) {
    PaintWhiteOnBlack(*box);
  }
  // A line edit without a frame leaves its background to the style, and not
  // every style fills it.
  ui_->Edit1->setAutoFillBackground(true);

  // A dialog frame with the close box alone.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(size());
  // Moving it also keeps Qt from centring it over the main window at each
  // showing: from now on it opens wherever it was last.
  move(kPlacement);
}

TForm2::~TForm2() = default;

void TForm2::retranslate() {
  const bool english = WindowLanguage() == Language::kEnglish;
  // In English the Latin lines would repeat the English ones: they stand
  // empty.
  if (english) {
    ui_->Label3->clear();
    ui_->Label4->clear();
  }
  // Widths fitted to the texts; the heights stay the definition's, the line
  // heights of MS Sans Serif (13 at 8 points, 16 at 10 points bold), which
  // its stand-in misses by a pixel.
  for (QLabel* label : findChildren<QLabel*>()) label->resize(label->sizeHint().width(), label->height());
  const QString licence = Licence(WindowLanguage());
  for (QWidget* credit : std::initializer_list<QWidget*>{ui_->Label1, ui_->Label3}) {
    credit->setToolTip(licence);
    credit->setAccessibleDescription(licence);
  }
}

void TForm2::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && ui_) {
    RetranslateKeepingInput(*this, [this] { ui_->retranslateUi(this); });
    retranslate();
  }
  QDialog::changeEvent(event);
}

int TForm2::ShowModal() {
  // Window managers usually activate the window a dialog belonged to when it
  // closes, but nothing obliges them (nor Qt's offscreen platform) to.
  QPointer<QWidget> active = QApplication::activeWindow();
  const int result = exec();
  if (active && active->isVisible()) active->activateWindow();
  return result;
}

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ui_->Edit1->setFocus(Qt::TabFocusReason);
  ui_->Edit1->selectAll();
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  // QDialog closes on Escape; this window handles no key of its own.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace veltara::gui
