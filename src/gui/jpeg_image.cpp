// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/jpeg_image.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <span>

namespace veltara::gui {

// Turns JPEG bytes into a QImage: the display depth picks the colour mode, and the pixels decoded
// in that mode are copied into an image that owns its memory, so it outlives the decoder's
// buffers.
picture::ColourMode ColourModeForDepth(int displayDepth) {
  return displayDepth <= 8 ? picture::ColourMode::kPalette : picture::ColourMode::kTrueColour;
}

QImage DecodeJpegImage(const QByteArray& data, picture::ColourMode mode) {
  const picture::DecodedPicture decoded = picture::DecodeJpeg(
      std::span(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size())),
      mode);
  // The decoder's result, not `mode`, picks the format: one byte per pixel is an index into the
  // palette.
  const bool indexed = decoded.bytesPerPixel == 1;
  QImage image(decoded.width, decoded.height, indexed ? QImage::Format_Indexed8 : QImage::Format_RGB888);
  // QImage reports a failed allocation only by being null, and the row copy below would then write
  // through a null pointer.
  if (image.isNull()) throw std::bad_alloc();
  if (indexed) {
    QList<QRgb> colours;
    colours.reserve(static_cast<qsizetype>(decoded.palette.size()));
    for (const auto& [r, g, b] : decoded.palette) colours.append(qRgb(r, g, b));
    image.setColorTable(colours);
  }
  // QImage pads its rows to four bytes; the decoder's are packed.
  const std::size_t rowBytes = std::size_t(decoded.width) * decoded.bytesPerPixel;
  // An RGB picture 5 pixels wide copies 15 bytes into each 16-byte row.
  for (int y = 0; y < decoded.height; ++y) std::memcpy(image.scanLine(y), decoded.row(y), rowBytes);
  return image;
}

}  // namespace veltara::gui
