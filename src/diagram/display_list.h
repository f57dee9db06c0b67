// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The diagram as a list of things to paint, in the design's own units
// (kDesignWidth × kDesignHeight, y downwards): every decision about the
// picture (where each text stands, how wide it is, what colour it takes) is
// made when the list is built (mohr_layout.h), so a back end (QPainter, the
// SVG writer, the browser) only paints, in order, what the list holds.
//
// Angles are in degrees, counterclockwise on the page. Texts stand on their
// baseline at `at`, `anchor` saying which of their points that is; `box` is
// the rectangle the layout gave them, from the font's metrics (font_metrics.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace veltara::diagram {

inline constexpr double kDesignWidth = 1200;
inline constexpr double kDesignHeight = 880;

struct Vec {
  double x = 0;
  double y = 0;
};

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  // True when the two share an area (touching edges do not).
  bool overlaps(const Box& other) const {
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
  }
  bool contains(const Box& inner) const {
    return inner.left >= left && inner.right <= right && inner.top >= top && inner.bottom <= bottom;
  }
  Box grown(double by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// What a stroke, fill or text is for; each back end turns it into the same
// colour through ColourOf (palette.h).
enum class Role : std::uint8_t {
  kInk,           // texts, axes, the given element
  kCircle,        // Mohr's circle and its centre
  kConstruction,  // the X–Y diameter, the radius to N, leader lines
  kPlane,         // N, Bn, Tn and the plane at α
  kPrincipal,     // B1, B2, the principal planes, 2·alfa1
  kShear,         // the extreme-shear points
  kNote,          // what the picture cannot show
  kElementFill,   // the inside of an element
  kBackground,
  kHighlight,     // beneath the newest part of the construction
  kGhost,         // a student's wrong answer, where the student put it
  kCurve,         // the Tn(θ) curve beside N's Bn(θ)
  kCircle12,      // the state in space: the circle through S1 and S2
  kCircle23,      // the circle through S2 and S3
  kCircle13,      // the largest, through S1 and S3, and the absolute maximum shear on it
};

struct Pen {
  Role role = Role::kInk;
  double width = 1;
  bool dashed = false;
};

struct LineItem {
  Vec from, to;
  Pen pen;
};

// An open or closed run of straight lines; closed ones may be filled.
struct PolylineItem {
  std::vector<Vec> points;
  Pen pen;
  bool closed = false;
  std::optional<Role> fill;
};

struct CircleItem {
  Vec centre;
  double radius = 0;
  Pen pen;
};

struct ArcItem {
  Vec centre;
  double radius = 0;
  double fromDegrees = 0;
  double turnDegrees = 0;  // counterclockwise positive, |turn| < 360
  Pen pen;
};

// A filled shape without outline: arrow heads.
struct FillItem {
  std::vector<Vec> points;
  Role role = Role::kInk;
};

// A point of the circle, a filled dot.
struct MarkerItem {
  Vec at;
  double radius = 0;
  Role role = Role::kInk;
};

enum class Anchor : std::uint8_t { kStart, kMiddle, kEnd };

struct TextItem {
  std::string text;  // UTF-8, one line
  Vec at;            // on the baseline
  Anchor anchor = Anchor::kStart;
  double size = 16;  // pixels of the em
  bool bold = false;
  Role role = Role::kInk;
  Box box;  // the line box the layout reserved
};

using DisplayItem = std::variant<LineItem, PolylineItem, CircleItem, ArcItem, FillItem, MarkerItem, TextItem>;

// A part of the picture that can be shown on its own: a narrow screen shows
// the parts one below the other, each at a size its texts can be read at,
// where the whole design would shrink them to a few pixels. Every text lies
// inside at least one part.
struct NamedView {
  std::string id;  // "circle", "legend", "element1"…, "foot"
  Box box;
};

struct DisplayList {
  std::string title;
  // The design's height: kDesignHeight, or more for a narrow screen's form
  // (mohr_layout.h), whose one column runs on below the design. The design
  // is kDesignWidth wide in both.
  double height = kDesignHeight;
  std::vector<DisplayItem> items;  // in painting order
  std::vector<NamedView> views;    // top to bottom, left to right
  // The items that follow the explorer's angle θ (N, its radius and arc, the
  // element at θ, the curves' cursor and the values at it), by their index in
  // `items`, ascending; none without θ. A page that shows the picture
  // already changes just these while θ is dragged. Only a hint: a label that
  // gives way to one of them may move too, which the page learns from
  // WriteSvgPatch (svg_writer.h).
  std::vector<std::size_t> moving;
};

}  // namespace veltara::diagram
