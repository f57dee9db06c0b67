// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/strain_section.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/decimal_separator.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "core/report_writing.h"

namespace veltara {
namespace {

using Q = StrainQuantity;
using texts::TextId;
using writing::EndWithFault;
using writing::kJoined;
using writing::RowOf;
using writing::SplitAtSlot;
using PrintedNumber = writing::PrintedNumber<StrainQuantity>;

// The significand of π with the exponent one higher: 0xC90FDAA22168C235 · 2^−61 ≈ 6.2832.
// Calculate pairs it with 360 to turn an arctangent from radians into degrees.
constexpr Real kTwoPi = FromParts(0xC90FDAA22168C235, -61);  // exactly twice the report's π
// Lines of the longest section (a rosette of three angles, θ and Hooke's
// law, in the default's two lines a sentence): the event vector is made this
// large at once.
constexpr std::size_t kFullSectionEvents = 58;

// Indexed by the number of the StrainQuantity, as is kEnglishNames below. A quantity that is added
// or moved must change at the same place in both tables, or numbers are printed under another
// quantity's name.
constexpr const char* kNames[kStrainQuantityCount] = {
    "ex", "ey", "gxy", "en", "gnt", "tg(2beta1)", "e1", "e2", "tg(beta1)", "beta1", "beta2", "e1 + e2", "ex + ey",
    "gmax", "esr", "G", "Bx", "By", "Txy", "ez",
};
constexpr const char* kEnglishNames[kStrainQuantityCount] = {
    "εx", "εy", "γxy", "εn", "γnt", "tan(2θp1)", "ε1", "ε2", "tan(θp1)", "θp1", "θp2", "ε1 + ε2", "εx + εy",
    "γmax", "εavg", "G", "σx", "σy", "τxy", "εz",
};

// ---- the words -------------------------------------------------------------

constexpr std::string_view kNumber6 = "6. ", kOpen = "(", kClose = ")", kCheckEnd = "):", kColon = ":";

// Each row of the text table becomes three constants, one per form. They are named constants at
// namespace scope because kJoined below takes them as template arguments to build the finished
// lines.
#define VELTARA_ROW(name, id)                                                  \
  constexpr std::string_view name##Cyrillic = RowOf(TextId::id).bulgarian;    \
  constexpr std::string_view name##Latin = RowOf(TextId::id).latin;           \
  constexpr std::string_view name##English = RowOf(TextId::id).english;
VELTARA_ROW(kHeading, kStrainHeading)
VELTARA_ROW(kUnits, kStrainUnits)
VELTARA_ROW(kRectangular, kStrainRosetteRectangular)
VELTARA_ROW(kDelta, kStrainRosetteDelta)
VELTARA_ROW(kFormulas, kStrainRosetteFormulas)
VELTARA_ROW(kSystem, kStrainRosetteSystem)
VELTARA_ROW(kConvention, kStrainSignConvention)
VELTARA_ROW(kPrincipal, kStrainHeadingPrincipal)
VELTARA_ROW(kPrincipalNote, kStrainPrincipalNote)
VELTARA_ROW(kAxes, kStrainAxesPrincipal)
VELTARA_ROW(kEvery, kStrainEveryDirection)
VELTARA_ROW(kShear, kStrainHeadingShear)
VELTARA_ROW(kHooke, kStrainHeadingHooke)
VELTARA_ROW(kCheckWord, kReportCheck)
#undef VELTARA_ROW

constexpr writing::AroundSlot kAnglesCyrillic = SplitAtSlot(RowOf(TextId::kStrainRosetteAngles).bulgarian);
constexpr writing::AroundSlot kAnglesLatin = SplitAtSlot(RowOf(TextId::kStrainRosetteAngles).latin);
constexpr writing::AroundSlot kAnglesEnglish = SplitAtSlot(RowOf(TextId::kStrainRosetteAngles).english);
// The sentence is cut at its slot, so the writer can put θ as typed between the two halves without
// searching the text at run time.
constexpr writing::AroundSlot kAtCyrillic = SplitAtSlot(RowOf(TextId::kStrainAtAngle).bulgarian);
constexpr writing::AroundSlot kAtLatin = SplitAtSlot(RowOf(TextId::kStrainAtAngle).latin);
constexpr writing::AroundSlot kAtEnglish = SplitAtSlot(RowOf(TextId::kStrainAtAngle).english);

constexpr std::string_view kHeadingLineCyrillic = kJoined<kNumber6, kHeadingCyrillic>;
constexpr std::string_view kHeadingLineLatin = kJoined<kOpen, kHeadingLatin, kClose>;
constexpr std::string_view kHeadingLineEnglish = kJoined<kNumber6, kHeadingEnglish>;
constexpr std::string_view kUnitsLineLatin = kJoined<kOpen, kUnitsLatin, kClose>;
constexpr std::string_view kUnitsLineEnglish = kJoined<kOpen, kUnitsEnglish, kClose>;
constexpr std::string_view kRectangularLineLatin = kJoined<kOpen, kRectangularLatin, kClose>;
constexpr std::string_view kDeltaLineLatin = kJoined<kOpen, kDeltaLatin, kClose>;
constexpr std::string_view kFormulasLineLatin = kJoined<kOpen, kFormulasLatin, kClose>;
constexpr std::string_view kSystemLineLatin = kJoined<kOpen, kSystemLatin, kClose>;
constexpr std::string_view kConventionLineLatin = kJoined<kOpen, kConventionLatin, kClose>;
constexpr std::string_view kConventionLineEnglish = kJoined<kOpen, kConventionEnglish, kClose>;
constexpr std::string_view kPrincipalLineLatin = kJoined<kOpen, kPrincipalLatin, kClose>;
constexpr std::string_view kPrincipalNoteLineLatin = kJoined<kOpen, kPrincipalNoteLatin, kClose>;
constexpr std::string_view kPrincipalNoteLineEnglish = kJoined<kOpen, kPrincipalNoteEnglish, kClose>;
constexpr std::string_view kAxesLineLatin = kJoined<kOpen, kAxesLatin, kClose>;
constexpr std::string_view kEveryLineLatin = kJoined<kOpen, kEveryLatin, kClose>;
constexpr std::string_view kShearLineLatin = kJoined<kOpen, kShearLatin, kClose>;
constexpr std::string_view kHookeLineLatin = kJoined<kOpen, kHookeLatin, kClose>;
// This line carries both forms at once, the Latin word in brackets after the Cyrillic one, so the
// check has no second line and WriteSection writes it without SayLines.
constexpr std::string_view kCheckLine = kJoined<kCheckWordCyrillic, kOpen, kCheckWordLatin, kCheckEnd>;
constexpr std::string_view kCheckLineEnglish = kJoined<kCheckWordEnglish, kColon>;

// The words and notation of section 6, one set per language. The default
// says each sentence in Cyrillic and then, on a line of its own, in its
// Latin transliteration; English says it once. The number lines, their
// order and their numbers are the same in both.
struct DefaultWords {
  static constexpr Language kLanguage = Language::kBulgarian;
  static constexpr bool kTwoLines = true;
  static constexpr const char* const* kQuantityNames = kNames;
  static constexpr std::string_view heading = kHeadingLineCyrillic, headingSecond = kHeadingLineLatin;
  static constexpr std::string_view units = kUnitsCyrillic, unitsSecond = kUnitsLineLatin;
  static constexpr std::string_view rectangular = kRectangularCyrillic, rectangularSecond = kRectangularLineLatin;
  static constexpr std::string_view delta = kDeltaCyrillic, deltaSecond = kDeltaLineLatin;
  static constexpr writing::AroundSlot angles = kAnglesCyrillic, anglesSecond = kAnglesLatin;
  static constexpr std::string_view formulas = kFormulasCyrillic, formulasSecond = kFormulasLineLatin;
  static constexpr std::string_view system = kSystemCyrillic, systemSecond = kSystemLineLatin;
  static constexpr std::string_view readingA = "ea = ", readingB = "   eb = ", readingC = "   ec = ";
  // The printed formulas are plain text and not tied to the arithmetic: a change to a case in
  // Calculate needs the same change here and in EnglishWords.
  static constexpr std::string_view rectangularFormula = "    ex = ea   ey = ec   gxy = 2*eb - ea - ec";
  static constexpr std::string_view deltaFormula = "    ex = ea   ey = (2*(eb + ec) - ea)/3   gxy = 2*(eb - ec)/sqrt(3)";
  static constexpr std::string_view equationReading[3] = {"    ea = ", "    eb = ", "    ec = "};
  static constexpr std::string_view equationX = "ex*cos^2(", equationY = ") + ey*sin^2(", equationG = ") + gxy*sin(",
                                    equationTimes = ")*cos(", equationEnd = ")";
  static constexpr writing::AroundSlot at = kAtCyrillic, atSecond = kAtLatin;
  static constexpr std::string_view convention = kConventionCyrillic, conventionSecond = kConventionLineLatin;
  static constexpr std::string_view normal = "en(", shear = "gnt(", atEnd = ") = ";
  static constexpr std::string_view principal = kPrincipalCyrillic, principalSecond = kPrincipalLineLatin;
  static constexpr std::string_view principalNote = kPrincipalNoteCyrillic,
                                    principalNoteSecond = kPrincipalNoteLineLatin;
  static constexpr std::string_view axes = kAxesCyrillic, axesSecond = kAxesLineLatin;
  static constexpr std::string_view every = kEveryCyrillic, everySecond = kEveryLineLatin;
  static constexpr std::string_view check = kCheckLine, sumSeparator = "   ";
  static constexpr std::string_view shearHeading = kShearCyrillic, shearHeadingSecond = kShearLineLatin;
  static constexpr std::string_view hooke = kHookeCyrillic, hookeSecond = kHookeLineLatin;
  static constexpr std::string_view modulus = "E = ", poisson = "   ni = ";
  static constexpr std::string_view hookeFormula1 = "    G = E/(2*(1 + ni))   ez = -ni/(1 - ni)*(ex + ey)";
  static constexpr std::string_view hookeFormula2 =
      "    Bx = E/(1 - ni^2)*(ex + ni*ey)*1E-6   By = E/(1 - ni^2)*(ey + ni*ex)*1E-6   Txy = G*gxy*1E-6";
};

// English textbooks' notation (Gere, Hibbeler): ε, γ, θp, γmax, εavg, σ, τ, ν.
struct EnglishWords {
  static constexpr Language kLanguage = Language::kEnglish;
  static constexpr bool kTwoLines = false;
  static constexpr const char* const* kQuantityNames = kEnglishNames;
  static constexpr std::string_view heading = kHeadingLineEnglish, headingSecond = {};
  static constexpr std::string_view units = kUnitsLineEnglish, unitsSecond = {};
  static constexpr std::string_view rectangular = kRectangularEnglish, rectangularSecond = {};
  static constexpr std::string_view delta = kDeltaEnglish, deltaSecond = {};
  static constexpr writing::AroundSlot angles = kAnglesEnglish;  // one line: no second form
  static constexpr std::string_view formulas = kFormulasEnglish, formulasSecond = {};
  static constexpr std::string_view system = kSystemEnglish, systemSecond = {};
  static constexpr std::string_view readingA = "εa = ", readingB = "   εb = ", readingC = "   εc = ";
  static constexpr std::string_view rectangularFormula = "    εx = εa   εy = εc   γxy = 2εb − εa − εc";
  static constexpr std::string_view deltaFormula = "    εx = εa   εy = (2(εb + εc) − εa)/3   γxy = 2(εb − εc)/√3";
  static constexpr std::string_view equationReading[3] = {"    εa = ", "    εb = ", "    εc = "};
  static constexpr std::string_view equationX = "εx·cos²(", equationY = ") + εy·sin²(", equationG = ") + γxy·sin(",
                                    equationTimes = ")·cos(", equationEnd = ")";
  static constexpr writing::AroundSlot at = kAtEnglish;
  static constexpr std::string_view convention = kConventionLineEnglish, conventionSecond = {};
  static constexpr std::string_view normal = "εn(", shear = "γnt(", atEnd = ") = ";
  static constexpr std::string_view principal = kPrincipalEnglish, principalSecond = {};
  static constexpr std::string_view principalNote = kPrincipalNoteLineEnglish, principalNoteSecond = {};
  static constexpr std::string_view axes = kAxesEnglish, axesSecond = {};
  static constexpr std::string_view every = kEveryEnglish, everySecond = {};
  static constexpr std::string_view check = kCheckLineEnglish, sumSeparator = "   ";
  static constexpr std::string_view shearHeading = kShearEnglish, shearHeadingSecond = {};
  static constexpr std::string_view hooke = kHookeEnglish, hookeSecond = {};
  static constexpr std::string_view modulus = "E = ", poisson = "   ν = ";
  static constexpr std::string_view hookeFormula1 = "    G = E/(2(1 + ν))   εz = −ν/(1 − ν)·(εx + εy)";
  static constexpr std::string_view hookeFormula2 =
      "    σx = E/(1 − ν²)·(εx + ν·εy)·10⁻⁶   σy = E/(1 − ν²)·(εy + ν·εx)·10⁻⁶   τxy = G·γxy·10⁻⁶";
};

// ---- the conversions ---------------------------------------------------------

struct Operands {
  // With kNone no rosette is solved, and a, b, c are taken directly as εx, εy, γxy.
  RosetteKind kind = RosetteKind::kNone;
  Real a = 0, b = 0, c = 0;           // the readings, or εx, εy, γxy
  SineCosine gauge[3] = {};           // of 2θi, for the rosette of three angles
  bool atTheta = false;
  SineCosine theta = {};              // of 2θ
  bool hooke = false;
  Real e = 0, nu = 0;
};

// Everything one section needs, converted once. The arithmetic sees only operands; the writer also
// uses the converted inputs, the typed angles and the presentation.
struct Inputs {
  Operands operands;
  StrainInputs converted;
  std::string angleTexts[3];  // the rosette's angles as typed, for its equations
  Presentation presentation;
};

Words Quoted(std::string_view text) { return Words::Same(text); }

// θ reduced into [−90, 90] in the arithmetic itself, so that both
// arithmetics decide alike which angles are one direction.
Real Reduced(Real degrees) {
  // Counts half turns, since a direction repeats after 180°. For 135°: 135/180 = 0.75 rounds to 1,
  // and 135 − 180 = −45. For 190°: 1.06 rounds to 1 and leaves 10.
  const Real turns = RoundToInteger((unchecked::Extended(degrees) / 180).value());
  const Real reduced = (unchecked::Extended(degrees) - unchecked::Extended(turns) * 180).value();
  // A huge angle may overflow here; it is only compared. Clearing the flags
  // costs more than reading them, so only when one is set.
  if (detail::StatusAfter(reduced) & detail::kFaultFlags) [[unlikely]] detail::ClearFlags();
  return reduced;
}

// Two gauges within 0.01° of one direction (equal, or 180° apart): the
// system is singular, or so near it that the readings' digits say nothing of
// the strains. A rosette's gauges stand 30° apart or more.
bool SameDirection(Real x, Real y) {
  using unchecked::Extended;
  // Both angles lie in [−90, 90], so the gap lies in [0, 180], and both of its ends mean one
  // direction: −90° and 90° are the same line though their gap is 180.
  const Real gap = RawAbs((Extended(Reduced(x)) - Extended(Reduced(y))).value());
  // The gap is multiplied by 100 and compared with 1 because 0.01 has no exact binary value. For
  // 89.998° and −89.997° the gap is 179.995, the second entry is 0.5, and the two count as one
  // direction.
  const std::array<Real, 2> scaled = {(Extended(gap) * 100).value(), ((Extended(180) - Extended(gap)) * 100).value()};
  if (detail::StatusAfter(scaled) & detail::kFaultFlags) [[unlikely]] detail::ClearFlags();
  return scaled[0] < Real(1) || scaled[1] < Real(1);
}

// The sine and cosine of a gauge's 2θ: θ reduced to [−90°, 90°], 2θ less
// the nearest multiple of 90° in degrees (exact), turned into radians for
// the arithmetic's sine and cosine of at most 45°, and the quarter turns put
// back by exchanging and negating them. 0°, 45°, 90°, … thus give 0 and ±1
// exactly, and the library's slow reduction of a larger argument is never met.
SineCosine GaugeTrigonometry(Real degrees) {
  using unchecked::Extended;
  const Real twice = (Extended(Reduced(degrees)) * 2).value();
  // For a gauge at 60°: 2θ = 120, 120/90 = 1.33 rounds to 1, and 30° is left. One quarter turn
  // then gives sine = cos 30° ≈ 0.866 and cosine = −sin 30° = −0.5.
  const Real quarters = RoundToInteger((Extended(twice) / 90).value());
  const Real rest = (Extended(twice) - Extended(quarters) * 90).value();
  const Real radians = ((Extended(rest) * kReportPi) / 180).value();
  if (detail::StatusAfter(radians) & detail::kFaultFlags) [[unlikely]] detail::ClearFlags();
  const SineCosine turned = SineAndCosine(radians);
  // The quarters run from −2 to 2, and % keeps the sign of a negative number; adding 4 and taking
  // the remainder again maps −1 to 3 and −2 to 2, so that the cases 0 to 3 cover them.
  switch ((static_cast<int>(ToDouble(quarters)) % 4 + 4) % 4) {
    case 1: return {turned.cosine, -turned.sine};
    case 2: return {-turned.sine, -turned.cosine};
    case 3: return {-turned.cosine, turned.sine};
    default: return turned;
  }
}

// The order of the steps decides which fault is reported when several texts are bad: the rosette,
// the three readings, θ, E and ν as numbers, and only then the rules on E and ν. The operands are
// filled last, from values that have passed them all.
Inputs Convert(const StrainTexts& texts, const Presentation& presentation) {
  Inputs in;
  in.presentation = presentation;
  StrainInputs& c = in.converted;
  c.rosetteText = texts.rosette;
  c.thetaText = texts.theta;
  if (texts.rosette.empty()) {
    c.kind = RosetteKind::kNone;
  } else if (texts.rosette == "rectangular") {
    // The two named rosettes leave angleTexts empty. That is enough, because only a rosette of
    // three angles has its equations written out.
    c.kind = RosetteKind::kRectangular;
    c.angles = {0, 45, 90};
  } else if (texts.rosette == "delta") {
    c.kind = RosetteKind::kDelta;
    c.angles = {0, 60, 120};
  } else {
    c.kind = RosetteKind::kAngles;
    std::string_view rest = texts.rosette;
    for (int i = 0; i < 3; ++i) {
      const std::size_t slash = rest.find('/');
      const bool last = i == 2;
      // The first two parts must end at a slash and the third must not. "30/75" is refused at its
      // second part, where no slash follows, and "30/75/120/5" at its third, where one does.
      if (last != (slash == std::string_view::npos)) throw EStrainInput(WordsOf(TextId::kStrainUnknownRosette, {Quoted(texts.rosette)}));
      const std::string_view part = last ? rest : rest.substr(0, slash);
      // A part that is no number is reported as an unknown rosette, so the message quotes the
      // whole text typed and not just the fragment.
      try {
        c.angles[static_cast<std::size_t>(i)] = TextToNumber(part, presentation);
      } catch (const EConvertError&) {
        throw EStrainInput(WordsOf(TextId::kStrainUnknownRosette, {Quoted(texts.rosette)}));
      }
      // Beyond a million degrees no gauge stands, and the reduction into one
      // turn would no longer be exact.
      const Real angle = c.angles[static_cast<std::size_t>(i)];
      if (!(angle <= Real(1000000) && angle >= Real(-1000000))) {
        throw EStrainInput(WordsOf(TextId::kStrainRosetteAngleRange, {Quoted(texts.rosette)}));
      }
      // A copy is kept because part is only a view into the caller's text, while the equations are
      // written later and show the angle as typed.
      in.angleTexts[i] = std::string(part);
      if (!last) rest = rest.substr(slash + 1);
    }
    // Compares the pairs 1–2, 1–3 and 2–3. "0/45/180" is refused by the second pair: 180 reduces
    // to 0, so the gap is 0. Calculate divides by the determinant on the strength of this check.
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = i + 1; j < 3; ++j) {
        if (SameDirection(c.angles[i], c.angles[j])) {
          throw EStrainInput(WordsOf(TextId::kStrainSingularRosette, {Quoted(texts.rosette)}));
        }
      }
    }
  }
  // A braced list is evaluated from left to right, so when several readings are bad the first one
  // is reported.
  c.readings = {TextToNumber(texts.first, presentation), TextToNumber(texts.second, presentation),
                TextToNumber(texts.third, presentation)};
  // An empty text leaves the angle unset and the section says nothing of a turned direction; "0"
  // is an angle like others and does get its lines.
  if (!texts.theta.empty()) c.theta = TextToNumber(texts.theta, presentation);
  if (!texts.e.empty()) c.e = TextToNumber(texts.e, presentation);
  if (!texts.nu.empty()) c.nu = TextToNumber(texts.nu, presentation);
  // E and ν come both or not at all. This is why the code below may read *c.nu after testing only
  // c.e.
  if (c.e.has_value() != c.nu.has_value()) throw EStrainInput(WordsOf(TextId::kStrainModulusAlone));
  if (c.e && !(*c.e > Real(0))) throw EStrainInput(WordsOf(TextId::kStrainBadModulus, {Quoted(texts.e)}));
  // Both ends are allowed. The range keeps the divisors of Hooke's law away from zero: 1 − ν is at
  // least 0.5, 1 − ν² at least 0.75 and 1 + ν at least 1.
  if (c.nu && !(*c.nu >= Real(0) && *c.nu <= Real(1) / 2)) {
    throw EStrainInput(WordsOf(TextId::kStrainBadPoisson, {Quoted(texts.nu)}));
  }

