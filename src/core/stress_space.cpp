// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stress_space.h"

#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/decimal_separator.h"
#include "core/exceptions.h"
#include "core/number_text.h"
#include "core/report_writing.h"
#include "core/stress_space_calculation.h"
#include "core/utf8.h"

namespace veltara {
namespace {

using space::Calculation;
using space::Operands;
using space::Step;
using PrintedNumber = writing::PrintedNumber<SpaceQuantity>;
using writing::EndWithFault;

// Lines of both sections when they run to their end with [σ]: the event
// vector is made this large at once.
constexpr std::size_t kFullSectionEvents = 62;

// The sections' own words, the catalogue's default forms (core/texts.h),
// joined into the sections' lines at compile time: a heading numbered, the
// Latin form in parentheses on a line of its own or after its Bulgarian.
using texts::TextId;
using writing::kJoined;
using writing::RowOf;

// kJoined takes its pieces as template arguments, so even a single parenthesis or space needs a
// named constant here; a string literal could not be passed in its place.
constexpr std::string_view kNumber4 = "4. ", kNumber5 = "5. ";
constexpr std::string_view kOpen = "(", kClose = ")", kSpaceOpen = " (", kDash = " - ", kSpace = " ";
// kLegendEnd starts with the parenthesis that closes the one kSpaceOpen opens in kLegend.
// kFullStopClose ends the second T13 line, whose opening parenthesis stands in kMaximumShearLatin.
constexpr std::string_view kLegendEnd = "): σ1, σ2, σ3 - S1, S2, S3", kFullStop = ".", kFullStopClose = ".)";

constexpr std::string_view kSpaceCyrillic = RowOf(TextId::kReportHeadingSpace).bulgarian;
constexpr std::string_view kSpaceLatin = RowOf(TextId::kReportHeadingSpace).latin;
constexpr std::string_view kLegendCyrillic = RowOf(TextId::kReportLegend).bulgarian;
constexpr std::string_view kLegendLatin = RowOf(TextId::kReportLegend).latin;
constexpr std::string_view kRepeatedCyrillicForm = RowOf(TextId::kReportRepeatedPrincipal).bulgarian;
constexpr std::string_view kRepeatedLatinForm = RowOf(TextId::kReportRepeatedPrincipal).latin;
// Only the text before the slot is kept, because T13 is known only at run time. WriteSection4 puts
// the number and the full stop after it.
constexpr std::string_view kMaximumShearCyrillicForm =
    writing::SplitAtSlot(RowOf(TextId::kReportMaximumShear).bulgarian).before;
constexpr std::string_view kMaximumShearLatinForm = writing::SplitAtSlot(RowOf(TextId::kReportMaximumShear).latin).before;
constexpr std::string_view kStrengthCyrillic = RowOf(TextId::kReportHeadingStrength).bulgarian;
constexpr std::string_view kStrengthLatin = RowOf(TextId::kReportHeadingStrength).latin;
constexpr std::string_view kHoldsCyrillicForm = RowOf(TextId::kReportHolds).bulgarian;
constexpr std::string_view kHoldsLatinForm = RowOf(TextId::kReportHolds).latin;
constexpr std::string_view kFailsCyrillicForm = RowOf(TextId::kReportFails).bulgarian;
constexpr std::string_view kFailsLatinForm = RowOf(TextId::kReportFails).latin;
constexpr std::string_view kNoFactorCyrillicForm = RowOf(TextId::kReportNoFactor).bulgarian;
constexpr std::string_view kNoFactorLatinForm = RowOf(TextId::kReportNoFactor).latin;
// The maximum shear's line puts T13 where the row's slot is, and the row
// ends with a full stop after it (checked here, as the lines write it).
static_assert(writing::SplitAtSlot(RowOf(TextId::kReportMaximumShear).bulgarian).after == kFullStop);
// Since only the part before the slot is kept, words that a catalogue edit put after T13 would
// vanish from the line. These checks turn that into a build error.
static_assert(writing::SplitAtSlot(RowOf(TextId::kReportMaximumShear).latin).after == kFullStop);

constexpr std::string_view kHeading4Cyrillic = kJoined<kNumber4, kSpaceCyrillic>;
constexpr std::string_view kHeading4Latin = kJoined<kOpen, kSpaceLatin, kClose>;
// Gives one line of the form "Bulgarian (Latin): σ1, σ2, σ3 - S1, S2, S3", which ties the textbook
// symbols to the names that kNames prints.
constexpr std::string_view kLegend = kJoined<kLegendCyrillic, kSpaceOpen, kLegendLatin, kLegendEnd>;
constexpr char kCubic[] = "S^3 - I1*S^2 + I2*S - I3 = 0";
constexpr std::string_view kRepeatedCyrillic = kRepeatedCyrillicForm;
constexpr std::string_view kRepeatedLatin = kJoined<kOpen, kRepeatedLatinForm, kClose>;
constexpr std::string_view kMaximumShearCyrillic = kMaximumShearCyrillicForm;
// The parenthesis stays open on purpose: WriteSection4 appends T13 and ".)" to close it. A line
// that used this text alone would be left unbalanced.
constexpr std::string_view kMaximumShearLatin = kJoined<kOpen, kMaximumShearLatinForm>;
constexpr std::string_view kHeading5Cyrillic = kJoined<kNumber5, kStrengthCyrillic>;
constexpr std::string_view kHeading5Latin = kJoined<kOpen, kStrengthLatin, kClose>;
// The leading " - " lets the verdict follow the comparison directly, as in "Seq(I) <= [B] - …
// (…)".
constexpr std::string_view kHolds = kJoined<kDash, kHoldsCyrillicForm, kSpaceOpen, kHoldsLatinForm, kClose>;
constexpr std::string_view kFails = kJoined<kDash, kFailsCyrillicForm, kSpaceOpen, kFailsLatinForm, kClose>;
// Starts with a space because it comes right after the factor's name, where " = " and a number
// would otherwise stand.
constexpr std::string_view kNoFactor = kJoined<kSpace, kNoFactorCyrillicForm, kSpaceOpen, kNoFactorLatinForm, kClose>;

// The English sections' words: each heading on one line and a note in
// parentheses under it, where the default has the Latin form; the two
// sentences of section 4 likewise. The course's S1, T13, Seq(…) stay.
constexpr std::string_view kSpaceEnglish = RowOf(TextId::kReportHeadingSpace).english;
constexpr std::string_view kSpaceNote = RowOf(TextId::kReportSpaceNote).english;
constexpr std::string_view kLegendEnglish = RowOf(TextId::kReportLegend).english;
constexpr std::string_view kRepeatedEnglishForm = RowOf(TextId::kReportRepeatedPrincipal).english;
constexpr std::string_view kRepeatedNote = RowOf(TextId::kReportRepeatedPrincipalGiven).english;
constexpr std::string_view kMaximumShearEnglishForm =
    writing::SplitAtSlot(RowOf(TextId::kReportMaximumShear).english).before;
constexpr std::string_view kMaximumShearNote = RowOf(TextId::kReportMaximumShearNote).english;
constexpr std::string_view kStrengthEnglish = RowOf(TextId::kReportHeadingStrength).english;
constexpr std::string_view kStrengthNote = RowOf(TextId::kReportStrengthNote).english;
constexpr std::string_view kHoldsEnglishForm = RowOf(TextId::kReportHolds).english;
constexpr std::string_view kFailsEnglishForm = RowOf(TextId::kReportFails).english;
constexpr std::string_view kNoFactorEnglishForm = RowOf(TextId::kReportNoFactor).english;
static_assert(writing::SplitAtSlot(RowOf(TextId::kReportMaximumShear).english).after == kFullStop);
// Has no parenthesis to close, unlike kLegendEnd, since the English legend carries no Latin form
// inside it.
constexpr std::string_view kLegendEnglishEnd = ": σ1, σ2, σ3 - S1, S2, S3";

constexpr std::string_view kHeading4English = kJoined<kNumber4, kSpaceEnglish>;
constexpr std::string_view kSpaceNoteLine = kJoined<kOpen, kSpaceNote, kClose>;
constexpr std::string_view kLegendEnglishLine = kJoined<kLegendEnglish, kLegendEnglishEnd>;
constexpr std::string_view kRepeatedNoteLine = kJoined<kOpen, kRepeatedNote, kClose>;
constexpr std::string_view kMaximumShearNoteLine = kJoined<kOpen, kMaximumShearNote, kClose>;
constexpr std::string_view kHeading5English = kJoined<kNumber5, kStrengthEnglish>;
constexpr std::string_view kStrengthNoteLine = kJoined<kOpen, kStrengthNote, kClose>;
constexpr std::string_view kHoldsEnglish = kJoined<kDash, kHoldsEnglishForm>;
constexpr std::string_view kFailsEnglish = kJoined<kDash, kFailsEnglishForm>;
constexpr std::string_view kNoFactorEnglish = kJoined<kSpace, kNoFactorEnglishForm>;

// The words of the sections' lines, one set per language: the lines, their
// count and their numbers are the same in every language. A sentence with
// T13 in it is said twice, the second time after `maximumShearSecond` when
// kMaximumShearTwice, else the second line is `maximumShearSecond` alone.
struct DefaultWords {
  // Handed to EndWithFault, so that the two fault lines come in the same language as the lines
  // above them.
  static constexpr Language kLanguage = Language::kBulgarian;
  static constexpr bool kMaximumShearTwice = true;
  static constexpr std::string_view heading4 = kHeading4Cyrillic, heading4Second = kHeading4Latin;
  // Each label carries its own "=" and, from the second one on, the three spaces that part it from
  // the value before. WriteInputs can then simply alternate labels and values.
  static constexpr std::string_view sigmaX = "Bx = ", sigmaY = "   By = ", sigmaZ = "   Bz = ";
  static constexpr std::string_view tauXY = "Txy = ", tauYZ = "   Tyz = ", tauZX = "   Tzx = ";
  static constexpr std::string_view legend = kLegend;
  static constexpr std::string_view repeated = kRepeatedCyrillic, repeatedSecond = kRepeatedLatin;
  static constexpr std::string_view maximumShear = kMaximumShearCyrillic, maximumShearSecond = kMaximumShearLatin;
  static constexpr std::string_view heading5 = kHeading5Cyrillic, heading5Second = kHeading5Latin;
  static constexpr std::string_view nu = "ni = ", k = "   k = ", allowable = "   [B] = ";
  static constexpr std::string_view withinAllowable = " <= [B]", beyondAllowable = " > [B]";
  static constexpr std::string_view holds = kHolds, fails = kFails, noFactor = kNoFactor;
};

// English textbooks write σ and τ, ν for Poisson's ratio and [σ] for the
// allowable stress, where the course writes B, T, ni and [B].
struct EnglishWords {
  static constexpr Language kLanguage = Language::kEnglish;
  // The English sentence prints T13 once and its second line is a note without a number, so the
  // line count still matches the default's.
  static constexpr bool kMaximumShearTwice = false;
  static constexpr std::string_view heading4 = kHeading4English, heading4Second = kSpaceNoteLine;
  static constexpr std::string_view sigmaX = "σx = ", sigmaY = "   σy = ", sigmaZ = "   σz = ";
  static constexpr std::string_view tauXY = "τxy = ", tauYZ = "   τyz = ", tauZX = "   τzx = ";
  static constexpr std::string_view legend = kLegendEnglishLine;
  static constexpr std::string_view repeated = kRepeatedEnglishForm, repeatedSecond = kRepeatedNoteLine;
  static constexpr std::string_view maximumShear = kMaximumShearEnglishForm, maximumShearSecond = kMaximumShearNoteLine;
  static constexpr std::string_view heading5 = kHeading5English, heading5Second = kStrengthNoteLine;
  static constexpr std::string_view nu = "ν = ", k = "   k = ", allowable = "   [σ] = ";
  static constexpr std::string_view withinAllowable = " <= [σ]", beyondAllowable = " > [σ]";
  static constexpr std::string_view holds = kHoldsEnglish, fails = kFailsEnglish, noFactor = kNoFactorEnglish;
};

// A further language's words (its catalogue file, table index I), in
// English's notation, as the plane report's (stress_report.cpp): a heading or
// sentence its file has is English's shape, one line and a note in
// parentheses under it; one the file lacks is the default's two lines.
template <std::size_t I>
struct FurtherWords : EnglishWords {
  // An empty form means that the language's file lacks the row. The choices below rest on this
  // test, so a row can be missing without breaking the build or leaving a blank heading.
  template <TextId Id>
  static constexpr bool kHas = !writing::FileForm<I>(Id).empty();
  // Hides the value inherited from EnglishWords; without it a fault would end this language's
  // sections with the English lines. Members that are not redeclared here, such as sigmaX, nu and
  // withinAllowable, are English's.
  static constexpr Language kLanguage = static_cast<Language>(I);

