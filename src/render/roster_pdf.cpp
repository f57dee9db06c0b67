// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/roster_pdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "core/typography.h"
#include "diagram/mohr_drawing.h"
#include "diagram/mohr_model.h"
#include "qt_bridge/qt_text.h"

namespace veltara::cli {
namespace {

using teacher::PlannedPage;
using teacher::RosterDocument;
using teacher::RosterEntry;
using teacher::RosterExercise;
using teacher::RosterPlan;

// The page, in points (1/72 inch). The foot line stands below the body.
constexpr double kMargin = 36;
constexpr double kBottomMargin = 54;
constexpr double kFooterBaseline = 28;  // above the page's lower edge

// Rather than start a page of its own, a diagram shrinks to the room left on
// the page, down to this share of the full width.
constexpr double kSmallestDiagramShare = 0.7;

enum class Style { kHeading, kLabel, kStrongLabel, kBody, kLatin, kReport, kFooter };

QFont FontFor(Style style) {
  QFont font(QString::fromLatin1(kFontFamily));
  font.setStyleStrategy(QFont::PreferOutline);
  switch (style) {
    case Style::kHeading: font.setPointSizeF(16); font.setBold(true); break;
    case Style::kLabel: font.setPointSizeF(11); break;
    case Style::kStrongLabel: font.setPointSizeF(11); font.setBold(true); break;
    case Style::kBody: font.setPointSizeF(11); break;
    case Style::kLatin: font.setPointSizeF(10); font.setItalic(true); break;
    case Style::kReport: font.setPointSizeF(9.5); break;
    case Style::kFooter: font.setPointSizeF(9); break;
  }
  return font;
}

// What a page holds, placed in device units; drawn once the whole document
// is laid out, so every foot can say how many pages there are.
struct Item {
  enum class Kind { kText, kDiagram, kFrame };
  Kind kind = Kind::kText;
  QRectF rect;
  QString text;
  Style style = Style::kBody;
  std::size_t exercise = 0;  // kDiagram: whose
};
using Page = std::vector<Item>;

// Lays items out top to bottom within the page's body, starting new pages as needed.
class Layout {
 public:
  explicit Layout(QPdfWriter& writer)
      : writer_(writer),
        unit_(writer.resolution() / kPointsPerInch),
        body_(pt(kMargin), pt(kMargin), writer.width() - 2 * pt(kMargin),
              writer.height() - pt(kMargin) - pt(kBottomMargin)) {}

  double pt(double points) const { return points * unit_; }
  const QRectF& body() const { return body_; }
  std::vector<Page>& pages() { return pages_; }

  void newPage() {
    pages_.emplace_back();
    y_ = body_.top();
  }

  void space(double points) { y_ += pt(points); }

  // The text cut short with "…" where it would take more than about `lines`
  // lines: a sheet must stay one page whatever a roster line holds.
  QString elided(const QString& text, Style style, double lines) const {
    return QFontMetricsF(FontFor(style), &writer_).elidedText(text, Qt::ElideRight, body_.width() * lines);
  }

  // A paragraph across the body, wrapped at its width.
  void text(const QString& text, Style style) { textAt(text, style, body_.left(), body_.width()); }

  // Texts side by side in equal columns, on one line.
  void columns(const std::vector<QString>& texts, Style style) {
    const double width = body_.width() / static_cast<double>(texts.size());
    double height = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const QRectF rect = measure(texts[i], style, body_.left() + width * static_cast<double>(i), width);
      current().push_back({Item::Kind::kText, rect, texts[i], style, 0});
      height = std::max(height, rect.height());
    }
    y_ += height;
  }

  void diagram(std::size_t exercise) {
    const double ratio = diagram::kDesignSize.height() / diagram::kDesignSize.width();
    double width = body_.width();
    const double room = body_.bottom() - y_;
    if (width * ratio > room) {
      if (room / ratio >= width * kSmallestDiagramShare) {
        width = room / ratio;
      } else {
        newPage();
      }
    }
    const QRectF rect(body_.left() + (body_.width() - width) / 2, y_, width, width * ratio);
    current().push_back({Item::Kind::kDiagram, rect, {}, Style::kBody, exercise});
    y_ = rect.bottom();
  }

  // A frame over the rest of the body: the room to work.
  void frame() {
    current().push_back({Item::Kind::kFrame, QRectF(body_.left(), y_, body_.width(), body_.bottom() - y_), {}, Style::kBody, 0});
    y_ = body_.bottom();
  }

 private:
  Page& current() { return pages_.back(); }

  QRectF measure(const QString& text, Style style, double left, double width) const {
    const QFontMetricsF metrics(FontFor(style), &writer_);
    const QRectF bounds = metrics.boundingRect(QRectF(left, y_, width, 1e9), Qt::TextWordWrap, text);
    return QRectF(left, y_, width, std::max(bounds.height(), metrics.height()));
  }

  void textAt(const QString& text, Style style, double left, double width) {
    QRectF rect = measure(text, style, left, width);
    if (rect.bottom() > body_.bottom() && y_ > body_.top()) {
      newPage();
      rect.moveTop(y_);
    }
    current().push_back({Item::Kind::kText, rect, text, style, 0});
    y_ = rect.bottom();
  }