  Operands& o = in.operands;
  o.kind = c.kind;
  o.a = c.readings[0];
  o.b = c.readings[1];
  o.c = c.readings[2];
  if (c.kind == RosetteKind::kAngles) {
    // Only the general system needs the gauges' sines; the rectangular and delta cases use closed
    // formulas with their angles already worked in.
    for (std::size_t i = 0; i < 3; ++i) o.gauge[i] = GaugeTrigonometry(c.angles[i]);
  }
  if (c.theta) {
    o.atTheta = true;
    // Taken of 2θ and not of θ, because Calculate turns the strains with the double-angle
    // formulas.
    o.theta = SineAndCosine(ReportDoubleAngle(*c.theta));
  }
  if (c.e) {
    o.hooke = true;
    o.e = *c.e;
    o.nu = *c.nu;
  }
  return in;
}

// ---- the calculation -----------------------------------------------------------

enum class Step { Strains, Plane, Principal, Directions, Check, Shear, Hooke, Complete };

// The numbers of a section together with how far the arithmetic came. A value may be read only
// when the step that keeps it is completed; before that its slot still holds the initial 0.
struct Calculation {
  std::array<Real, kStrainQuantityCount> values{};
  // The step in progress, not the last one finished. If the arithmetic stops within Principal,
  // reached stays at Principal: completed(Plane) is true and completed(Principal) false.
  Step reached = Step::Strains;
  bool tan2 = false;   // εx ≠ εy: tg(2·beta1) is printed
  bool every = false;  // radius 0
  bool axes = false;   // γxy = 0, radius above 0
  // Relies on the enumerators of Step standing in the order in which Calculate passes them.
  // Complete exists so that the last real step, Hooke, can be passed as well.
  bool completed(Step step) const { return step < reached; }
  const Real& operator[](Q q) const { return values[static_cast<std::size_t>(q)]; }
};

