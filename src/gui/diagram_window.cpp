// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/diagram_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>

#include "core/field_number.h"
#include "diagram/angle_sweep.h"
#include "diagram/construction_steps.h"
#include "diagram/diagram_export.h"
#include "diagram/mohr_model.h"
#include "diagram/notation.h"
#include "qt_bridge/qt_text.h"
#include "gui/bind.h"
#include "gui/language.h"
#include "ui_diagram_window.h"

namespace veltara::gui {
namespace {

// The picture in the report area: 600 × 440 on the screen (6¼ × 4½ inches
// on paper), drawn twice as finely so that it prints sharply.
constexpr QSize kInsertedSize{600, 440};
constexpr double kInsertedRatio = 2;

// One row ties a dialog filter to its format and suffix. The filters are listed in the dialog in
// row order, so a filter's index there is also its row here.
struct FileType {
  const char* filter;
  ImageFormat format;
  const char* suffix;
};
// The first row is the fallback: its suffix is set when the dialog opens, and a filter that is not
// found counts as row 0.
constexpr FileType kFileTypes[] = {
    {"SVG (*.svg)", ImageFormat::kSvg, "svg"},
    {"PDF (*.pdf)", ImageFormat::kPdf, "pdf"},
    {"PNG (*.png)", ImageFormat::kPng, "png"},
};

// A line edit as wide as it must be to show `text` whole, as its style
// frames it: the text, QLineEdit's 2 px on either side and the cursor.
int FieldWidthFor(const QLineEdit& field, const QString& text) {
  QStyleOptionFrame option;
  option.initFrom(&field);
  option.lineWidth = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field);
  const QMargins margins = field.textMargins() + field.contentsMargins();
  const int inner = field.fontMetrics().horizontalAdvance(text) + 2 * 2 + 1 + margins.left() + margins.right();
  const QSize contents(inner, field.sizeHint().height());
  return field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &field).width();
}

// The Latin form on a line of its own, as the window's notes have it.
QString SolveFirst() { return ToQt(SayOnTwoLines(WordsOf(TextId::kSolveFirstNote), WindowLanguage())); }

}  // namespace

DiagramWindow::DiagramWindow(QTextEdit& reportArea, UseAngle useAngle, QWidget* parent)
    : QWidget(parent, Qt::Window),
      ui_(std::make_unique<Ui::DiagramWindow>()),
      reportArea_(reportArea),
      useAngle_(std::move(useAngle)) {
  ui_->setupUi(this);
  // Its designed size where the screen has room for it, else what fits,
  // title bar and panels included.
  if (const QScreen* screen = reportArea.screen()) {
    resize(size().boundedTo(screen->availableGeometry().size() - QSize(40, 80)));
  }
  ui_->View->setMessage(SolveFirst());
  view_.language = WindowLanguage();
  // The explorer's field and lines hold their longest texts whole.
  ui_->Theta->setMinimumWidth(FieldWidthFor(*ui_->Theta, QString::fromUtf8(diagram::kWidestTheta)));
  const QString widestLine = ToQt(diagram::WidestValueLine());
  for (QLabel* line : {ui_->ThetaBn, ui_->ThetaTn}) {
    line->setMinimumWidth(line->fontMetrics().horizontalAdvance(widestLine));
  }
  for (QPushButton* button : {ui_->SaveButton, ui_->CopyButton, ui_->InsertButton}) button->setEnabled(false);
  for (QWidget* control : {static_cast<QWidget*>(ui_->StepPrevious), static_cast<QWidget*>(ui_->StepNext),
                           static_cast<QWidget*>(ui_->StepAll), static_cast<QWidget*>(ui_->Theta),
                           static_cast<QWidget*>(ui_->UseTheta)}) {
    control->setEnabled(false);
  }
  for (QCheckBox* box : {ui_->ShowConstruction, ui_->ShowElements, ui_->ShowLabels}) {
    connect(box, &QCheckBox::toggled, this, &DiagramWindow::showParts);
  }
  Bind(ui_->SaveButton, &QPushButton::clicked, this, &DiagramWindow::SaveClick);
  Bind(ui_->CopyButton, &QPushButton::clicked, this, &DiagramWindow::CopyClick);
  Bind(ui_->InsertButton, &QPushButton::clicked, this, &DiagramWindow::InsertClick);
  Bind(ui_->StepPrevious, &QPushButton::clicked, this, &DiagramWindow::StepPreviousClick);
  Bind(ui_->StepNext, &QPushButton::clicked, this, &DiagramWindow::StepNextClick);
  Bind(ui_->StepAll, &QPushButton::clicked, this, &DiagramWindow::StepAllClick);
  Bind(ui_->UseTheta, &QPushButton::clicked, this, &DiagramWindow::UseThetaClick);
  connect(ui_->Theta, &QLineEdit::returnPressed, this, &DiagramWindow::ThetaEntered);
  const std::pair<QPushButton*, const char*> snaps[] = {{ui_->SnapAlpha, "α"},
                                                         {ui_->SnapAlfa1, "alfa1"},
                                                         {ui_->SnapAlfa2, "alfa2"},
                                                         {ui_->SnapTmax, "Tmax"},
                                                         {ui_->SnapTmin, "Tmin"}};
  for (const auto& [button, name] : snaps) {
    connect(button, &QPushButton::clicked, this, [this, name = name] { snapTo(name); });
  }
  showSnapNames();
  connect(ui_->View, &DiagramView::angleDragged, this, [this](const QString& theta) { showTheta(ToCore(theta)); });
  connect(ui_->View, &DiagramView::angleStepped, this, &DiagramWindow::stepAngle);
  // The steps' keys, wherever the focus is in the window; the arrows alone
  // belong to the picture's θ (diagram_view.h).
  const std::pair<QKeySequence, void (DiagramWindow::*)()> keys[] = {
      {QKeySequence(Qt::CTRL | Qt::Key_Left), &DiagramWindow::StepPreviousClick},
      {QKeySequence(Qt::CTRL | Qt::Key_Right), &DiagramWindow::StepNextClick},
      {QKeySequence(Qt::CTRL | Qt::Key_End), &DiagramWindow::StepAllClick}};
  for (const auto& [key, handler] : keys) {
    auto* shortcut = new QShortcut(key, this);
    connect(shortcut, &QShortcut::activated, this, [this, handler = handler] {
      if (ui_->View->model()) (this->*handler)();
    });
  }
  showStep(diagram::kAllSteps);
}

