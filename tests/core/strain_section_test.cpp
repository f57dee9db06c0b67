// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/strain_section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/strain_exercise.h"
#include "core/stress_report.h"

namespace veltara {
namespace {

using Q = StrainQuantity;

std::vector<std::string> Lines(const Report& report) {
  std::vector<std::string> lines;
  for (const ReportEvent& event : report) lines.push_back(event.text);
  return lines;
}

StrainTexts Strains(std::string ex, std::string ey, std::string gxy, std::string e = "", std::string nu = "",
                    std::string theta = "") {
  return {"", std::move(ex), std::move(ey), std::move(gxy), std::move(theta), std::move(e), std::move(nu)};
}

StrainTexts Rosette(std::string kind, std::string a, std::string b, std::string c, std::string e = "",
                    std::string nu = "") {
  return {std::move(kind), std::move(a), std::move(b), std::move(c), "", std::move(e), std::move(nu)};
}

long double Value(const StrainFigures& figures, Q q) {
  EXPECT_TRUE(figures.value(q).has_value()) << StrainQuantityName(q);
  return figures.value(q) ? static_cast<long double>(ToDouble(*figures.value(q))) : NAN;
}

// A long double as a text that reads back as its nearest extended value.
std::string Printed(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.19Lg", x);
  return text;
}

// The textbooks' examples, to the digits they publish.
TEST(StrainSection, PublishedExamples) {
  struct Case {
    const char* name;
    StrainTexts texts;
    std::vector<std::pair<Q, long double>> expected;
    long double tolerance;
  };
  const std::vector<Case> cases = {
      {"strains, aluminium",
       Strains("770", "-350", "1940", "70000", "0.33"),
       {{Q::E1, 1330.04}, {Q::E2, -910.04}, {Q::Tan2Beta1, 1.732}, {Q::By, -7.53}, {Q::Txy, 51.05},
        {Q::Beta1, 30.0007}},
       0.006},
      {"delta rosette",
       Rosette("delta", "800", "-200", "625"),
       {{Q::Ex, 800}, {Q::Ey, 16.7}, {Q::Gxy, -952.6}, {Q::E1, 1025}, {Q::E2, -208.3}},
       0.06},
  };
  for (const Case& c : cases) {
    const StrainFigures figures = SolveStrainFigures(c.texts);
    EXPECT_TRUE(figures.complete) << c.name;
    for (const auto& [q, expected] : c.expected) {
      EXPECT_NEAR(Value(figures, q), expected, c.tolerance) << c.name << ": " << StrainQuantityName(q);
    }
  }
}

// A whole section, line for line, as a student reads it: three equal
// readings of a rectangular rosette.
TEST(StrainSection, EqualReadingsLineForLine) {
  const std::vector<std::string> expected = {
      "6. Деформирано състояние в точка.",
      "(Deformirano systoqnie v to4ka.)",
      "Линейните деформации и ъгловата деформация са в µε (1 µε = 10^-6), напреженията - в единицата на E.",
      "(Lineinite deformacii i yglovata deformaciq sa v µε (1 µε = 10^-6), napreveniqta - v edinicata na E.)",
      "",
      "Тензометрична розетка 0/45/90 (правоъгълна); показания на тензодатчиците:",
      "(Tenzometri4na rozetka 0/45/90 (pravoygylna); pokazaniq na tenzoda4icite:)",
      "ea = 100   eb = 100   ec = 100",
      "Формулите на розетката:",
      "(Formulite na rozetkata:)",
      "    ex = ea   ey = ec   gxy = 2*eb - ea - ec",
      "",
      "ex = 100",
      "ey = 100",
      "gxy = 0",
      "",
      "Главни деформации и техните направления.",
      "(Glavni deformacii i tehnite napravleniq.)",
      "e1 >= e2; tg(2beta1) = gxy/(ex - ey), tg(beta1) = (gxy/2)/(e1 - ey); beta1 и beta2 са направленията на e1 и e2 от оста x, обратно на часовника.",
      "(e1 >= e2; tg(2beta1) = gxy/(ex - ey), tg(beta1) = (gxy/2)/(e1 - ey); beta1 i beta2 sa napravleniqta na e1 i e2 ot osta x, obratno na 4asovnika.)",
      "",
      "e1 = 100",
      "e2 = 100",
      "Кръгът на Мор е с радиус 0: e1 = e2 и всяко направление е главно.",
      "(Krygyt na Mor e s radius 0: e1 = e2 i vsqko napravlenie e glavno.)",
      "",
      "Проверка(Proverka):",
      "",
      "e1 + e2 = 200   ex + ey = 200",
      "",
      "Максимална ъглова деформация gmax = e1 - e2 и средна линейна деформация esr = (ex + ey)/2.",
      "(Maksimalna yglova deformaciq gmax = e1 - e2 i sredna lineina deformaciq esr = (ex + ey)/2.)",
      "",
      "gmax = 0",
      "esr = 100",
  };
  EXPECT_EQ(Lines(BuildStrainSection(Rosette("rectangular", "100", "100", "100"))), expected);
}

// Three equal readings: a circle of radius 0. The section says every
// direction is principal, prints no direction and ends as ever, not with the
// fault lines (the popular web page's ε1 = 200 would be ε45 taken as γxy/2).
TEST(StrainSection, EqualReadingsMakeEveryDirectionPrincipal) {
  const StrainSolution solution = SolveStrainSection(Rosette("rectangular", "100", "100", "100"));
  const StrainFigures& figures = solution.figures;
  EXPECT_TRUE(figures.complete);
  EXPECT_TRUE(figures.everyDirectionPrincipal);
  EXPECT_EQ(figures[Q::E1], "100");
  EXPECT_EQ(figures[Q::E2], "100");
  EXPECT_EQ(figures[Q::Gmax], "0");
  EXPECT_FALSE(figures.has(Q::Beta1));
  EXPECT_FALSE(figures.has(Q::TanBeta1));
  EXPECT_FALSE(figures.has(Q::Tan2Beta1));
  EXPECT_FALSE(EndedByFault(solution.section));
  const std::vector<std::string> lines = Lines(solution.section);
  EXPECT_EQ(lines.back(), "esr = 100");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Кръгът на Мор е с радиус 0: e1 = e2 и всяко направление е главно."),
            lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "(Krygyt na Mor e s radius 0: e1 = e2 i vsqko napravlenie e glavno.)"),
            lines.end());
}

