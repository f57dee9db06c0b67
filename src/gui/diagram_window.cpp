// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/diagram_window.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextImageFormat>
#include <QUrl>

#include "diagram/diagram_export.h"
#include "diagram/mohr_model.h"
#include "qt_bridge/qt_text.h"
#include "gui/bind.h"
#include "ui_diagram_window.h"

namespace veltara::gui {
namespace {

const char* const kSolveFirst = "Първо натиснете „Реши:“ в главния прозорец.\n(Pyrvo natisnete „Re6i:“ v glavniq prozorec.)";

// The picture in the report area: 600 × 440 on the screen (6¼ × 4½ inches
// on paper), drawn twice as finely so that it prints sharply.
constexpr QSize kInsertedSize{600, 440};
constexpr double kInsertedRatio = 2;

struct FileType {
  const char* filter;
  ImageFormat format;
  const char* suffix;
};
constexpr FileType kFileTypes[] = {
    {"SVG (*.svg)", ImageFormat::kSvg, "svg"},
    {"PDF (*.pdf)", ImageFormat::kPdf, "pdf"},
    {"PNG (*.png)", ImageFormat::kPng, "png"},
};

}  // namespace

DiagramWindow::DiagramWindow(QTextEdit& reportArea, QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::DiagramWindow>()), reportArea_(reportArea) {
  ui_->setupUi(this);
  // Its designed size where the screen has room for it, else what fits,
  // title bar and panels included.
  if (const QScreen* screen = reportArea.screen()) {
    resize(size().boundedTo(screen->availableGeometry().size() - QSize(40, 80)));
  }
  ui_->View->setMessage(QString::fromUtf8(kSolveFirst));
  for (QPushButton* button : {ui_->SaveButton, ui_->CopyButton, ui_->InsertButton}) button->setEnabled(false);
  for (QCheckBox* box : {ui_->ShowConstruction, ui_->ShowElements, ui_->ShowLabels}) {
    connect(box, &QCheckBox::toggled, this, &DiagramWindow::showParts);
  }
  Bind(ui_->SaveButton, &QPushButton::clicked, this, &DiagramWindow::SaveClick);
  Bind(ui_->CopyButton, &QPushButton::clicked, this, &DiagramWindow::CopyClick);
  Bind(ui_->InsertButton, &QPushButton::clicked, this, &DiagramWindow::InsertClick);
}

DiagramWindow::~DiagramWindow() = default;

void DiagramWindow::showFigures(const StressFigures& figures) {
  // The same numbers draw the same picture: a report solved again as it was
  // costs no drawing.
  if (shown_ == figures) return;
  shown_ = figures;
  ui_->View->setModel(diagram::BuildMohrModel(figures));
  for (QPushButton* button : {ui_->SaveButton, ui_->CopyButton, ui_->InsertButton}) button->setEnabled(true);
}

void DiagramWindow::open() {
  if (isVisible()) {
    raise();
    activateWindow();
    return;
  }
  show();
}

void DiagramWindow::closeEvent(QCloseEvent* event) {
  // Only the place and size outlive a closing: the next opening shows everything.
  for (QCheckBox* box : {ui_->ShowConstruction, ui_->ShowElements, ui_->ShowLabels}) box->setChecked(true);
  QWidget::closeEvent(event);
}

void DiagramWindow::showParts() {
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
  dialog.setDefaultSuffix(QString::fromLatin1(kFileTypes[0].suffix));
  // The suffix follows the type the user picks.
  connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, filters](const QString& filter) {
    dialog.setDefaultSuffix(QString::fromLatin1(kFileTypes[std::max<qsizetype>(0, filters.indexOf(filter))].suffix));
  });
  dialog.setWindowModality(Qt::WindowModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QString path = dialog.selectedFiles().first();
  // A name that ends in a type of its own is saved as that type; any other
  // as the type chosen in the dialog.
  const qsizetype chosen = std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()));
  const ImageFormat format = ImageFormatForPath(ToCore(path)).value_or(kFileTypes[chosen].format);
  diagram::SaveDiagram(*ui_->View->model(), ToCore(path), format, diagram::kDefaultImageSize, ui_->View->view());
}

void DiagramWindow::CopyClick() {
  QGuiApplication::clipboard()->setImage(
      diagram::DiagramImage(*ui_->View->model(), diagram::kDefaultImageSize, ui_->View->view()));
}

void DiagramWindow::InsertClick() {
  const QImage image = diagram::DiagramImage(*ui_->View->model(), kInsertedSize, ui_->View->view(), kInsertedRatio);
  const QUrl name(QStringLiteral("veltara-diagram:%1").arg(++inserted_));
  reportArea_.document()->addResource(QTextDocument::ImageResource, name, image);
  QTextImageFormat format;
  format.setName(name.toString());
  format.setWidth(kInsertedSize.width());
  format.setHeight(kInsertedSize.height());
  QTextCursor cursor = reportArea_.textCursor();
  cursor.insertImage(format);
  reportArea_.setTextCursor(cursor);
}

}  // namespace veltara::gui