DiagramWindow::~DiagramWindow() = default;

void DiagramWindow::showFigures(const StressFigures& figures) {
  // The same numbers draw the same picture: a report solved again as it was
  // costs no drawing.
  if (shown_ == figures) return;
  shown_ = figures;
  ui_->View->setModel(diagram::BuildMohrModel(figures, nullptr, WindowLanguage()));
  for (QWidget* control : {static_cast<QWidget*>(ui_->SaveButton), static_cast<QWidget*>(ui_->CopyButton),
                           static_cast<QWidget*>(ui_->InsertButton), static_cast<QWidget*>(ui_->StepPrevious),
                           static_cast<QWidget*>(ui_->StepNext), static_cast<QWidget*>(ui_->StepAll),
                           static_cast<QWidget*>(ui_->Theta), static_cast<QWidget*>(ui_->UseTheta)}) {
    control->setEnabled(true);
  }
  // The snaps of this report: an angle it did not reach has none.
  const std::vector<diagram::SnapAngle> snaps = diagram::SnapAngles(figures);
  const std::pair<QPushButton*, const char*> buttons[] = {{ui_->SnapAlpha, "α"},
                                                           {ui_->SnapAlfa1, "alfa1"},
                                                           {ui_->SnapAlfa2, "alfa2"},
                                                           {ui_->SnapTmax, "Tmax"},
                                                           {ui_->SnapTmin, "Tmin"}};
  for (const auto& [button, name] : buttons) {
    button->setEnabled(std::any_of(snaps.begin(), snaps.end(),
                                   [name = name](const diagram::SnapAngle& s) { return std::string(s.name) == name; }));
  }
  if (!view_.theta) ui_->Theta->setText(ToQt(figures.inputs.alphaText));
  showView();
}

// Replaces the earlier ghosts, so an empty list clears them. The answers are passed on unfiltered,
// right ones included.
void DiagramWindow::showAnswers(const std::vector<StudentAnswer>& answers) {
  view_.ghosts.clear();
  for (const StudentAnswer& answer : answers) view_.ghosts.push_back({answer.quantity, answer.text});
  showView();
}

void DiagramWindow::open() {
  if (isVisible()) {
    // raise() only changes the stacking order; activateWindow() asks for the keyboard focus as
    // well.
    raise();
    activateWindow();
    return;
  }
  show();
}

