// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/class_report_pdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <string>
#include <vector>

#include "qt_bridge/qt_text.h"
#include "render/pdf_layout.h"
#include "teacher/class_statistics.h"
#include "teacher/grades_csv.h"

namespace veltara::cli {
namespace {

using teacher::AnswerGrade;
using teacher::ClassAnswers;
using teacher::ClassStatistics;
using teacher::KeyColumn;
using teacher::Outcome;
using teacher::StudentGrade;

// Of the 190 points, 14 go to the count above the bars and 16 to the ranges below, so the highest
// bar is 190 - 14 - 16 = 160 points tall.
constexpr double kHistogramHeight = 190;  // points, labels included
constexpr double kHistogramLabels = 16;   // points below the bars for their ranges
constexpr double kHistogramCounts = 14;   // points above the highest bar for its count

// The separator is the decimal separator from the presentation, passed in by each caller, so the
// numbers here don't depend on a process-wide setting.
QString Points(double value, char32_t separator) { return ToQt(teacher::PointsText(value, separator)); }

// Puts the count first, as in "3 × " followed by the mistake's words in the document's language.
QString MistakeLine(const teacher::MistakeCount& counted, Language language) {
  const QString count = QString::number(counted.count) + QStringLiteral(" × ");
  return count + ToQt(Say(MistakeWords(counted.mistake), language));
}

// Fills the class page from top to bottom. Its newPage() has to come first, because a Layout
// starts without pages and each later call adds to the last one. The histogram only gets its place
// here; DrawHistogram paints it once all pages are laid out.
void Summary(Layout& layout, const ClassStatistics& statistics, const std::string& answersName,
             const Presentation& presentation) {
  layout.newPage();
  layout.text(Said(TextId::kClassResults, presentation.language), Style::kHeading);
  if (!answersName.empty()) layout.text(layout.elided(ToQt(answersName), Style::kLabel, 1.8), Style::kLabel);
  layout.space(10);
  layout.text(Said(TextId::kGradedStudents, presentation.language) + QStringLiteral(": ") +
                  QString::number(statistics.graded),
              Style::kBody);
  layout.text(Said(TextId::kRowsWithoutExercise, presentation.language) + QStringLiteral(": ") +
                  QString::number(statistics.unmatched),
              Style::kBody);
  layout.text(Said(TextId::kMeanResult, presentation.language) + QStringLiteral(": ") +
                  Points(statistics.meanPercent, presentation.separator) + QStringLiteral(" %"),
              Style::kBody);

  layout.space(14);
  layout.text(Said(TextId::kRightByQuantity, presentation.language) + QStringLiteral(":"),
              Style::kStrongLabel);
  layout.space(4);
  // The arg() calls belong to the last literal alone, so a percent sign elsewhere in the line is
  // never taken for a place marker. With 18 right answers among 24 students the line ends in " %
  // (18 / 24)", and the follow-on count is added only when it is above zero.
  for (const teacher::QuantityShare& share : statistics.shares) {
    QString line = QString::fromLatin1(AnswerName(share.quantity)) + QStringLiteral(": ") +
                   Points(share.percentRight(), presentation.separator) + QStringLiteral(" % (%1 / %2)").arg(share.right).arg(share.students);
    if (share.followOn > 0) {
      line += QStringLiteral("; ") + Said(TextId::kFollowOnAnswers, presentation.language) +
              QStringLiteral(": %1").arg(share.followOn);
    }
    layout.text(line, Style::kBody);
  }

  layout.space(14);
  layout.text(Said(TextId::kNamedMistakes, presentation.language) + QStringLiteral(":"), Style::kStrongLabel);
  layout.space(4);
  // A dash stands in for an empty list, so the heading above it is not left with nothing below.
  if (statistics.mistakes.empty()) layout.text(QStringLiteral("—"), Style::kBody);
  for (const teacher::MistakeCount& counted : statistics.mistakes) layout.text(MistakeLine(counted, presentation.language), Style::kBody);

  layout.space(14);
  layout.text(Said(TextId::kGradeDistribution, presentation.language) + QStringLiteral(" (%):"),
              Style::kStrongLabel);
  layout.space(6);
  // Index 0 is the document's only picture, and the drawing callback does not read it. The height
  // has to cover the counts and the ranges as well as the bars, since DrawHistogram takes both
  // strips out of the rectangle it is given.
  layout.picture(0, kHistogramHeight);
}

// The student's name when the answers give one, else the faculty number.
QString StudentTitle(const ClassAnswers& answers, const teacher::StudentRow& row) {
  // keyKinds[k] tells what row.keys[k] holds, so each row needs at least as many keys as there are
  // kinds. The first name column with text wins; a blank one is passed over, and without any the
  // faculty number below is used.
  for (std::size_t k = 0; k < answers.keyKinds.size(); ++k) {
    if (answers.keyKinds[k] == KeyColumn::kName && !row.keys[k].empty()) return ToQt(row.keys[k]);
  }
  return ToQt(row.facultyNumber);
}

// grade.row is an index into answers.rows, so the grades must come from these same answers. Every
// student starts a new page, and a long list of answers runs on to further pages through
// Layout::text.
void StudentPage(Layout& layout, const ClassAnswers& answers, const StudentGrade& grade,
                 const Presentation& presentation) {
  const teacher::StudentRow& row = answers.rows[grade.row];
  layout.newPage();
  layout.text(layout.elided(StudentTitle(answers, row), Style::kHeading, 1.8), Style::kHeading);
  layout.space(4);
  // Headers and keys are paired by position, so the row needs a key for every header. Each pair is
  // cut to about two lines.
  for (std::size_t k = 0; k < answers.keyHeaders.size(); ++k) {
    layout.text(layout.elided(ToQt(answers.keyHeaders[k]) + QStringLiteral(": ") + ToQt(row.keys[k]), Style::kLabel, 1.8),
                Style::kLabel);
  }
  layout.space(10);
  layout.text(Said(TextId::kGrade, presentation.language) + QStringLiteral(": ") + Points(grade.points, presentation.separator) + QStringLiteral(" / ") +
                  Points(grade.possible, presentation.separator) + QStringLiteral(" (") + Points(grade.percent(), presentation.separator) + QStringLiteral(" %)"),
              Style::kStrongLabel);
  layout.space(8);
  for (const AnswerGrade& answer : grade.answers) {
    QString line = QString::fromLatin1(AnswerName(answer.quantity));
    // A blank answer leaves out the " = " part, and the line goes straight from the quantity to
    // the verdict.
    if (!answer.text.empty()) line += QStringLiteral(" = ") + ToQt(answer.text);
    line += QStringLiteral(": ") + ToQt(teacher::OutcomeText(answer, presentation.language));
    layout.text(layout.elided(line, Style::kBody, 2.8), Style::kBody);
    layout.space(3);
  }
}

// Bars of the grades by tenths of the percentage, each with its count above
// and its range below: lines, rectangles and text, no image.
void DrawHistogram(QPainter& painter, const QRectF& rect, const ClassStatistics& statistics, double unit) {
  // The bins must not be empty, because the result of max_element is dereferenced. Taking at least
  // 1 as the highest count keeps the division below defined when nobody was graded. Bars scale to
  // the fullest bin: if that holds 8 students, a bin of 2 gets a quarter of the plot's height, 40
  // of 160 points.
  const auto& bins = statistics.histogram;
  const std::size_t highest = std::max<std::size_t>(1, *std::max_element(bins.begin(), bins.end()));
  const QRectF plot(rect.left(), rect.top() + kHistogramCounts * unit, rect.width(),
                    rect.height() - (kHistogramCounts + kHistogramLabels) * unit);
  const double width = plot.width() / static_cast<double>(bins.size());
  painter.setFont(FontFor(Style::kFooter));
  for (std::size_t i = 0; i < bins.size(); ++i) {
    const double height = plot.height() * static_cast<double>(bins[i]) / static_cast<double>(highest);
    // Each bar fills the middle 80 % of its slot, leaving a tenth free on either side, and stands
    // on the plot's bottom edge.
    const QRectF bar(plot.left() + width * static_cast<double>(i) + width * 0.1, plot.bottom() - height, width * 0.8,
                     height);
    painter.setPen(QPen(Qt::black, unit * 0.5));
    painter.setBrush(QColor(0x6a, 0x8c, 0xc0));
    // A rectangle of no height would still be stroked as a line, so an empty bin gets no bar, only
    // its "0" just above the base line.
    if (bins[i] > 0) painter.drawRect(bar);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(bar.left(), bar.top() - kHistogramCounts * unit, bar.width(), kHistogramCounts * unit),
                     Qt::AlignHCenter | Qt::AlignBottom, QString::number(bins[i]));
    // The range follows from the bin's position, ten per cent to a bin: i = 3 gives "30–40".
    const int from = static_cast<int>(i) * 10;
    painter.drawText(QRectF(plot.left() + width * static_cast<double>(i), plot.bottom(), width, kHistogramLabels * unit),
                     Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("%1–%2").arg(from).arg(from + 10));
  }
  // Drawn after the bars so that the base line lies over their lower edges.
  painter.setPen(QPen(Qt::black, unit * 0.75));
  painter.drawLine(plot.bottomLeft(), plot.bottomRight());
}

}  // namespace

