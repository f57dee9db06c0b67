// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The label placer: shapes, points and texts gathered into a display list,
// each text put where it overlaps no other text and covers no point.
//
// A composition (mohr_layout.cpp) first lays out the texts whose place the
// design fixes (`fixed`), then the shapes and points, then the labels, each
// asking for a place: `tryAt` one place or nothing, `centred` the first free
// place of a list of candidates (preferring one that crosses no line), else
// the free place nearest to where the label belongs. `finish` writes the
// list: shapes first, then the points on them, then every text on top.
//
//   Layout layout(list);
//   layout.marker({100, 100}, Role::kPlane);
//   layout.centred({"N", 17, true}, AroundPoint({100, 100}, 45, w, h, {8, 14}), {100, 100}, bounds);

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "diagram/display_list.h"
#include "diagram/geometry.h"

namespace veltara::diagram {

// A text before it has a place: what it says and how it looks.
struct Label {
  std::string text;
  double size = 16;
  bool bold = false;
  Role role = Role::kInk;
};

// Room kept between two texts, and around a point's dot.
inline constexpr double kTextGap = 2;
inline constexpr double kMarkerGap = 1.5;
inline constexpr double kMarkerRadius = 4.5;

class Layout {
 public:
  explicit Layout(DisplayList& list) : list_(list) {}

  // Every stroke is something a label would rather not cross.
  void line(Vec from, Vec to, Pen pen);
  void polygon(std::vector<Vec> points, Pen pen, Role fill);
  void polyline(std::vector<Vec> points, Pen pen);  // open: a curve drawn point to point
  void circle(Vec centre, double radius, Pen pen);
  void arc(Vec centre, double radius, double fromDegrees, double turn, Pen pen);
  // An arrow head at `tip`, pointing away from `from`.
  void head(Vec tip, Vec from, Role role, double size = 10);
  void arrow(Vec from, Vec to, Pen pen);
  void marker(Vec at, Role role);
  // A spot of `radius` about `at` that a mark laid out later will cover:
  // texts keep clear of it from now on, though the mark is drawn on top.
  void keepClear(Vec at, double radius);

  // Whether a text may take `box`: inside `bounds`, clear of every text and point.
  bool free(const Box& box, const Box& bounds) const;
  // Whether `box` keeps clear of every stroke laid out so far.
  bool clearOfLines(const Box& box) const;

  // A text where it is told, whatever stands there: the fixed texts of the
  // design, which are laid out first and never meet.
  void fixed(const Label& label, Vec at, Anchor anchor) { take(label, at, anchor); }

  // A text at `at` if that place is free; false, and nothing written, if not.
  bool tryAt(const Label& label, Vec at, Anchor anchor, const Box& bounds);

  // A text centred on the first free place that `candidates` offers (the
  // centre of its box), one that crosses no line if there is one, else on
  // the free place nearest to `near` within `bounds`, on a grid of 4 units
  // from the bounds' top left (ties to the earlier row, then column). The
  // search looks at the grid's places nearest first and stops at the first
  // free one, so its cost grows with how far the label has to go, not with
  // the size of the bounds. Returns the box it took.
  Box centred(const Label& label, const std::vector<Vec>& candidates, Vec near, const Box& bounds);

  // Shapes first, then the points on them, then every text on top.
  void finish();

  // While one lives, what the layout takes follows the explorer's angle θ
  // (DisplayList::moving), or does not, as `moving` says.
  class Moving {
   public:
    explicit Moving(Layout& layout, bool moving = true) : layout_(layout), before_(layout.moving_) {
      layout.moving_ = moving;
    }
    ~Moving() { layout_.moving_ = before_; }
    Moving(const Moving&) = delete;
    Moving& operator=(const Moving&) = delete;

   private:
    Layout& layout_;
    bool before_;
  };

 private:
  void take(const Label& label, Vec at, Anchor anchor);
  Box takeCentred(const Label& label, Vec centre);

  DisplayList& list_;
  std::vector<DisplayItem> shapes_;
  std::vector<MarkerItem> markers_;
  std::vector<TextItem> textItems_;
  // Beside each of the three: whether it follows θ.
  std::vector<bool> shapesMoving_, markersMoving_, textsMoving_;
  bool moving_ = false;
  std::vector<Box> texts_, markerBoxes_;
  std::vector<std::pair<Vec, Vec>> segments_;
  std::vector<std::pair<Vec, double>> circles_;
};

// Places around `at` for a box of `width` × `height`: the side `preferred`
// (degrees) first, then the sides next to it, each ring further out. The box
// touches the ring at its edge, so a label at distance d leaves d clear.
std::vector<Vec> AroundPoint(Vec at, double preferred, double width, double height,
                             std::initializer_list<double> distances);

// Splits `text` at spaces into lines no wider than `width`; a word wider
// than that has a line of its own.
std::vector<std::string> Wrap(const std::string& text, double width, double size, bool bold);

// Whether the segment a–b passes through `box`.
bool Crosses(Vec a, Vec b, const Box& box);
// Whether the circle's line passes through `box`.
bool Crosses(Vec centre, double radius, const Box& box);

}  // namespace veltara::diagram
