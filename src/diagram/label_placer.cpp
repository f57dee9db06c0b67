// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/label_placer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <queue>

#include "diagram/font_metrics.h"

namespace veltara::diagram {
namespace {

// The places a grid step apart from `first` up to `last`, added up step by
// step as a running sum, so each place is the same double wherever it is used.
std::vector<double> GridLine(double first, double last) {
  constexpr double kStep = 4;
  std::vector<double> places;
  for (double at = first; at <= last; at += kStep) places.push_back(at);
  return places;
}

// The index of the place of `line` (ascending) nearest to `at`.
std::size_t NearestIndex(const std::vector<double>& line, double at) {
  const auto after = std::lower_bound(line.begin(), line.end(), at);
  if (after == line.begin()) return 0;
  if (after == line.end()) return line.size() - 1;
  const auto before = after - 1;
  return static_cast<std::size_t>(at - *before <= *after - at ? before - line.begin() : after - line.begin());
}

// The places of a grid (columns `xs`, rows `ys`) in order of their distance
// to `near`, ties to the earlier row, then the earlier column: the order of
// sorting them all, at the cost of the places actually looked at. The grid is
// walked in square rings of cells about the cell nearest `near`; a ring's
// places wait in a heap until no place of a later ring can come before them.
// Every place of ring k lies at least min(dx(k), dy(k)) away, where dx(k) is
// the distance to the nearer of the two columns k steps from the nearest one
// (dy(k) likewise for rows), and that bound grows with k.
class NearestFirst {
 public:
  NearestFirst(std::vector<double> xs, std::vector<double> ys, Vec near)
      : xs_(std::move(xs)), ys_(std::move(ys)), near_(near) {
    if (xs_.empty() || ys_.empty()) return;
    column_ = static_cast<long>(NearestIndex(xs_, near.x));
    row_ = static_cast<long>(NearestIndex(ys_, near.y));
    const long columns = static_cast<long>(xs_.size()), rows = static_cast<long>(ys_.size());
    lastRing_ = std::max({column_, columns - 1 - column_, row_, rows - 1 - row_});
    addRing(0);
  }

  std::optional<Vec> next() {
    while (!waiting_.empty() || nextRing_ <= lastRing_) {
      // A hair below the bound, so that a place of the next ring as near as
      // the heap's first (to the last bit) joins it and the tie is decided.
      const double bound = nextRing_ <= lastRing_ ? ringBound(nextRing_) : kInfinity;
      if (!waiting_.empty() && waiting_.top().distance < bound * (1 - 1e-12)) {
        const Vec place = waiting_.top().place;
        waiting_.pop();
        return place;
      }
      addRing(nextRing_);
    }
    return std::nullopt;
  }

 private:
  static constexpr double kInfinity = std::numeric_limits<double>::infinity();

  struct Place {
    double distance;
    long order;  // row by row, each from left to right
    Vec place;
    bool operator>(const Place& other) const {
      return distance != other.distance ? distance > other.distance : order > other.order;
    }
  };

  bool hasColumn(long i) const { return i >= 0 && i < static_cast<long>(xs_.size()); }
  bool hasRow(long j) const { return j >= 0 && j < static_cast<long>(ys_.size()); }

  void add(long i, long j) {
    const Vec place{xs_[static_cast<std::size_t>(i)], ys_[static_cast<std::size_t>(j)]};
    waiting_.push({Length(place - near_), j * static_cast<long>(xs_.size()) + i, place});
  }

  void addRing(long k) {
    nextRing_ = k + 1;
    if (k == 0) {
      add(column_, row_);
      return;
    }
    for (long j : {row_ - k, row_ + k}) {
      if (!hasRow(j)) continue;
      for (long i = std::max(column_ - k, 0L); i <= column_ + k && hasColumn(i); ++i) add(i, j);
    }
    for (long i : {column_ - k, column_ + k}) {
      if (!hasColumn(i)) continue;
      for (long j = std::max(row_ - k + 1, 0L); j <= row_ + k - 1 && hasRow(j); ++j) add(i, j);
    }
  }

  double ringBound(long k) const {
    double bound = kInfinity;
    for (long i : {column_ - k, column_ + k}) {
      if (hasColumn(i)) bound = std::min(bound, std::fabs(xs_[static_cast<std::size_t>(i)] - near_.x));
    }
    for (long j : {row_ - k, row_ + k}) {
      if (hasRow(j)) bound = std::min(bound, std::fabs(ys_[static_cast<std::size_t>(j)] - near_.y));
    }
    return bound;
  }

