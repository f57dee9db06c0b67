// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stress_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "real_value.h"
#include "separator_guard.h"

namespace veltara {
namespace {

using testing::R;

std::vector<std::string> Lines(const Report& report) {
  std::vector<std::string> lines;
  for (const ReportEvent& event : report) {
    if (event.isLine()) lines.push_back(event.text);
  }
  return lines;
}

// The default exercise, from the faculty number 30861, as the report prints it.
TEST(BuildStressReport, WorkedExampleLineForLine) {
  const Report report = BuildStressReport({"8", "12.6", "4", "37"});
  const Report expected = {
      ReportEvent::Line("1. Определяне на напреженията върху площадка, чиято нормала сключва с оста x ъгъл 37 °. "),
      ReportEvent::Line("(Opredelqne na napreveniqta vyrhu plo6tatka, 4iqto normala sklu4va s osta x ygyl 37 °.)"),
      ReportEvent::Line(""),
      ReportEvent::Line("Bn(37) = 13.5110808653742"),
      ReportEvent::Line("Tn(37) = -3.31345132392613"),
      ReportEvent::Line(""),
      ReportEvent::Progress(30),
      ReportEvent::Line("2. Определяне на площадките с главни нормални напрежения."),
      ReportEvent::Line("(Opredelqne na plo6tatkite s glavni normalni naprezeniq.)"),
      ReportEvent::Line(""),
      ReportEvent::Line("B1 = 14.9141087980237"),
      ReportEvent::Line("B2 = 5.68589120197627"),
      ReportEvent::Line(""),
      ReportEvent::Progress(50),
      ReportEvent::Line("tg(alfa1) = 1.72852719950593    => alfa1 = 59.9494509193073"),
      ReportEvent::Line("tg(alfa2) = -0.578527199505933    => alfa2 = -30.0505490806927"),
      ReportEvent::Line(""),
      ReportEvent::Progress(70),
      ReportEvent::Line("Проверка(Proverka):"),
      ReportEvent::Line(""),
      ReportEvent::Line("B1 + B2 = 20.6   Bx + By = 20.6"),
      ReportEvent::Line(""),
      ReportEvent::Line("tg(alfa1)*tg(alfa2) = -1"),
      ReportEvent::Progress(80),
      ReportEvent::Line("| alfa2 - alfa1 | = 90"),
      ReportEvent::Line(""),
      ReportEvent::Line("3. Определяне на екстремните тангенциални напрежения."),
      ReportEvent::Line("(Opredelqne na ekstremnite tangencialni naprezeniq.)"),
      ReportEvent::Line(""),
      ReportEvent::Line("T(max/min) = 4.61410879802373"),
      ReportEvent::Line("Bsr = 10.3"),
  };
  EXPECT_EQ(report, expected);
  EXPECT_FALSE(EndedByFault(report));
}

TEST(BuildStressReport, TheFirstHeadingUsesALatinXAndTheDegreeSign) {
  const std::string first = Lines(BuildStressReport({"8", "12.6", "4", "37"}))[0];
  EXPECT_NE(first.find(" x \xD1\x8A"), std::string::npos);   // Latin x before ъ
  EXPECT_NE(first.find("37 \xC2\xB0. "), std::string::npos);  // U+00B0
}

// How far a report gets, for inputs that reach each kind of ending.
struct EndingRow {
  const char* name;
  InitialValues values;
  std::size_t linesBeforeFault;  // 27: ran to its end
  int lastPosition;              // the last progress event
  const char* bn;                // printed Bn, or nullptr when not reached
  const char* tn;
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const EndingRow& row, std::ostream* out) { *out << row.name; }

class BuildStressReportEnds : public ::testing::TestWithParam<EndingRow> {};

TEST_P(BuildStressReportEnds, AsTheArithmeticDecides) {
  const EndingRow& row = GetParam();
  const Report report = BuildStressReport(row.values);
  const std::vector<std::string> lines = Lines(report);
  int lastPosition = -1;
  for (const ReportEvent& event : report) {
    if (!event.isLine()) lastPosition = event.position;
  }
  EXPECT_EQ(lastPosition, row.lastPosition);
  if (row.linesBeforeFault == 27) {
    ASSERT_EQ(lines.size(), 27u);
    EXPECT_FALSE(EndedByFault(report));
  } else {
    ASSERT_EQ(lines.size(), row.linesBeforeFault + 2);
    EXPECT_EQ(lines[row.linesBeforeFault], kFaultLineCyrillic);
    EXPECT_EQ(lines[row.linesBeforeFault + 1], kFaultLineLatin);
    EXPECT_TRUE(EndedByFault(report));
  }
  if (row.bn != nullptr) {
    EXPECT_EQ(lines[3], "Bn(" + row.values.alpha + ") = " + row.bn);
    if (row.tn != nullptr) {
      EXPECT_EQ(lines[4], "Tn(" + row.values.alpha + ") = " + row.tn);
    }
  }
  // The report computes everything at once and reads the flags at the end;
  // checking each operation as it runs must give the same events.
  EXPECT_EQ(report, detail::BuildStressReportStepByStep(row.values));
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuildStressReportEnds,
    ::testing::Values(
        EndingRow{"StartUpZerosFaultAtAlfa1", {"0", "0", "0", "0"}, 12, 50, "0", "0"},
        EndingRow{"AngleZero", {"8", "12.6", "4", "0"}, 27, 80, "8", "-4"},
        EndingRow{"AngleNinety", {"10", "5", "3", "90"}, 27, 80, "5", "3"},
        EndingRow{"HugeAngleGivesZeroSineAndCosine", {"10", "5", "3", "1e21"}, 27, 80, "7.5", "0"},
        EndingRow{"AlphaTextCopiedVerbatim", {"10", "5", "3", " +90 "}, 27, 80, "5", "3"},
        EndingRow{"NoShearSigmaXLargerFaultsAtAlfa2", {"10", "5", "0", "37"}, 13, 50, nullptr, nullptr},
        EndingRow{"NoShearSigmaXSmallerFaultsAtAlfa1", {"5", "10", "0", "37"}, 12, 50, nullptr, nullptr},
        EndingRow{"NoShearEqualSigmasFaultAtAlfa1", {"7", "7", "0", "37"}, 12, 50, nullptr, nullptr},
        EndingRow{"InexactSumLeavesATinyRemainder", {"0.7", "0.1", "0", "37"}, 27, 80, nullptr, nullptr},
        EndingRow{"LostShearDividesByZeroAtAlfa2", {"10", "0", "1e-10", "37"}, 13, 50, nullptr, nullptr},
        EndingRow{"RadiusOverflowsAtB1", {"1e2467", "0", "0", "37"}, 9, 30, nullptr, nullptr},
        EndingRow{"ShearSquareOverflowsAtB1", {"1", "2", "2e2466", "37"}, 9, 30, nullptr, nullptr},
        EndingRow{"SumOverflowsAtBn", {"1e4932", "1e4932", "1", "37"}, 3, -1, nullptr, nullptr},
        EndingRow{"DifferenceOverflowsAtBn", {"1e4932", "-1e4932", "1", "37"}, 3, -1, nullptr, nullptr},
        // Bn = c·d + s·τ cancels to a fraction of d, while Tn = s·d − c·τ adds
        // up past the largest extended value.
        EndingRow{"ShearStressOverflowsAtTn", {"5.9e4931", "-5.9e4931", "-1.18e4932", "13.28"}, 4, -1,
                  "1.16307300163048E4928", nullptr},
        EndingRow{"LargeEqualSigmasFaultAtAlfa1", {"4e4931", "4e4931", "1", "37"}, 12, 50, nullptr, nullptr},
        EndingRow{"DenormalInputsAreNoFault", {"1e-4940", "3e-4945", "1e-4943", "37"}, 27, 80, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildStressReport, InexactRemainderGivesZeroTangents) {
  const StressFigures figures = SolveStressFigures({"0.7", "0.1", "0", "37"});
  ASSERT_TRUE(figures.complete);
  for (Quantity q : {Quantity::TanAlfa1, Quantity::Alfa1, Quantity::TanAlfa2, Quantity::Alfa2, Quantity::TanProduct,
                     Quantity::AlfaDifference}) {
    EXPECT_EQ(*figures[q], "0");
  }
}

TEST(BuildStressReport, TangentLineBeforeTheFaultStays) {
  const std::vector<std::string> lines = Lines(BuildStressReport({"10", "5", "0", "37"}));
  EXPECT_EQ(lines[12], "tg(alfa1) = 0    => alfa1 = 0");
}

struct ConversionRow {
  const char* name;
  InitialValues values;
  const char* message;
};
// Names the row in test output instead of dumping its bytes.
void PrintTo(const ConversionRow& row, std::ostream* out) { *out << row.name; }

class BuildStressReportRaises : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(BuildStressReportRaises, BeforeAnyEvent) {
  try {
    BuildStressReport(GetParam().values);
    FAIL() << "no exception";
  } catch (const Exception& error) {
    EXPECT_STREQ(error.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BuildStressReportRaises,
    ::testing::Values(
        ConversionRow{"AlphaFirst", {"8", "x", "4", "abc"}, "'abc' is not a valid floating point value"},
        ConversionRow{"ThenSigmaX", {"a", "b", "c", "37"}, "'a' is not a valid floating point value"},
        ConversionRow{"ThenSigmaY", {"8", " 1,5 ", "c", "37"}, "' 1,5 ' is not a valid floating point value"},
        ConversionRow{"ThenTau", {"8", "12.6", "", "37"}, "'' is not a valid floating point value"},
        ConversionRow{"AngleOverflowsIntoRadians", {"8", "12.6", "4", "1e4932"}, "Floating point overflow"},
        ConversionRow{"RadiansBeforeSigmaX", {"bad", "12.6", "4", "-1.9e4931"}, "Floating point overflow"},
        ConversionRow{"NotOverflowJustBelow", {"bad", "12.6", "4", "1.8e4931"}, "'bad' is not a valid floating point value"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildStressReport, AngleOverflowIsAnOverflowKind) {
  EXPECT_THROW(BuildStressReport({"8", "12.6", "4", "1e4932"}), EOverflow);
  EXPECT_THROW(BuildStressReport({"8", "12.6", "4", "x"}), EConvertError);
}

TEST(BuildStressReport, NextReportStartsCleanAfterAFault) {
  EXPECT_TRUE(EndedByFault(BuildStressReport({"0", "0", "0", "0"})));
  EXPECT_FALSE(EndedByFault(BuildStressReport({"8", "12.6", "4", "37"})));
}

// A fault flag that an unchecked calculation elsewhere left pending is no
// fault of this report: it reads the flags once, at its end.
TEST(BuildStressReport, AFaultFlagLeftPendingElsewhereIsNotItsFault) {
  Real zero = 0;
  detail::ClearFlagsBefore(zero);  // the compiler cannot fold the division
  const Real quotient = 1 / zero;  // division by zero, masked: only its flag stays
  EXPECT_NE(detail::StatusAfter(quotient) & detail::kZeroDivideFlag, 0);
  EXPECT_FALSE(EndedByFault(BuildStressReport({"8", "12.6", "4", "37"})));
  EXPECT_EQ(detail::StatusAfter(quotient) & detail::kFaultFlags, 0);
}

// A decimal text for each kind of value the calculation meets: zeros, small
// integers, everyday decimals, denormals, and magnitudes near the edges where
// squares, sums and the radius overflow.
std::string RandomValueText(std::mt19937_64& random) {
  static const char* const kFixed[] = {"0", "-0", "1", "-1", "2", "10", "0.1", "0.7", "12.6", "90", "-37"};
  static const int kExponents[] = {-4950, -4935, -4931, -2466, -300, -20, 0, 5, 20, 300, 2465, 2466, 4931, 4932};
  const std::uint64_t choice = random() % 4;
  if (choice == 0) return kFixed[random() % std::size(kFixed)];
  const int exponent = choice == 1 ? kExponents[random() % std::size(kExponents)] + static_cast<int>(random() % 3) - 1
                                   : static_cast<int>(random() % 41) - 20;
  return (random() % 2 ? "-" : "") + std::to_string(1 + random() % 9) + "." + std::to_string(random() % 1000000) +
         "e" + std::to_string(exponent);
}

// Over many inputs from a fixed seed, the at-once calculation gives what
// checking each operation gives: the same lines, and a fault at the same one.
TEST(BuildStressReport, AgreesWithTheStepByStepCalculationOnRandomInputs) {
  std::mt19937_64 random(31);
  std::size_t reports = 0, faulted = 0;
  for (int i = 0; i < 20000; ++i) {
    InitialValues values{RandomValueText(random), RandomValueText(random), RandomValueText(random),
                         RandomValueText(random)};
    if (random() % 4 == 0) values.sigmaY = values.sigmaX;  // d = 0: the tangents' zero denominators
    if (random() % 4 == 0) values.tauXY = "0";
    Report report;
    try {
      report = BuildStressReport(values);
    } catch (const EOverflow&) {
      EXPECT_THROW(detail::BuildStressReportStepByStep(values), EOverflow);
      continue;
    } catch (const EConvertError&) {  // a text beyond the extended range
      EXPECT_THROW(detail::BuildStressReportStepByStep(values), EConvertError);
      continue;
    }
    ASSERT_EQ(report, detail::BuildStressReportStepByStep(values))
        << values.sigmaX << " " << values.sigmaY << " " << values.tauXY << " " << values.alpha;
    faulted += EndedByFault(report);
    ++reports;
  }
  // The inputs reach both endings often.
  EXPECT_GT(faulted, 2000u) << reports;
  EXPECT_GT(reports - faulted, 2000u) << reports;
}

TEST(BuildStressReport, NumbersUseTheCurrentSeparator) {
  testing::SeparatorGuard comma(U',');
  const std::vector<std::string> lines = Lines(BuildStressReport({"8", "12,6", "4", "37"}));
  EXPECT_EQ(lines[3], "Bn(37) = 13,5110808653742");
  EXPECT_EQ(lines[26], "Bsr = 10,3");
}

TEST(SolveStressFigures, AgreesWithTheReportAndStopsAtTheFault) {
  const StressFigures complete = SolveStressFigures({"8", "12.6", "4", "37"});
  EXPECT_TRUE(complete.complete);
  EXPECT_EQ(*complete[Quantity::Bn], "13.5110808653742");
  EXPECT_EQ(*complete[Quantity::Alfa2], "-30.0505490806927");
  EXPECT_EQ(*complete[Quantity::TauExtreme], "4.61410879802373");
  EXPECT_EQ(*complete[Quantity::Bsr], "10.3");

  // Line 14 faults: what line 13 printed is there, nothing after it.
  const StressFigures faulted = SolveStressFigures({"10", "5", "0", "37"});
  EXPECT_FALSE(faulted.complete);
  EXPECT_EQ(*faulted[Quantity::Alfa1], "0");
  EXPECT_FALSE(faulted[Quantity::Alfa2]);
  EXPECT_FALSE(faulted[Quantity::TauExtreme]);
  EXPECT_FALSE(faulted[Quantity::Bsr]);
}

// The values handed on are the ones printed: the diagram and the self-check
// read them, so one that printed differently would disagree with the report.
TEST(SolveStressReport, OneRunGivesTheReportAndFiguresWhoseValuesPrintAsTheirTexts) {
  for (const InitialValues& values : std::vector<InitialValues>{
           {"8", "12.6", "4", "37"}, {"10", "5", "0", "37"}, {"1e300", "-1e-300", "3", "-400"},
           {"0", "0", "0", "0"}, {"10", "5", "3", "1e21"}}) {
    SCOPED_TRACE(values.alpha + " " + values.sigmaX);
    const StressSolution solution = SolveStressReport(values);
    EXPECT_EQ(solution.report, BuildStressReport(values));
    const StressFigures alone = SolveStressFigures(values);
    EXPECT_EQ(solution.figures.printed, alone.printed);
    EXPECT_EQ(solution.figures.complete, alone.complete);
    EXPECT_EQ(solution.figures.complete, !EndedByFault(solution.report));
    for (std::size_t q = 0; q < kQuantityCount; ++q) {
      ASSERT_EQ(solution.figures.values[q].has_value(), solution.figures.printed[q].has_value());
      if (solution.figures.values[q]) {
        EXPECT_EQ(NumberToText(*solution.figures.values[q]), *solution.figures.printed[q]);
      }
    }
  }
}

TEST(SolveStressReport, KeepsTheConvertedInputs) {
  const StressFigures figures = SolveStressReport({"8", "12.6", " +4", "-37.5"}).figures;
  EXPECT_EQ(figures.inputs.sigmaX, Real(8));
  EXPECT_EQ(figures.inputs.sigmaY, TextToNumber("12.6"));
  EXPECT_EQ(figures.inputs.tauXY, Real(4));
  EXPECT_EQ(figures.inputs.alpha, R(-37.5L));
  EXPECT_EQ(figures.inputs.alphaText, "-37.5");
  EXPECT_EQ(*figures.value(Quantity::Bsr), (Real(8) + TextToNumber("12.6")) / 2);
  EXPECT_THROW(SolveStressReport({"8", "12.6", "4", "x"}), EConvertError);
}

// The English report, line for line: the exercise Gere works (σx = 6500,
// σy = 1700, τxy = 2750, θ = 60°), whose τx1y1 = −3450 his book prints and
// whose τn the report prints with the other sign, as its second line says.
TEST(BuildStressReportInEnglish, WorkedExampleLineForLine) {
  const std::vector<std::string> expected = {
      "1. Stresses on the plane whose normal makes the angle 60 ° with the x axis.",
      "(Sign convention: τn here is the negative of Gere's and Hibbeler's τx′y′, τn = −τx′y′; σn is their σx′.)",
      "",
      "σn(60) = 5281.56986040721",
      "τn(60) = 3453.46096908265",
      "",
      "2. Principal planes and principal stresses.",
      "(σ1 ≥ σ2; θp1 and θp2 are the directions of σ1 and σ2 from the x axis, counterclockwise.)",
      "",
      "σ1 = 7750",
      "σ2 = 450",
      "",
      "tan(θp1) = 0.454545454545455    => θp1 = 24.4439547804165",
      "tan(θp2) = -2.2    => θp2 = -65.5560452195835",
      "",
      "Check:",
      "",
      "σ1 + σ2 = 8200   σx + σy = 8200",
      "",
      "tan(θp1)·tan(θp2) = -1",
      "|θp2 − θp1| = 90",
      "",
      "3. Maximum in-plane shear stress.",
      "(τmax = (σ1 − σ2)/2 acts on the planes at 45° to the principal planes, and so does σavg = (σx + σy)/2.)",
      "",
      "τmax = 3650",
      "σavg = 4100",
  };
  const InitialValues gere{"6500", "1700", "2750", "60"};
  EXPECT_EQ(Lines(BuildStressReport(gere, Language::kEnglish)), expected);
  EXPECT_EQ(Lines(BuildStressReport(gere))[4], "Tn(60) = 3453.46096908265");
}

// The numbers a line prints: each word after "= " that starts as a number does.
std::vector<std::string> NumbersIn(const std::string& line) {
  std::vector<std::string> numbers;
  for (std::size_t at = line.find("= "); at != std::string::npos; at = line.find("= ", at + 2)) {
    const std::size_t start = at + 2;
    if (start >= line.size()) break;
    const char c = line[start];
    if (!(c >= '0' && c <= '9') && c != '-' && c != 'I' && c != 'N') continue;
    numbers.push_back(line.substr(start, line.find(' ', start) - start));
  }
  return numbers;
}

bool HoldsCyrillic(const std::string& text) {
  // U+0400 … U+04FF are the UTF-8 sequences that start with 0xD0 … 0xD3.
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD3;
  });
}

// The English report is the default one in other words: the same events, the
// same lines empty, the same numbers on each line, a fault at the same line,
// and not one Cyrillic letter; its step-by-step twin agrees with it, and one
// run's figures are the default's. Over the edge cases and many random inputs.
TEST(BuildStressReportInEnglish, IsTheDefaultReportInOtherWords) {
  std::vector<InitialValues> exercises = {
      {"8", "12.6", "4", "37"},        {"0", "0", "0", "0"},          {"10", "5", "0", "37"},
      {"5", "10", "0", "37"},          {"7", "7", "0", "37"},          {"10", "0", "1e-10", "37"},
      {"1e2467", "0", "0", "37"},      {"1e4932", "1e4932", "1", "37"}, {"4e4931", "4e4931", "1", "37"},
      {"5.9e4931", "-5.9e4931", "-1.18e4932", "13.28"}, {"10", "5", "3", " +90 "}, {"1e-4940", "3e-4945", "1e-4943", "37"},
      {"8", "12.6", "4", "x"},         {"8", "12.6", "4", "1e4932"},
  };
  std::mt19937_64 random(37);
  for (int i = 0; i < 3000; ++i) {
    InitialValues values{RandomValueText(random), RandomValueText(random), RandomValueText(random),
                         RandomValueText(random)};
    if (random() % 4 == 0) values.sigmaY = values.sigmaX;
    if (random() % 4 == 0) values.tauXY = "0";
    exercises.push_back(values);
  }
  std::size_t faulted = 0, thrown = 0;
  for (const InitialValues& values : exercises) {
    SCOPED_TRACE(values.sigmaX + " " + values.sigmaY + " " + values.tauXY + " " + values.alpha);
    StressSolution bilingual, english;
    try {
      bilingual = SolveStressReport(values);
    } catch (const Exception& error) {
      ++thrown;
      try {
        BuildStressReport(values, Language::kEnglish);
        ADD_FAILURE() << "the English report does not throw";
      } catch (const Exception& again) {
        EXPECT_EQ(typeid(again), typeid(error));
        EXPECT_STREQ(again.what(), error.what());
      }
      continue;
    }
    english = SolveStressReport(values, Language::kEnglish);
    EXPECT_EQ(english.report, BuildStressReport(values, Language::kEnglish));
    EXPECT_EQ(english.report, detail::BuildStressReportStepByStep(values, Language::kEnglish));
    EXPECT_EQ(english.figures, bilingual.figures);
    ASSERT_EQ(english.report.size(), bilingual.report.size());
    for (std::size_t e = 0; e < english.report.size(); ++e) {
      const ReportEvent &ours = english.report[e], &theirs = bilingual.report[e];
      ASSERT_EQ(ours.kind, theirs.kind) << e;
      EXPECT_EQ(ours.position, theirs.position);
      EXPECT_EQ(ours.text.empty(), theirs.text.empty()) << ours.text;
      EXPECT_EQ(NumbersIn(ours.text), NumbersIn(theirs.text)) << ours.text << " | " << theirs.text;
      EXPECT_FALSE(HoldsCyrillic(ours.text)) << ours.text;
    }
    EXPECT_EQ(EndedByFault(english.report), EndedByFault(bilingual.report));
    if (EndedByFault(english.report)) {
      ++faulted;
      const std::vector<std::string> lines = Lines(english.report);
      EXPECT_EQ(lines[lines.size() - 2], FaultLines(Language::kEnglish)[0]);
      EXPECT_EQ(lines.back(), FaultLines(Language::kEnglish)[1]);
    }
  }
  EXPECT_GT(faulted, 300u);
  EXPECT_GT(thrown, 1u);
}

// The default report holds its two fault lines; the English one its own two.
TEST(BuildStressReportInEnglish, FaultLines) {
  EXPECT_EQ(FaultLines(Language::kBulgarian)[0], kFaultLineCyrillic);
  EXPECT_EQ(FaultLines(Language::kBulgarian)[1], kFaultLineLatin);
  EXPECT_EQ(FaultLines(Language::kEnglish)[0], "The initial values are not valid !!!");
  const std::vector<std::string> lines = Lines(BuildStressReport({"10", "5", "0", "37"}, Language::kEnglish));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[12], "tan(θp1) = 0    => θp1 = 0");
  EXPECT_EQ(lines[13], "The initial values are not valid !!!");
  EXPECT_EQ(lines[14], "The calculation stopped at a fault: an overflow, a division by zero or an invalid operation.");
}

// An exercise sheet states its tasks with the headings' lines: in English the
// English report's very heading lines.
TEST(ReportSectionHeadings, EnglishLinesAreTheEnglishReportsHeadings) {
  for (const char* alpha : {"37", " +90 ", "-12.5"}) {
    const std::vector<std::string> lines = Lines(BuildStressReport({"8", "12.6", "4", alpha}, Language::kEnglish));
    const std::vector<std::string> bilingual = Lines(BuildStressReport({"8", "12.6", "4", alpha}));
    const std::array<SectionHeading, 3> headings = ReportSectionHeadings(alpha);
    const std::size_t first[3] = {0, 6, 22};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(headings[i].english, lines[first[i]]);
      EXPECT_EQ(headings[i].cyrillic, bilingual[first[i]]);
      EXPECT_EQ(headings[i].latin, bilingual[first[i] + 1]);
    }
  }
}

TEST(BuildStressReportInEnglish, NumbersUseTheCurrentSeparator) {
  testing::SeparatorGuard comma(U',');
  const std::vector<std::string> lines = Lines(BuildStressReport({"8", "12,6", "4", "37"}, Language::kEnglish));
  EXPECT_EQ(lines[3], "σn(37) = 13,5110808653742");
  EXPECT_EQ(lines[26], "σavg = 10,3");
}

// The report handed a presentation prints with its separator and reads the
// exercise with it, as the one made from the process's separator does.
TEST(BuildStressReport, TakesTheSeparatorOfThePresentationHandedDown) {
  const InitialValues comma{"8", "12,6", "4", "37"};
  Report expected, expectedEnglish;
  {
    testing::SeparatorGuard guard(U',');
    expected = BuildStressReport(comma);
    expectedEnglish = BuildStressReport(comma, Language::kEnglish);
  }
  EXPECT_EQ(BuildStressReport(comma, Presentation{Language::kBulgarian, U','}), expected);
  EXPECT_EQ(BuildStressReport(comma, Presentation{Language::kEnglish, U','}), expectedEnglish);
  EXPECT_EQ(SolveStressReport(comma, Presentation{Language::kEnglish, U','}).report, expectedEnglish);
  EXPECT_EQ(*SolveStressFigures(comma, Presentation{Language::kBulgarian, U','})[Quantity::Bsr], "10,3");
  EXPECT_THROW(BuildStressReport(comma, Presentation{}), EConvertError);
}

}  // namespace
}  // namespace veltara