// γxy = 0 with εx ≠ εy: the directions are the axes, no tangent and no fault.
TEST(StrainSection, NoShearGivesTheAxes) {
  struct Case {
    const char* ex;
    const char* ey;
    const char* beta1;
    const char* beta2;
  };
  for (const Case& c : {Case{"300", "-100", "0", "90"}, Case{"-100", "300", "90", "0"}}) {
    const StrainSolution solution = SolveStrainSection(Strains(c.ex, c.ey, "0"));
    EXPECT_TRUE(solution.figures.complete);
    EXPECT_TRUE(solution.figures.axesPrincipal);
    EXPECT_EQ(solution.figures[Q::Beta1], c.beta1);
    EXPECT_EQ(solution.figures[Q::Beta2], c.beta2);
    EXPECT_FALSE(solution.figures.has(Q::TanBeta1));
    EXPECT_EQ(solution.figures[Q::E1], "300");
    EXPECT_EQ(solution.figures[Q::E2], "-100");
  }
}

// A shear far below the difference of the strains, with εy the larger: the
// form ε1 − εy would cancel to nothing and turn beta1 anywhere; the section's
// beta1 stays εy's direction, the y axis.
TEST(StrainSection, DirectionStaysRightWhereTheDifferenceWouldCancel) {
  for (const char* shear : {"-8e-8", "8e-8"}) {
    const StrainFigures figures = SolveStrainFigures(Strains("-1.946168108e19", "6.487e18", shear));
    ASSERT_TRUE(figures.complete) << shear;
    EXPECT_NEAR(std::fabs(Value(figures, Q::Beta1)), 90, 1e-9) << shear;
    EXPECT_NEAR(Value(figures, Q::Beta2), 0, 1e-9) << shear;
  }
}

