// SPDX-License-Identifier: GPL-3.0-or-later
#include "diagram/svg_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "diagram/font_metrics.h"
#include "diagram/geometry.h"
#include "diagram/palette.h"

namespace veltara::diagram {
namespace {

// A coordinate to a hundredth of a unit, in whole hundredths, so that no
// locale's separator and no library's float formatting (Emscripten's libc++
// has none for doubles) comes into it: 12.5 → "12.5", -0.004 → "0".
std::string Number(double value) {
  // NaN, infinities and anything beyond 1e12 are written as "0". The bound also keeps value * 100
  // at or below 1e14, well inside long long, so llround has a defined result.
  if (!std::isfinite(value) || std::fabs(value) > 1e12) value = 0;
  const long long hundredths = std::llround(value * 100);
  // The sign is read from the hundredths, not from the whole part: -0.5 gives -50, whose whole
  // part is 0 and would lose the minus, while -0.004 rounds to 0 and gets none.
  const unsigned long long magnitude = static_cast<unsigned long long>(hundredths < 0 ? -hundredths : hundredths);
  std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
  const unsigned fraction = static_cast<unsigned>(magnitude % 100);
  // Trailing zeros are dropped but a leading one is kept: 250 → "2.5", 205 → "2.05", 200 → "2".
  if (fraction != 0) {
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
  }
  return text;
}

// Works byte by byte, which leaves UTF-8 text whole, since no byte of a multi-byte character
// equals one of these four. An apostrophe passes unchanged because attribute values are set in
// double quotes.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Hex(Role role) {
  const Colour c = ColourOf(role);
  // Room for '#', six hex digits and the terminator.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red, c.green, c.blue);
  return buffer;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Appends after the attributes already there. "none" has to be written out: the root element sets
// a fill that shapes inherit, so an outline without it would be filled with ink.
void AddStroke(Attributes& to, const Pen& pen, const std::optional<Role>& fill = std::nullopt) {
  to.push_back({"fill", fill ? Hex(*fill) : "none"});
  to.push_back({"stroke", Hex(pen.role)});
  to.push_back({"stroke-width", Number(pen.width)});
  // Dash and gap grow with the pen: a width of 1.5 gives "6 3".
  if (pen.dashed) to.push_back({"stroke-dasharray", Number(pen.width * 4) + " " + Number(pen.width * 2)});
}

std::string Points(const std::vector<Vec>& points) {
  std::string out;
  for (const Vec& p : points) out += (out.empty() ? "" : " ") + Number(p.x) + "," + Number(p.y);
  return out;
}

Vec OnCircle(Vec centre, double radius, double degrees) { return centre + Direction(degrees) * radius; }

// FNV-1a, 64 bits: enough to tell two pictures apart, the same in every build.
constexpr std::uint64_t kFnvBasis = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

// Takes the hash so far, so chaining calls over pieces equals hashing them joined. The unsigned
// char keeps bytes from 0x80 up from being sign-extended, and the product wraps modulo 2^64.
std::uint64_t Fingerprint(std::string_view text, std::uint64_t hash) {
  for (unsigned char c : text) hash = (hash ^ c) * kFnvPrime;
  return hash;
}

// An item's own numbers and texts, which alone decide its line: equal items
// write equal lines, so a drag's key is taken without writing the lines of
// the items that stay (two items whose numbers differ below what a line
// shows only cost the page a whole redraw). Each field goes in with its
// length, so no two items run together alike.
class ItemPrint {
 public:
  explicit ItemPrint(std::uint64_t hash) : hash_(hash) {}
  std::uint64_t hash() const { return hash_; }

  void add(std::uint64_t value) {
    for (int k = 0; k < 8; ++k) hash_ = (hash_ ^ ((value >> (8 * k)) & 0xff)) * kFnvPrime;
  }
  void add(double value) {
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    add(bits);
  }
  void add(Vec v) {
    add(v.x);
    add(v.y);
  }
  void add(Role role) { add(static_cast<std::uint64_t>(role)); }
  void add(const Pen& pen) {
    add(pen.role);
    add(pen.width);
    add(static_cast<std::uint64_t>(pen.dashed));
  }
  void add(const std::string& text) {
    add(static_cast<std::uint64_t>(text.size()));
    hash_ = Fingerprint(text, hash_);
  }
  void add(const std::vector<Vec>& points) {
    add(static_cast<std::uint64_t>(points.size()));
    for (const Vec& p : points) add(p);
  }