// Both pointers in the request are dereferenced at once, so neither may be null. The statistics
// are computed once and captured by reference, which works because PagedPdf runs both callbacks
// before it returns.
QByteArray ClassReportPdf(const ClassReportRequest& request) {
  const ClassAnswers& answers = *request.answers;
  const ClassStatistics statistics = teacher::SummarizeClass(answers, *request.grades);
  QString title = Said(TextId::kResults, request.presentation.language);
  if (!request.answersName.empty()) title += QStringLiteral(": ") + ToQt(request.answersName);
  return PagedPdf(
      title,
      [&](QPdfWriter& writer) {
        // The layout is made inside the callback because it needs the writer with its page size
        // and margins already set.
        Layout layout(writer);
        Summary(layout, statistics, request.answersName, request.presentation);
        for (const StudentGrade& grade : request.grades->graded) StudentPage(layout, answers, grade, request.presentation);
        // pages() returns a reference to a member of the local layout; the move hands the pages
        // out without copying them.
        return std::move(layout.pages());
      },
      [&](QPainter& painter, const Item& item) {
        // Device units per point, the same scale as the layout's, since item.rect is in device
        // units. At 1200 dots per inch it is 1200 / 72, about 16.7.
        const double unit = painter.device()->logicalDpiX() / 72.0;
        DrawHistogram(painter, item.rect, statistics, unit);
      });
}

}  // namespace veltara::cli
