// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The class report of veltara-report --grade, drawn with QPainter on a
// QPdfWriter as the sheets are: real text in Liberation Sans, A4, "n / N" at
// every foot. The first page gives the class's figures (teacher/
// class_statistics.h): the share of right answers per quantity, the named
// mistakes from the most common down, and a histogram of the grades drawn as
// lines and rectangles, so it stays sharp at any zoom. Then a page for each
// graded student: the keys, the grade, and every answer with its verdict.
//
// Part of libveltara-render.so: it needs a QGuiApplication.

#include <QByteArray>

#include "cli/render_module.h"

namespace veltara::cli {

QByteArray ClassReportPdf(const ClassReportRequest& request);

}  // namespace veltara::cli
