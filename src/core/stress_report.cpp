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
  const std::string& text;
  long double value;
};

// Writes the report to a sink with line(text, figures) and progress(position).
// Each quantity is computed just before the first line that prints it, so a
// fault lands on exactly that line: the throw leaves before the line is handed on.
template <class Sink>
void WriteReport(const Inputs& in, Sink& out) {
  const std::string& at = in.alphaText;
  const Extended sx = in.sigmaX, sy = in.sigmaY, txy = in.tauXY;

  const std::array<SectionHeading, 3> headings = ReportSectionHeadings(at);

  out.line(headings[0].cyrillic, {});
  out.line(headings[0].latin, {});
  out.line("", {});

  const Extended phi = in.radians * 2;
  const Extended c = Cos(phi);
  const Extended s = Sin(phi);
  const Extended d = (sx - sy) / 2;
  const Extended m = (sx + sy) / 2;
  const Extended bn = (c * d + m) + s * txy;
  const std::string bnText = NumberToText(bn.value());
  out.line("Bn(" + at + ") = " + bnText, {{Quantity::Bn, bnText, bn.value()}});

  const Extended tn = s * d - c * txy;
  const std::string tnText = NumberToText(tn.value());
  out.line("Tn(" + at + ") = " + tnText, {{Quantity::Tn, tnText, tn.value()}});
  out.line("", {});
  out.progress(30);

  out.line(headings[1].cyrillic, {});
  out.line(headings[1].latin, {});
  out.line("", {});

  const Extended r = Sqrt(txy * txy + d * d);
  const Extended b1 = r + m;
  const std::string b1Text = NumberToText(b1.value());
  out.line("B1 = " + b1Text, {{Quantity::B1, b1Text, b1.value()}});

  const Extended b2 = m - r;
  const std::string b2Text = NumberToText(b2.value());
  out.line("B2 = " + b2Text, {{Quantity::B2, b2Text, b2.value()}});
  out.line("", {});
  out.progress(50);

  // The tangents use the computed B1 and B2, not their printed texts.
  const Extended t1 = txy / (b1 - sy);
  const Extended alfa1 = (ArcTan(t1) * 360) / kTwoPi;
  const std::string t1Text = NumberToText(t1.value());
  const std::string alfa1Text = NumberToText(alfa1.value());
  out.line("tg(alfa1) = " + t1Text + "    => alfa1 = " + alfa1Text,
           {{Quantity::TanAlfa1, t1Text, t1.value()}, {Quantity::Alfa1, alfa1Text, alfa1.value()}});

  const Extended t2 = txy / (b2 - sy);
  const Extended alfa2 = (ArcTan(t2) * 360) / kTwoPi;
  const std::string t2Text = NumberToText(t2.value());
  const std::string alfa2Text = NumberToText(alfa2.value());
  out.line("tg(alfa2) = " + t2Text + "    => alfa2 = " + alfa2Text,
           {{Quantity::TanAlfa2, t2Text, t2.value()}, {Quantity::Alfa2, alfa2Text, alfa2.value()}});
  out.line("", {});
  out.progress(70);

  out.line("Проверка(Proverka):", {});
  out.line("", {});

  // K from σx and σy, not from B1 and B2: doubling and halving give the sum back.
  const Extended k = ((sx + sy) * 2) / 2;
  const Extended sum = sx + sy;
  const std::string kText = NumberToText(k.value());
  const std::string sumText = NumberToText(sum.value());
  out.line("B1 + B2 = " + kText + "   Bx + By = " + sumText,
           {{Quantity::SumB, kText, k.value()}, {Quantity::SumSigma, sumText, sum.value()}});
  out.line("", {});

  const Extended p = t2 * t1;
  const std::string pText = NumberToText(p.value());
  out.line("tg(alfa1)*tg(alfa2) = " + pText, {{Quantity::TanProduct, pText, p.value()}});
  out.progress(80);

  const Extended delta = Abs(alfa2 - alfa1);
  const std::string deltaText = NumberToText(delta.value());
  out.line("| alfa2 - alfa1 | = " + deltaText, {{Quantity::AlfaDifference, deltaText, delta.value()}});
  out.line("", {});

  out.line(headings[2].cyrillic, {});
  out.line(headings[2].latin, {});
  out.line("", {});

  const std::string rText = NumberToText(r.value());
  out.line("T(max/min) = " + rText, {{Quantity::TauExtreme, rText, r.value()}});
  const std::string mText = NumberToText(m.value());
  out.line("Bsr = " + mText, {{Quantity::Bsr, mText, m.value()}});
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
      figures_.printed[index] = figure.text;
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
  const std::string at(alphaText);
  return {{
      {"1. Определяне на напреженията върху площадка, чиято нормала сключва с оста x ъгъл " + at + " °. ",
       "(Opredelqne na napreveniqta vyrhu plo6tatka, 4iqto normala sklu4va s osta x ygyl " + at + " °.)"},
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
