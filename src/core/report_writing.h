// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the report's sections are written (internal to the core): the printed
// numbers, the lines joined from pieces, the fault lines and the sinks that
// one writer feeds. The plane report (stress_report.cpp) and the state in
// space with the strength theories (stress_space.cpp) share them, so that a
// number, a line and a fault look the same in every section.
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
