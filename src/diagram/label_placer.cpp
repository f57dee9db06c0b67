// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/label_placer.h"

#include <algorithm>
#include <cmath>

#include "diagram/font_metrics.h"

namespace veltara::diagram {

void Layout::line(Vec from, Vec to, Pen pen) {
  shapes_.push_back(LineItem{from, to, pen});
  segments_.push_back({from, to});
}

void Layout::polygon(std::vector<Vec> points, Pen pen, Role fill) {
  for (std::size_t i = 0; i < points.size(); ++i) segments_.push_back({points[i], points[(i + 1) % points.size()]});
  shapes_.push_back(PolylineItem{std::move(points), pen, true, fill});
}

void Layout::circle(Vec centre, double radius, Pen pen) {
  shapes_.push_back(CircleItem{centre, radius, pen});
  circles_.push_back({centre, radius});
}

void Layout::arc(Vec centre, double radius, double fromDegrees, double turn, Pen pen) {
  shapes_.push_back(ArcItem{centre, radius, fromDegrees, turn, pen});
  constexpr int kPieces = 24;
  for (int i = 0; i < kPieces; ++i) {
    segments_.push_back({centre + Direction(fromDegrees + turn * i / kPieces) * radius,
                         centre + Direction(fromDegrees + turn * (i + 1) / kPieces) * radius});
  }
}

void Layout::head(Vec tip, Vec from, Role role, double size) {
  const Vec back = from - tip;
  const double length = Length(back);
  if (length < 1e-6) return;
  const Vec u = back * (1 / length);
  const double turn = 22 * RadiansPerDegree();
  const Vec left{u.x * std::cos(turn) - u.y * std::sin(turn), u.x * std::sin(turn) + u.y * std::cos(turn)};
  const Vec right{u.x * std::cos(turn) + u.y * std::sin(turn), -u.x * std::sin(turn) + u.y * std::cos(turn)};
  shapes_.push_back(FillItem{{tip, tip + left * size, tip + right * size}, role});
}

void Layout::arrow(Vec from, Vec to, Pen pen) {
  line(from, to, pen);
  head(to, from, pen.role);
}

void Layout::marker(Vec at, Role role) {
  markers_.push_back(MarkerItem{at, kMarkerRadius, role});
  const double r = kMarkerRadius + kMarkerGap;
  markerBoxes_.push_back({at.x - r, at.y - r, at.x + r, at.y + r});
}

bool Layout::free(const Box& box, const Box& bounds) const {
  if (!bounds.contains(box)) return false;
  const Box room = box.grown(kTextGap);
  for (const Box& taken : texts_) {
    if (taken.overlaps(room)) return false;
  }
  for (const Box& dot : markerBoxes_) {
    if (dot.overlaps(box)) return false;
  }
  return true;
}

bool Layout::clearOfLines(const Box& box) const {
  for (const auto& [a, b] : segments_) {
    if (Crosses(a, b, box)) return false;
  }
  for (const auto& [centre, radius] : circles_) {
    if (Crosses(centre, radius, box)) return false;
  }
  return true;
}

bool Layout::tryAt(const Label& label, Vec at, Anchor anchor, const Box& bounds) {
  if (!free(TextBox(label.text, at, anchor, label.size, label.bold), bounds)) return false;
  take(label, at, anchor);
  return true;
}

Box Layout::centred(const Label& label, const std::vector<Vec>& candidates, Vec near, const Box& bounds) {
  const double width = TextWidth(label.text, label.size, label.bold);
  const double height = (kFontAscent + kFontDescent) * label.size;
  auto boxAt = [&](Vec centre) {
    return Box{centre.x - width / 2, centre.y - height / 2, centre.x + width / 2, centre.y + height / 2};
  };
  for (const Vec& centre : candidates) {
    if (free(boxAt(centre), bounds) && clearOfLines(boxAt(centre))) return takeCentred(label, centre);
  }
  for (const Vec& centre : candidates) {
    if (free(boxAt(centre), bounds)) return takeCentred(label, centre);
  }
  // Every place of the bounds on a fine grid, nearest first.
  constexpr double kStep = 4;
  std::vector<Vec> grid;
  for (double y = bounds.top + height / 2; y <= bounds.bottom - height / 2; y += kStep) {
    for (double x = bounds.left + width / 2; x <= bounds.right - width / 2; x += kStep) grid.push_back({x, y});
  }
  std::sort(grid.begin(), grid.end(), [&](Vec a, Vec b) { return Length(a - near) < Length(b - near); });
  for (const Vec& centre : grid) {
    if (free(boxAt(centre), bounds)) return takeCentred(label, centre);
  }
  // The bounds are full: the text still goes where it was meant to be.
  return takeCentred(label, candidates.empty() ? near : candidates.front());
}

void Layout::finish() {
  for (DisplayItem& item : shapes_) list_.items.push_back(std::move(item));
  for (MarkerItem& item : markers_) list_.items.push_back(item);
  for (TextItem& item : textItems_) list_.items.push_back(std::move(item));
}

void Layout::take(const Label& label, Vec at, Anchor anchor) {
  const Box box = TextBox(label.text, at, anchor, label.size, label.bold);
  texts_.push_back(box);
  textItems_.push_back(TextItem{label.text, at, anchor, label.size, label.bold, label.role, box});
}

Box Layout::takeCentred(const Label& label, Vec centre) {
  take(label, {centre.x, BaselineCentredOn(centre.y, label.size)}, Anchor::kMiddle);
  return texts_.back();
}

std::vector<Vec> AroundPoint(Vec at, double preferred, double width, double height,
                             std::initializer_list<double> distances) {
  constexpr int kSides = 16;
  std::vector<Vec> places;
  for (double distance : distances) {
    for (int i = 0; i < kSides; ++i) {
      // 0, +1, −1, +2, −2, … steps of 22.5° from the preferred side.
      const int step = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);
      const Vec u = Direction(preferred + step * 360.0 / kSides);
      places.push_back(at + u * distance + Vec{u.x * width / 2, u.y * height / 2});
    }
  }
  return places;
}

std::vector<std::string> Wrap(const std::string& text, double width, double size, bool bold) {
  std::vector<std::string> lines;
  std::string current;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const std::string longer = current.empty() ? word : current + " " + word;
    if (!current.empty() && TextWidth(longer, size, bold) > width) {
      lines.push_back(current);
      current = word;
    } else {
      current = longer;
    }
    start = end + 1;
  }
  if (!current.empty()) lines.push_back(current);
  return lines;
}

// Liang–Barsky clipping.
bool Crosses(Vec a, Vec b, const Box& box) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  double t0 = 0, t1 = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t); else t1 = std::min(t1, t);
      if (t0 > t1) return false;
    }
  }
  return true;
}

bool Crosses(Vec centre, double radius, const Box& box) {
  const double nearX = std::clamp(centre.x, box.left, box.right), nearY = std::clamp(centre.y, box.top, box.bottom);
  const double farX = std::max(std::fabs(centre.x - box.left), std::fabs(centre.x - box.right));
  const double farY = std::max(std::fabs(centre.y - box.top), std::fabs(centre.y - box.bottom));
  return std::hypot(centre.x - nearX, centre.y - nearY) < radius && std::hypot(farX, farY) > radius;
}

}  // namespace veltara::diagram
