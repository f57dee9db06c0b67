// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the modes of veltara-report share: writing to the terminal, opening
// their input, and the messages of the failures that several modes meet.

#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "cli/render_module.h"
#include "core/exceptions.h"
#include "core/initial_values.h"
#include "core/stress_report.h"
#include "core/stress_space.h"

namespace veltara::cli {

// The bytes on standard output as they are.
void Write(std::string_view text);

// "veltara-report: <message>" on a line of standard error.
void PrintError(const std::string& message);

// A calculation's failure on standard error, its message alone, as the
// report's reader knows it ("'x' is not a valid floating point value").
void PrintException(const Exception& error);

// The stream a mode reads: standard input for "-" (or no path), else the file
// opened into `file`. Nothing after "cannot read '<path>': <reason>" on
// standard error when the file cannot be opened.
std::istream* OpenInput(const std::optional<std::string>& path, std::ifstream& file);

// The exercise of a report or a check: derived from the faculty number when
// one is given, else the four values as typed. Nothing, after the faculty
// number's bilingual fault on standard error, when the number gives none.
std::optional<InitialValues> ExerciseOf(const std::optional<std::string>& facultyNumber,
                                        const std::vector<std::string>& values);

// The line events of a report (or of its sections), one per line, each
// ending in '\n'.
std::string LinesText(const Report& report);

// The texts of the state in space that --strength adds to the exercise.
SpaceTexts StrengthTexts(const InitialValues& exercise, const StrengthArguments& strength);

// The strength theories' ν, k and [σ] held to their ranges
// (core/strength_parameters.h): true, or false after the usage error that
// names the option, on standard error, before anything is printed.
bool StrengthParametersInRange(const StrengthArguments& strength);

// The exit status of a module call that did not write its file, after its message.
int RenderFailure(const RenderOutcome& outcome);

// Writes the picture `request` describes (its figures and view) into the
// file, format and size of --diagram: 0, or the exit status of its failure
// after its message.
int WriteDiagramFile(DiagramRequest request, const DiagramArguments& diagram);

}  // namespace veltara::cli
