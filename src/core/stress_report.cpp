// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stress_report.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "core/report_writing.h"

namespace veltara {
namespace {

constexpr Real kTwoPi = FromParts(0xC90FDAA22168C235, -61);  // exactly twice the report's π

constexpr std::size_t kFullReportEvents = 31;

// The report's own words, the catalogue's default forms (core/texts.h). The
// report says each heading on two lines, numbered, the Latin form in
// parentheses; the first Bulgarian line ends with a space, as it always has.
using texts::TextId;
using writing::RowOf;
using writing::SplitAtSlot;

using writing::kJoined;

constexpr std::string_view kNumber1 = "1. ", kNumber2 = "2. ", kNumber3 = "3. ";
constexpr std::string_view kOpen = "(", kClose = ")", kSpace = " ", kCheckEnd = "):";

constexpr writing::AroundSlot kStressesCyrillic = SplitAtSlot(RowOf(TextId::kReportHeadingStresses).bulgarian);
constexpr writing::AroundSlot kStressesLatin = SplitAtSlot(RowOf(TextId::kReportHeadingStresses).latin);
constexpr std::string_view kStressesCyrillicBefore = kStressesCyrillic.before;
constexpr std::string_view kStressesCyrillicAfter = kStressesCyrillic.after;
constexpr std::string_view kStressesLatinBefore = kStressesLatin.before;
constexpr std::string_view kStressesLatinAfter = kStressesLatin.after;
// The first heading carries α where its row's slot is.
static_assert(!kStressesCyrillic.after.empty() && !kStressesLatin.after.empty());
constexpr std::string_view kPrincipalCyrillic = RowOf(TextId::kReportHeadingPrincipalPlanes).bulgarian;
constexpr std::string_view kPrincipalLatin = RowOf(TextId::kReportHeadingPrincipalPlanes).latin;
constexpr std::string_view kShearCyrillic = RowOf(TextId::kReportHeadingExtremeShear).bulgarian;
constexpr std::string_view kShearLatin = RowOf(TextId::kReportHeadingExtremeShear).latin;
constexpr std::string_view kCheckCyrillic = RowOf(TextId::kReportCheck).bulgarian;
constexpr std::string_view kCheckLatin = RowOf(TextId::kReportCheck).latin;

// The headings' lines (ReportSectionHeadings), the first around the α text.
constexpr std::string_view kHeading1Cyrillic = kJoined<kNumber1, kStressesCyrillicBefore>;
constexpr std::string_view kHeading1CyrillicEnd = kJoined<kStressesCyrillicAfter, kSpace>;
constexpr std::string_view kHeading1Latin = kJoined<kOpen, kStressesLatinBefore>;
constexpr std::string_view kHeading1LatinEnd = kJoined<kStressesLatinAfter, kClose>;
constexpr std::string_view kHeading2Cyrillic = kJoined<kNumber2, kPrincipalCyrillic>;
constexpr std::string_view kHeading2Latin = kJoined<kOpen, kPrincipalLatin, kClose>;
constexpr std::string_view kHeading3Cyrillic = kJoined<kNumber3, kShearCyrillic>;
constexpr std::string_view kHeading3Latin = kJoined<kOpen, kShearLatin, kClose>;
constexpr std::string_view kCheck = kJoined<kCheckCyrillic, kOpen, kCheckLatin, kCheckEnd>;

// The English report's words: each heading on one line, numbered, and under
// it, where the default report has the Latin form, a note in parentheses
// (the sign convention under the first).
constexpr std::string_view kColon = ":";
constexpr writing::AroundSlot kStressesEnglish = SplitAtSlot(RowOf(TextId::kReportHeadingStresses).english);
constexpr std::string_view kStressesEnglishBefore = kStressesEnglish.before;
constexpr std::string_view kStressesEnglishAfter = kStressesEnglish.after;
constexpr std::string_view kPrincipalEnglish = RowOf(TextId::kReportHeadingPrincipalPlanes).english;
constexpr std::string_view kShearEnglish = RowOf(TextId::kReportHeadingExtremeShear).english;
constexpr std::string_view kCheckEnglishForm = RowOf(TextId::kReportCheck).english;
constexpr std::string_view kSignConvention = RowOf(TextId::kReportSignConvention).english;
constexpr std::string_view kPrincipalNote = RowOf(TextId::kReportPrincipalNote).english;
constexpr std::string_view kShearNote = RowOf(TextId::kReportShearNote).english;

constexpr std::string_view kHeading1English = kJoined<kNumber1, kStressesEnglishBefore>;
constexpr std::string_view kHeading1EnglishEnd = kStressesEnglishAfter;
constexpr std::string_view kSignConventionLine = kJoined<kOpen, kSignConvention, kClose>;
constexpr std::string_view kHeading2English = kJoined<kNumber2, kPrincipalEnglish>;
constexpr std::string_view kPrincipalNoteLine = kJoined<kOpen, kPrincipalNote, kClose>;
constexpr std::string_view kHeading3English = kJoined<kNumber3, kShearEnglish>;
constexpr std::string_view kShearNoteLine = kJoined<kOpen, kShearNote, kClose>;
constexpr std::string_view kCheckEnglish = kJoined<kCheckEnglishForm, kColon>;

// The words and the notation of a report's lines, one set per language; the
// lines, their numbers and their order are the same in every language. Each
// heading has two lines; the first carries the α text, and so does the
// second where kSecondLineHasAngle.
struct DefaultWords {
  static constexpr Language kLanguage = Language::kBulgarian;
  static constexpr bool kSecondLineHasAngle = true;
  static constexpr std::string_view heading1 = kHeading1Cyrillic, heading1End = kHeading1CyrillicEnd;
  static constexpr std::string_view heading1Second = kHeading1Latin, heading1SecondEnd = kHeading1LatinEnd;
  static constexpr std::string_view heading2 = kHeading2Cyrillic, heading2Second = kHeading2Latin;
  static constexpr std::string_view heading3 = kHeading3Cyrillic, heading3Second = kHeading3Latin;
  static constexpr std::string_view check = kCheck;
  static constexpr std::string_view normal = "Bn(", shear = "Tn(", atEnd = ") = ";
  static constexpr std::string_view principal1 = "B1 = ", principal2 = "B2 = ";
  static constexpr std::string_view tangent1 = "tg(alfa1) = ", direction1 = "    => alfa1 = ";
  static constexpr std::string_view tangent2 = "tg(alfa2) = ", direction2 = "    => alfa2 = ";
  static constexpr std::string_view sumPrincipal = "B1 + B2 = ", sumSigma = "   Bx + By = ";
  static constexpr std::string_view product = "tg(alfa1)*tg(alfa2) = ", difference = "| alfa2 - alfa1 | = ";
  static constexpr std::string_view extremeShear = "T(max/min) = ", mean = "Bsr = ";
};

// English textbooks' notation (Gere, Hibbeler): σ and τ, θp for the principal
// directions, τmax and σavg.
struct EnglishWords {
  static constexpr Language kLanguage = Language::kEnglish;
  static constexpr bool kSecondLineHasAngle = false;
  static constexpr std::string_view heading1 = kHeading1English, heading1End = kHeading1EnglishEnd;
  static constexpr std::string_view heading1Second = kSignConventionLine;
  static constexpr std::string_view heading2 = kHeading2English, heading2Second = kPrincipalNoteLine;
  static constexpr std::string_view heading3 = kHeading3English, heading3Second = kShearNoteLine;
  static constexpr std::string_view check = kCheckEnglish;
  static constexpr std::string_view normal = "σn(", shear = "τn(", atEnd = ") = ";
  static constexpr std::string_view principal1 = "σ1 = ", principal2 = "σ2 = ";
  static constexpr std::string_view tangent1 = "tan(θp1) = ", direction1 = "    => θp1 = ";
  static constexpr std::string_view tangent2 = "tan(θp2) = ", direction2 = "    => θp2 = ";
  static constexpr std::string_view sumPrincipal = "σ1 + σ2 = ", sumSigma = "   σx + σy = ";
  static constexpr std::string_view product = "tan(θp1)·tan(θp2) = ", difference = "|θp2 − θp1| = ";
  static constexpr std::string_view extremeShear = "τmax = ", mean = "σavg = ";
};

// A further language's words (its catalogue file, table index I), in
// English's notation: σ, τ and θp are the notation of the textbooks outside
// the course, so any language but the default writes them. A heading its
// file has is one line with its note under it, as English's; a heading the
// file lacks is the default report's two lines.
constexpr std::size_t kFurtherLanguages = texts::kLanguageCount - 2;

template <std::size_t I>
struct FurtherWords : EnglishWords {
  template <TextId Id>
  static constexpr bool kHas = !writing::FileForm<I>(Id).empty();
  static constexpr Language kLanguage = static_cast<Language>(I);