// The lines at θ, in the report's own convention: γnt(0) = −γxy, εn(0) = εx,
// and at θ = 90 εn = εy; θ is written as typed, as Bn(37) writes α.
TEST(StrainSection, StrainsAtAnAngleFollowTheReportsConvention) {
  const StrainSolution at0 = SolveStrainSection(Strains("770", "-350", "1940", "", "", "0"));
  EXPECT_EQ(at0.figures[Q::En], "770");
  EXPECT_EQ(at0.figures[Q::Gnt], "-1940");
  const std::vector<std::string> lines = Lines(at0.section);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "gnt(0) = -1940"), lines.end());
  const StrainFigures at90 = SolveStrainFigures(Strains("770", "-350", "1940", "", "", "90"));
  EXPECT_NEAR(Value(at90, Q::En), -350, 1e-9);
  EXPECT_NEAR(Value(at90, Q::Gnt), 1940, 1e-9);
  // At beta1 the plane is principal: εn = ε1, γnt = 0.
  const StrainFigures first = SolveStrainFigures(Strains("770", "-350", "1940"));
  const StrainFigures atBeta = SolveStrainFigures(Strains("770", "-350", "1940", "", "", *first[Q::Beta1]));
  EXPECT_NEAR(Value(atBeta, Q::En), Value(first, Q::E1), 1e-9);
  EXPECT_NEAR(Value(atBeta, Q::Gnt), 0, 1e-9);
  // Without θ there is no line at θ.
  EXPECT_FALSE(first.has(Q::En));
}

