// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's PDFs from a class roster, drawn with QPainter on a QPdfWriter:
// real text in Liberation Sans (embedded, so Cyrillic is searchable and
// copies), A4, "n / N" at the foot of every page, the document title set.
// The booklet's diagrams come from the diagram window's own drawing routine,
// painted straight onto the page: lines stay sharp at any zoom, every label
// and legend line is text in the same embedded fonts, and a class of hundreds
// stays a few megabytes.
//
// Part of libveltara-render.so: it needs a QGuiApplication, which the
// module's entry point creates.

#include <QByteArray>

#include "cli/render_module.h"

namespace veltara::cli {

// The whole document, as the bytes of a PDF file.
QByteArray RosterPdf(const RosterPdfRequest& request);

}  // namespace veltara::cli
