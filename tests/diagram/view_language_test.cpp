// SPDX-License-Identifier: GPL-3.0-or-later
// The picture in the view's language: every form of it laid out in English
// says no word in Cyrillic (the elements' titles, the notes, the steps, the
// explorer, the three circles and the ghosts' verdicts included), its labels
// still clear of each other, and a model built in the other language is
// said again in the view's, so the default view stays what it was.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/initial_values.h"
#include "core/stress_report.h"
#include "core/stress_space.h"
#include "diagram/layout_checks.h"
#include "diagram/mohr_layout.h"
#include "diagram/mohr_model.h"
#include "diagram/notation.h"
#include "diagram/svg_writer.h"

namespace veltara::diagram {
namespace {

// U+0400 … U+04FF, Cyrillic: its UTF-8 lead bytes are 0xD0 … 0xD3.
bool HoldsCyrillic(const std::string& text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xD0 && byte <= 0xD3) return true;
  }
  return false;
}

// Every text of the list that holds a Cyrillic letter, one a line.
std::string CyrillicTexts(const DisplayList& list) {
  std::string found;
  if (HoldsCyrillic(list.title)) found += "title '" + list.title + "'\n";
  for (const TextItem* t : Texts(list)) {
    if (HoldsCyrillic(t->text)) found += "'" + t->text + "'\n";
  }
  return found;
}

// Every text of the list that still names a quantity as the course does (Bn,
// Tn, B1, B2, alfa1, alfa2, T(max/min), Tmax, Tmin, Bsr, tg), one a line: the
// English picture names them as English textbooks do.
std::string CourseNames(const DisplayList& list) {
  std::string found;
  for (const TextItem* t : Texts(list)) {
    if (InNotation(t->text, Language::kEnglish) != t->text) found += "'" + t->text + "'\n";
  }
  return found;
}

const InitialValues kWorked{"8", "12.6", "4", "37"};
const InitialValues kFaultAtAlfa1{"10", "4", "0", "90"};  // steps 6 and 7 never reached
const InitialValues kFaultAtBn{"1e4900", "1e4900", "1e4900", "30"};
const InitialValues kNoCircle{"5", "5", "0", "30"};        // R = 0: every plane principal

// A form of the picture: which model, and which view of it.
struct FormRow {
  const char* name;
  std::function<MohrModel(Language)> model;
  DiagramView view;
};
void PrintTo(const FormRow& row, std::ostream* out) { *out << row.name; }

std::function<MohrModel(Language)> Exercise(InitialValues values) {
  return [values](Language language) { return BuildMohrModel(SolveStressFigures(values), nullptr, language); };
}
std::function<MohrModel(Language)> WithCircles(InitialValues values, const char* sigmaZ) {
  return [values, sigmaZ](Language language) {
    SpaceTexts texts = PlaneSpaceTexts(values);
    texts.sigmaZ = sigmaZ;
    const SpaceFigures space = SolveSpaceFigures(texts);
    return BuildMohrModel(SolveStressFigures(values), &space, language);
  };
}
std::function<MohrModel(Language)> Space(SpaceTexts texts) {
  return [texts](Language language) { return BuildSpaceModel(SolveSpaceFigures(texts), language); };
}

DiagramView Step(int step) {
  DiagramView view;
  view.step = step;
  return view;
}
DiagramView At(const char* theta, bool narrow = false) {
  DiagramView view;
  view.theta = theta;
  view.narrow = narrow;
  return view;
}
DiagramView Narrow() {
  DiagramView view;
  view.narrow = true;
  return view;
}
DiagramView Ghosts(std::vector<GhostAnswer> answers) {
  DiagramView view;
  view.ghosts = std::move(answers);
  return view;
}

