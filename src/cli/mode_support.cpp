// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/mode_support.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/exit_status.h"
#include "core/decimal_separator.h"
#include "core/image_format.h"
#include "core/strength_parameters.h"

namespace veltara::cli {

void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintError(const std::string& message) { std::fprintf(stderr, "veltara-report: %s\n", message.c_str()); }

void PrintException(const Exception& error) {
  const std::string message = error.message() + '\n';
  std::fwrite(message.data(), 1, message.size(), stderr);
}

std::istream* OpenInput(const std::optional<std::string>& path, std::ifstream& file) {
  if (!path || *path == "-") return &std::cin;
  file.open(*path, std::ios::binary);
  if (!file) {
    PrintError("cannot read '" + *path + "': " + std::strerror(errno));
    return nullptr;
  }
  return &file;
}

std::optional<InitialValues> ExerciseOf(const std::optional<std::string>& facultyNumber,
                                        const std::vector<std::string>& values) {
  if (!facultyNumber) return InitialValues{values.at(0), values.at(1), values.at(2), values.at(3)};
  Derivation derivation = DeriveInitialValues(*facultyNumber);
  if (!derivation.succeeded()) {
    std::fprintf(stderr, "%s\n%s\n", kFacultyNumberFaultCyrillic, kFacultyNumberFaultLatin);
    return std::nullopt;
  }
  return std::move(derivation.values);
}

int RenderFailure(const RenderOutcome& outcome) {
  PrintError(outcome.message);
  switch (outcome.kind) {
    case RenderOutcome::Kind::kCannotCreate: return kExitCannotCreate;
    case RenderOutcome::Kind::kCannotWrite: return kExitIoError;
    default: return kExitUnavailable;
  }
}

int WriteDiagramFile(DiagramRequest request, const DiagramArguments& diagram) {
  request.path = diagram.file;
  request.format = *ImageFormatForPath(diagram.file);
  request.width = diagram.width;
  request.height = diagram.height;
  request.separator = DecimalSeparator();
  const RenderOutcome outcome = WriteDiagram(request);
  return outcome.kind == RenderOutcome::Kind::kWritten ? kExitComplete : RenderFailure(outcome);
}

std::string LinesText(const Report& report) {
  std::string text;
  for (const ReportEvent& event : report) {
    if (event.isLine()) text += event.text + '\n';
  }
  return text;
}

SpaceTexts StrengthTexts(const InitialValues& exercise, const StrengthArguments& strength) {
  SpaceTexts texts = PlaneSpaceTexts(exercise);
  texts.sigmaZ = strength.sigmaZ;
  texts.tauYZ = strength.tauYZ;
  texts.tauZX = strength.tauZX;
  texts.nu = strength.nu.value_or(texts.nu);
  texts.k = strength.k.value_or(texts.k);
  texts.allowable = strength.allowable;
  return texts;
}

bool StrengthParametersInRange(const StrengthArguments& strength) {
  const std::optional<ParameterFault> fault = FindParameterFault(StrengthTexts(InitialValues{}, strength));
  if (!fault) return true;
  constexpr const char* kOptions[] = {"--nu", "--k", "--allowable"};
  std::fprintf(stderr, "veltara-report: %s\n%s",
               ParameterFaultText(*fault, kOptions[static_cast<int>(fault->parameter)], Language::kEnglish).c_str(),
               kUsage);
  return false;
}

}  // namespace veltara::cli