  std::vector<double> xs_, ys_;
  Vec near_;
  long column_ = 0, row_ = 0, lastRing_ = -1, nextRing_ = 0;
  std::priority_queue<Place, std::vector<Place>, std::greater<Place>> waiting_;
};

}  // namespace

void Layout::line(Vec from, Vec to, Pen pen) {
  shapes_.push_back(LineItem{from, to, pen});
  shapesMoving_.push_back(moving_);
  segments_.push_back({from, to});
}

void Layout::polygon(std::vector<Vec> points, Pen pen, Role fill) {
  for (std::size_t i = 0; i < points.size(); ++i) segments_.push_back({points[i], points[(i + 1) % points.size()]});
  shapes_.push_back(PolylineItem{std::move(points), pen, true, fill});
  shapesMoving_.push_back(moving_);
}

void Layout::polyline(std::vector<Vec> points, Pen pen) {
  for (std::size_t i = 1; i < points.size(); ++i) segments_.push_back({points[i - 1], points[i]});
  shapes_.push_back(PolylineItem{std::move(points), pen, false, std::nullopt});
  shapesMoving_.push_back(moving_);
}

void Layout::circle(Vec centre, double radius, Pen pen) {
  shapes_.push_back(CircleItem{centre, radius, pen});
  shapesMoving_.push_back(moving_);
  circles_.push_back({centre, radius});
}

void Layout::arc(Vec centre, double radius, double fromDegrees, double turn, Pen pen) {
  shapes_.push_back(ArcItem{centre, radius, fromDegrees, turn, pen});
  shapesMoving_.push_back(moving_);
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
  shapesMoving_.push_back(moving_);
}

void Layout::arrow(Vec from, Vec to, Pen pen) {
  line(from, to, pen);
  head(to, from, pen.role);
}

void Layout::marker(Vec at, Role role) {
  markers_.push_back(MarkerItem{at, kMarkerRadius, role});
  markersMoving_.push_back(moving_);
  const double r = kMarkerRadius + kMarkerGap;
  markerBoxes_.push_back({at.x - r, at.y - r, at.x + r, at.y + r});
}

void Layout::keepClear(Vec at, double radius) {
  markerBoxes_.push_back({at.x - radius, at.y - radius, at.x + radius, at.y + radius});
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
  // Most strokes lie far from the box (the curves' many short segments
  // above all): their extent says so without clipping them. The margin
  // leaves every stroke near an edge to the clip's own verdict.
  constexpr double kMargin = 1e-6;
  for (const auto& [a, b] : segments_) {
    if (std::max(a.x, b.x) < box.left - kMargin || std::min(a.x, b.x) > box.right + kMargin ||
        std::max(a.y, b.y) < box.top - kMargin || std::min(a.y, b.y) > box.bottom + kMargin) {
      continue;
    }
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
  NearestFirst grid(GridLine(bounds.left + width / 2, bounds.right - width / 2),
                    GridLine(bounds.top + height / 2, bounds.bottom - height / 2), near);
  while (const std::optional<Vec> centre = grid.next()) {
    if (free(boxAt(*centre), bounds)) return takeCentred(label, *centre);
  }
  // The bounds are full: the text still goes where it was meant to be.
  return takeCentred(label, candidates.empty() ? near : candidates.front());
}

void Layout::finish() {
  auto add = [this](auto& items, const std::vector<bool>& moving) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (moving[i]) list_.moving.push_back(list_.items.size());
      list_.items.push_back(std::move(items[i]));
    }
  };
  add(shapes_, shapesMoving_);
  add(markers_, markersMoving_);
  add(textItems_, textsMoving_);
}

void Layout::take(const Label& label, Vec at, Anchor anchor) {
  const Box box = TextBox(label.text, at, anchor, label.size, label.bold);
  texts_.push_back(box);
  textItems_.push_back(TextItem{label.text, at, anchor, label.size, label.bold, label.role, box});
  textsMoving_.push_back(moving_);
}

Box Layout::takeCentred(const Label& label, Vec centre) {
  take(label, {centre.x, BaselineCentredOn(centre.y, label.size)}, Anchor::kMiddle);
  return texts_.back();
}

std::vector<Vec> AroundPoint(Vec at, double preferred, double width, double height,
                             std::initializer_list<double> distances) {
  constexpr int kSides = 16;
  // 0, +1, −1, +2, −2, … steps of 22.5° from the preferred side, the same on every ring.
  std::array<Vec, kSides> sides;
  for (int i = 0; i < kSides; ++i) {
    const int step = (i + 1) / 2 * (i % 2 == 1 ? 1 : -1);
    sides[static_cast<std::size_t>(i)] = Direction(preferred + step * 360.0 / kSides);
  }
  std::vector<Vec> places;
  places.reserve(distances.size() * kSides);
  for (double distance : distances) {
    for (const Vec& u : sides) places.push_back(at + u * distance + Vec{u.x * width / 2, u.y * height / 2});
  }
  return places;
}

std::vector<std::string> Wrap(const std::string& text, double width, double size, bool bold) {
  std::vector<std::string> lines;
  // The line so far is measured once: a word adds its own units and a space's.
  std::string current;
  long currentUnits = 0;
  const long space = TextUnits(" ", bold);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    const long wordUnits = TextUnits(word, bold);
    const long longerUnits = current.empty() ? wordUnits : currentUnits + space + wordUnits;
    if (!current.empty() && WidthOfUnits(longerUnits, size) > width) {
      lines.push_back(current);
      current = word;
      currentUnits = wordUnits;
    } else {
      current = current.empty() ? word : current + " " + word;
      currentUnits = longerUnits;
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