// Section 6 for the sections' one runner (writing::RunCalculation): its
// arithmetic in the order of the contract, every operation rounded to
// extended. It calls no library function (the sines and cosines are taken in
// the conversion), so it has no checkpoint to pass.
struct StrainSection {
  using Operands = veltara::Operands;
  using Calculation = veltara::Calculation;
  // A template over the number type, so that RunCalculation and RunStepByStep below can share this
  // one body and its order of operations.
  template <class Number, class Checkpoint>
  static void Calculate(const Operands& in, Calculation& out, Checkpoint&);
};

template <class Number, class Checkpoint>
void StrainSection::Calculate(const Operands& in, Calculation& out, Checkpoint&) {
  const auto keep = [&out](Q q, Number x) { out.values[static_cast<std::size_t>(q)] = x.value(); };
  Number ex, ey, gxy;
  const Number ea = in.a, eb = in.b, ec = in.c;
  switch (in.kind) {
    case RosetteKind::kNone:
      ex = ea, ey = eb, gxy = ec;
      break;
    case RosetteKind::kRectangular:
      ex = ea;
      ey = ec;
      // At 45° the gauge reads (εx + εy)/2 + γxy/2, which solved for γxy gives 2εb − εa − εc.
      // Readings 400, 300, −200 give 600 − 400 + 200 = 400.
      gxy = (eb * 2 - ea) - ec;
      break;
    case RosetteKind::kDelta:
      ex = ea;
      // The gauges at 60° and 120° read εx/4 + 3εy/4 plus and minus (√3/4)·γxy. Their sum is free
      // of γxy and gives εy; their difference is free of εx and εy and gives γxy. Readings 300, 0,
      // 0 give εy = −100.
      ey = ((eb + ec) * 2 - ea) / 3;
      gxy = ((eb - ec) * 2) / Sqrt(Number(3));
      break;
    case RosetteKind::kAngles: {
      // Each gauge gives one equation p·εx + q·εy + r·γxy = reading, with p = cos²θ, q = sin²θ and
      // r = sinθ·cosθ, all taken from 2θ. At 60°: p = 0.25, q = 0.75, r ≈ 0.433.
      Number p[3], q[3], r[3];
      for (int i = 0; i < 3; ++i) {
        const Number cosine = in.gauge[i].cosine, sine = in.gauge[i].sine;
        p[i] = (Number(1) + cosine) / 2;
        q[i] = (Number(1) - cosine) / 2;
        r[i] = sine / 2;
      }
      // The 2×2 minors of the second and third equations; the determinant is expanded along the
      // first. Its size is the product of the sines of the angles between the gauges, so it
      // vanishes when two share a direction. For 0/45/90 it is −0.5.
      const Number m1 = q[1] * r[2] - r[1] * q[2];
      const Number m2 = p[1] * r[2] - r[1] * p[2];
      const Number m3 = p[1] * q[2] - q[1] * p[2];
      const Number det = (p[0] * m1 - q[0] * m2) + r[0] * m3;
      // Cramer's rule: these are the minors with the readings put in place of one column, and each
      // strain is its own determinant over det. They are shared between the three numerators, so a
      // changed sign in one spoils two strains.
      const Number er = eb * r[2] - r[1] * ec;  // ε2·r3 − r2·ε3
      const Number eq = eb * q[2] - q[1] * ec;  // ε2·q3 − q2·ε3
      const Number pe = p[1] * ec - eb * p[2];  // p2·ε3 − ε2·p3
      const Number qe = q[1] * ec - eb * q[2];  // q2·ε3 − ε2·q3
      ex = ((ea * m1 - q[0] * er) + r[0] * eq) / det;
      ey = ((p[0] * er - ea * m2) + r[0] * pe) / det;
      gxy = ((p[0] * qe - q[0] * pe) + ea * m3) / det;
      break;
    }
  }
  keep(Q::Ex, ex);
  keep(Q::Ey, ey);
  keep(Q::Gxy, gxy);
  out.reached = Step::Plane;

  // Mohr's circle of strain: m is its centre, d and h are the two legs of its radius. For εx 400,
  // εy −200, γxy 800: d = 300, m = 100, h = 400.
  const Number d = (ex - ey) / 2;
  const Number m = (ex + ey) / 2;
  const Number h = gxy / 2;
  if (in.atTheta) {
    const Number c = in.theta.cosine, s = in.theta.sine;
    keep(Q::En, (c * d + m) + s * h);
    // The sign follows the section's own convention, which the writer states above the two
    // numbers: at θ = 0 the result is −γxy, and at θ = 90° it is +γxy.
    keep(Q::Gnt, (s * d - c * h) * 2);
  }
  // Moved on whether or not θ was given, so that the later steps are reached in both cases.
  out.reached = Step::Principal;

  const Number difference = ex - ey;
  // With εx equal to εy the quotient would divide by zero, so it is neither calculated nor
  // printed; the flag tells the writer to leave the line out.
  out.tan2 = difference.value() != Real(0);
  if (out.tan2) keep(Q::Tan2Beta1, gxy / difference);
  // Half the shear strain and half the difference span the radius. With d = 300 and h = 400 it is
  // 500, and around m = 100 that gives ε1 = 600 and ε2 = −400. A root is not negative, so ε1 is
  // never the smaller one.
  const Number r = Sqrt(h * h + d * d);
  const Number e1 = r + m;
  keep(Q::E1, e1);
  keep(Q::E2, m - r);
  out.reached = Step::Directions;

  // With radius 0 each direction is principal: no angle is kept, and the writer puts a sentence in
  // place of the three direction lines.
  out.every = r.value() == Real(0);
  // Taken out of the general case because with h = 0 and d < 0 the quotient (r − d)/h there would
  // divide by zero.
  out.axes = !out.every && h.value() == Real(0);
  if (out.axes) {
    // The larger strain lies along x when εx exceeds εy, and otherwise along y.
    const Number beta1 = d.value() > Real(0) ? Number(0) : Number(90);
    keep(Q::Beta1, beta1);
    // The second direction stands at right angles to the first, and the sign of beta1 picks the
    // turn that stays within −90° to 90°: 0 gives 90, and 90 gives 0.
    keep(Q::Beta2, beta1.value() > Real(0) ? beta1 - 90 : beta1 + 90);
  } else if (!out.every) {
    // ε1 − εy = r + d: that sum when d ≥ 0; when d < 0 it cancels, and
    // h/(r + d) is (r − d)/h, which does not.
    const Number t1 = d.value() >= Real(0) ? h / (r + d) : (r - d) / h;
    // For d = 300, h = 400, r = 500 the tangent is 400/800 = 0.5 and beta1 ≈ 26.57°. With d = −300
    // it is 800/400 = 2 and beta1 ≈ 63.43°.
    const Number beta1 = (ArcTan(t1) * 360) / kTwoPi;
    keep(Q::TanBeta1, t1);
    keep(Q::Beta1, beta1);
    keep(Q::Beta2, beta1.value() > Real(0) ? beta1 - 90 : beta1 + 90);
  }
  out.reached = Step::Check;

  // The sum of the principal strains does not depend on the axes, so it must agree with εx + εy.
  // It is added up from the principal values rather than taken as 2m, which would check nothing of
  // them: 600 + (−400) = 200 = 400 + (−200).
  keep(Q::SumE, e1 + (m - r));
  keep(Q::SumXY, ex + ey);
  out.reached = Step::Shear;

  // The greatest shear strain is the circle's diameter, ε1 − ε2: 1000 for the radius 500. Its
  // normal strain is the centre m.
  keep(Q::Gmax, r * 2);
  keep(Q::Esr, m);
  out.reached = Step::Hooke;

  if (in.hooke) {
    const Number e = in.e, nu = in.nu;
    // For E = 200000 and ν = 0.3, g = 200000/2.6 ≈ 76923 and k = 200000/0.91 ≈ 219780.
    const Number g = e / ((Number(1) + nu) * 2);
    const Number k = e / (Number(1) - nu * nu);
    keep(Q::G, g);
    // The strains are in µε, so the product is divided by a million to come out in the unit of E.
    // With εx 400, εy −200 and that steel: 219780 · 340 / 1000000 ≈ 74.7.
    keep(Q::Bx, (k * (ex + nu * ey)) / 1000000);
    keep(Q::By, (k * (ey + nu * ex)) / 1000000);
    keep(Q::Txy, (g * gxy) / 1000000);
    // The strain across the free surface, which follows from σz = 0. It is not divided by a
    // million, as it stays in µε like the other strains: −(0.3/0.7) · 200 ≈ −85.7.
    keep(Q::Ez, -((nu / (Number(1) - nu)) * (ex + ey)));
  }
  out.reached = Step::Complete;
}

