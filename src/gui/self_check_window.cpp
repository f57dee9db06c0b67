// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/self_check_window.h"

#include <QColor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/field_number.h"
#include "core/initial_values.h"
#include "diagram/notation.h"
#include "qt_bridge/qt_text.h"
#include "gui/Unit1.h"
#include "gui/bind.h"
#include "gui/fonts.h"
#include "gui/language.h"
#include "ui_self_check_window.h"

namespace veltara::gui {
namespace {

// Dark enough to read on the window's grey; the mark and the word say the
// same for whoever cannot tell the colours apart.
const QColor kRightColour(0, 112, 0);
const QColor kWrongColour(176, 0, 0);
const QColor kNotDefinedColour(96, 96, 96);

QColor ColourOf(Verdict verdict) {
  switch (verdict) {
    case Verdict::Right: return kRightColour;
    case Verdict::Wrong: return kWrongColour;
    case Verdict::NotDefined: return kNotDefinedColour;
  }
  return kNotDefinedColour;
}

// The main window's value box `name`. Its controls are its own; the names are
// fixed by its window definition, so reading them needs nothing of the main
// window beyond what it already is.
QString ValueBoxText(TForm1& mainWindow, const char* name) {
  auto* box = mainWindow.findChild<QLineEdit*>(QString::fromLatin1(name));
  return box ? box->text() : QString();
}

// CheckFieldAnswers, an answer box that holds no number named in the windows'
// language: the check names it in the default form, after the value boxes.
std::vector<AnswerCheck> CheckAnswersNamingFaults(const InitialValues& exercise, std::vector<StudentAnswer>& answers) {
  if (WindowLanguage() == Language::kBulgarian) return CheckFieldAnswers(exercise, answers);
  const std::vector<StudentAnswer> typed = answers;
  try {
    return CheckFieldAnswers(exercise, answers);
  } catch (const EConvertError& fault) {
    for (const StudentAnswer& answer : typed) {
      const char* name = AnswerName(answer.quantity);
      if (fault.message() == FieldErrorText(name, answer.text)) {
        throw EConvertError(FieldErrorText(name, answer.text, WindowLanguage()));
      }
    }
    throw;
  }
}

}  // namespace

SelfCheckWindow::SelfCheckWindow(TForm1& mainWindow)
    : QDialog(&mainWindow), ui_(std::make_unique<Ui::SelfCheckWindow>()), main_(mainWindow) {
  AdaptWindowFontWhenSet(*this);
  ui_->setupUi(this);
  UseDefinitionFonts(*this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(size());
  setModal(false);

  const std::array<QLineEdit*, 8> answers{ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4,
                                          ui_->Edit5, ui_->Edit6, ui_->Edit7, ui_->Edit8};
  const std::array<QLabel*, 8> verdicts{ui_->Label9,  ui_->Label10, ui_->Label11, ui_->Label12,
                                        ui_->Label13, ui_->Label14, ui_->Label15, ui_->Label16};
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i] = {kAnswerableQuantities[i], answers[i], verdicts[i], {}};

  Bind(ui_->Button1, &QPushButton::clicked, this, &SelfCheckWindow::Button1Click);
  Bind(ui_->Button2, &QPushButton::clicked, this, &SelfCheckWindow::Button2Click);
  showNotation();
}

// The answers are named as the report names them: the course's Bn … Bsr by
// default, in English σn(α) … σavg, as the English report prints them.
void SelfCheckWindow::showNotation() {
  if (WindowLanguage() == Language::kBulgarian) return;  // the design's own names
  const auto said = [](const QString& text) { return ToQt(diagram::InNotation(ToCore(text), WindowLanguage())); };
  for (QLabel* caption : {ui_->Label1, ui_->Label2, ui_->Label3, ui_->Label4, ui_->Label5, ui_->Label6, ui_->Label7,
                          ui_->Label8}) {
    caption->setText(said(caption->text()));
    caption->adjustSize();  // sized to its text, as the design's labels are
    caption->setAccessibleName(said(caption->accessibleName()));
  }
  for (Row& row : rows_) {
    row.answer->setAccessibleName(said(row.answer->accessibleName()));
    row.verdict->setAccessibleName(said(row.verdict->accessibleName()));
  }
}

SelfCheckWindow::~SelfCheckWindow() = default;

void SelfCheckWindow::ShowWindow() {
  const bool first = !isVisible() && !focusWidget();
  show();
  raise();
  activateWindow();
  if (first) ui_->Edit1->setFocus(Qt::TabFocusReason);
}

void SelfCheckWindow::Button1Click() {
  // Old verdicts go first: after a failure none may stand for answers or an
  // exercise that were not checked.
  clearVerdicts();
  const InitialValues exercise{ToCore(ValueBoxText(main_, "Edit2")), ToCore(ValueBoxText(main_, "Edit3")),
                               ToCore(ValueBoxText(main_, "Edit4")), ToCore(ValueBoxText(main_, "Edit5"))};
  std::vector<StudentAnswer> answers;
  std::vector<Row*> checked;
  for (Row& row : rows_) {
    if (row.answer->text().trimmed().isEmpty()) continue;
    answers.push_back({row.quantity, ToCore(row.answer->text())});
    checked.push_back(&row);
  }
  if (answers.empty()) return;
  // Either decimal mark, as a calculator writes it; the answers come back
  // as the report reads them.
  const std::vector<AnswerCheck> checks = CheckAnswersNamingFaults(exercise, answers);
  for (std::size_t i = 0; i < checks.size(); ++i) showVerdict(*checked[i], checks[i]);
  emit answersChecked(answers);
}

void SelfCheckWindow::Button2Click() { main_.Button2Click(); }

void SelfCheckWindow::clearVerdicts() {
  for (Row& row : rows_) {
    row.check.reset();
    row.verdict->clear();
    row.answer->setAccessibleDescription(QString());
  }
}

void SelfCheckWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && ui_) {
    RetranslateKeepingInput(*this, [this] { ui_->retranslateUi(this); });
    showNotation();
    for (Row& row : rows_) {
      if (row.check) showVerdict(row, *row.check);
    }
  }
  QDialog::changeEvent(event);
}

void SelfCheckWindow::showVerdict(Row& row, const AnswerCheck& check) {
  row.check = check;
  const QString text = ToQt(VerdictText(check, WindowLanguage()));
  QPalette palette = row.verdict->palette();
  palette.setColor(QPalette::WindowText, ColourOf(check.verdict));
  row.verdict->setPalette(palette);
  row.verdict->setText(text);
  // A screen reader on the answer box hears its verdict too.
  row.answer->setAccessibleDescription(text);
}

}  // namespace veltara::gui
