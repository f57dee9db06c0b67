// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/space_window.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

#include "core/exceptions.h"
#include "core/field_number.h"
#include "core/strength_parameters.h"
#include "core/stress_space.h"
#include "diagram/mohr_model.h"
#include "qt_bridge/qt_text.h"
#include "gui/bind.h"
#include "gui/language.h"
#include "ui_space_window.h"

namespace veltara::gui {
namespace {

// The Latin form on a line of its own, as the window's notes have it.
QString ComputeFirst() { return ToQt(SayOnTwoLines(WordsOf(TextId::kComputeFirstNote), WindowLanguage())); }

}  // namespace

SpaceWindow::SpaceWindow(ReadExercise readExercise, AddToReport addToReport, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui_(std::make_unique<Ui::SpaceWindow>()),
      readExercise_(std::move(readExercise)),
      addToReport_(std::move(addToReport)) {
  ui_->setupUi(this);
  // ν and k as the decimal separator writes them, so they read back under any.
  const SpaceTexts defaults = DefaultSpaceTexts();
  ui_->Edit9->setText(ToQt(defaults.nu));
  ui_->Edit10->setText(ToQt(defaults.k));
  ui_->View->setMessage(ComputeFirst());
  ui_->Button8->setEnabled(false);  // nothing to add before the first calculation
  Bind(ui_->Button7, &QPushButton::clicked, this, &SpaceWindow::Button7Click);
  Bind(ui_->Button8, &QPushButton::clicked, this, &SpaceWindow::Button8Click);
  // Enter in any field computes, as the default button does in a dialog.
  for (QLineEdit* field : {ui_->Edit6, ui_->Edit7, ui_->Edit8, ui_->Edit9, ui_->Edit10, ui_->Edit11}) {
    connect(field, &QLineEdit::returnPressed, ui_->Button7, &QPushButton::click);
  }
}

SpaceWindow::~SpaceWindow() = default;

void SpaceWindow::open() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  show();
}

void SpaceWindow::Button7Click() {
  const InitialValues exercise = readExercise_();
  SpaceTexts texts = PlaneSpaceTexts(exercise);
  // Either decimal mark in every field; a text that is no number, or a
  // parameter outside its range, throws naming its field, before anything
  // is shown, so the window stays as it was.
  texts.sigmaZ = ReadFieldNumber("σz", ToCore(ui_->Edit6->text()), WindowLanguage());
  texts.tauYZ = ReadFieldNumber("τyz", ToCore(ui_->Edit7->text()), WindowLanguage());
  texts.tauZX = ReadFieldNumber("τzx", ToCore(ui_->Edit8->text()), WindowLanguage());
  texts.nu = ReadFieldNumber("ν", ToCore(ui_->Edit9->text()), WindowLanguage());
  texts.k = ReadFieldNumber("k", ToCore(ui_->Edit10->text()), WindowLanguage());
  // Blanks alone are no allowable stress, as an empty field is.
  if (!ui_->Edit11->text().trimmed().isEmpty()) {
    texts.allowable = ReadFieldNumber("[σ]", ToCore(ui_->Edit11->text()), WindowLanguage());
  }
  if (const std::optional<ParameterFault> fault = FindParameterFault(texts)) {
    constexpr const char* kNames[] = {"ν", "k", "[σ]"};
    throw EConvertError(ParameterFaultText(*fault, kNames[static_cast<int>(fault->parameter)], WindowLanguage()));
  }
  // Both calculations before anything is shown: a value box of the main
  // window that is no number throws here, as from "Реши:".
  const SpaceSolution solution = SolveSpaceSections(texts, WindowLanguage());
  const StressFigures figures = SolveStressReport(exercise, WindowLanguage()).figures;

  shown_.clear();
  for (const ReportEvent& event : solution.sections) {
    if (event.isLine()) shown_.append(ToQt(event.text));
  }
  ui_->Sections->setPlainText(shown_.join('\n'));
  ui_->Button8->setEnabled(true);
  ui_->AddNote->clear();  // it spoke of lines no longer shown
  drawPicture(figures, solution.figures);
}

void SpaceWindow::Button8Click() {
  if (shown_.isEmpty() || !addToReport_) return;
  const AdditionKind kind = addToReport_(shown_, added_);
  added_ = shown_;
  note_ = kind;
  ui_->AddNote->setText(ToQt(AdditionNote(kind, WindowLanguage())));
}

void SpaceWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && ui_) {
    // The sections shown stay as they were written; the next "Compute"
    // writes them in the new language.
    RetranslateKeepingInput(*this, [this] { ui_->retranslateUi(this); });
    ui_->View->setMessage(ComputeFirst());
    if (drawn_) drawPicture(drawn_->first, drawn_->second);
    if (note_ && !ui_->AddNote->text().isEmpty()) ui_->AddNote->setText(ToQt(AdditionNote(*note_, WindowLanguage())));
  }
  QWidget::changeEvent(event);
}

void SpaceWindow::drawPicture(const StressFigures& figures, const SpaceFigures& space) {
  drawn_.emplace(figures, space);
  ui_->View->setModel(diagram::BuildMohrModel(figures, &space, WindowLanguage()));
}

}  // namespace veltara::gui