Calculation CalculateSection(const Operands& in) { return writing::RunCalculation<StrainSection>(in); }
Calculation CalculateStepByStep(const Operands& in) { return writing::RunStepByStep<StrainSection>(in); }

// ---- the writing -----------------------------------------------------------------

using writing::Join;

// A sentence in the words' manner: the default's Cyrillic line and its Latin
// line, English's one line.
template <class W, class Sink>
void SayLines(Sink& out, std::string_view first, std::string_view second) {
  out.line({}, first);
  // The test must be made at compile time wherever a second form is used: EnglishWords has no
  // anglesSecond or atSecond, so a plain if in the functions below would not compile.
  if constexpr (W::kTwoLines) out.line({}, second);
}

template <class W, class Sink>
void Result(Sink& out, const Calculation& calc, const Presentation& shown, Q q) {
  const PrintedNumber value(calc, q, shown);
  out.line({value}, std::string_view(W::kQuantityNames[static_cast<std::size_t>(q)]), " = ", value);
}

template <class W, class Sink>
void WriteRosette(const Inputs& in, Sink& out) {
  const StrainInputs& c = in.converted;
  const Presentation& shown = in.presentation;
  // The readings are written back from the converted numbers in the current presentation, while
  // the rosette's angles and θ appear as they were typed.
  const std::string a = NumberToText(c.readings[0], shown), b = NumberToText(c.readings[1], shown),
                    cc = NumberToText(c.readings[2], shown);
  switch (c.kind) {
    case RosetteKind::kRectangular:
      SayLines<W>(out, W::rectangular, W::rectangularSecond);
      break;
    case RosetteKind::kDelta:
      SayLines<W>(out, W::delta, W::deltaSecond);
      break;
    // Reached by the rosette of three angles only, since WriteSection does not call this function
    // for kNone.
    default:
      out.line({}, W::angles.before, c.rosetteText, W::angles.after);
      if constexpr (W::kTwoLines) out.line({}, "(", W::anglesSecond.before, c.rosetteText, W::anglesSecond.after, ")");
      break;
  }
  out.line({}, W::readingA, a, W::readingB, b, W::readingC, cc);
  if (c.kind == RosetteKind::kAngles) {
    SayLines<W>(out, W::system, W::systemSecond);
    for (int i = 0; i < 3; ++i) {
      const std::string& t = in.angleTexts[i];
      out.line({}, W::equationReading[i], W::equationX, t, W::equationY, t, W::equationG, t, W::equationTimes, t,
               W::equationEnd);
    }
  } else {
    SayLines<W>(out, W::formulas, W::formulasSecond);
    out.line({}, c.kind == RosetteKind::kRectangular ? W::rectangularFormula : W::deltaFormula);
  }
  out.line({});
}