  static constexpr bool kHasHeading1 = kHas<TextId::kReportHeadingStresses>;
  static constexpr writing::AroundSlot kStresses = SplitAtSlot(writing::FileForm<I>(TextId::kReportHeadingStresses));
  static constexpr std::string_view kStressesBefore = kStresses.before;
  static constexpr std::string_view kFileHeading1 = kJoined<kNumber1, kStressesBefore>;
  static constexpr std::string_view kPrincipal = writing::FileForm<I>(TextId::kReportHeadingPrincipalPlanes);
  static constexpr std::string_view kShear = writing::FileForm<I>(TextId::kReportHeadingExtremeShear);
  static constexpr std::string_view kCheckForm = writing::FileForm<I>(TextId::kReportCheck);

  static constexpr bool kSecondLineHasAngle = !kHasHeading1;
  static constexpr std::string_view heading1 = kHasHeading1 ? kFileHeading1 : kHeading1Cyrillic;
  static constexpr std::string_view heading1End = kHasHeading1 ? kStresses.after : kHeading1CyrillicEnd;
  static constexpr std::string_view heading1Second =
      kHasHeading1 ? writing::NoteLine<I, TextId::kReportSignConvention>::kText : kHeading1Latin;
  static constexpr std::string_view heading1SecondEnd = kHeading1LatinEnd;
  static constexpr bool kHasHeading2 = kHas<TextId::kReportHeadingPrincipalPlanes>;
  static constexpr std::string_view heading2 = kHasHeading2 ? kJoined<kNumber2, kPrincipal> : kHeading2Cyrillic;
  static constexpr std::string_view heading2Second =
      kHasHeading2 ? writing::NoteLine<I, TextId::kReportPrincipalNote>::kText : kHeading2Latin;
  static constexpr bool kHasHeading3 = kHas<TextId::kReportHeadingExtremeShear>;
  static constexpr std::string_view heading3 = kHasHeading3 ? kJoined<kNumber3, kShear> : kHeading3Cyrillic;
  static constexpr std::string_view heading3Second =
      kHasHeading3 ? writing::NoteLine<I, TextId::kReportShearNote>::kText : kHeading3Latin;
  static constexpr std::string_view check = kHas<TextId::kReportCheck> ? kJoined<kCheckForm, kColon> : kCheck;
};

// ((α × 2) × π) ÷ 360, unchecked and without reading the flags at all.
// TextToNumber gives a finite α, so an overflow is the only fault these three
// operations can meet, and an overflow gives an infinity that the operations
// after it keep: the result is infinite exactly when checking each operation
// would have raised EOverflow.
Real Radians(Real alpha) {
  const Real radians = (((unchecked::Extended(alpha) * 2) * kReportPi) / 360).value();
  if (IsInfinite(radians)) [[unlikely]] {
    detail::ClearFlags();  // as a checked fault does: no flag stays pending
    throw EOverflow();
  }
  return radians;
}

// What the calculation starts from: the three stresses, and the sine and
// cosine of the double angle φ = 2α in radians, which the formulas take:
// found before any operation of the calculation, so that the library's
// sine (which may clear the flags) runs before the flags are read.
struct Operands {
  Real sigmaX, sigmaY, tauXY;
  SineCosine trig;
};

struct Inputs {
  Operands operands;
  Real alpha;
  const std::string& alphaText;  // copied verbatim into four lines
  Presentation presentation;     // the words and the numbers' separator
};

// φ = 2α, from the radians: exact, and it cannot overflow (the radians are
// finite, so below the largest value ÷ 180).
Real DoubleAngle(Real radians) { return (unchecked::Extended(radians) * 2).value(); }

// Conversions come before any line, in the order α, σx, σy, τxy; α's turn
// into radians (which overflows above about 1.89e4931) sits between them.
Inputs Convert(const InitialValues& values, const Presentation& presentation) {
  const Real alpha = TextToNumber(values.alpha, presentation);
  const Real radians = Radians(alpha);
  const Real sigmaX = TextToNumber(values.sigmaX, presentation);
  const Real sigmaY = TextToNumber(values.sigmaY, presentation);
  const Real tauXY = TextToNumber(values.tauXY, presentation);
  return {{sigmaX, sigmaY, tauXY, SineAndCosine(DoubleAngle(radians))}, alpha, values.alpha, presentation};
}

// The steps of the calculation, each named after the first line that prints
// one of its numbers: a fault in a step drops that line and every one after it.
enum class Step { Bn, Tn, B1, B2, Tangent1, Tangent2, Sums, Product, Difference, Complete };

// What the lines print: each quantity's value, and the first step that did not
// complete (Complete when nothing faulted).
struct Calculation {
  std::array<Real, kQuantityCount> values;  // filled step by step; read for completed steps only
  Step reached = Step::Bn;