// Every number as printed is the text of its value, and the lines that carry
// a name carry it as NAME = VALUE.
TEST(StrainSection, FiguresAreTheirPrintedNumbers) {
  const StrainSolution solution =
      SolveStrainSection(Rosette("0/45/90", "-300", "1270", "1150", "200000", "0.3"));
  const std::vector<std::string> lines = Lines(solution.section);
  for (std::size_t i = 0; i < kStrainQuantityCount; ++i) {
    const auto q = static_cast<Q>(i);
    if (!solution.figures.has(q)) continue;
    EXPECT_EQ(*solution.figures[q], NumberToText(*solution.figures.value(q))) << StrainQuantityName(q);
    if (q == Q::SumE || q == Q::SumXY || q == Q::En || q == Q::Gnt) continue;
    const std::string line = std::string(StrainQuantityName(q)) + " = " + *solution.figures[q];
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  EXPECT_TRUE(solution.figures.has(Q::Txy));
}

// The general system gives the closed forms' numbers for their own angles.
TEST(StrainSection, GeneralRosetteAgreesWithTheClosedForms) {
  for (const auto& [kind, angles] : {std::pair{"rectangular", "0/45/90"}, std::pair{"delta", "0/60/120"}}) {
    const StrainFigures closed = SolveStrainFigures(Rosette(kind, "800", "-200", "625"));
    const StrainFigures general = SolveStrainFigures(Rosette(angles, "800", "-200", "625"));
    for (Q q : {Q::Ex, Q::Ey, Q::Gxy, Q::E1, Q::E2, Q::Beta1}) {
      EXPECT_NEAR(Value(general, q), Value(closed, q), 1e-9) << kind << " " << StrainQuantityName(q);
    }
  }
}

// Properties over many states: ε1 + ε2 = εx + εy; a rosette turned by any
// angle reads the same principal strains; strains → stresses → strains.
TEST(StrainSection, PropertiesOfRandomStates) {
  std::mt19937 random(38);
  std::uniform_int_distribution<int> strain(-2000, 2000), turn(-180, 180);
  std::uniform_int_distribution<int> poisson(0, 50);
  for (int i = 0; i < 300; ++i) {
    const long double ex = strain(random), ey = strain(random), gxy = strain(random);
    const long double e = 70000, nu = poisson(random) / 100.0L;
    const StrainFigures figures =
        SolveStrainFigures(Strains(std::to_string(static_cast<int>(ex)), std::to_string(static_cast<int>(ey)),
                                   std::to_string(static_cast<int>(gxy)), "70000", Printed(nu)));
    ASSERT_TRUE(figures.complete);
    const long double e1 = Value(figures, Q::E1), e2 = Value(figures, Q::E2);
    EXPECT_GE(e1, e2);
    EXPECT_NEAR(e1 + e2, ex + ey, 1e-9);
    EXPECT_NEAR(Value(figures, Q::Gmax), e1 - e2, 1e-9);
    // Hooke's law backwards, in plain long double: the strains again.
    const long double sx = Value(figures, Q::Bx), sy = Value(figures, Q::By), txy = Value(figures, Q::Txy);
    const long double g = Value(figures, Q::G);
    EXPECT_NEAR((sx - nu * sy) / e * 1e6L, ex, 1e-8);
    EXPECT_NEAR((sy - nu * sx) / e * 1e6L, ey, 1e-8);
    EXPECT_NEAR(txy / g * 1e6L, gxy, 1e-8);
    EXPECT_NEAR(Value(figures, Q::Ez), -nu / e * (sx + sy) * 1e6L, 1e-8);

    // The gauges of a rectangular rosette glued turned by t read εn(t), εn(t + 45), εn(t + 90).
    const int t = turn(random);
    std::string readings[3], angles;
    for (int k = 0; k < 3; ++k) {
      const long double theta = (t + 45 * k) * 3.14159265358979323846L / 180;
      const long double reading =
          (ex + ey) / 2 + (ex - ey) / 2 * std::cos(2 * theta) + gxy / 2 * std::sin(2 * theta);
      readings[k] = Printed(reading);
      angles += (k ? "/" : "") + std::to_string(t + 45 * k);
    }
    const StrainFigures turned = SolveStrainFigures(Rosette(angles, readings[0], readings[1], readings[2]));
    ASSERT_TRUE(turned.complete) << angles;
    EXPECT_NEAR(Value(turned, Q::E1), e1, 1e-9) << angles;
    EXPECT_NEAR(Value(turned, Q::E2), e2, 1e-9) << angles;
    EXPECT_NEAR(Value(turned, Q::Ex), ex, 1e-9) << angles;
    EXPECT_NEAR(Value(turned, Q::Gxy), gxy, 1e-9) << angles;
  }
}

// The at-once calculation gives what checking every operation gives, faults
// included: a fault ends the section with the report's two fault lines.
TEST(StrainSection, AtOnceIsStepByStep) {
  const std::vector<StrainTexts> cases = {
      Strains("770", "-350", "1940", "70000", "0.33", "37"),
      Rosette("delta", "800", "-200", "625", "200000", "0.5"),
      Rosette("10/20/30", "1", "2", "3"),
      Strains("1e4932", "-1e4932", "1", "", "", "10"),      // εx − εy overflows
      Strains("1e4000", "1", "1e4000", "1e4000", "0.3"),    // the squares overflow
      Strains("1", "2", "3", "1e4932", "0.3"),              // Hooke's law overflows
  };
  for (const StrainTexts& texts : cases) {
    for (Language language : {Language::kBulgarian, Language::kEnglish}) {
      EXPECT_EQ(BuildStrainSection(texts, language), detail::BuildStrainSectionStepByStep(texts, language))
          << texts.first;
    }
  }
  const Report overflow = BuildStrainSection(cases[3]);
  EXPECT_TRUE(EndedByFault(overflow));
  EXPECT_FALSE(SolveStrainFigures(cases[3]).complete);
  const StrainFigures hooke = SolveStrainFigures(cases[5]);
  EXPECT_FALSE(hooke.complete);
  EXPECT_TRUE(hooke.has(Q::Esr));
  EXPECT_FALSE(hooke.has(Q::G));
}

// The longest section fills the events made at once (a larger one would
// grow the vector line by line).
TEST(StrainSection, LongestSectionFillsItsEvents) {
  EXPECT_EQ(BuildStrainSection(StrainTexts{"30/75/120", "-640", "600", "1000", "37", "70000", "0.33"}).size(), 58u);
}

// English: no Cyrillic letter, and the numbers of the default's lines, in the
// same order.
TEST(StrainSection, EnglishHasTheDefaultsNumbers) {
  const auto numbers = [](const Report& report) {
    std::vector<std::string> found;
    for (const ReportEvent& event : report) {
      const std::size_t equals = event.text.rfind(" = ");
      if (equals == std::string::npos) continue;
      const std::string number = event.text.substr(equals + 3);
      try {
        TextToNumber(number);
        found.push_back(number);
      } catch (const EConvertError&) {
        // a sentence or a formula, not a number line
      }
    }
    return found;
  };
  for (const StrainTexts& texts : {Strains("770", "-350", "1940", "70000", "0.33", "37"),
                                   Rosette("30/75/120", "-640", "600", "1000", "70000", "0.33"),
                                   Rosette("rectangular", "100", "100", "100")}) {
    const Report english = BuildStrainSection(texts, Language::kEnglish);
    const Report bilingual = BuildStrainSection(texts, Language::kBulgarian);
    EXPECT_EQ(numbers(english), numbers(bilingual));
    EXPECT_GE(numbers(english).size(), 9u);
    EXPECT_EQ(SolveStrainSection(texts, Language::kEnglish).figures, SolveStrainFigures(texts));
    for (const ReportEvent& event : english) {
      for (std::size_t i = 0; i + 1 < event.text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(event.text[i]);
        EXPECT_FALSE(lead == 0xD0 || lead == 0xD1) << event.text;
      }
    }
  }
  const std::vector<std::string> english = Lines(BuildStrainSection(Strains("770", "-350", "1940"), Language::kEnglish));
  EXPECT_EQ(english.front(), "6. Strain at a point.");
  EXPECT_NE(std::find(english.begin(), english.end(), "θp1 = 30.0006592302357"), english.end());
}

// What no section is written for, named; a reading that is no number is the
// report's conversion error.
TEST(StrainSection, BadInputIsNamed) {
  struct Case {
    StrainTexts texts;
    const char* message;
  };
  const std::vector<Case> refused = {
      {Rosette("square", "1", "2", "3"), "rosette 'square': expected rectangular, delta or three angles A/B/C"},
      {Rosette("0/45", "1", "2", "3"), "rosette '0/45': expected rectangular, delta or three angles A/B/C"},
      {Rosette("0/45/x", "1", "2", "3"), "rosette '0/45/x': expected rectangular, delta or three angles A/B/C"},
      {Rosette("0/45/90/135", "1", "2", "3"), "rosette '0/45/90/135': expected rectangular, delta or three angles A/B/C"},
      {Rosette("0/0/90", "1", "2", "3"), "rosette '0/0/90': the angles must differ, and not by 180°"},
      {Rosette("0/45/180", "1", "2", "3"), "rosette '0/45/180': the angles must differ, and not by 180°"},
      {Rosette("-90/45/90", "1", "2", "3"), "rosette '-90/45/90': the angles must differ, and not by 180°"},
      {Rosette("30/75/390", "1", "2", "3"), "rosette '30/75/390': the angles must differ, and not by 180°"},
      {Rosette("0/45/1e7", "1", "2", "3"), "rosette '0/45/1e7': each angle is from -1000000 to 1000000°"},
      {Rosette("9e23/5/9", "1", "2", "3"), "rosette '9e23/5/9': each angle is from -1000000 to 1000000°"},
      {Strains("1", "2", "3", "0", "0.3"), "E '0': the modulus of elasticity must be above 0"},
      {Strains("1", "2", "3", "-5", "0.3"), "E '-5': the modulus of elasticity must be above 0"},
      {Strains("1", "2", "3", "1", "0.6"), "ν '0.6': Poisson's ratio must be from 0 to 0.5"},
      {Strains("1", "2", "3", "1", "-0.1"), "ν '-0.1': Poisson's ratio must be from 0 to 0.5"},
      {Strains("1", "2", "3", "1", ""), "E and ν go together"},
  };
  for (const Case& c : refused) {
    try {
      BuildStrainSection(c.texts);
      ADD_FAILURE() << c.message;
    } catch (const EStrainInput& error) {
      EXPECT_EQ(error.message(), c.message);
      EXPECT_FALSE(error.words().bulgarian.empty());
    }
  }
  EXPECT_THROW(BuildStrainSection(Strains("1", "x", "3")), EConvertError);
  EXPECT_THROW(BuildStrainSection(Strains("1", "2", "3", "", "", "1..")), EConvertError);
  // The bounds themselves are taken.
  EXPECT_NO_THROW(BuildStrainSection(Strains("1", "2", "3", "1", "0")));
  EXPECT_NO_THROW(BuildStrainSection(Strains("1", "2", "3", "1", "0.5")));
  EXPECT_NO_THROW(BuildStrainSection(Rosette("-1000000/45/999999.5", "1", "2", "3")));
}

// The report of the measured stresses is the report of their printed texts.
TEST(StrainSection, MeasuredStressesAreTheirPrintedTexts) {
  const StrainFigures figures = SolveStrainFigures(Rosette("delta", "800", "-200", "625", "70000", "0.33"));
  const std::optional<InitialValues> measured = MeasuredStresses(figures, "25");
  ASSERT_TRUE(measured);
  EXPECT_EQ(*measured, (InitialValues{*figures[Q::Bx], *figures[Q::By], *figures[Q::Txy], "25"}));
  EXPECT_EQ(SolveStressReport(*measured).report,
            BuildStressReport(InitialValues{*figures[Q::Bx], *figures[Q::By], *figures[Q::Txy], "25"}));
  EXPECT_FALSE(MeasuredStresses(SolveStrainFigures(Rosette("delta", "800", "-200", "625")), "0"));
}

// The faculty number's rosette exercise: the documented examples, and every
// number's exercise in its ranges and solved to its end.
TEST(StrainExercise, FromTheFacultyNumber) {
  EXPECT_EQ(DeriveStrainExercise("30861").exercise,
            (StrainExercise{"rectangular", "-300", "1270", "1150", "200000", "0.3"}));
  EXPECT_EQ(DeriveStrainExercise("12345").exercise, (StrainExercise{"delta", "-640", "600", "-850", "70000", "0.33"}));
  EXPECT_EQ(DeriveStrainExercise("12355").exercise,
            (StrainExercise{"30/75/120", "-640", "600", "1000", "70000", "0.33"}));
  EXPECT_EQ(DeriveStrainExercise("12355", Presentation{Language::kBulgarian, U','}).exercise->nu, "0,33");
  EXPECT_FALSE(DeriveStrainExercise("123").exercise);
  EXPECT_TRUE(DeriveStrainExercise("123").failure);
  EXPECT_FALSE(DeriveStrainExercise("12a4").exercise);
  for (int n = 0; n < 10000; n += 7) {
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04d", n);
    const StrainDerivation derivation = DeriveStrainExercise(digits);
    ASSERT_TRUE(derivation.exercise) << digits;
    for (const std::string* reading : {&derivation.exercise->ea, &derivation.exercise->eb, &derivation.exercise->ec}) {
      const int value = std::abs(std::stoi(*reading));
      EXPECT_GE(value, 200) << digits;
      EXPECT_LE(value, 2000) << digits;
    }
    const StrainFigures figures = SolveStrainFigures(StrainExerciseTexts(*derivation.exercise));
    EXPECT_TRUE(figures.complete) << digits;
    EXPECT_TRUE(figures.has(Q::Txy)) << digits;
  }
}

}  // namespace
}  // namespace veltara