template <class W, class Sink>
void WriteSection(const Inputs& in, const Calculation& calc, Sink& out) {
  const Presentation& shown = in.presentation;
  // Writes the fault in the section's language. Each group below first writes its sentences, then
  // tests its step, then prints its numbers, so a failed section ends under the heading of the
  // group that failed and prints no number of it.
  const auto fault = [&out] { EndWithFault(out, W::kLanguage); };
  const auto result = [&](Q q) { Result<W>(out, calc, shown, q); };
  SayLines<W>(out, W::heading, W::headingSecond);
  SayLines<W>(out, W::units, W::unitsSecond);
  out.line({});
  if (in.converted.kind != RosetteKind::kNone) WriteRosette<W>(in, out);

  if (!calc.completed(Step::Strains)) return fault();
  result(Q::Ex);
  result(Q::Ey);
  result(Q::Gxy);
  out.line({});

  if (in.operands.atTheta) {
    const std::string& at = in.converted.thetaText;
    out.line({}, W::at.before, at, W::at.after);
    if constexpr (W::kTwoLines) out.line({}, "(", W::atSecond.before, at, W::atSecond.after, ")");
    SayLines<W>(out, W::convention, W::conventionSecond);
    // Tested only when θ was given. Without θ, a fault in d, m or h is still caught, by the test
    // of Principal further down.
    if (!calc.completed(Step::Plane)) return fault();
    const PrintedNumber en(calc, Q::En, shown), gnt(calc, Q::Gnt, shown);
    out.line({en}, W::normal, at, W::atEnd, en);
    out.line({gnt}, W::shear, at, W::atEnd, gnt);
    out.line({});
  }

  SayLines<W>(out, W::principal, W::principalSecond);
  SayLines<W>(out, W::principalNote, W::principalNoteSecond);
  out.line({});
  if (!calc.completed(Step::Principal)) return fault();
  if (calc.tan2) result(Q::Tan2Beta1);
  result(Q::E1);
  result(Q::E2);
  // The flags every and axes are set in the step Directions, so they must not be read before this
  // test; ε1 and ε2 belong to the step before and are already written.
  if (!calc.completed(Step::Directions)) return fault();
  if (calc.every) {
    SayLines<W>(out, W::every, W::everySecond);
  } else {
    // On the axes no tangent was kept, so the sentence takes its place; the two angles follow in
    // both cases.
    if (calc.axes) {
      SayLines<W>(out, W::axes, W::axesSecond);
    } else {
      result(Q::TanBeta1);
    }
    result(Q::Beta1);
    result(Q::Beta2);
  }
  out.line({});

  out.line({}, W::check);
  out.line({});
  if (!calc.completed(Step::Check)) return fault();
  const PrintedNumber sum(calc, Q::SumE, shown), sumXY(calc, Q::SumXY, shown);
  // Both sums stand in one line for comparison, so the line is handed two printed numbers where
  // other lines have one.
  out.line({sum, sumXY}, std::string_view(W::kQuantityNames[static_cast<std::size_t>(Q::SumE)]), " = ", sum,
           W::sumSeparator, std::string_view(W::kQuantityNames[static_cast<std::size_t>(Q::SumXY)]), " = ", sumXY);
  out.line({});

  SayLines<W>(out, W::shearHeading, W::shearHeadingSecond);
  out.line({});
  if (!calc.completed(Step::Shear)) return fault();
  result(Q::Gmax);
  result(Q::Esr);

  // Without E and ν the section ends here. Calculate has then kept none of the five values below.
  if (!in.operands.hooke) return;
  out.line({});
  SayLines<W>(out, W::hooke, W::hookeSecond);
  out.line({});
  // These two are inputs and not results, so they and the formulas can be written before the step
  // Hooke is tested.
  out.line({}, W::modulus, NumberToText(in.operands.e, shown), W::poisson, NumberToText(in.operands.nu, shown));
  out.line({}, W::hookeFormula1);
  out.line({}, W::hookeFormula2);
  if (!calc.completed(Step::Hooke)) return fault();
  for (Q q : {Q::G, Q::Bx, Q::By, Q::Txy, Q::Ez}) result(q);
}

