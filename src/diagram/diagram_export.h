// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram as a file or an image: SVG (the plain C++ writer, svg_writer.h),
// PDF or PNG (the QPainter back end), each from the one display list. Files are stored through the program's file store, so a
// failed save leaves no partial file and an earlier file as it was.

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <string>
#include "core/image_format.h"
#include "diagram/mohr_drawing.h"

namespace veltara::diagram {

// The size a file gets unless told otherwise: the design's own.
inline constexpr QSize kDefaultImageSize{static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight)};

// The diagram at `size` (pixels; for PDF the page is that many pixels at 96
// dpi) in `format`.
QByteArray RenderDiagram(const MohrModel& model, ImageFormat format, QSize size = kDefaultImageSize,
                         const DiagramView& view = {});

// The diagram as an image `size` pixels large, drawn `pixelRatio` times as
// finely (a picture for the screen or the report area).
QImage DiagramImage(const MohrModel& model, QSize size, const DiagramView& view = {}, double pixelRatio = 1);

// Renders and stores the diagram at `path` in `format`. Throws EFCreateError
// or EStreamError (core/file_store.h).
void SaveDiagram(const MohrModel& model, const std::string& path, ImageFormat format, QSize size = kDefaultImageSize,
                 const DiagramView& view = {});

}  // namespace veltara::diagram