  QPdfWriter& writer_;
  double unit_;
  QRectF body_;
  std::vector<Page> pages_;
  double y_ = 0;
};

QString Bilingual(const char* cyrillic, const char* latin) {
  return QString::fromUtf8(cyrillic) + QStringLiteral(" (") + QString::fromUtf8(latin) + QStringLiteral(")");
}

// The top of every page: the student's name, or the faculty number when the
// roster gives no name, then the faculty number.
void Heading(Layout& layout, const RosterEntry& entry) {
  layout.text(layout.elided(ToQt(entry.name.empty() ? entry.facultyNumber : entry.name), Style::kHeading, 1.8),
              Style::kHeading);
  layout.space(4);
  layout.text(layout.elided(Bilingual("Факултетен номер", "Fakulteten nomer") + QStringLiteral(": ") +
                                ToQt(entry.facultyNumber),
                            Style::kLabel, 1.8),
              Style::kLabel);
}

// σx, σy, τxy and α as the derivation prints them.
void Values(Layout& layout, const InitialValues& values) {
  layout.columns({QStringLiteral("σx = ") + ToQt(values.sigmaX), QStringLiteral("σy = ") + ToQt(values.sigmaY),
                  QStringLiteral("τxy = ") + ToQt(values.tauXY), QStringLiteral("α = ") + ToQt(values.alpha)},
                 Style::kBody);
}

// The page of a line that gives no exercise: it says why, in both scripts.
void InvalidPage(Layout& layout, const RosterEntry& entry) {
  Heading(layout, entry);
  layout.space(18);
  if (!entry.problem.empty()) {
    layout.text(Bilingual("Редът от списъка не може да бъде прочетен.", "Redyt ot spisyka ne move da byde pro4eten."),
                Style::kBody);
    layout.space(6);
  }
  layout.text(QString::fromUtf8(kFacultyNumberFaultCyrillic), Style::kStrongLabel);
  layout.text(QString::fromUtf8(kFacultyNumberFaultLatin), Style::kLatin);
}

void SheetPage(Layout& layout, const RosterExercise& exercise) {
  Heading(layout, exercise.entry);
  layout.space(14);
  layout.text(Bilingual("Начални стойности", "Na4alni stoinosti") + QStringLiteral(":"), Style::kStrongLabel);
  layout.space(4);
  Values(layout, exercise.values);
  layout.space(16);
  layout.text(Bilingual("Задачи", "Zada4i") + QStringLiteral(":"), Style::kStrongLabel);
  for (const SectionHeading& task : ReportSectionHeadings(exercise.values.alpha)) {
    layout.space(6);
    layout.text(ToQt(task.cyrillic), Style::kBody);
    layout.text(ToQt(task.latin), Style::kLatin);
  }
  layout.space(16);
  layout.text(Bilingual("Решение", "Re6enie") + QStringLiteral(":"), Style::kStrongLabel);
  layout.space(4);
  layout.frame();
}

// The report's lines as the report area holds them, error lines included;
// an empty line is a half line of space.
void SolutionPages(Layout& layout, const RosterExercise& exercise, std::size_t index) {
  Heading(layout, exercise.entry);
  layout.space(4);
  Values(layout, exercise.values);
  layout.space(12);
  for (const ReportEvent& event : exercise.solution.report) {
    if (!event.isLine()) continue;
    if (event.text.empty()) {
      layout.space(5);
    } else {
      layout.text(ToQt(event.text), Style::kReport);
    }
  }
  layout.space(10);
  layout.diagram(index);
}

std::vector<Page> LayOut(QPdfWriter& writer, const RosterPlan& plan) {
  Layout layout(writer);
  for (const PlannedPage& planned : plan.pages) {
    layout.newPage();
    const RosterExercise& exercise = plan.exercises[planned.exercise];
    switch (planned.content) {
      case PlannedPage::Content::kFault: InvalidPage(layout, exercise.entry); break;
      case PlannedPage::Content::kSheet: SheetPage(layout, exercise); break;
      case PlannedPage::Content::kSolution: SolutionPages(layout, exercise, planned.exercise); break;
    }
  }
  return std::move(layout.pages());
}

void DrawPage(QPainter& painter, QPdfWriter& writer, const Page& page, const RosterPlan& plan) {
  for (const Item& item : page) {
    switch (item.kind) {
      case Item::Kind::kText:
        painter.setFont(FontFor(item.style));
        painter.setPen(Qt::black);
        painter.drawText(item.rect, Qt::TextWordWrap, item.text);
        break;
      case Item::Kind::kDiagram:
        diagram::DrawMohrDiagram(painter, item.rect,
                                 diagram::BuildMohrModel(plan.exercises[item.exercise].solution.figures));
        break;
      case Item::Kind::kFrame:
        painter.setPen(QPen(QColor(0x90, 0x90, 0x90), writer.resolution() / kPointsPerInch * 0.75));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(item.rect);
        break;
    }
  }
}

QString Title(const RosterPdfRequest& request) {
  QString title = request.plan->document == RosterDocument::kSheets ? Bilingual("Задачи", "Zada4i")
                                                                    : Bilingual("Решения", "Re6eniq");
  if (!request.rosterName.empty()) title += QStringLiteral(": ") + ToQt(request.rosterName);
  return title;
}

}  // namespace

QByteArray RosterPdf(const RosterPdfRequest& request) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(Title(request));
  writer.setCreator(QStringLiteral("Veltara"));
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));

  const std::vector<Page> pages = LayOut(writer, *request.plan);
  const double unit = writer.resolution() / kPointsPerInch;
  QPainter painter(&writer);
  for (std::size_t n = 0; n < pages.size(); ++n) {
    if (n > 0) writer.newPage();
    DrawPage(painter, writer, pages[n], *request.plan);
    painter.setFont(FontFor(Style::kFooter));
    painter.setPen(Qt::black);
    const QRectF foot(0, writer.height() - kFooterBaseline * unit - 12 * unit, writer.width(), 12 * unit);
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom,
                     QStringLiteral("%1 / %2").arg(n + 1).arg(pages.size()));
  }
  painter.end();
  return bytes;
}

}  // namespace veltara::cli