  bool completed(Step step) const { return step < reached; }
  const Real& operator[](Quantity q) const { return values[static_cast<std::size_t>(q)]; }
};

// The report's arithmetic, step by step in the order of its lines, every
// operation in the order written and rounded to extended, run by the
// sections' runner (writing::RunCalculation): with Extended a fault throws at
// the operation, and out.reached names its step; with unchecked::Extended a
// fault only sets its flag. Every operation feeds a kept value, so reading
// the flags after out.values sees every fault; it calls no library function,
// so it needs no checkpoint.
struct PlaneSection {
  using Operands = veltara::Operands;
  using Calculation = veltara::Calculation;
  template <class Number, class Checkpoint>
  static void Calculate(const Operands& in, Calculation& out, Checkpoint& checkpoint);
};

template <class Number, class Checkpoint>
void PlaneSection::Calculate(const Operands& in, Calculation& out, Checkpoint&) {
  const auto keep = [&out](Quantity q, Number x) { out.values[static_cast<std::size_t>(q)] = x.value(); };
  const Number sx = in.sigmaX, sy = in.sigmaY, txy = in.tauXY;
  const Number c = in.trig.cosine, s = in.trig.sine;
  const Number d = (sx - sy) / 2;
  const Number m = (sx + sy) / 2;
  keep(Quantity::Bn, (c * d + m) + s * txy);
  keep(Quantity::Bsr, m);
  out.reached = Step::Tn;

  keep(Quantity::Tn, s * d - c * txy);
  out.reached = Step::B1;

  const Number r = Sqrt(txy * txy + d * d);
  const Number b1 = r + m;
  keep(Quantity::B1, b1);
  keep(Quantity::TauExtreme, r);
  out.reached = Step::B2;

  const Number b2 = m - r;
  keep(Quantity::B2, b2);
  out.reached = Step::Tangent1;

  // The tangents use the computed B1 and B2, not their printed texts.
  const Number t1 = txy / (b1 - sy);
  const Number alfa1 = (ArcTan(t1) * 360) / kTwoPi;
  keep(Quantity::TanAlfa1, t1);
  keep(Quantity::Alfa1, alfa1);
  out.reached = Step::Tangent2;

  const Number t2 = txy / (b2 - sy);
  const Number alfa2 = (ArcTan(t2) * 360) / kTwoPi;
  keep(Quantity::TanAlfa2, t2);
  keep(Quantity::Alfa2, alfa2);
  out.reached = Step::Sums;

  // K from σx and σy, not from B1 and B2: doubling and halving give the sum back.
  keep(Quantity::SumB, ((sx + sy) * 2) / 2);
  keep(Quantity::SumSigma, sx + sy);
  out.reached = Step::Product;

  keep(Quantity::TanProduct, t2 * t1);
  out.reached = Step::Difference;

  keep(Quantity::AlfaDifference, Abs(alfa2 - alfa1));
  out.reached = Step::Complete;
}

Calculation CalculateReport(const Operands& in) { return writing::RunCalculation<PlaneSection>(in); }

using PrintedNumber = writing::PrintedNumber<Quantity>;
using writing::EndWithFault;
using writing::Join;

// Writes the report to a sink with line(figures, pieces...), the numbers a
// line prints and the pieces its text joins, and progress(position), in the
// words W. A sink that keeps only the figures never builds the texts. A line
// is handed on only when its step completed; the first whose step did not is
// where the report ends, with the two fault lines.
template <class W, class Sink>
void WriteReport(const Inputs& in, const Calculation& calc, Sink& out) {
  const std::string& at = in.alphaText;
  const Presentation& shown = in.presentation;
  const auto fault = [&out] { EndWithFault(out, W::kLanguage); };

  out.line({}, W::heading1, at, W::heading1End);
  if constexpr (W::kSecondLineHasAngle) {
    out.line({}, W::heading1Second, at, W::heading1SecondEnd);
  } else {
    out.line({}, W::heading1Second);
  }
  out.line({});

  if (!calc.completed(Step::Bn)) return fault();
  const PrintedNumber bn(calc, Quantity::Bn, shown);
  out.line({bn}, W::normal, at, W::atEnd, bn);

  if (!calc.completed(Step::Tn)) return fault();
  const PrintedNumber tn(calc, Quantity::Tn, shown);
  out.line({tn}, W::shear, at, W::atEnd, tn);
  out.line({});
  out.progress(30);

  out.line({}, W::heading2);
  out.line({}, W::heading2Second);
  out.line({});

  if (!calc.completed(Step::B1)) return fault();
  const PrintedNumber b1(calc, Quantity::B1, shown);
  out.line({b1}, W::principal1, b1);

  if (!calc.completed(Step::B2)) return fault();
  const PrintedNumber b2(calc, Quantity::B2, shown);
  out.line({b2}, W::principal2, b2);
  out.line({});
  out.progress(50);

  if (!calc.completed(Step::Tangent1)) return fault();
  const PrintedNumber t1(calc, Quantity::TanAlfa1, shown), alfa1(calc, Quantity::Alfa1, shown);
  out.line({t1, alfa1}, W::tangent1, t1, W::direction1, alfa1);

  if (!calc.completed(Step::Tangent2)) return fault();
  const PrintedNumber t2(calc, Quantity::TanAlfa2, shown), alfa2(calc, Quantity::Alfa2, shown);
  out.line({t2, alfa2}, W::tangent2, t2, W::direction2, alfa2);
  out.line({});
  out.progress(70);

  out.line({}, W::check);
  out.line({});

  if (!calc.completed(Step::Sums)) return fault();
  const PrintedNumber k(calc, Quantity::SumB, shown), sum(calc, Quantity::SumSigma, shown);
  out.line({k, sum}, W::sumPrincipal, k, W::sumSigma, sum);
  out.line({});

  if (!calc.completed(Step::Product)) return fault();
  const PrintedNumber p(calc, Quantity::TanProduct, shown);
  out.line({p}, W::product, p);
  out.progress(80);

  if (!calc.completed(Step::Difference)) return fault();
  const PrintedNumber delta(calc, Quantity::AlfaDifference, shown);
  out.line({delta}, W::difference, delta);
  out.line({});

  out.line({}, W::heading3);
  out.line({}, W::heading3Second);
  out.line({});

  const PrintedNumber r(calc, Quantity::TauExtreme, shown);
  out.line({r}, W::extremeShear, r);
  const PrintedNumber m(calc, Quantity::Bsr, shown);
  out.line({m}, W::mean, m);
}

// The report in the inputs' language, from a calculation already run.
template <class Sink>
void WriteReport(const Inputs& in, const Calculation& calc, Sink& out) {
  if (in.presentation.language == Language::kEnglish) {
    WriteReport<EnglishWords>(in, calc, out);
  } else if (!writing::WithFurtherLanguage(in.presentation.language,
                                           [&]<std::size_t I>() { WriteReport<FurtherWords<I>>(in, calc, out); })) {
    WriteReport<DefaultWords>(in, calc, out);
  }
}

// The report of one run of the calculation.
template <class Sink>
void WriteReport(const Inputs& in, Sink& out) {
  WriteReport(in, CalculateReport(in.operands), out);
}

using EventSink = writing::EventSink<Quantity>;
using FigureSink = writing::FigureSink<Quantity, StressFigures>;
using ReportAndFigureSink = writing::ReportAndFigureSink<Quantity, StressFigures>;

// What the figures start from: the inputs as converted.
StressFigures StartFigures(const Inputs& in) {
  StressFigures figures;
  figures.inputs = {in.operands.sigmaX, in.operands.sigmaY, in.operands.tauXY, in.alpha, in.alphaText};
  return figures;
}

}  // namespace

std::array<SectionHeading, 3> ReportSectionHeadings(std::string_view alphaText) {
  const std::string_view at = alphaText;
  std::array<SectionHeading, 3> headings{{
      {Join(kHeading1Cyrillic, at, kHeading1CyrillicEnd), Join(kHeading1Latin, at, kHeading1LatinEnd),
       Join(kHeading1English, at, kHeading1EnglishEnd)},
      {std::string(kHeading2Cyrillic), std::string(kHeading2Latin), std::string(kHeading2English)},
      {std::string(kHeading3Cyrillic), std::string(kHeading3Latin), std::string(kHeading3English)},
  }};
  // A further language's heading where its report has it on one line.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    ((FurtherWords<I + 2>::kHasHeading1 ? void(headings[0].further[I] = Join(FurtherWords<I + 2>::heading1, at,
                                                                             FurtherWords<I + 2>::heading1End))
                                        : void()),
     ...);
    ((FurtherWords<I + 2>::kHasHeading2 ? void(headings[1].further[I] = FurtherWords<I + 2>::heading2) : void()), ...);
    ((FurtherWords<I + 2>::kHasHeading3 ? void(headings[2].further[I] = FurtherWords<I + 2>::heading3) : void()), ...);
  }(std::make_index_sequence<kFurtherLanguages>{});
  return headings;
}