void DiagramWindow::closeEvent(QCloseEvent* event) {
  // Only the place and size (and the student's answers) outlive a closing:
  // the next opening shows the whole picture.
  for (QCheckBox* box : {ui_->ShowConstruction, ui_->ShowElements, ui_->ShowLabels}) box->setChecked(true);
  // This also ends the explorer and puts α back into the field. The ghosts remain, since showStep
  // does not touch them.
  showStep(diagram::kAllSteps);
  QWidget::closeEvent(event);
}

void DiagramWindow::StepPreviousClick() { showStep(diagram::PreviousStep(view_.step)); }

void DiagramWindow::StepNextClick() { showStep(diagram::NextStep(view_.step)); }

void DiagramWindow::StepAllClick() { showStep(diagram::kAllSteps); }

// θ takes either decimal mark, as every field of ours; a text that is no
// number goes on as it is, and steps from α.
void DiagramWindow::ThetaEntered() {
  const std::string typed = ToCore(ui_->Theta->text());
  showTheta(FieldNumberText(typed).value_or(typed));
}

// The α box keeps the locale's separator: θ goes there as the report reads it.
void DiagramWindow::UseThetaClick() {
  const std::string typed = ToCore(ui_->Theta->text());
  if (useAngle_) useAngle_(ToQt(FieldNumberText(typed).value_or(typed)));
}

void DiagramWindow::showStep(int step) {
  view_.step = step;
  view_.theta.reset();
  if (const auto& model = ui_->View->model()) ui_->Theta->setText(ToQt(model->figures.inputs.alphaText));
  showStepLabel();
  showView();
}

void DiagramWindow::showStepLabel() {
  const int step = view_.step;
  const Words words = step == diagram::kAllSteps
                          ? WordsOf(TextId::kWholePictureStep)
                          : WordsOf(TextId::kStepShown, {Words::Same(std::to_string(step)),
                                                         Words::Same(std::to_string(diagram::kStepCount))});
  ui_->StepLabel->setText(ToQt(Say(words, WindowLanguage())));
}

// The snaps are named as the picture names their angles: the course's
// alfa1 … Tmin by default, in English θp1 … τmin, as the English legend and
// report write them. The key stays the letter it is in the window's design
// (alfa&1 → θp&1, T&max → τ&max), so that no two controls share one.
void DiagramWindow::showSnapNames() {
  if (WindowLanguage() == Language::kBulgarian) return;  // the design's own names
  const std::pair<QPushButton*, const char*> snaps[] = {
      {ui_->SnapAlfa1, "alfa1"}, {ui_->SnapAlfa2, "alfa2"}, {ui_->SnapTmax, "Tmax"}, {ui_->SnapTmin, "Tmin"}};
  for (const auto& [button, name] : snaps) {
    const QString course = button->text();  // "alfa&1", as the design gives it
    const qsizetype fromEnd = course.size() - course.indexOf('&') - 1;
    QString shown = ToQt(diagram::InNotation(name, WindowLanguage()));
    if (course.contains('&')) shown.insert(shown.size() - fromEnd, '&');
    button->setText(shown);
    button->setToolTip(ToQt(diagram::InNotation(name, WindowLanguage())));
    button->setAccessibleName(ToQt(diagram::InNotation(name, WindowLanguage())));
  }
}

void DiagramWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange && ui_) {
    RetranslateKeepingInput(*this, [this] { ui_->retranslateUi(this); });
    showSnapNames();
    view_.language = WindowLanguage();
    ui_->View->setMessage(SolveFirst());
    if (shown_) ui_->View->setModel(diagram::BuildMohrModel(*shown_, nullptr, WindowLanguage()));
    showStepLabel();
    showView();
  }
  QWidget::changeEvent(event);
}

void DiagramWindow::showTheta(std::optional<std::string> theta) {
  view_.theta = std::move(theta);
  if (view_.theta) {
    view_.step = diagram::kAllSteps;
    showStepLabel();
    if (ToCore(ui_->Theta->text()) != *view_.theta) ui_->Theta->setText(ToQt(*view_.theta));
  }
  showView();
}

// The angles are worked out again from the shown model's figures. A name the report has no angle
// for matches nothing and leaves the picture as it is.
void DiagramWindow::snapTo(const char* name) {
  const auto& model = ui_->View->model();
  if (!model) return;
  for (const diagram::SnapAngle& snap : diagram::SnapAngles(model->figures)) {
    if (std::string(snap.name) == name) return showTheta(snap.theta);
  }
}