  void add(const DisplayItem& item) {
    add(static_cast<std::uint64_t>(item.index()));
    std::visit(
        [this](const auto& i) {
          using T = std::decay_t<decltype(i)>;
          if constexpr (std::is_same_v<T, LineItem>) {
            add(i.from); add(i.to); add(i.pen);
          } else if constexpr (std::is_same_v<T, PolylineItem>) {
            add(i.points); add(i.pen); add(static_cast<std::uint64_t>(i.closed));
            add(static_cast<std::uint64_t>(i.fill.has_value())); add(i.fill.value_or(Role::kInk));
          } else if constexpr (std::is_same_v<T, CircleItem>) {
            add(i.centre); add(i.radius); add(i.pen);
          } else if constexpr (std::is_same_v<T, ArcItem>) {
            add(i.centre); add(i.radius); add(i.fromDegrees); add(i.turnDegrees); add(i.pen);
          } else if constexpr (std::is_same_v<T, FillItem>) {
            add(i.points); add(i.role);
          } else if constexpr (std::is_same_v<T, MarkerItem>) {
            add(i.at); add(i.radius); add(i.role);
          } else if constexpr (std::is_same_v<T, TextItem>) {
            // Its box is the layout's own: the line does not show it.
            add(i.text); add(i.at); add(static_cast<std::uint64_t>(i.anchor)); add(i.size);
            add(static_cast<std::uint64_t>(i.bold)); add(i.role);
          }
        },
        item);
  }