  // The forms are named members because kJoined needs named constants. Both sides of the
  // conditionals below are compiled even for a missing row, so joining must also work with an
  // empty form; the result, such as a bare "4. ", is then not chosen.
  static constexpr std::string_view kSpaceHeading = writing::FileForm<I>(TextId::kReportHeadingSpace);
  static constexpr std::string_view kLegendForm = writing::FileForm<I>(TextId::kReportLegend);
  static constexpr std::string_view kStrength = writing::FileForm<I>(TextId::kReportHeadingStrength);
  static constexpr std::string_view kHoldsForm = writing::FileForm<I>(TextId::kReportHolds);
  static constexpr std::string_view kFailsForm = writing::FileForm<I>(TextId::kReportFails);
  static constexpr std::string_view kNoFactorForm = writing::FileForm<I>(TextId::kReportNoFactor);
  static constexpr writing::AroundSlot kShear = writing::SplitAtSlot(writing::FileForm<I>(TextId::kReportMaximumShear));
  // The line puts its own full stop after T13: a form with other words there
  // is said in the default form.
  static constexpr bool kHasShear = kHas<TextId::kReportMaximumShear> && kShear.after == kFullStop;

  // One flag picks both heading lines, so a translated heading is never followed by the Latin
  // line, nor the Bulgarian one by a translated note. kHasRepeated, kHasShear and kHasHeading5 do
  // the same for their pairs.
  static constexpr bool kHasHeading4 = kHas<TextId::kReportHeadingSpace>;
  static constexpr std::string_view heading4 = kHasHeading4 ? kJoined<kNumber4, kSpaceHeading> : kHeading4Cyrillic;
  static constexpr std::string_view heading4Second =
      kHasHeading4 ? writing::NoteLine<I, TextId::kReportSpaceNote>::kText : kHeading4Latin;
  static constexpr std::string_view legend =
      kHas<TextId::kReportLegend> ? kJoined<kLegendForm, kLegendEnglishEnd> : kLegend;
  static constexpr bool kHasRepeated = kHas<TextId::kReportRepeatedPrincipal>;
  static constexpr std::string_view repeated =
      kHasRepeated ? writing::FileForm<I>(TextId::kReportRepeatedPrincipal) : kRepeatedCyrillic;
  static constexpr std::string_view repeatedSecond =
      kHasRepeated ? writing::NoteLine<I, TextId::kReportRepeatedPrincipalGiven>::kText : kRepeatedLatin;
  // Has to follow the fallback: the default's second line ends with an open parenthesis and needs
  // T13 and ".)" after it, while a note is complete as it stands.
  static constexpr bool kMaximumShearTwice = !kHasShear;
  static constexpr std::string_view maximumShear = kHasShear ? kShear.before : kMaximumShearCyrillic;
  static constexpr std::string_view maximumShearSecond =
      kHasShear ? writing::NoteLine<I, TextId::kReportMaximumShearNote>::kText : kMaximumShearLatin;
  static constexpr bool kHasHeading5 = kHas<TextId::kReportHeadingStrength>;
  static constexpr std::string_view heading5 = kHasHeading5 ? kJoined<kNumber5, kStrength> : kHeading5Cyrillic;
  static constexpr std::string_view heading5Second =
      kHasHeading5 ? writing::NoteLine<I, TextId::kReportStrengthNote>::kText : kHeading5Latin;
  // The two verdicts and the missing-factor words fall back one by one. A file with only the first
  // of them prints that in its own language and the other two in the bilingual form.
  static constexpr std::string_view holds = kHas<TextId::kReportHolds> ? kJoined<kDash, kHoldsForm> : kHolds;
  static constexpr std::string_view fails = kHas<TextId::kReportFails> ? kJoined<kDash, kFailsForm> : kFails;
  static constexpr std::string_view noFactor =
      kHas<TextId::kReportNoFactor> ? kJoined<kSpace, kNoFactorForm> : kNoFactor;
};

// Indexed by the numeric value of SpaceQuantity, so the order must be that of the enumeration. The
// array length does not catch a name left out: the last entries would be null pointers, which must
// not reach the string_view made in WriteResult.
constexpr const char* kNames[kSpaceQuantityCount] = {
    "I1", "I2", "I3", "S1", "S2", "S3", "l1", "m1", "n1", "l2", "m2", "n2", "l3", "m3", "n3",
    "T12", "T23", "T13", "Soct", "Toct", "Seq(I)", "Seq(II)", "Seq(III)", "Seq(IV)", "Seq(M)",
    "n(I)", "n(II)", "n(III)", "n(IV)", "n(M)",
};

// The numbers are held twice: operands is the flat form that the arithmetic takes, converted the
// form that the lines and the figures show, where an allowable stress that was not given stays an
// empty optional.
struct Inputs {
  Operands operands;
  SpaceInputs converted;
  Presentation presentation;  // the words and the numbers' separator
};

// In the order of the fields; the allowable stress only when given.
Inputs Convert(const SpaceTexts& texts, const Presentation& presentation) {
  // The conversions are separate statements, so their order is fixed: if several texts are not
  // numbers, the first of them in this order is the one whose conversion throws. Reordering the
  // lines would change which field the caller hears about.
  SpaceInputs in;
  in.sigmaX = TextToNumber(texts.sigmaX, presentation);
  in.sigmaY = TextToNumber(texts.sigmaY, presentation);
  in.sigmaZ = TextToNumber(texts.sigmaZ, presentation);
  in.tauXY = TextToNumber(texts.tauXY, presentation);
  in.tauYZ = TextToNumber(texts.tauYZ, presentation);
  in.tauZX = TextToNumber(texts.tauZX, presentation);
  in.nu = TextToNumber(texts.nu, presentation);
  in.k = TextToNumber(texts.k, presentation);
  // Only a text of length zero counts as not given. A text holding just a space still goes to the
  // conversion.
  if (!texts.allowable.empty()) in.allowable = TextToNumber(texts.allowable, presentation);
  // The fields are filled by position, so this order must be that of Operands. The 0 is only a
  // filler that the last flag qualifies: an empty text gives 0 and false, a typed "0" gives 0 and
  // true.
  const Operands operands{in.sigmaX, in.sigmaY, in.sigmaZ, in.tauXY, in.tauYZ, in.tauZX,
                          in.nu,     in.k,      in.allowable.value_or(0), in.allowable.has_value()};
  return {operands, in, presentation};
}

// The sections' arithmetic (stress_space_calculation.h) for the sections'
// runner: it reads the flags at the checkpoint before its one library call,
// the cosine, and at the end.
struct SpaceSection {
  using Operands = space::Operands;
  using Calculation = space::Calculation;
  // Number and Checkpoint are left open for the runner to supply. CalculateSections and the
  // step-by-step build therefore share one set of formulas and differ only in how faults are
  // noticed.
  template <class Number, class Checkpoint>
  static void Calculate(const Operands& in, Calculation& out, Checkpoint& checkpoint) {
    space::Calculate<Number>(in, out, checkpoint);
  }
};

Calculation CalculateSections(const Operands& in) { return writing::RunCalculation<SpaceSection>(in); }

// NAME = VALUE.
template <class Sink>
void WriteResult(Sink& out, const Calculation& calc, const Presentation& shown, SpaceQuantity q) {
  // The number is named in the braces as well as among the texts. The braces tell the sink which
  // calculated quantity the line carries; lines of words or inputs pass empty ones.
  const PrintedNumber value(calc, q, shown);
  out.line({value}, std::string_view(kNames[static_cast<std::size_t>(q)]), " = ", value);
}

template <class Sink>
void WriteResults(Sink& out, const Calculation& calc, const Presentation& shown,
                  std::initializer_list<SpaceQuantity> quantities) {
  for (SpaceQuantity q : quantities) WriteResult(out, calc, shown, q);
}

// The inputs as converted, in the words' letters (the course's B for σ, T for τ).
template <class W, class Sink>
void WriteInputs(Sink& out, const SpaceInputs& in, const Presentation& shown) {
  const auto text = [&shown](const Real& value) { return NumberToText(value, shown); };
  // The values are written anew from the converted numbers and not copied from the typed texts, so
  // the lines show what the calculation worked with.
  const std::string bx = text(in.sigmaX), by = text(in.sigmaY), bz = text(in.sigmaZ);
  const std::string txy = text(in.tauXY), tyz = text(in.tauYZ), tzx = text(in.tauZX);
  out.line({}, W::sigmaX, bx, W::sigmaY, by, W::sigmaZ, bz);
  out.line({}, W::tauXY, txy, W::tauYZ, tyz, W::tauZX, tzx);
}

template <class W, class Sink>
void WriteSection4(const Inputs& in, const Calculation& calc, Sink& out) {
  const Presentation& shown = in.presentation;
  const auto fault = [&out] { EndWithFault(out, W::kLanguage); };
  // The headings, inputs and legend are written before the first test of a step, so they appear
  // even when the invariants fail.
  out.line({}, W::heading4);
  out.line({}, W::heading4Second);
  out.line({});
  WriteInputs<W>(out, in.converted, shown);
  out.line({}, W::legend);
  out.line({});

  // From here on, each block waits for its own step. The blocks before a fault stay in the report,
  // the two fault lines follow, and the return keeps out the rest.
  if (!calc.completed(Step::Invariants)) return fault();
  WriteResults(out, calc, shown, {SpaceQuantity::I1, SpaceQuantity::I2, SpaceQuantity::I3});
  out.line({}, kCubic);
  out.line({});

  if (!calc.completed(Step::Principal)) return fault();
  WriteResults(out, calc, shown, {SpaceQuantity::S1, SpaceQuantity::S2, SpaceQuantity::S3});
  out.line({});

  if (!calc.completed(Step::Directions)) return fault();
  WriteResults(out, calc, shown,
               {SpaceQuantity::L1, SpaceQuantity::M1, SpaceQuantity::N1, SpaceQuantity::L2, SpaceQuantity::M2,
                SpaceQuantity::N2, SpaceQuantity::L3, SpaceQuantity::M3, SpaceQuantity::N3});
  // Asked only after the Directions step is known to have completed; AddVerdicts keeps the same
  // order. These two lines are the only ones in section 4 that depend on the values rather than on
  // a fault.
  if (calc.repeated) {
    out.line({}, W::repeated);
    out.line({}, W::repeatedSecond);
  }
  out.line({});

  if (!calc.completed(Step::Shears)) return fault();
  WriteResults(out, calc, shown, {SpaceQuantity::T12, SpaceQuantity::T23, SpaceQuantity::T13});
  const PrintedNumber t13(calc, SpaceQuantity::T13, shown);
  // T13 is printed a second time inside the sentence, through the same kind of PrintedNumber as
  // its result line above, so both show the same digits.
  out.line({t13}, W::maximumShear, t13, kFullStop);
  if constexpr (W::kMaximumShearTwice) {
    out.line({t13}, W::maximumShearSecond, t13, kFullStopClose);
  } else {
    // The note prints no number but still names t13 in the braces, as the default's second line
    // does. The sink thus gets the same quantity with this line in either form.
    out.line({t13}, W::maximumShearSecond);
  }
  out.line({});

  if (!calc.completed(Step::Octahedral)) return fault();
  WriteResults(out, calc, shown, {SpaceQuantity::Soct, SpaceQuantity::Toct});
  out.line({});
}

template <class W, class Sink>
void WriteSection5(const Inputs& in, const Calculation& calc, Sink& out) {
  const Presentation& shown = in.presentation;
  out.line({}, W::heading5);
  out.line({}, W::heading5Second);
  out.line({});
  const std::string nu = NumberToText(in.converted.nu, shown), k = NumberToText(in.converted.k, shown);
  if (in.converted.allowable) {
    // The numbers here are inputs, not calculated quantities, so the braces stay empty. The
    // allowable stress is printed only when it was given.
    out.line({}, W::nu, nu, W::k, k, W::allowable, NumberToText(*in.converted.allowable, shown));
  } else {
    out.line({}, W::nu, nu, W::k, k);
  }
  out.line({});

  if (!calc.completed(Step::Theories)) return EndWithFault(out, W::kLanguage);
  // These two arrays run in parallel with each other and with calc.positive and calc.holds. Index
  // 1, for instance, must mean Seq(II), n(II) and the second flag of both; a change of order in
  // one place needs the same change in the others.
  constexpr SpaceQuantity kEquivalent[5] = {SpaceQuantity::SeqI, SpaceQuantity::SeqII, SpaceQuantity::SeqIII,
                                            SpaceQuantity::SeqIV, SpaceQuantity::SeqM};
  constexpr SpaceQuantity kFactor[5] = {SpaceQuantity::NI, SpaceQuantity::NII, SpaceQuantity::NIII,
                                        SpaceQuantity::NIV, SpaceQuantity::NM};
  for (SpaceQuantity q : kEquivalent) WriteResult(out, calc, shown, q);
  // Has to come before the test of the Factors step: without an allowable stress the section ends
  // properly after the five equivalent stresses, and no fault lines may follow.
  if (!in.converted.allowable) return;
  if (!calc.completed(Step::Factors)) {
    // The blocks above end with an empty line but the equivalent stresses do not, so the fault
    // lines need one here to stand apart.
    out.line({});
    return EndWithFault(out, W::kLanguage);
  }
  for (std::size_t i = 0; i < 5; ++i) {
    // The empty line goes before each theory's pair of lines and not after it, so the section does
    // not end with an empty line.
    out.line({});
    const std::string_view seq = kNames[static_cast<std::size_t>(kEquivalent[i])];
    const std::string_view n = kNames[static_cast<std::size_t>(kFactor[i])];
    // Without a positive flag there is no factor to print, so the name is followed by words and no
    // quantity is passed to the sink. The verdict below is written in either case.
    if (calc.positive[i]) {
      WriteResult(out, calc, shown, kFactor[i]);
    } else {
      out.line({}, n, W::noFactor);
    }
    if (calc.holds[i]) {
      out.line({}, seq, W::withinAllowable, W::holds);
    } else {
      out.line({}, seq, W::beyondAllowable, W::fails);
    }
  }
}

// Both sections: section 5 needs the principal stresses, so a fault in
// section 4 ends both.
template <class W, class Sink>
void WriteSections(const Inputs& in, const Calculation& calc, Sink& out) {
  // WriteSection4 returns nothing, so its last step is tested again here. If that step did not
  // complete, the fault lines already close the report and section 5 must not be written after
  // them.
  WriteSection4<W>(in, calc, out);
  if (!calc.completed(Step::Octahedral)) return;
  WriteSection5<W>(in, calc, out);
}

// The sections in the inputs' language.
template <class Sink>
void WriteSections(const Inputs& in, const Calculation& calc, Sink& out) {
  // Turns the language known at run time into a type known at compile time. WithFurtherLanguage
  // runs the lambda with the language's table index; when it reports that it found no such
  // language, the default words are used.
  if (in.presentation.language == Language::kEnglish) {
    WriteSections<EnglishWords>(in, calc, out);
  } else if (!writing::WithFurtherLanguage(in.presentation.language,
                                           [&]<std::size_t I>() { WriteSections<FurtherWords<I>>(in, calc, out); })) {
    WriteSections<DefaultWords>(in, calc, out);
  }
}

using EventSink = writing::EventSink<SpaceQuantity>;

// The figures record: what FigureSink fills, with the verdicts beside.
SpaceFigures StartFigures(const Inputs& in) {
  SpaceFigures figures;
  // Set before the sink takes the record, because AddVerdicts later reads the allowable stress
  // from these inputs.
  figures.inputs = in.converted;
  return figures;
}

void AddVerdicts(SpaceFigures& figures, const Calculation& calc) {
  // The flag counts only once the Directions step has completed, which is also when WriteSection4
  // would print the two lines about it.
  figures.repeatedRoot = calc.completed(Step::Directions) && calc.repeated;
  // Without an allowable stress or after a fault in the factors there are no verdicts, and holds
  // keeps the values it started with. A reader of the figures must check for that before using it.
  if (!figures.inputs.allowable || !calc.completed(Step::Factors)) return;
  for (std::size_t i = 0; i < 5; ++i) figures.holds[i] = calc.holds[i];
}

using FigureSink = writing::FigureSink<SpaceQuantity, SpaceFigures>;
using ReportAndFigureSink = writing::ReportAndFigureSink<SpaceQuantity, SpaceFigures>;

}  // namespace

const char* SpaceQuantityName(SpaceQuantity quantity) { return kNames[static_cast<std::size_t>(quantity)]; }

SpaceTexts DefaultSpaceTexts() { return DefaultSpaceTexts(CurrentPresentation()); }

SpaceTexts DefaultSpaceTexts(const Presentation& presentation) {
  SpaceTexts texts;
  // Encoded as UTF-8 text and not kept as one char, since a separator outside ASCII takes several
  // bytes.
  const std::string separator = utf8::Encode(presentation.separator);
  // Only the defaults of ν and k are rewritten. With a comma as the separator, a default "0.5"
  // would become "0,5", which fits Convert reading the texts with the same presentation.
  for (std::string* text : {&texts.nu, &texts.k}) {
    std::string written;
    for (char c : *text) written += c == '.' ? separator : std::string(1, c);
    *text = written;
  }
  return texts;
}

SpaceTexts PlaneSpaceTexts(const InitialValues& exercise) { return PlaneSpaceTexts(exercise, CurrentPresentation()); }

SpaceTexts PlaneSpaceTexts(const InitialValues& exercise, const Presentation& presentation) {
  // The three stresses of the plane replace the defaults; σz, τyz, τzx, ν, k and the allowable
  // stress keep theirs. The exercise's texts are copied as they stand, so they should already use
  // this presentation's separator.
  SpaceTexts texts = DefaultSpaceTexts(presentation);
  texts.sigmaX = exercise.sigmaX;
  texts.sigmaY = exercise.sigmaY;
  texts.tauXY = exercise.tauXY;
  return texts;
}

Report BuildSpaceSections(const SpaceTexts& texts, Language language) {
  return BuildSpaceSections(texts, CurrentPresentation(language));
}

Report BuildSpaceSections(const SpaceTexts& texts, const Presentation& presentation) {
  const Inputs inputs = Convert(texts, presentation);
  // The size is the longest case: section 4 gives 37 lines, two of them for a repeated principal
  // stress, and section 5 gives 25 with an allowable stress, 37 + 25 = 62. Without one, section 5
  // has only 10.
  EventSink sink(kFullSectionEvents);
  WriteSections(inputs, CalculateSections(inputs.operands), sink);
  return sink.take();
}

Report detail::BuildSpaceSectionsStepByStep(const SpaceTexts& texts, Language language) {
  const Inputs inputs = Convert(texts, CurrentPresentation(language));
  EventSink sink(kFullSectionEvents);
  // Conversion, writer and sink are those of BuildSpaceSections; only the runner differs. A
  // difference between the two reports therefore comes from the arithmetic or its fault checks.
  WriteSections(inputs, writing::RunStepByStep<SpaceSection>(inputs.operands), sink);
  return sink.take();
}

SpaceFigures SolveSpaceFigures(const SpaceTexts& texts) { return SolveSpaceFigures(texts, CurrentPresentation()); }

SpaceFigures SolveSpaceFigures(const SpaceTexts& texts, const Presentation& presentation) {
  const Inputs inputs = Convert(texts, presentation);
  const Calculation calc = CalculateSections(inputs.operands);
  FigureSink sink(StartFigures(inputs));
  // The default words serve for any language here, because the figures take the numbers and not
  // the sentences. The presentation still decides how the numbers are read and printed.
  WriteSections<DefaultWords>(inputs, calc, sink);
  SpaceFigures figures = sink.take();
  AddVerdicts(figures, calc);
  return figures;
}

SpaceSolution SolveSpaceSections(const SpaceTexts& texts, Language language) {
  return SolveSpaceSections(texts, CurrentPresentation(language));
}

SpaceSolution SolveSpaceSections(const SpaceTexts& texts, const Presentation& presentation) {
  const Inputs inputs = Convert(texts, presentation);
  const Calculation calc = CalculateSections(inputs.operands);
  ReportAndFigureSink sink(kFullSectionEvents, StartFigures(inputs));
  // One calculation and one pass of the writer feed both sinks, so the report and the figures come
  // from the same lines and numbers.
  WriteSections(inputs, calc, sink);
  SpaceFigures figures = sink.figures.take();
  // Has to follow the writing: the verdicts are not among the quantities that the lines hand to
  // the sink, so they are added to the finished record from the same calculation.
  AddVerdicts(figures, calc);
  return {sink.events.take(), std::move(figures)};
}

}  // namespace veltara
