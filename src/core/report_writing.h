// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the report's sections are written (internal to the core): the printed
// numbers, the lines joined from pieces, the fault lines and the sinks that
// one writer feeds. The plane report (stress_report.cpp) and the state in
// space with the strength theories (stress_space.cpp) share them, so that a
// number, a line and a fault look the same in every section.
//
// A section runs its calculation through one runner, RunCalculation (below),
// which holds the fault protocol for every section, and then its writer.
//
// A section's writer calls, on a sink,
//   line({figures…}, pieces…)  a line from its pieces, with the numbers it prints;
//   progress(position)         a progress position (the plane report only);
//   fault()                    after the two fault lines (EndWithFault).
// A sink keeps what it needs: EventSink the lines as report events,
// FigureSink the printed numbers with their values, ReportAndFigureSink both.
// A sink that keeps only the figures never builds the texts.

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/number_text.h"
#include "core/presentation.h"
#include "core/real.h"
#include "core/stress_report.h"
#include "core/texts/catalogue.h"

namespace veltara::writing {

// arccos x for −1 ≤ x ≤ 1, in radians, from the arithmetic's own square root
// and arctangent, so that the software arithmetic needs no function of its
// own and gives the FPU's bits wherever its arctangent does:
//   arccos x = 2 · arctan √((1 − x) ÷ (1 + x)),
// whose quotient is exact enough at both ends (1 − x is exact near 1, 1 + x
// near −1), where the form π/2 − arctan(x ÷ √(1 − x²)) loses digits. At −1,
// where the quotient divides by zero, it is the report's π. Number is
// Extended or unchecked::Extended; x must already lie in [−1, 1].
template <class Number>
Number ArcCos(Number x) {
  if (x.value() == Real(-1)) return kReportPi;
  return ArcTan(Sqrt((Number(1) - x) / (Number(1) + x))) * 2;
}

// ---------------------------------------------------------------------------
// The runner: a section's calculation under the arithmetic's fault flags.
//
// A section writes its arithmetic once, as a template over the number type,
// and hands it to the runner in a struct of its own:
//
//   struct Section {
//     using Operands = …;     // what the calculation starts from: the converted
//                             // inputs, and whatever a library call gives
//                             // before the first operation (the plane's sine
//                             // and cosine); copied, so values only
//     using Calculation = …;  // default-constructible; holds `values`, an
//                             // array of Real (every result a line prints), and
//                             // the first step that has not completed
//     template <class Number, class Checkpoint>
//     static void Calculate(const Operands& in, Calculation& out, Checkpoint& checkpoint);
//   };
//
// Calculate runs every operation in the order written, in Number, and
// advances out's step after each step. The runner runs it twice over at most:
//   1. at once: Number is unchecked::Extended, the flags cleared before and
//      read after the last operation, from out.values, so each result the
//      lines print must be kept there (an operation whose result is never
//      read may be dropped, fault and all). Before any library call (sine,
//      cosine: a library may clear the flags), Calculate calls
//      checkpoint(values…) with every value computed so far that any later
//      value depends on; a flag already set there ends this run. The
//      compiler may move an operation that does not need the call's result
//      to before the call: compute such operands before the checkpoint and
//      hand them to it too (as the state in space does its three angles);
//   2. only after a fault flag: step by step, Number is Extended, every
//      operation checked as it runs, so a fault throws at the very operation
//      and out's step names the one that faulted; checkpoint does nothing.
// Both runs do the same operations, so where nothing faulted they give the
// same bits: the first is the checked calculation without its cost. The
// runner leaves no fault flag pending. The writer then hands on each line
// whose step completed and ends with EndWithFault at the first that did not.
//
// A section's use of it, say one of two quantities whose second is a sine:
//
//   enum class Step { First, Second, Complete };
//   struct MyCalculation {
//     std::array<Real, 2> values;
//     Step reached = Step::First;
//     bool completed(Step step) const { return step < reached; }
//     const Real& operator[](MyQuantity q) const { return values[static_cast<std::size_t>(q)]; }
//   };
//   struct MySection {
//     struct Operands { Real a, b; };
//     using Calculation = MyCalculation;
//     template <class Number, class Checkpoint>
//     static void Calculate(const Operands& in, Calculation& out, Checkpoint& checkpoint) {
//       const Number a = in.a, b = in.b;
//       const Number sum = a + b;
//       out.values[0] = sum.value();
//       out.reached = Step::Second;
//       checkpoint(sum);  // before the library's sine
//       out.values[1] = (Number(SineAndCosine(sum.value()).sine) * b).value();
//       out.reached = Step::Complete;
//     }
//   };
//   …
//   const MyCalculation calc = writing::RunCalculation<MySection>({a, b});
//   if (!calc.completed(Step::First)) return EndWithFault(out, language);
//   const PrintedNumber sum(calc, MyQuantity::Sum, shown);
//   out.line({sum}, "sum = ", sum);
//
// and its figures, in the one shape of section_figures.h, filled by the
// sinks below: using MyFigures = SectionFigures<MyQuantity, 2, MyInputs>,
// FigureSink<MyQuantity, MyFigures>, ReportAndFigureSink<MyQuantity, MyFigures>.
//
// RunStepByStep<Section> is the second run alone: what the tests and the
// fuzzers hold RunCalculation to (the sections' detail::…StepByStep).

// Thrown by the at-once run's checkpoint when a fault flag is already set
// before a library call: the step-by-step run then finds the faulting step.
struct FaultBeforeLibraryCall {};

// The at-once run's checkpoint: reads the flags after the values so far.
struct ReadFlagsBeforeLibraryCall {
  template <class... Values>
  void operator()(const Values&... values) const {
    const std::array<Real, sizeof...(values)> sofar{values.value()...};
    if (detail::StatusAfter(sofar) & detail::kFaultFlags) throw FaultBeforeLibraryCall();
  }
};

// The step-by-step run's: every operation has already checked itself.
struct NoCheckpoint {
  template <class... Values>
  void operator()(const Values&...) const {}
};

// Every operation checked as it runs: a fault stops the calculation at the
// very operation, so the step it leaves in the calculation is exact.
template <class Section>
typename Section::Calculation RunStepByStep(const typename Section::Operands& in) {
  typename Section::Calculation out;
  NoCheckpoint checkpoint;
  try {
    Section::template Calculate<Extended>(in, out, checkpoint);
  } catch (const EMathError&) {
    // out's step is the one that faulted.
  }
  return out;
}

// The same calculation with the flags read once, after its last operation
// (and at the checkpoints), instead of twice per operation (each read waits
// for the FPU to finish all before it). Operations set flags and never clear
// them, so no fault flag at the end means that no operation faulted, and the
// values are those the checked calculation gives. A fault flag that was
// pending before, or one that a library or FPATAN raised on the way, only
// makes it give up: the step-by-step run then finds the faulting step, or
// finds none. False after any fault flag, which it clears.
template <class Section>
bool RunAtOnce(const typename Section::Operands& in, typename Section::Calculation& out) {
  // Every operation starts from these, and they pass through here after
  // the call: none can be moved before it, nor folded at compile time.
  typename Section::Operands operands = in;
  detail::ClearFlagsBefore(operands);
  ReadFlagsBeforeLibraryCall checkpoint;
  try {
    Section::template Calculate<unchecked::Extended>(operands, out, checkpoint);
  } catch (const FaultBeforeLibraryCall&) {
    detail::ClearFlags();
    return false;
  }
  if (detail::StatusAfter(out.values) & detail::kFaultFlags) {
    detail::ClearFlags();
    return false;
  }
  return true;
}

// The section's calculation: at once, and step by step only after a fault.
template <class Section>
typename Section::Calculation RunCalculation(const typename Section::Operands& in) {
  typename Section::Calculation out;
  if (RunAtOnce<Section>(in, out)) [[likely]] return out;
  return RunStepByStep<Section>(in);
}

// A number of a line: which quantity (of the section's own kind), its text as
// printed and its value.
template <class Q>
struct Figure {
  Q quantity;
  std::string_view text;
  const Real& value;
};

// A number as the report prints it, with the presentation's separator,
// written on the stack: the text is copied
// into its line (and into the figures), so a string of its own would only add
// an allocation per number. The value stays in the calculation: an x87
// extended value is copied through the FPU's slow 80-bit load and store, so
// only where it is used. `calc[q]` must give the quantity's value.
template <class Q>
class PrintedNumber {
 public:
  template <class Calculation>
  PrintedNumber(const Calculation& calc, Q q, const Presentation& presentation) : quantity_(q), value_(&calc[q]) {
    size_ = static_cast<std::size_t>(WriteNumberText(*value_, text_.data(), presentation) - text_.data());
  }
  operator std::string_view() const { return {text_.data(), size_}; }  // NOLINT: implicit on purpose
  operator Figure<Q>() const { return {quantity_, *this, *value_}; }  // NOLINT: implicit on purpose