 private:
  std::uint64_t hash_;
};

}  // namespace

// The branch is picked at compile time by the item's type. There is no final else, so an item type
// without a branch still compiles and yields an element with an empty tag.
SvgElement ElementOf(const DisplayItem& item) {
  return std::visit(
      [](const auto& i) {
        using T = std::decay_t<decltype(i)>;
        SvgElement e;
        Attributes& a = e.attributes;
        if constexpr (std::is_same_v<T, LineItem>) {
          e.tag = "line";
          // Assigning replaces the whole list, so in every branch it comes before AddStroke and
          // the other additions.
          a = {{"x1", Number(i.from.x)}, {"y1", Number(i.from.y)}, {"x2", Number(i.to.x)}, {"y2", Number(i.to.y)}};
          AddStroke(a, i.pen);
        } else if constexpr (std::is_same_v<T, PolylineItem>) {
          // A polygon draws the edge from its last point back to the first by itself.
          e.tag = i.closed ? "polygon" : "polyline";
          a = {{"points", Points(i.points)}};
          AddStroke(a, i.pen, i.fill);
        } else if constexpr (std::is_same_v<T, CircleItem>) {
          e.tag = "circle";
          a = {{"cx", Number(i.centre.x)}, {"cy", Number(i.centre.y)}, {"r", Number(i.radius)}};
          AddStroke(a, i.pen);
        } else if constexpr (std::is_same_v<T, ArcItem>) {
          // In two halves, each under 180°, so the arc flags never have to
          // choose between the long and the short way round. y runs
          // downwards, so counterclockwise on the page is SVG's sweep 0.
          const Vec start = OnCircle(i.centre, i.radius, i.fromDegrees);
          // The halves stay within a half circle only for turns up to 360° either way. From 0°
          // with a turn of 90° the path goes through the points at 0°, 45° and 90°.
          const Vec half = OnCircle(i.centre, i.radius, i.fromDegrees + i.turnDegrees / 2);
          const Vec end = OnCircle(i.centre, i.radius, i.fromDegrees + i.turnDegrees);
          // Shared by both halves, which differ only in their end point: radius 20 and a positive
          // turn give "A20 20 0 0 0 ", a negative one "A20 20 0 0 1 ".
          const std::string arc = "A" + Number(i.radius) + " " + Number(i.radius) + " 0 0 " +
                                  (i.turnDegrees > 0 ? "0 " : "1 ");
          e.tag = "path";
          a = {{"d", "M" + Number(start.x) + " " + Number(start.y) + " " + arc + Number(half.x) + " " +
                         Number(half.y) + " " + arc + Number(end.x) + " " + Number(end.y)}};
          AddStroke(a, i.pen);
        } else if constexpr (std::is_same_v<T, FillItem>) {
          e.tag = "polygon";
          a = {{"points", Points(i.points)}, {"fill", Hex(i.role)}};
        } else if constexpr (std::is_same_v<T, MarkerItem>) {
          e.tag = "circle";
          a = {{"cx", Number(i.at.x)}, {"cy", Number(i.at.y)}, {"r", Number(i.radius)}, {"fill", Hex(i.role)}};
        } else if constexpr (std::is_same_v<T, TextItem>) {
          // Indexed by the enumerator's value, so the order must match Anchor's.
          static constexpr const char* kAnchors[] = {"start", "middle", "end"};
          e.tag = "text";
          a = {{"x", Number(i.at.x)}, {"y", Number(i.at.y)}, {"font-size", Number(i.size)}};
          // Defaults are left out: "start" is SVG's own, and ink is inherited from the root's
          // fill, so the root must keep that fill.
          if (i.anchor != Anchor::kStart) a.push_back({"text-anchor", kAnchors[static_cast<int>(i.anchor)]});
          if (i.bold) a.push_back({"font-weight", "bold"});
          if (i.role != Role::kInk) a.push_back({"fill", Hex(i.role)});
          e.text = i.text;
        }
        return e;
      },
      item);
}

// Escaping happens here alone, so values must arrive raw or an "&" would be escaped twice. Only a
// "text" element has its content written.
std::string ElementText(const SvgElement& element) {
  std::string out = '<' + element.tag;
  for (const auto& [name, value] : element.attributes) out += ' ' + name + "=\"" + Escaped(value) + '"';
  out += element.tag == "text" ? ">" + Escaped(element.text) + "</text>\n" : "/>\n";
  return out;
}

namespace {

// xml:space="preserve": a text's spaces are all set, as the layout measured
// them (the sign convention keeps two between its parts).
std::string Head(const DisplayList& list, int width, int height) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + Number(kDesignWidth) + " " +
         Number(list.height) + "\" font-family=\"" + kFontFamily + ", " + kFontFallbacks + "\" fill=\"" +
         Hex(Role::kInk) + "\" xml:space=\"preserve\">\n";
  out += "<title>" + Escaped(list.title) + "</title>\n";
  // Named views: "x.svg#legend" shows that part alone, and the page stacks
  // them on a narrow screen.
  for (const NamedView& v : list.views) {
    out += "<view id=\"" + Escaped(v.id) + "\" viewBox=\"" + Number(v.box.left) + " " + Number(v.box.top) + " " +
           Number(v.box.width()) + " " + Number(v.box.height()) + "\"/>\n";
  }
  out += "<rect width=\"" + Number(kDesignWidth) + "\" height=\"" + Number(list.height) + "\" fill=\"" +
         Hex(Role::kBackground) + "\"/>\n";
  return out;
}

constexpr std::string_view kClose = "</svg>\n";

}  // namespace

std::string WriteSvg(const DisplayList& list, int width, int height) {
  std::string out = Head(list, width, height);
  for (const DisplayItem& item : list.items) out += ElementText(ElementOf(item));
  out += kClose;
  return out;
}

SvgPatch WriteSvgPatch(const DisplayList& list, int width, int height, std::string_view shownKey) {
  SvgPatch patch;
  const std::string head = Head(list, width, height);
  ItemPrint print(Fingerprint(head, kFnvBasis));
  std::size_t next = 0;  // the next of list.moving
  for (std::size_t index = 0; index < list.items.size(); ++index) {
    if (next < list.moving.size() && list.moving[next] == index) {
      patch.moving.push_back({index, ElementOf(list.items[index])});
      ++next;
    } else {
      print.add(list.items[index]);
    }
  }
  const std::uint64_t hash = Fingerprint(kClose, print.hash());
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  patch.fixedKey = std::to_string(list.items.size() - list.moving.size()) + ":" + hex;
  if (patch.fixedKey == shownKey) return patch;

  // A page that shows another picture draws this one whole.
  patch.whole = head;
  next = 0;
  for (std::size_t index = 0; index < list.items.size(); ++index) {
    if (next < patch.moving.size() && patch.moving[next].first == index) {
      patch.whole += ElementText(patch.moving[next++].second);
    } else {
      patch.whole += ElementText(ElementOf(list.items[index]));
    }
  }
  patch.whole += kClose;
  return patch;
}

}  // namespace veltara::diagram