template <class Sink>
void WriteSection(const Inputs& in, const Calculation& calc, Sink& out) {
  // Only the words depend on the language here. Naming the set of words picks the overload above,
  // since this one would take that type for the sink, which does not match the argument.
  if (in.presentation.language == Language::kEnglish) {
    WriteSection<EnglishWords>(in, calc, out);
  } else {
    WriteSection<DefaultWords>(in, calc, out);
  }
}

using EventSink = writing::EventSink<StrainQuantity>;
using FigureSink = writing::FigureSink<StrainQuantity, StrainFigures>;
using ReportAndFigureSink = writing::ReportAndFigureSink<StrainQuantity, StrainFigures>;

// The inputs go in before the writing starts; the sink then adds the numbers as the lines are
// written.
StrainFigures StartFigures(const Inputs& in) {
  StrainFigures figures;
  figures.inputs = in.converted;
  return figures;
}

void AddShape(StrainFigures& figures, const Calculation& calc) {
  // The two flags mean something only once the directions were worked out; after an earlier fault
  // they are left as they were.
  if (!calc.completed(Step::Directions)) return;
  figures.everyDirectionPrincipal = calc.every;
  figures.axesPrincipal = calc.axes;
}

}  // namespace

// The number of the quantity is used as the index without a check, so it must be one of the
// enumerators that the table covers.
const char* StrainQuantityName(StrainQuantity quantity) { return kNames[static_cast<std::size_t>(quantity)]; }
const char* StrainQuantityEnglishName(StrainQuantity quantity) {
  return kEnglishNames[static_cast<std::size_t>(quantity)];
}

