// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report area: the rich text of the main window that the calculation
// handlers write line by line, the user may edit, and the report output stores
// and prints. Its text is a list of lines; an empty row after a final line
// break is not a line.

#include <QString>
#include <QStringList>

#include "core/exceptions.h"
#include "core/report_addition.h"

class QTextEdit;

namespace veltara::gui {

// The report area could not take an appended line in full.
class EOutOfResources : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* kLineInsertionError = "RichEdit line insertion error";

// Appends `line` (a text without line breaks) as the new last line. Text the
// user typed at the end without pressing Enter stays a line of its own: the
// new text goes after a line break. An empty text adds an empty line. The
// caret ends right behind the new text; when it does not (the document did not
// keep everything), throws EOutOfResources with kLineInsertionError.
void AppendLine(QTextEdit& area, const QString& line);

// Removes all text and formatting: the report area is empty.
void ClearReportArea(QTextEdit& area);

// The lines of the report area as they read, without the empty row that a
// final line break leaves.
QStringList ReportLines(const QTextEdit& area);

// Adds `lines` to the report area by PlanAddition (core/report_addition.h):
// in place of `addedBefore`, the lines the previous addition put in, where
// the area still holds them unchanged, else at the end as AppendLine does.
// A replacement is one step for Undo. The caret ends behind the new lines.
AdditionKind AddLines(QTextEdit& area, const QStringList& lines, const QStringList& addedBefore);

}  // namespace veltara::gui