 private:
  Q quantity_;
  const Real* value_;
  std::array<char, kMaxNumberTextSize> text_;
  std::size_t size_;
};

// A piece of a line. A literal's length is part of its type, so the copy of
// its characters needs neither strlen nor a call to memcpy.
template <std::size_t N>
constexpr std::string_view Piece(const char (&literal)[N]) {
  return {literal, N - 1};
}
constexpr std::string_view Piece(std::string_view text) { return text; }

// A line from its pieces, in one allocation of exactly its size (reserve()
// would round a short line up to twice the string's own buffer).
template <class... Pieces>
std::string Join(const Pieces&... pieces) {
  std::string line((Piece(pieces).size() + ...), '\0');
  char* end = line.data();
  ((end = std::copy_n(Piece(pieces).data(), Piece(pieces).size(), end)), ...);
  return line;
}

// A catalogue row (core/texts.h) as a section's writer takes it: looked up in
// the generated table at compile time, so that a report pays nothing for its
// words, and its forms joined into lines as literals are.
constexpr const texts::CatalogueRow& RowOf(texts::TextId id) { return texts::kCatalogue[static_cast<std::size_t>(id)]; }

// A form around its one value's slot: the words before it and after it.
struct AroundSlot {
  std::string_view before, after;
};
constexpr AroundSlot SplitAtSlot(std::string_view form) {
  const std::size_t slot = form.find("{}");
  if (slot == std::string_view::npos) return {form, {}};
  return {form.substr(0, slot), form.substr(slot + 2)};
}

// Fixed pieces joined once, at compile time, into one text: a heading's
// number, its catalogue form and its parentheses cost a report one copy, as
// the literal they replace did. Each part names a constexpr string_view.
template <const std::string_view&... Parts>
struct Joined {
  static constexpr std::size_t kSize = (Parts.size() + ...);
  static constexpr std::array<char, kSize> kChars = [] {
    std::array<char, kSize> chars{};
    std::size_t at = 0;
    for (std::string_view part : {Parts...}) {
      for (char c : part) chars[at++] = c;
    }
    return chars;
  }();
  static constexpr std::string_view kText{kChars.data(), kSize};
};
template <const std::string_view&... Parts>
inline constexpr std::string_view kJoined = Joined<Parts...>::kText;

// The two error lines that end a report after a calculation fault: the
// default report's Bulgarian and Latin forms of the catalogue's report_fault,
// or in English that row and what the fault was (report_fault_cause).
constexpr std::array<std::string_view, 2> kDefaultFaultLines = {RowOf(texts::TextId::kReportFault).bulgarian,
                                                                RowOf(texts::TextId::kReportFault).latin};
constexpr std::array<std::string_view, 2> kEnglishFaultLines = {RowOf(texts::TextId::kReportFault).english,
                                                                RowOf(texts::TextId::kReportFaultCause).english};
// A further language's words (a catalogue file of its own, the table index
// I in texts::kLanguages), joined at compile time as the default's and
// English's are, so that its report costs what theirs do. Each row is its
// file's form (FileForm), or where the file lacks it the row's default form.
template <std::size_t I>
constexpr std::string_view FileForm(texts::TextId id) {
  return texts::kLanguages[I].rows[static_cast<std::size_t>(id)].english;
}
template <std::size_t I, texts::TextId Id>
struct OwnForm {
  static constexpr std::string_view kFile = FileForm<I>(Id), kBulgarian = RowOf(Id).bulgarian,
                                    kLatin = RowOf(Id).latin, kOpen = " (", kClose = ")";
  // "Bulgarian (Latin)", as Say writes the default form.
  static constexpr std::string_view kText = kFile.empty() ? kJoined<kBulgarian, kOpen, kLatin, kClose> : kFile;
};
// Its form in parentheses, as a note line under a heading.
template <std::size_t I, texts::TextId Id>
struct NoteLine {
  static constexpr std::string_view kOpen = "(", kForm = OwnForm<I, Id>::kText, kClose = ")";
  static constexpr std::string_view kText = kJoined<kOpen, kForm, kClose>;
};

template <std::size_t I>
struct FurtherFaultLines {
  static constexpr std::array<std::string_view, 2> kLines = {OwnForm<I, texts::TextId::kReportFault>::kText,
                                                             OwnForm<I, texts::TextId::kReportFaultCause>::kText};
};
template <std::size_t... I>
constexpr std::array<const std::array<std::string_view, 2>*, sizeof...(I)> FurtherFaultTable(std::index_sequence<I...>) {
  return {&FurtherFaultLines<I + 2>::kLines...};
}
inline constexpr auto kFurtherFaultLines = FurtherFaultTable(std::make_index_sequence<texts::kLanguageCount - 2>{});

// Calls write.template operator()<I>() for the further language's table
// index I; false when `language` is none of them.
template <class Write>
bool WithFurtherLanguage(Language language, Write&& write) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return ((static_cast<std::size_t>(language) == I + 2 ? (write.template operator()<I + 2>(), true) : false) || ...);
  }(std::make_index_sequence<texts::kLanguageCount - 2>{});
}

