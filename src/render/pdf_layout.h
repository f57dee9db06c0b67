// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The A4 pages of the teacher's PDFs (the sheets, the booklet, the class
// report): text in Liberation Sans laid out top to bottom within a body,
// new pages started as needed, then everything drawn once the whole document
// is laid out, so every foot can say "n / N". Items that only one document
// knows how to draw (a diagram, a histogram) are placed here and drawn by it.
//
// Part of libveltara-render.so: it needs a QGuiApplication.

#include <QByteArray>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "core/texts.h"

namespace veltara::cli {

enum class Style { kHeading, kLabel, kStrongLabel, kBody, kLatin, kReport, kFooter };

QFont FontFor(Style style);

// A catalogue's text (core/texts.h) in the document's language, which every
// caller names: "Задачи (Zada4i)" by default, "Tasks" in English.
QString Said(TextId id, Language language);

// What a page holds, placed in device units.
struct Item {
  enum class Kind { kText, kDiagram, kFrame, kPicture };
  Kind kind = Kind::kText;
  QRectF rect;
  QString text;
  Style style = Style::kBody;
  std::size_t index = 0;  // kDiagram: whose; kPicture: which
};
using Page = std::vector<Item>;

// Lays items out top to bottom within the page's body, starting new pages as needed.
class Layout {
 public:
  explicit Layout(QPdfWriter& writer);

  double pt(double points) const { return points * unit_; }
  const QRectF& body() const { return body_; }
  std::vector<Page>& pages() { return pages_; }

  void newPage();
  void space(double points) { y_ += pt(points); }

  // The text cut short with "…" where it would take more than about `lines`
  // lines: a sheet must stay one page whatever a roster line holds.
  QString elided(const QString& text, Style style, double lines) const;

  // A paragraph across the body, wrapped at its width.
  void text(const QString& text, Style style);

  // Texts side by side in equal columns, on one line.
  void columns(const std::vector<QString>& texts, Style style);

  // The Mohr diagram of exercise `index`, as wide as the body when there is room.
  void diagram(std::size_t index);

  // A picture of its own kind across the body, `height` points high, on a new
  // page when the rest of this one is too short.
  void picture(std::size_t index, double height);

  // A frame over the rest of the body: the room to work.
  void frame();

 private:
  Page& current() { return pages_.back(); }
  QRectF measure(const QString& text, Style style, double left, double width) const;

  QPdfWriter& writer_;
  double unit_;
  QRectF body_;
  std::vector<Page> pages_;
  double y_ = 0;
};

// The whole document as the bytes of a PDF: A4, the title set, the pages
// that `layOut` gives, their texts and frames drawn here and every other item
// by `drawItem`, "n / N" at each foot.
QByteArray PagedPdf(const QString& title, const std::function<std::vector<Page>(QPdfWriter&)>& layOut,
                    const std::function<void(QPainter&, const Item&)>& drawItem);

}  // namespace veltara::cli
