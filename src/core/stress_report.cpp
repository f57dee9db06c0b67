#include "core/stress_report.h"

#include <initializer_list>
#include <utility>

#include "core/exceptions.h"
#include "core/extended.h"
#include "core/number_text.h"

namespace veltara {
namespace {

// The extended value nearest π (significand C90FDAA22168C235) and exactly twice it.
constexpr long double kPi = 0xC90FDAA22168C235p-62L;
constexpr long double kTwoPi = 0xC90FDAA22168C235p-61L;

constexpr std::size_t kFullReportEvents = 31;

struct Inputs {
  Extended sigmaX, sigmaY, tauXY, alpha, radians;
  const std::string& alphaText;  // copied verbatim into four lines
};

// Conversions come before any line, in the order α, σx, σy, τxy; α's turn
// into radians (which overflows above about 1.89e4931) sits between them.
Inputs Convert(const InitialValues& values) {
  const Extended alpha = TextToNumber(values.alpha);
  const Extended radians = ((alpha * 2) * kPi) / 360;
  const Extended sigmaX = TextToNumber(values.sigmaX);
  const Extended sigmaY = TextToNumber(values.sigmaY);
  const Extended tauXY = TextToNumber(values.tauXY);
  return {sigmaX, sigmaY, tauXY, alpha, radians, values.alpha};
}

// A number of a line: which quantity, its text as printed and its value.
struct Figure {
  Quantity quantity;
  std::string_view text;
  long double value;
};

// A number as the report prints it, written on the stack: the text is copied
// into its line (and into the figures), so a string of its own would only add
// an allocation per number.
class PrintedNumber {
 public:
  explicit PrintedNumber(long double value) {
    size_ = static_cast<std::size_t>(WriteNumberText(value, text_.data()) - text_.data());
  }
  operator std::string_view() const { return {text_.data(), size_}; }  // NOLINT: implicit on purpose

 private:
  std::array<char, kMaxNumberTextSize> text_;
  std::size_t size_;
};

// A line from its pieces, in one allocation at its final size: most lines are
// longer than a string's own buffer, and growing one piece at a time would
// allocate two or three times.
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::size_t size = 0;
  for (const std::string_view piece : pieces) size += piece.size();
  std::string line;
  line.reserve(size);
  for (const std::string_view piece : pieces) line += piece;
  return line;
}

// Writes the report to a sink with line(text, figures) and progress(position).
// Each quantity is computed just before the first line that prints it, so a
// fault lands on exactly that line: the throw leaves before the line is handed on.
template <class Sink>
void WriteReport(const Inputs& in, Sink& out) {
  const std::string& at = in.alphaText;
  const Extended sx = in.sigmaX, sy = in.sigmaY, txy = in.tauXY;

  // Each heading is handed on once, so its text moves into its line.
  std::array<SectionHeading, 3> headings = ReportSectionHeadings(at);

  out.line(std::move(headings[0].cyrillic), {});
  out.line(std::move(headings[0].latin), {});
  out.line("", {});

  const Extended phi = in.radians * 2;
  const Extended c = Cos(phi);
  const Extended s = Sin(phi);
  const Extended d = (sx - sy) / 2;
  const Extended m = (sx + sy) / 2;
  const Extended bn = (c * d + m) + s * txy;
  const PrintedNumber bnText(bn.value());
  out.line(Join({"Bn(", at, ") = ", bnText}), {{Quantity::Bn, bnText, bn.value()}});

  const Extended tn = s * d - c * txy;
  const PrintedNumber tnText(tn.value());
  out.line(Join({"Tn(", at, ") = ", tnText}), {{Quantity::Tn, tnText, tn.value()}});
  out.line("", {});
  out.progress(30);

  out.line(std::move(headings[1].cyrillic), {});
  out.line(std::move(headings[1].latin), {});
  out.line("", {});

  const Extended r = Sqrt(txy * txy + d * d);
  const Extended b1 = r + m;
  const PrintedNumber b1Text(b1.value());
  out.line(Join({"B1 = ", b1Text}), {{Quantity::B1, b1Text, b1.value()}});

  const Extended b2 = m - r;
  const PrintedNumber b2Text(b2.value());
  out.line(Join({"B2 = ", b2Text}), {{Quantity::B2, b2Text, b2.value()}});
  out.line("", {});
  out.progress(50);

  // The tangents use the computed B1 and B2, not their printed texts.
  const Extended t1 = txy / (b1 - sy);
  const Extended alfa1 = (ArcTan(t1) * 360) / kTwoPi;
  const PrintedNumber t1Text(t1.value());
  const PrintedNumber alfa1Text(alfa1.value());
  out.line(Join({"tg(alfa1) = ", t1Text, "    => alfa1 = ", alfa1Text}),
           {{Quantity::TanAlfa1, t1Text, t1.value()}, {Quantity::Alfa1, alfa1Text, alfa1.value()}});

  const Extended t2 = txy / (b2 - sy);
  const Extended alfa2 = (ArcTan(t2) * 360) / kTwoPi;
  const PrintedNumber t2Text(t2.value());
  const PrintedNumber alfa2Text(alfa2.value());
  out.line(Join({"tg(alfa2) = ", t2Text, "    => alfa2 = ", alfa2Text}),
           {{Quantity::TanAlfa2, t2Text, t2.value()}, {Quantity::Alfa2, alfa2Text, alfa2.value()}});
  out.line("", {});
  out.progress(70);

  out.line("Проверка(Proverka):", {});
  out.line("", {});

  // K from σx and σy, not from B1 and B2: doubling and halving give the sum back.
  const Extended k = ((sx + sy) * 2) / 2;
  const Extended sum = sx + sy;
  const PrintedNumber kText(k.value());
  const PrintedNumber sumText(sum.value());
  out.line(Join({"B1 + B2 = ", kText, "   Bx + By = ", sumText}),
           {{Quantity::SumB, kText, k.value()}, {Quantity::SumSigma, sumText, sum.value()}});
  out.line("", {});

  const Extended p = t2 * t1;
  const PrintedNumber pText(p.value());
  out.line(Join({"tg(alfa1)*tg(alfa2) = ", pText}), {{Quantity::TanProduct, pText, p.value()}});
  out.progress(80);

  const Extended delta = Abs(alfa2 - alfa1);
  const PrintedNumber deltaText(delta.value());
  out.line(Join({"| alfa2 - alfa1 | = ", deltaText}),
           {{Quantity::AlfaDifference, deltaText, delta.value()}});
  out.line("", {});

  out.line(std::move(headings[2].cyrillic), {});
  out.line(std::move(headings[2].latin), {});
  out.line("", {});

  const PrintedNumber rText(r.value());
  out.line(Join({"T(max/min) = ", rText}), {{Quantity::TauExtreme, rText, r.value()}});
  const PrintedNumber mText(m.value());
  out.line(Join({"Bsr = ", mText}), {{Quantity::Bsr, mText, m.value()}});
}

// Runs the report; a fault ends it with the two fault lines instead.
template <class Sink>
void WriteReportOrFault(const Inputs& in, Sink& out) {
  try {
    WriteReport(in, out);
  } catch (const EMathError&) {
    out.line(kFaultLineCyrillic, {});
    out.line(kFaultLineLatin, {});
    out.fault();
  }
}

class EventSink {
 public:
  // Room for the whole report at once: 27 lines and 4 progress events (a
  // report cut short by a fault has fewer).
  EventSink() { report_.reserve(kFullReportEvents); }
  void line(std::string text, std::initializer_list<Figure>) {
    report_.push_back(ReportEvent::Line(std::move(text)));
  }
  void progress(int position) { report_.push_back(ReportEvent::Progress(position)); }
  void fault() {}
  Report take() { return std::move(report_); }

