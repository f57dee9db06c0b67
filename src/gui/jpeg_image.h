// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// JPEG pictures as QImages, decoded by libjpeg (picture/jpeg_decoder.h) and not
// by Qt's image plug-ins.

#include <QByteArray>
#include <QImage>

#include "picture/jpeg_decoder.h"

namespace veltara::gui {

// The colour depth to decode for a display of `displayDepth` bits per pixel:
// a palette of 236 colours at 8 bits or fewer, else 24-bit colour.
picture::ColourMode ColourModeForDepth(int displayDepth);

// The picture in `data` at full size: Format_RGB888, or Format_Indexed8 with
// its colour table. Throws EJPEG for data that is no whole JPEG picture.
QImage DecodeJpegImage(const QByteArray& data, picture::ColourMode mode);

}  // namespace veltara::gui
