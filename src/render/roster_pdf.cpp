// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/roster_pdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <string>
#include <vector>

#include "core/initial_values.h"
#include "diagram/mohr_drawing.h"
#include "diagram/mohr_model.h"
#include "qt_bridge/qt_text.h"
#include "render/pdf_layout.h"
#include "teacher/document_text.h"

namespace veltara::cli {
namespace {

using teacher::PlannedPage;
using teacher::RosterDocument;
using teacher::RosterEntry;
using teacher::RosterExercise;
using teacher::RosterPlan;

// The top of every page: the student's name, or the faculty number when the
// roster gives no name, then the faculty number.
void Heading(Layout& layout, const RosterEntry& entry, Language language) {
  layout.text(layout.elided(ToQt(teacher::StudentHeading(entry)), Style::kHeading, 1.8), Style::kHeading);
  layout.space(4);
  layout.text(layout.elided(ToQt(teacher::FacultyNumberLine(entry, language)), Style::kLabel, 1.8), Style::kLabel);
}

// A text of one language on its lines: the first as `style` says, a Latin
// transliteration after it in the Latin style.
void Lines(Layout& layout, const std::vector<std::string>& lines, Style style) {
  for (std::size_t i = 0; i < lines.size(); ++i) layout.text(ToQt(lines[i]), i == 0 ? style : Style::kLatin);
}

// σx, σy, τxy and α as the derivation prints them.
void Values(Layout& layout, const InitialValues& values) {
  std::vector<QString> texts;
  for (const std::string& text : teacher::ValueTexts(values)) texts.push_back(ToQt(text));
  layout.columns(texts, Style::kBody);
}

// The page of a line that gives no exercise: it says why, in both scripts
// (in English alone when the document is).
void InvalidPage(Layout& layout, const RosterEntry& entry, Language language) {
  Heading(layout, entry, language);
  layout.space(18);
  if (!entry.problem.empty()) {
    layout.text(Said(TextId::kUnreadableRosterLine, language), Style::kBody);
    layout.space(6);
  }
  Lines(layout, teacher::FacultyNumberFaultLines(language), Style::kStrongLabel);
}

// A re-issued exercise says which variant it is, under the faculty number.
void VariantOf(Layout& layout, const RosterExercise& exercise, Language language) {
  if (exercise.variant != 0) layout.text(ToQt(teacher::VariantLine(exercise.variant, language)), Style::kLabel);
}

void SheetPage(Layout& layout, const RosterExercise& exercise, Language language) {
  Heading(layout, exercise.entry, language);
  VariantOf(layout, exercise, language);
  layout.space(14);
  layout.text(Said(TextId::kInitialValues, language) + QStringLiteral(":"), Style::kStrongLabel);
  layout.space(4);
  Values(layout, exercise.values);
  layout.space(16);
  layout.text(Said(TextId::kTasks, language) + QStringLiteral(":"), Style::kStrongLabel);
  for (const SectionHeading& task : ReportSectionHeadings(exercise.values.alpha)) {
    layout.space(6);
    Lines(layout, teacher::TaskLines(task, language), Style::kBody);
  }
  layout.space(16);
  layout.text(Said(TextId::kSolution, language) + QStringLiteral(":"), Style::kStrongLabel);
  layout.space(4);
  layout.frame();
}

// The report's lines as the report area holds them, error lines included;
// an empty line is a half line of space.
void SolutionPages(Layout& layout, const RosterExercise& exercise, std::size_t index, Language language) {
  Heading(layout, exercise.entry, language);
  VariantOf(layout, exercise, language);
  layout.space(4);
  Values(layout, exercise.values);
  layout.space(12);
  for (const ReportEvent& event : exercise.solution.report) {
    if (!event.isLine()) continue;
    if (event.text.empty()) {
      layout.space(5);
    } else {
      layout.text(ToQt(event.text), Style::kReport);
    }
  }
  layout.space(10);
  layout.diagram(index);
}

std::vector<Page> LayOut(QPdfWriter& writer, const RosterPlan& plan, Language language) {
  Layout layout(writer);
  for (const PlannedPage& planned : plan.pages) {
    layout.newPage();
    const RosterExercise& exercise = plan.exercises[planned.exercise];
    switch (planned.content) {
      case PlannedPage::Content::kFault: InvalidPage(layout, exercise.entry, language); break;
      case PlannedPage::Content::kSheet: SheetPage(layout, exercise, language); break;
      case PlannedPage::Content::kSolution: SolutionPages(layout, exercise, planned.exercise, language); break;
    }
  }
  return std::move(layout.pages());
}

QString Title(const RosterPdfRequest& request) {
  return ToQt(teacher::DocumentTitle(request.plan->document, request.rosterName, request.presentation.language));
}

}  // namespace

QByteArray RosterPdf(const RosterPdfRequest& request) {
  const RosterPlan& plan = *request.plan;
  const Language language = request.presentation.language;
  diagram::DiagramView view;
  view.language = language;
  return PagedPdf(
      Title(request), [&](QPdfWriter& writer) { return LayOut(writer, plan, language); },
      [&](QPainter& painter, const Item& item) {
        diagram::DrawMohrDiagram(
            painter, item.rect,
            diagram::BuildMohrModel(plan.exercises[item.index].solution.figures, nullptr, language), view);
      });
}

}  // namespace veltara::cli
