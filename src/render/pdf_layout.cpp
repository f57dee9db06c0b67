// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/pdf_layout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPen>
#include <algorithm>

#include "core/typography.h"
#include "diagram/mohr_drawing.h"

namespace veltara::cli {
namespace {

// The page, in points (1/72 inch). The foot line stands below the body.
constexpr double kMargin = 36;
// The foot's text box reaches from 28 to 40 points above the page's lower edge, so a body that
// ends at 54 leaves 14 points free between them.
constexpr double kBottomMargin = 54;
constexpr double kFooterBaseline = 28;  // above the page's lower edge

// Rather than start a page of its own, a diagram shrinks to the room left on
// the page, down to this share of the full width.
constexpr double kSmallestDiagramShare = 0.7;

}  // namespace

// Measuring and drawing both take their fonts from here. A size or weight set anywhere else would
// make the drawn text wrap differently from the rectangle reserved for it.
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

QString Said(TextId id, Language language) {
  return QString::fromStdString(Text(id, language));
}

// The writer's resolution, page size and margins are read once, here, so they must be set
// beforehand. unit_ must stay declared before body_, whose initialiser calls pt(). No page exists
// yet: newPage() has to come before the first item, because current() takes the last page.
Layout::Layout(QPdfWriter& writer)
    : writer_(writer),
      unit_(writer.resolution() / kPointsPerInch),
      body_(pt(kMargin), pt(kMargin), writer.width() - 2 * pt(kMargin), writer.height() - pt(kMargin) - pt(kBottomMargin)) {}

void Layout::newPage() {
  pages_.emplace_back();
  y_ = body_.top();
}

// The limit is a length on one line, `lines` times the body's width. Word wrap wastes room at line
// ends, so callers pass 1.8 for about two lines.
QString Layout::elided(const QString& text, Style style, double lines) const {
  return QFontMetricsF(FontFor(style), &writer_).elidedText(text, Qt::ElideRight, body_.width() * lines);
}

void Layout::text(const QString& text, Style style) {
  QRectF rect = measure(text, style, body_.left(), body_.width());
  // A paragraph moves to the next page whole. The test against the top keeps one taller than the
  // body from leaving an empty page before it.
  if (rect.bottom() > body_.bottom() && y_ > body_.top()) {
    newPage();
    rect.moveTop(y_);
  }
  current().push_back({Item::Kind::kText, rect, text, style, 0});
  y_ = rect.bottom();
}

void Layout::columns(const std::vector<QString>& texts, Style style) {
  const double width = body_.width() / static_cast<double>(texts.size());
  double height = 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const QRectF rect = measure(texts[i], style, body_.left() + width * static_cast<double>(i), width);
    current().push_back({Item::Kind::kText, rect, texts[i], style, 0});
    height = std::max(height, rect.height());
  }
  // y_ moves only after the loop, by the tallest column, so that all the texts share one top edge.
  y_ += height;
}

void Layout::diagram(std::size_t index) {
  const double ratio = diagram::kDesignSize.height() / diagram::kDesignSize.width();
  double width = body_.width();
  const double room = body_.bottom() - y_;
  // Take a body 500 wide and a ratio of 0.8, so the full height is 400. With 300 left, the width
  // becomes 375, above the 350 that 70 % allows, and the diagram shrinks. With 250 left it would
  // be 312.5, so it goes on a new page at full width.
  if (width * ratio > room) {
    if (room / ratio >= width * kSmallestDiagramShare) {
      width = room / ratio;
    } else {
      newPage();
    }
  }
  const QRectF rect(body_.left() + (body_.width() - width) / 2, y_, width, width * ratio);
  current().push_back({Item::Kind::kDiagram, rect, {}, Style::kBody, index});
  y_ = rect.bottom();
}

void Layout::picture(std::size_t index, double height) {
  if (y_ + pt(height) > body_.bottom() && y_ > body_.top()) newPage();
  const QRectF rect(body_.left(), y_, body_.width(), pt(height));
  current().push_back({Item::Kind::kPicture, rect, {}, Style::kBody, index});
  y_ = rect.bottom();
}

void Layout::frame() {
  current().push_back({Item::Kind::kFrame, QRectF(body_.left(), y_, body_.width(), body_.bottom() - y_), {}, Style::kBody, 0});
  // The body is now used up, so a text or picture that follows starts a new page.
  y_ = body_.bottom();
}

QRectF Layout::measure(const QString& text, Style style, double left, double width) const {
  const QFontMetricsF metrics(FontFor(style), &writer_);
  // The huge height leaves only the width to limit the text. The result keeps the full width
  // given, so drawing wraps where measuring did, and is at least one line high even for an empty
  // text.
  const QRectF bounds = metrics.boundingRect(QRectF(left, y_, width, 1e9), Qt::TextWordWrap, text);
  return QRectF(left, y_, width, std::max(bounds.height(), metrics.height()));
}

QByteArray PagedPdf(const QString& title, const std::function<std::vector<Page>(QPdfWriter&)>& layOut,
                    const std::function<void(QPainter&, const Item&)>& drawItem) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setTitle(title);
  writer.setCreator(QStringLiteral("Veltara"));
  writer.setPageSize(QPageSize(QPageSize::A4));
  // Without writer margins the origin is the page's corner and width() and height() span the whole
  // sheet; Layout sets its own margins inside that.
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));

  const std::vector<Page> pages = layOut(writer);
  const double unit = writer.resolution() / kPointsPerInch;
  QPainter painter(&writer);
  for (std::size_t n = 0; n < pages.size(); ++n) {
    // The writer already starts on a first page, so calling this for n = 0 would put a blank one
    // in front.
    if (n > 0) writer.newPage();
    for (const Item& item : pages[n]) {
      switch (item.kind) {
        case Item::Kind::kText:
          painter.setFont(FontFor(item.style));
          painter.setPen(Qt::black);
          painter.drawText(item.rect, Qt::TextWordWrap, item.text);
          break;
        case Item::Kind::kFrame:
          painter.setPen(QPen(QColor(0x90, 0x90, 0x90), unit * 0.75));
          // drawItem may leave a brush set, as the histogram does, and the frame would then be
          // filled.
          painter.setBrush(Qt::NoBrush);
          painter.drawRect(item.rect);
          break;
        case Item::Kind::kDiagram:
        case Item::Kind::kPicture: drawItem(painter, item); break;
      }
    }
    painter.setFont(FontFor(Style::kFooter));
    painter.setPen(Qt::black);
    const QRectF foot(0, writer.height() - kFooterBaseline * unit - 12 * unit, writer.width(), 12 * unit);
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("%1 / %2").arg(n + 1).arg(pages.size()));
  }
  // Ending the painter completes the PDF in the buffer, so it must happen before the bytes are
  // returned.
  painter.end();
  return bytes;
}

}  // namespace veltara::cli
