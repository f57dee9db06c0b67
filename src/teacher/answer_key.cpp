// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/answer_key.h"

#include <array>

#include "core/exceptions.h"
#include "core/initial_values.h"
#include "core/stress_report.h"
#include "core/stress_space.h"
#include "teacher/csv.h"

namespace veltara::teacher {

// Builds the answer key's header line and, for one faculty number at a time, its row. A row
// derives the exercise's initial values, solves the figures from them and appends each field in
// the order of the column arrays, so kColumns and kSpaceColumns must stay in step with the two
// header strings. A failure at either step still gives a row with as many fields as the header,
// and the last field says what happened.
const char* const kAnswerKeyHeader =
    "faculty_number,sigma_x,sigma_y,tau_xy,alpha,Bn,Tn,B1,B2,alfa1,alfa2,T_max_min,Bsr,status";

namespace {

// The report's numbers in the key, in column order.
constexpr std::array kColumns = {
    Quantity::Bn, Quantity::Tn, Quantity::B1, Quantity::B2,
    Quantity::Alfa1, Quantity::Alfa2, Quantity::TauExtreme, Quantity::Bsr,
};

// The state in space's numbers, after the report's.
constexpr std::array kSpaceColumns = {
    SpaceQuantity::S1, SpaceQuantity::S2, SpaceQuantity::S3,
    SpaceQuantity::T13, SpaceQuantity::SeqIII, SpaceQuantity::SeqIV,
};
constexpr char kSpaceHeader[] = ",S1,S2,S3,T13,Seq_III,Seq_IV";

void AppendField(std::string& row, std::string_view text) {
  row += ',';
  row += CsvField(text);
}

}  // namespace

std::string AnswerKeyHeader(bool strength) {
  std::string header = kAnswerKeyHeader;
  // The insertion point is the comma before the status, which keeps the status last; kSpaceHeader
  // brings its own leading comma for this.
  if (strength) header.insert(header.rfind(",status"), kSpaceHeader);
  return header;
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

std::string AnswerKeyRow(std::string_view facultyNumber, bool strength, int variant) {
  std::string row = CsvField(facultyNumber);
  const Derivation derivation = DeriveInitialValues(facultyNumber, variant);
  if (!derivation.succeeded()) {
    // Each comma opens one empty field: 4 initial values and 8 figures make 12, or 18 with
    // strength. The status brings its own comma.
    row.append(4 + kColumns.size() + (strength ? kSpaceColumns.size() : 0), ',');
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
    figures.complete = false;
  }
  for (Quantity quantity : kColumns) AppendField(row, figures[quantity].value_or(""));
  if (strength) {
    SpaceFigures space;
    try {
      space = SolveSpaceFigures(PlaneSpaceTexts(values));
    } catch (const Exception&) {
      // the report's conversions failed already: no numbers
    }
    for (SpaceQuantity quantity : kSpaceColumns) AppendField(row, space[quantity].value_or(""));
  }
  // The report's figures alone decide the status; a fault in the space figures leaves it as it is.
  row += figures.complete ? ",ok\r\n" : ",calculation fault\r\n";
  return row;
}

}  // namespace veltara::teacher
