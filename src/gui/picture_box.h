// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture on a window, the kind of the About window's Image1: a JPEG file
// (or Qt resource) shown at its own size, unscaled, from the widget's
// top-left corner.
//
// The widget takes its size from the picture's header as soon as it is given
// the file, but decodes the picture only when it is first painted, and keeps
// the decoded image for every later paint. The colour depth follows the
// screen the widget is on at that first paint (jpeg_image.h).
//
// A file that cannot be read or decoded leaves the widget blank, and its error
// goes to the default error display once, after that paint has ended.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>
#include <exception>

namespace veltara::gui {

class PictureBox : public QWidget {
  Q_OBJECT
  Q_PROPERTY(QString source READ source WRITE setSource)

 public:
  explicit PictureBox(QWidget* parent = nullptr);

  QString source() const { return source_; }
  // Reads the file at `path` and sizes the widget to its picture.
  void setSource(const QString& path);

  // The decoded picture; null before the first paint and after a failure.
  const QImage& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void decode();

  QString source_;
  QByteArray data_;
  std::exception_ptr readFailure_;
  bool decoded_ = false;  // tried, whether or not it worked
  QImage picture_;
};

}  // namespace veltara::gui
