// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report area as a Rich Text Format document: every line a paragraph, in
// order, each run of text with its own font, size, style and colour, whether
// the program wrote it or the user typed, pasted or formatted it by hand.

#include <QString>
#include <string>
#include <vector>

#include "core/rtf_writer.h"

class QFont;
class QTextDocument;
class QTextEdit;

namespace veltara::gui {

// A font's size in half points. Sizes given in pixels (the window fonts) are
// read at 96 dpi, the density the layout was drawn for, so 11 px is 8 pt and
// 13 px is 10 pt, the sizes the window definitions started from.
int HalfPointsOf(const QFont& font);

// The paragraphs of `document`; text without a colour of its own takes
// `textColor`, the colour the area shows it in.
std::vector<rtf::Paragraph> DocumentParagraphs(const QTextDocument& document, const rtf::Color& textColor);

// The whole report area as an RTF document.
std::string ReportAreaRtf(const QTextEdit& area);

// Stores the report area as an RTF file at `path`, whatever its extension,
// replacing a file that is there. Throws EFCreateError or EStreamError
// (core/file_store.h); a failed save leaves an earlier file as it was.
void StoreReportArea(const QTextEdit& area, const QString& path);

}  // namespace veltara::gui
