// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/picture_box.h"

#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <span>

#include "core/exceptions.h"
#include "qt_bridge/qt_text.h"
#include "gui/application.h"
#include "gui/jpeg_image.h"
#include "picture/jpeg_decoder.h"

namespace veltara::gui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setSource(const QString& path) {
  source_ = path;
  data_.clear();
  readFailure_ = nullptr;
  decoded_ = false;
  picture_ = QImage();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    readFailure_ = std::make_exception_ptr(
        Exception(ToCore(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()))));
    return;
  }
  data_ = file.readAll();
  try {
    const picture::PictureSize size = picture::ReadJpegSize(
        std::span(reinterpret_cast<const std::uint8_t*>(data_.constData()), static_cast<std::size_t>(data_.size())));
    resize(size.width, size.height);
  } catch (const EJPEG&) {
    // Not even a header: the first paint decodes, fails the same way and
    // reports it; the widget keeps the size it was given.
  }
  update();
}

void PictureBox::decode() {
  decoded_ = true;
  std::exception_ptr failure = readFailure_;
  if (!failure) {
    try {
      const int depth = screen() ? screen()->depth() : 32;
      picture_ = DecodeJpegImage(data_, ColourModeForDepth(depth));
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // The error box runs an input loop of its own; opened from inside a paint it
  // would paint this window again while Qt is still painting it.
  if (failure) QTimer::singleShot(0, qApp, [failure] { Application::HandleException(failure); });
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (!decoded_) decode();
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

}  // namespace veltara::gui