constexpr const std::array<std::string_view, 2>& FaultLinesIn(Language language) {
  if constexpr (kFurtherFaultLines.size() > 0) {
    const std::size_t index = static_cast<std::size_t>(language);
    if (IsFurtherLanguage(language) && index - 2 < kFurtherFaultLines.size()) return *kFurtherFaultLines[index - 2];
  }
  return language == Language::kEnglish ? kEnglishFaultLines : kDefaultFaultLines;
}

// The report's ending after a calculation fault: its two error lines.
template <class Sink>
void EndWithFault(Sink& out, Language language = Language::kBulgarian) {
  const std::array<std::string_view, 2>& lines = FaultLinesIn(language);
  out.line({}, lines[0]);
  out.line({}, lines[1]);
  out.fault();
}

// The lines as report events.
template <class Q>
class EventSink {
 public:
  // The whole section's events at once, each then filled in place: cheaper
  // than growing the vector by one event a line. A section cut short by a
  // fault has fewer, and drops the rest at the end.
  explicit EventSink(std::size_t expectedEvents) : report_(expectedEvents) {}

  template <class... Pieces>
  void line(std::initializer_list<Figure<Q>>, const Pieces&... pieces) {
    ReportEvent& event = next();
    // A new event is already an empty line.
    if constexpr (sizeof...(Pieces) > 0) event.text = Join(pieces...);
  }
  void progress(int position) {
    ReportEvent& event = next();
    event.kind = ReportEvent::Kind::Progress;
    event.position = position;
  }
  void fault() {}
  Report take() {
    report_.resize(size_);
    return std::move(report_);
  }

