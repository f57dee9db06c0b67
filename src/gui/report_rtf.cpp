// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_rtf.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextImageFormat>
#include <QUrl>
#include <QTextDocument>
#include <QTextEdit>
#include <cmath>
#include <optional>

#include "core/file_store.h"
#include "core/typography.h"
#include "qt_bridge/qt_text.h"
#include "gui/fonts.h"

namespace veltara::gui {
namespace {

constexpr double kTwipsPerPixel = 1440.0 / kDesignDpi;

rtf::Color ToRtf(const QColor& color) {
  return {static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
          static_cast<std::uint8_t>(color.blue())};
}

rtf::Alignment ToRtf(Qt::Alignment alignment) {
  if (alignment & Qt::AlignJustify) return rtf::Alignment::kJustify;
  if (alignment & Qt::AlignHCenter) return rtf::Alignment::kCenter;
  if (alignment & (Qt::AlignRight | Qt::AlignTrailing)) return rtf::Alignment::kRight;
  return rtf::Alignment::kLeft;
}

// The picture a fragment's character stands for, as the area shows it; none
// when the document does not hold it (a name it cannot load).
std::optional<rtf::Picture> PictureOf(const QTextDocument& document, const QTextImageFormat& format) {
  const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(format.name()));
  QImage image;
  if (resource.canConvert<QImage>()) image = resource.value<QImage>();
  if (image.isNull() && resource.canConvert<QPixmap>()) image = resource.value<QPixmap>().toImage();
  if (image.isNull()) return std::nullopt;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // Shown at the format's size where it has one, else at the image's own.
  const QSizeF shown(format.width() > 0 ? format.width() : image.width() / image.devicePixelRatio(),
                     format.height() > 0 ? format.height() : image.height() / image.devicePixelRatio());
  return rtf::Picture{std::string(png.constData(), static_cast<std::size_t>(png.size())), image.width(),
                      image.height(), static_cast<int>(std::lround(shown.width() * kTwipsPerPixel)),
                      static_cast<int>(std::lround(shown.height() * kTwipsPerPixel))};
}

}  // namespace

int HalfPointsOf(const QFont& font) {
  if (font.pointSizeF() > 0) return static_cast<int>(std::lround(font.pointSizeF() * 2));
  const int pixels = font.pixelSize();
  // The whole point size that turns into this pixel height at 96 dpi, as the
  // window definitions' sizes do (8 pt → 11 px); else the nearest half point.
  const long points = std::lround(PointsFromPixels(pixels));
  if (std::lround(PixelsFromPoints(points)) == pixels) return static_cast<int>(points * 2);
  return static_cast<int>(std::lround(2 * PointsFromPixels(pixels)));
}

std::vector<rtf::Paragraph> DocumentParagraphs(const QTextDocument& document, const rtf::Color& textColor) {
  std::vector<rtf::Paragraph> paragraphs;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    rtf::Paragraph& paragraph = paragraphs.emplace_back();
    paragraph.alignment = ToRtf(block.blockFormat().alignment());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat format = fragment.charFormat();
      // A run states only what differs from the document; the rest is the
      // area's own font.
      const QFont font = format.font().resolve(document.defaultFont());
      rtf::Run run;
      run.format.fontFamily = ToCore(SavedFamily(format, document));
      run.format.halfPoints = HalfPointsOf(font);
      run.format.bold = font.bold();
      run.format.italic = font.italic();
      run.format.underline = font.underline();
      run.format.strikeOut = font.strikeOut();
      run.format.color = format.foreground().style() == Qt::NoBrush ? textColor : ToRtf(format.foreground().color());
      if (format.isImageFormat()) {
        // One picture per character: equal pictures side by side share a fragment.
        if (std::optional<rtf::Picture> picture = PictureOf(document, format.toImageFormat())) {
          run.picture = std::move(picture);
          paragraph.runs.insert(paragraph.runs.end(), static_cast<std::size_t>(fragment.length()), run);
          continue;
        }
      }
      run.text = ToCore(fragment.text());
      paragraph.runs.push_back(std::move(run));
    }
    if (paragraph.runs.empty()) {
      // An empty line keeps the format it would give to text typed into it.
      const QFont font = block.charFormat().font().resolve(document.defaultFont());
      rtf::Run& run = paragraph.runs.emplace_back();
      run.format.fontFamily = ToCore(SavedFamily(block.charFormat(), document));
      run.format.halfPoints = HalfPointsOf(font);
      run.format.color = textColor;
    }
  }
  return paragraphs;
}

std::string ReportAreaRtf(const QTextEdit& area) {
  return rtf::WriteDocument(DocumentParagraphs(*area.document(), ToRtf(area.palette().color(QPalette::Text))));
}

void StoreReportArea(const QTextEdit& area, const QString& path) {
  StoreFile(ToCore(path), ReportAreaRtf(area));
}

}  // namespace veltara::gui