Report BuildStrainSection(const StrainTexts& texts, Language language) {
  return BuildStrainSection(texts, CurrentPresentation(language));
}

Report BuildStrainSection(const StrainTexts& texts, const Presentation& presentation) {
  const Inputs inputs = Convert(texts, presentation);
  EventSink sink(kFullSectionEvents);
  WriteSection(inputs, CalculateSection(inputs.operands), sink);
  return sink.take();
}

// The same section by way of the step-by-step runner. Everything else is shared with
// BuildStrainSection, so a difference between the two reports can only come from the arithmetic.
Report detail::BuildStrainSectionStepByStep(const StrainTexts& texts, Language language) {
  const Inputs inputs = Convert(texts, CurrentPresentation(language));
  EventSink sink(kFullSectionEvents);
  WriteSection(inputs, CalculateStepByStep(inputs.operands), sink);
  return sink.take();
}

StrainFigures SolveStrainFigures(const StrainTexts& texts) { return SolveStrainFigures(texts, CurrentPresentation()); }

StrainFigures SolveStrainFigures(const StrainTexts& texts, const Presentation& presentation) {
  const Inputs inputs = Convert(texts, presentation);
  const Calculation calc = CalculateSection(inputs.operands);
  FigureSink sink(StartFigures(inputs));
  // The words are fixed whatever the language: both sets write the same numbers in the same order,
  // and only the numbers go into the figures.
  WriteSection<DefaultWords>(inputs, calc, sink);
  StrainFigures figures = sink.take();
  AddShape(figures, calc);
  return figures;
}

