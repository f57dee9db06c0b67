// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/answer_key.h"

#include <array>

#include "core/exceptions.h"
#include "core/initial_values.h"
#include "core/stress_report.h"
#include "teacher/csv.h"

namespace veltara::teacher {

// Turns one faculty number into a finished CSV row: the number goes through DeriveInitialValues,
// the derived values through SolveStressFigures, and the outcome ends up in the status cell. The
// header text, kColumns and the append order in AnswerKeyRow describe the same columns, so they
// have to change together.
const char* const kAnswerKeyHeader =
    "faculty_number,sigma_x,sigma_y,tau_xy,alpha,Bn,Tn,B1,B2,alfa1,alfa2,T_max_min,Bsr,status";

namespace {

// The report's numbers in the key, in column order.
constexpr std::array kColumns = {
    Quantity::Bn, Quantity::Tn, Quantity::B1, Quantity::B2,
    Quantity::Alfa1, Quantity::Alfa2, Quantity::TauExtreme, Quantity::Bsr,
};

void AppendField(std::string& row, std::string_view text) {
  row += ',';
  row += CsvField(text);
}

}  // namespace

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string AnswerKeyRow(std::string_view facultyNumber) {
  std::string row = CsvField(facultyNumber);
  const Derivation derivation = DeriveInitialValues(facultyNumber);
  if (!derivation.succeeded()) {
    // Twelve commas here and the one before the status make thirteen, so the row keeps the
    // header's fourteen cells with the values left empty.
    row.append(4 + kColumns.size(), ',');
    row += ",invalid faculty number\r\n";
    return row;
  }
  const InitialValues& values = derivation.values;
  for (const std::string* text : {&values.sigmaX, &values.sigmaY, &values.tauXY, &values.alpha}) {
    AppendField(row, *text);
  }

  StressFigures figures;  // a value that will not convert is a report that cannot be made
  try {
    figures = SolveStressFigures(values);
  } catch (const Exception&) {
    // The assignment did not take place, so figures is still as constructed apart from this flag,
    // and the row is written all the same.
    figures.complete = false;
  }
  for (Quantity quantity : kColumns) AppendField(row, figures[quantity].value_or(""));
  row += figures.complete ? ",ok\r\n" : ",calculation fault\r\n";
  return row;
}

}  // namespace veltara::teacher