 private:
  ReportEvent& next() {
    if (size_ == report_.size()) [[unlikely]] grow();
    return report_[size_++];
  }
  [[gnu::noinline]] void grow() { report_.emplace_back(); }

  Report report_;
  std::size_t size_ = 0;
};

// The printed numbers and their values, into a figures record with the arrays
// `printed` and `values` indexed by the quantity, and a flag `complete`.
template <class Q, class Figures>
class FigureSink {
 public:
  explicit FigureSink(Figures start) : figures_(std::move(start)) {}
  template <class... Pieces>
  void line(std::initializer_list<Figure<Q>> figures, const Pieces&...) {
    for (const Figure<Q>& figure : figures) {
      const auto index = static_cast<std::size_t>(figure.quantity);
      figures_.printed[index] = std::string(figure.text);
      figures_.values[index] = figure.value;
    }
  }
  void progress(int) {}
  void fault() { faulted_ = true; }
  Figures take() {
    figures_.complete = !faulted_;
    return std::move(figures_);
  }

 private:
  Figures figures_;
  bool faulted_ = false;
};

// Both sinks see the same lines of the same run.
template <class Q, class Figures>
struct ReportAndFigureSink {
  ReportAndFigureSink(std::size_t expectedEvents, Figures start) : events(expectedEvents), figures(std::move(start)) {}
  template <class... Pieces>
  void line(std::initializer_list<Figure<Q>> numbers, const Pieces&... pieces) {
    figures.line(numbers, pieces...);
    events.line(numbers, pieces...);
  }
  void progress(int position) { events.progress(position); }
  void fault() { figures.fault(); }

  EventSink<Q> events;
  FigureSink<Q, Figures> figures;
};

}  // namespace veltara::writing