std::vector<FormRow> Forms() {
  std::vector<FormRow> rows{
      {"whole", Exercise(kWorked), {}},
      {"wholeNarrow", Exercise(kWorked), Narrow()},
      {"wholeFaultAtAlfa1", Exercise(kFaultAtAlfa1), {}},
      {"wholeFaultAtBn", Exercise(kFaultAtBn), {}},
      {"wholeNoCircle", Exercise(kNoCircle), {}},
      {"explorer", Exercise(kWorked), At("23.5")},
      {"explorerNarrow", Exercise(kWorked), At("-60", true)},
      {"explorerNoNumber", Exercise(kWorked), At("abc")},
      {"explorerFaultAtBn", Exercise(kFaultAtBn), At("10")},
      {"circles", WithCircles(kWorked, "20"), {}},
      {"circlesExplorer", WithCircles(kWorked, "-5"), At("15")},
      {"circlesAlone", Space(General("10", "20", "30", "5", "6", "7")), {}},
      {"circlesAPoint", Space(General("0", "0", "0", "0", "0", "0")), {}},
      {"circlesFault", Space(General("1e2000", "3e2000", "-1e2000", "1e2000", "1e2000", "0")), {}},
      {"ghosts", Exercise(kWorked),
       Ghosts({{Quantity::Bn, "1"}, {Quantity::Tn, "3.31345132392613"}, {Quantity::B1, "15"}, {Quantity::B2, "-5.7"},
               {Quantity::Alfa1, "30"}, {Quantity::TauExtreme, "9.2"}, {Quantity::Bsr, "4"}})},
  };
  for (int step = 1; step <= 7; ++step) {
    rows.push_back({"step", Exercise(kWorked), Step(step)});
    rows.push_back({"stepFaultAtAlfa1", Exercise(kFaultAtAlfa1), Step(step)});
    // The narrow screen's column holds the steps' longer English lines too.
    DiagramView narrow = Step(step);
    narrow.narrow = true;
    rows.push_back({"stepNarrow", Exercise(kWorked), narrow});
  }
  return rows;
}

class ViewLanguage : public ::testing::TestWithParam<FormRow> {};

TEST_P(ViewLanguage, EnglishSaysNoCyrillicAndTheDefaultStaysAsItWas) {
  const FormRow& row = GetParam();
  const std::string what = std::string(row.name) + (row.view.step ? " " + std::to_string(row.view.step) : "");
  DiagramView english = row.view, bulgarian = row.view;
  english.language = Language::kEnglish;
  bulgarian.language = Language::kBulgarian;
  const MohrModel englishModel = row.model(Language::kEnglish), bulgarianModel = row.model(Language::kBulgarian);

  const DisplayList inEnglish = LayOutMohrDiagram(englishModel, english);
  EXPECT_EQ(CyrillicTexts(inEnglish), "") << what;
  EXPECT_EQ(CourseNames(inEnglish), "") << what;
  EXPECT_EQ(LayoutFaults(inEnglish), "") << what;
  // The check above would pass on a picture without words: the default has them.
  const DisplayList inBulgarian = LayOutMohrDiagram(bulgarianModel, bulgarian);
  EXPECT_NE(CyrillicTexts(inBulgarian), "") << what;

  // A model built in the other language is said in the view's, whole.
  auto svg = [](const DisplayList& list) { return WriteSvg(list, 1200, 880); };
  EXPECT_EQ(svg(LayOutMohrDiagram(bulgarianModel, english)), svg(inEnglish)) << what;
  EXPECT_EQ(svg(LayOutMohrDiagram(englishModel, bulgarian)), svg(inBulgarian)) << what;
  // And a front end that names no language gets the default.
  const MohrModel byDefault = BuildDiagramModel(bulgarianModel.x ? &bulgarianModel.figures : nullptr,
                                                bulgarianModel.space ? &bulgarianModel.space->figures : nullptr);
  EXPECT_EQ(svg(LayOutMohrDiagram(byDefault, row.view)), svg(inBulgarian)) << what;
}

INSTANTIATE_TEST_SUITE_P(Table, ViewLanguage, ::testing::ValuesIn(Forms()),
                         [](const ::testing::TestParamInfo<FormRow>& info) {
                           return std::string(info.param.name) + std::to_string(info.index);
                         });

// The English notation replaces whole names only, and the default none.
TEST(Notation, EnglishNamesWholeWordsOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"N (Bn(37); Tn(37)) = (13.5; 3.3)", "N (σn(37); τn(37)) = (13.5; 3.3)"},
      {"tg(alfa1) = τxy / (B1 − σy)", "tan(θp1) = τxy / (σ1 − σy)"},
      {"R: T(max/min) = 9.2", "R: τmax = 9.2"},
      {"Tmax, Tmin = ±T(max/min)", "τmax, τmin = ±τmax"},
      {"2·alfa2′ = 30: wrong", "2·θp2′ = 30: wrong"},
      {"C: Bsr = 10.3", "C: σavg = 10.3"},
      // Names inside other words, and the state in space's, stay.
      {"xBn B12 Bnx Tnt S1 T13 Seq(III) alfa10 stg(", "xBn B12 Bnx Tnt S1 T13 Seq(III) alfa10 stg("},
      {"", ""},
  };
  for (const auto& [course, english] : cases) {
    EXPECT_EQ(InNotation(course, Language::kEnglish), english) << course;
    EXPECT_EQ(InNotation(course, Language::kBulgarian), course) << course;
    // A further language (a catalogue file's, the value after the two)
    // writes the textbooks' notation, as its report does.
    EXPECT_EQ(InNotation(course, static_cast<Language>(2)), english) << course;
  }
}

}  // namespace
}  // namespace veltara::diagram