StrainSolution SolveStrainSection(const StrainTexts& texts, Language language) {
  return SolveStrainSection(texts, CurrentPresentation(language));
}

StrainSolution SolveStrainSection(const StrainTexts& texts, const Presentation& presentation) {
  const Inputs inputs = Convert(texts, presentation);
  const Calculation calc = CalculateSection(inputs.operands);
  // One pass of the writer feeds both the report and the figures, so the two hold the same numbers
  // and the texts are converted only once.
  ReportAndFigureSink sink(kFullSectionEvents, StartFigures(inputs));
  WriteSection(inputs, calc, sink);
  StrainFigures figures = sink.figures.take();
  AddShape(figures, calc);
  return {sink.events.take(), std::move(figures)};
}

std::optional<InitialValues> MeasuredStresses(const StrainFigures& figures, std::string_view alphaText) {
  // The stresses are there only when E and ν were given and the section got through Hooke's law.
  // All three are needed, and this test also guards the dereferences below.
  if (!figures.has(Q::Bx) || !figures.has(Q::By) || !figures.has(Q::Txy)) return std::nullopt;
  return InitialValues{*figures[Q::Bx], *figures[Q::By], *figures[Q::Txy], std::string(alphaText)};
}

Report MeasuredStressesHeading(std::string_view alphaText, Language language) {
  const Words words = WordsOf(TextId::kStrainMeasuredReport, {Words::Same(alphaText)});
  if (language == Language::kEnglish) return {ReportEvent::Line(words.english)};
  // The default gives two events, the second in brackets, as the sentences of the section itself
  // have it.
  return {ReportEvent::Line(words.bulgarian), ReportEvent::Line("(" + words.latin + ")")};
}

}  // namespace veltara