 private:
  Report report_;
};

class FigureSink {
 public:
  explicit FigureSink(const Inputs& in) {
    figures_.inputs = {in.sigmaX.value(), in.sigmaY.value(), in.tauXY.value(), in.alpha.value(), in.alphaText};
  }
  void line(const std::string&, std::initializer_list<Figure> figures) {
    for (const Figure& figure : figures) {
      const auto index = static_cast<std::size_t>(figure.quantity);
      figures_.printed[index] = std::string(figure.text);
      figures_.values[index] = figure.value;
    }
  }
  void progress(int) {}
  void fault() { faulted_ = true; }
  StressFigures take() {
    figures_.complete = !faulted_;
    return std::move(figures_);
  }

 private:
  StressFigures figures_;
  bool faulted_ = false;
};

}  // namespace

std::array<SectionHeading, 3> ReportSectionHeadings(std::string_view alphaText) {
  const std::string_view at = alphaText;
  return {{
      {Join({"1. Определяне на напреженията върху площадка, чиято нормала сключва с оста x ъгъл ", at, " °. "}),
       Join({"(Opredelqne na napreveniqta vyrhu plo6tatka, 4iqto normala sklu4va s osta x ygyl ", at, " °.)"})},
      {"2. Определяне на площадките с главни нормални напрежения.",
       "(Opredelqne na plo6tatkite s glavni normalni naprezeniq.)"},
      {"3. Определяне на екстремните тангенциални напрежения.",
       "(Opredelqne na ekstremnite tangencialni naprezeniq.)"},
  }};
}

Report BuildStressReport(const InitialValues& values) {
  const Inputs inputs = Convert(values);
  EventSink sink;
  WriteReportOrFault(inputs, sink);
  return sink.take();
}

bool EndedByFault(const Report& report) {
  return !report.empty() && report.back() == ReportEvent::Line(kFaultLineLatin);
}

StressFigures SolveStressFigures(const InitialValues& values) {
  const Inputs inputs = Convert(values);
  FigureSink sink(inputs);
  WriteReportOrFault(inputs, sink);
  return sink.take();
}

StressSolution SolveStressReport(const InitialValues& values) {
  const Inputs inputs = Convert(values);
  // Both sinks see the same lines of the same run.
  struct BothSinks {
    EventSink events;
    FigureSink figures;
    void line(std::string text, std::initializer_list<Figure> numbers) {
      figures.line(text, numbers);
      events.line(std::move(text), numbers);
    }
    void progress(int position) { events.progress(position); }
    void fault() { figures.fault(); }
  } sink{EventSink{}, FigureSink(inputs)};
  WriteReportOrFault(inputs, sink);
  return {sink.events.take(), sink.figures.take()};
}

}  // namespace veltara
