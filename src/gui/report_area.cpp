// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report_area.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <string>
#include <vector>

#include "qt_bridge/qt_text.h"

namespace veltara::gui {

void AppendLine(QTextEdit& area, const QString& line) {
  QTextDocument& document = *area.document();
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  // The last block is empty exactly when the area is empty or its text ends
  // with a line break; otherwise the user left a line open at the end.
  const bool lastLineOpen = !document.lastBlock().text().isEmpty();
  const QString inserted = lastLineOpen ? QChar('\n') + line : line + QChar('\n');
  const int expected = cursor.position() + static_cast<int>(inserted.size());
  cursor.insertText(inserted);
  area.setTextCursor(cursor);
  // A document with a block limit drops lines from the top as new ones come:
  // then the caret no longer stands behind the inserted text, and the line
  // did not go in as asked.
  if (area.textCursor().position() != expected) throw EOutOfResources(kLineInsertionError);
}

void ClearReportArea(QTextEdit& area) { area.clear(); }

QStringList ReportLines(const QTextEdit& area) {
  QStringList lines;
  for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
    lines.append(block.text());
  }
  if (lines.back().isEmpty()) lines.removeLast();  // a document has at least one block
  return lines;
}

AdditionKind AddLines(QTextEdit& area, const QStringList& lines, const QStringList& addedBefore) {
  auto toCore = [](const QStringList& texts) {
    std::vector<std::string> converted;
    for (const QString& text : texts) converted.push_back(ToCore(text));
    return converted;
  };
  const AdditionPlan plan = PlanAddition(toCore(ReportLines(area)), toCore(addedBefore));
  if (plan.count == 0) {
    for (const QString& line : lines) AppendLine(area, line);
    return plan.kind;
  }
  QTextDocument& document = *area.document();
  QTextCursor cursor(document.findBlockByNumber(static_cast<int>(plan.first)));
  const QTextBlock after = document.findBlockByNumber(static_cast<int>(plan.first + plan.count));
  // Up to the line after the run, so that line keeps its own line; a run at
  // the very end, with no line break after it, keeps having none.
  if (after.isValid()) {
    cursor.setPosition(after.position(), QTextCursor::KeepAnchor);
  } else {
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  }
  cursor.beginEditBlock();
  cursor.insertText(lines.join(QChar('\n')) + (after.isValid() ? QStringLiteral("\n") : QString()));
  cursor.endEditBlock();
  area.setTextCursor(cursor);
  return plan.kind;
}

}  // namespace veltara::gui
