// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG writer: texts stay whole, escaped text; coordinates are written the
// same whatever the decimal separator; the picture keeps the design's
// proportions in any size and names its parts as views.

#include "diagram/svg_writer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "core/stress_report.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "separator_guard.h"

namespace veltara::diagram {
namespace {

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(SvgWriter, EachTextIsOneEscapedTextElement) {
  DisplayList list;
  list.title = "Σ < 1 & \"τ\"";
  list.items.push_back(TextItem{"a < b & c > d", {10, 20}, Anchor::kMiddle, 16, true, Role::kPlane, {}});
  list.items.push_back(TextItem{"Кръг на Мор", {10, 50}, Anchor::kStart, 14, false, Role::kInk, {}});
  list.views.push_back({"legend", {740, 60, 1180, 260.5}});
  const std::string svg = WriteSvg(list, 600, 440);
  EXPECT_NE(svg.find("<view id=\"legend\" viewBox=\"740 60 440 200.5\"/>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<title>Σ &lt; 1 &amp; &quot;τ&quot;</title>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">a &lt; b &amp; c &gt; d</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("text-anchor=\"middle\""), std::string::npos);
  EXPECT_NE(svg.find("font-weight=\"bold\""), std::string::npos);
  EXPECT_NE(svg.find(">Кръг на Мор</text>"), std::string::npos);
  EXPECT_EQ(Count(svg, "<text"), 2);
  // Any size shows the whole design, centred with its proportions.
  EXPECT_NE(svg.find("width=\"600\" height=\"440\" viewBox=\"0 0 1200 880\""), std::string::npos);
}

// The report's texts carry the decimal separator; the SVG's own numbers never do.
TEST(SvgWriter, CoordinatesIgnoreTheDecimalSeparator) {
  const testing::SeparatorGuard comma(U',');
  const MohrModel model = BuildMohrModel(SolveStressFigures({"8", "12,6", "4", "37"}));
  const DisplayList list = LayOutMohrDiagram(model);
  const std::string svg = WriteSvg(list, 1200, 880);
  const std::regex attribute(R"re(\s(?:x|y|x1|y1|x2|y2|cx|cy|r|font-size|stroke-width)="([^"]*)")re");
  const std::regex number(R"(-?[0-9]+(\.[0-9]+)?)");
  int checked = 0;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), attribute); it != std::sregex_iterator(); ++it) {
    EXPECT_TRUE(std::regex_match((*it)[1].str(), number)) << (*it)[0];
    ++checked;
  }
  EXPECT_GT(checked, 100);
  EXPECT_NE(svg.find("B1 = 14,9141087980237</text>"), std::string::npos) << "the legend keeps the report's text";
  int texts = 0;
  for (const DisplayItem& item : list.items) texts += std::holds_alternative<TextItem>(item) ? 1 : 0;
  EXPECT_EQ(Count(svg, "<text"), texts);
}

}  // namespace
}  // namespace veltara::diagram