// Steps from θ, or from α when the explorer is off, which opens it: with α = 30, the ← key sends
// -10 tenths and so asks for 1° less than 30°.
void DiagramWindow::stepAngle(int tenths) {
  const auto& model = ui_->View->model();
  if (!model) return;
  const std::string from = view_.theta.value_or(model->figures.inputs.alphaText);
  // A θ typed that is no number moves from the exercise's α instead.
  if (!diagram::SweepAt(*model, from)) return showTheta(diagram::MovedAngle(model->figures.inputs.alphaText, tenths));
  showTheta(diagram::MovedAngle(from, tenths));
}

void DiagramWindow::showView() {
  ui_->View->setView(view_);
  // The values at θ as text too, for reading aloud and for copying; before
  // θ moves, at the exercise's α, as the field shows it (not at a step).
  std::optional<diagram::AngleSweep> sweep;
  if (const auto& model = ui_->View->model()) {
    if (const std::optional<std::string> angle = diagram::ValuesAngleOf(*model, view_)) {
      sweep = diagram::SweepAt(*model, *angle);
    }
  }
  ui_->ThetaBn->setText(sweep ? ToQt(sweep->bn) : QString());
  ui_->ThetaTn->setText(sweep ? ToQt(sweep->tn) : QString());
}

void DiagramWindow::showParts() {
  // The values are matched by position, so the boxes must stay in the order of DiagramParts'
  // members.
  ui_->View->setParts({ui_->ShowConstruction->isChecked(), ui_->ShowElements->isChecked(),
                       ui_->ShowLabels->isChecked()});
}

void DiagramWindow::SaveClick() {
  QFileDialog dialog(this);
  dialog.setObjectName("DiagramSaveDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QStringList filters;
  for (const FileType& type : kFileTypes) filters.append(QString::fromLatin1(type.filter));
  dialog.setNameFilters(filters);
  // filterSelected comes only once the user picks a type, so the first type's suffix has to be set
  // beforehand.
  dialog.setDefaultSuffix(QString::fromLatin1(kFileTypes[0].suffix));
  // The suffix follows the type the user picks.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    // indexOf() gives -1 for an unknown filter, which max() raises to row 0. The PNG filter has
    // index 2 and so sets "png".
    dialog.setDefaultSuffix(QString::fromLatin1(kFileTypes[std::max<qsizetype>(0, filters.indexOf(filter))].suffix));
  });
  // Set before exec(), which would otherwise make the dialog block every window of the program.
  dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  // A name that ends in a type of its own is saved as that type; any other
  // as the type chosen in the dialog.
  const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
  // With PNG chosen, "circle.pdf" is saved as PDF, while "circle.v2", whose ending is no image
  // type, is saved as PNG.
  const ImageFormat format = ImageFormatForPath(ToCore(path)).value_or(kFileTypes[chosen].format);
  // The view is taken from View, not from view_, because only View's copy carries the parts set by
  // the check boxes. Copying and inserting do the same.
  diagram::SaveDiagram(*ui_->View->model(), ToCore(path), format, diagram::kDefaultImageSize, ui_->View->view());
}

void DiagramWindow::CopyClick() {
  QGuiApplication::clipboard()->setImage(
      diagram::DiagramImage(*ui_->View->model(), diagram::kDefaultImageSize, ui_->View->view()));
}

void DiagramWindow::InsertClick() {
  const QImage image = diagram::DiagramImage(*ui_->View->model(), kInsertedSize, ui_->View->view(), kInsertedRatio);
  // Counting up gives each picture a name of its own, starting with "veltara-diagram:1"; a reused
  // name would replace the resource of an earlier picture.
  const QUrl name(QStringLiteral("veltara-diagram:%1").arg(++inserted_));
  // The text holds only the picture's name, so the document must have the image under that name to
  // draw it.
  reportArea_.document()->addResource(QTextDocument::ImageResource, name, image);
  QTextImageFormat format;
  format.setName(name.toString());
  // Width and height fix the space taken in the text at 600 × 440, however many pixels the image
  // has.
  format.setWidth(kInsertedSize.width());
  format.setHeight(kInsertedSize.height());
  QTextCursor cursor = reportArea_.textCursor();
  cursor.insertImage(format);
  // textCursor() hands out a copy, so the caret is set from it after the insert.
  reportArea_.setTextCursor(cursor);
}

}  // namespace veltara::gui
