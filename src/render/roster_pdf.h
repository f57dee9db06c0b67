// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's PDFs from a class roster, drawn with QPainter on a QPdfWriter:
// real text in Liberation Sans (embedded, so Cyrillic is searchable and
// copies), A4, "n / N" at the foot of every page, the document title set.
// The booklet's diagrams come from the diagram window's own drawing routine,
// each drawn into an image and placed on the page.
//
// Part of libveltara-render.so: it needs a QGuiApplication, which the
// module's entry point creates.

#include <QByteArray>

#include "cli/render_module.h"

namespace veltara::cli {

// The whole document, as the bytes of a PDF file.
QByteArray RosterPdf(const RosterPdfRequest& request);

}  // namespace veltara::cli
