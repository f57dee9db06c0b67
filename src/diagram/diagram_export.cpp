// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/diagram_export.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <string>

#include "core/file_store.h"
#include "core/typography.h"
#include "diagram/svg_writer.h"

namespace veltara::diagram {
namespace {

// The document's title, in the picture's language.
QString Title(Language language) { return QString::fromStdString(MohrTitle(language)); }

// Copies the bytes by their count, so the result does not depend on `text` living on;
// RenderDiagram passes a temporary.
QByteArray Bytes(const std::string& text) { return QByteArray(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// The image holds size × pixelRatio pixels while the painter still works in `size` units: 1200 ×
// 880 at ratio 2 gives 2400 × 1760 pixels and the same layout.
QImage DiagramImage(const MohrModel& model, QSize size, const DiagramView& view, double pixelRatio) {
  QImage image(size * pixelRatio, QImage::Format_RGB32);
  image.setDevicePixelRatio(pixelRatio);
  image.setDotsPerMeterX(static_cast<int>(kDesignDpi * pixelRatio / 0.0254));
  image.setDotsPerMeterY(static_cast<int>(kDesignDpi * pixelRatio / 0.0254));
  // A new QImage starts with undefined pixels, so it is filled before anything is painted.
  image.fill(Qt::white);
  QPainter painter(&image);
  DrawMohrDiagram(painter, QRectF(QPointF(0, 0), QSizeF(size)), model, view);
  // The painter has to let go of the image before the image is returned.
  painter.end();
  return image;
}

QByteArray RenderDiagram(const MohrModel& model, ImageFormat format, QSize size, const DiagramView& view) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  const QRectF whole(QPointF(0, 0), QSizeF(size));
  switch (format) {
    case ImageFormat::kSvg:
      return Bytes(WriteSvg(LayOutMohrDiagram(model, view), size.width(), size.height()));
    // The braces matter: the painter is destroyed first, then the writer, so the document is
    // finished in `bytes` before the return below.
    case ImageFormat::kPdf: {
      QPdfWriter pdf(&buffer);
      pdf.setTitle(Title(view.language));
      pdf.setCreator(QStringLiteral("Veltara"));
      pdf.setResolution(static_cast<int>(kDesignDpi));
      // ExactMatch keeps the page at the requested size instead of snapping to a standard format
      // close to it.
      pdf.setPageSize(QPageSize(QSizeF(size) * PointsFromPixels(1), QPageSize::Point, QString(), QPageSize::ExactMatch));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter painter(&pdf);
      DrawMohrDiagram(painter, whole, model, view);
      break;
    }
    case ImageFormat::kPng:
      DiagramImage(model, size, view).save(&buffer, "PNG");
      break;
  }
  return bytes;
}

void SaveDiagram(const MohrModel& model, const std::string& path, ImageFormat format, QSize size,
                 const DiagramView& view) {
  // The whole picture is rendered in memory before StoreFile is called; `bytes` must outlive that
  // call, which gets only a view of it.
  const QByteArray bytes = RenderDiagram(model, format, size, view);
  StoreFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

}  // namespace veltara::diagram