std::array<std::string_view, 2> FaultLines(Language language) { return writing::FaultLinesIn(language); }

Report BuildStressReport(const InitialValues& values, Language language) {
  return BuildStressReport(values, CurrentPresentation(language));
}

Report BuildStressReport(const InitialValues& values, const Presentation& presentation) {
  const Inputs inputs = Convert(values, presentation);
  EventSink sink(kFullReportEvents);
  WriteReport(inputs, sink);
  return sink.take();
}

Report detail::BuildStressReportStepByStep(const InitialValues& values, Language language) {
  const Inputs inputs = Convert(values, CurrentPresentation(language));
  EventSink sink(kFullReportEvents);
  WriteReport(inputs, writing::RunStepByStep<PlaneSection>(inputs.operands), sink);
  return sink.take();
}

bool EndedByFault(const Report& report) {
  if (report.empty() || !report.back().isLine()) return false;
  const std::string& last = report.back().text;
  return last == FaultLines(Language::kBulgarian)[1] || last == FaultLines(Language::kEnglish)[1];
}

StressFigures SolveStressFigures(const InitialValues& values) {
  return SolveStressFigures(values, CurrentPresentation());
}

StressFigures SolveStressFigures(const InitialValues& values, const Presentation& presentation) {
  const Inputs inputs = Convert(values, presentation);
  FigureSink sink(StartFigures(inputs));
  WriteReport(inputs, sink);
  return sink.take();
}

StressSolution SolveStressReport(const InitialValues& values, Language language) {
  return SolveStressReport(values, CurrentPresentation(language));
}

StressSolution SolveStressReport(const InitialValues& values, const Presentation& presentation) {
  const Inputs inputs = Convert(values, presentation);
  ReportAndFigureSink sink(kFullReportEvents, StartFigures(inputs));
  WriteReport(inputs, sink);
  return {sink.events.take(), sink.figures.take()};
}

}  // namespace veltara

namespace veltara {

Real ReportDoubleAngle(Real alphaDegrees) { return DoubleAngle(Radians(alphaDegrees)); }

StressFigures SolveStressFiguresAt(Real sigmaX, Real sigmaY, Real tauXY, Real doubleAngle) {
  static const std::string kNoAlphaText;
  const Inputs inputs{{sigmaX, sigmaY, tauXY, SineAndCosine(doubleAngle)}, 0, kNoAlphaText, CurrentPresentation()};
  FigureSink sink(StartFigures(inputs));
  WriteReport(inputs, sink);
  return sink.take();
}

}  // namespace veltara
