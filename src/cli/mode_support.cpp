// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/mode_support.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "cli/exit_status.h"
#include "core/decimal_separator.h"
#include "core/image_format.h"
#include "core/strength_parameters.h"

namespace veltara::cli {

// Stands between the mode handlers and the outside world: opens and bounds their input, stores or
// renders their output, and turns failures into a message on standard error plus an exit status.
// Input runs from OpenInput through a BoundedInput, which a handler questions once reading ends.
// Output files go through StoreOutput or RenderWhole, where exceptions become statuses or
// outcomes. Writes to standard output go unchecked here, since main() flushes and tests the stream
// once at the end.
void Write(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

void PrintError(const std::string& message) { std::fprintf(stderr, "veltara-report: %s\n", message.c_str()); }

void PrintException(const Exception& error) {
  const std::string message = error.message() + '\n';
  std::fwrite(message.data(), 1, message.size(), stderr);
}

// The result points to std::cin or to the caller's `file`, so `file` must outlive every use of it.
// Null means the message is already printed and the caller has only a status to return.
std::istream* OpenInput(const std::optional<std::string>& path, std::ifstream& file) {
  if (!path || *path == "-") return &std::cin;
  // A folder opens as a file does here, and fails only at the first read.
  struct stat info {};
  // A stat that fails is not reported here; control falls through to the open, whose errno gives
  // the message.
  if (::stat(path->c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    PrintError("'" + *path + "' is a directory");
    return nullptr;
  }
  file.open(*path, std::ios::binary);
  if (!file) {
    PrintError("cannot read '" + *path + "': " + std::strerror(errno));
    return nullptr;
  }
  return &file;
}

BoundedInput::int_type BoundedInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (exceeded_) return traits_type::eof();
  std::streamsize got = 0;
  try {
    // Reading through rdbuf() bypasses the source stream's own state flags, which is why the
    // handler below has to set badbit itself.
    got = source_.rdbuf()->sgetn(buffer_, sizeof buffer_);
  } catch (const std::ios_base::failure&) {
    // libstdc++'s file buffer throws when the system refuses to read.
    source_.setstate(std::ios::badbit);
  }
  if (got <= 0) return traits_type::eof();
  // The total runs over all blocks, and a text of exactly the limit still passes. The block that
  // crosses it is never handed out, because setg comes after the test.
  read_ += static_cast<std::size_t>(got);
  if (read_ > kLargestClassFile) {
    // Thrown, not an end of file: no reader should parse, or write a row of,
    // a text cut short. A stream takes it as a failed read (badbit), and the
    // readers that take the buffer itself catch it as a read the system refused.
    exceeded_ = true;
    throw std::ios_base::failure("larger than the largest class file");
  }
  setg(buffer_, buffer_, buffer_ + got);
  return traits_type::to_int_type(*gptr());
}

std::string InputName(const std::string& path) { return path == "-" ? "standard input" : path; }

int ReportTooLarge(const std::optional<std::string>& path) {
  const std::string name = !path || *path == "-" ? std::string("the standard input") : "'" + *path + "'";
  PrintError(name + " is larger than " + kLargestClassFileText + ", the largest class file veltara-report reads");
  return kExitDataError;
}

std::string StreamFailure(const EStreamError& error) { return error.message() + ": " + error.detail(); }

// The zero of kExitComplete lets callers test the result as a condition and return any other
// status unchanged.
int StoreOutput(const std::string& path, const std::string& bytes) {
  if (path == "-") {
    Write(bytes);
    return kExitComplete;  // main() checks standard output once everything is written
  }
  try {
    StoreFile(path, bytes, StoreRule::kWholeFile);
    return kExitComplete;
  } catch (const EFCreateError& error) {
    PrintError(error.message());
    return kExitCannotCreate;
  } catch (const EStreamError& error) {
    PrintError(StreamFailure(error));
    return kExitIoError;
  }
}

// A faculty number takes precedence over `values`. Without one, `values` needs at least four
// entries, as at() throws std::out_of_range on fewer.
std::optional<InitialValues> ExerciseOf(const std::optional<std::string>& facultyNumber,
                                        const std::vector<std::string>& values, int variant) {
  if (!facultyNumber) return InitialValues{values.at(0), values.at(1), values.at(2), values.at(3)};
  Derivation derivation = DeriveInitialValues(*facultyNumber, variant);
  if (!derivation.succeeded()) {
    std::fprintf(stderr, "%s\n%s\n", kFacultyNumberFaultCyrillic, kFacultyNumberFaultLatin);
    return std::nullopt;
  }
  return std::move(derivation.values);
}

// Call only with a failed outcome: the default branch would report even kWritten as unavailable.
int RenderFailure(const RenderOutcome& outcome, const std::string& path) {
  // The module's own "Failed to Save Stream" names no file.
  const bool named = path.empty() || outcome.kind != RenderOutcome::Kind::kCannotWrite ||
                     outcome.message.find(path) != std::string::npos;
  PrintError(named ? outcome.message : outcome.message + ": '" + path + "' could not be written in full");
  switch (outcome.kind) {
    case RenderOutcome::Kind::kCannotCreate: return kExitCannotCreate;
    case RenderOutcome::Kind::kCannotWrite: return kExitIoError;
    default: return kExitUnavailable;
  }
}

// `write` must write to the `at` it is given, not to `path`. Its outcome is kept outside the
// lambda, so its own failure survives; an exception from the storing replaces even a kWritten.
RenderOutcome RenderWhole(const std::string& path, const std::function<RenderOutcome(const std::string& at)>& write) {
  RenderOutcome outcome;
  try {
    StoreWholeFileThrough(path, [&](const std::string& at) {
      outcome = write(at);
      return outcome.kind == RenderOutcome::Kind::kWritten;
    });
  } catch (const EFCreateError& error) {
    outcome = {RenderOutcome::Kind::kCannotCreate, error.message()};
  } catch (const EStreamError& error) {
    outcome = {RenderOutcome::Kind::kCannotWrite, StreamFailure(error)};
  }
  return outcome;
}

int WriteDiagramFile(DiagramRequest request, const DiagramArguments& diagram) {
  // Dereferenced untested, so the file name must already be known to give a format.
  request.format = *ImageFormatForPath(diagram.file);
  request.width = diagram.width;
  request.height = diagram.height;
  request.presentation = CurrentPresentation();
  const RenderOutcome outcome = RenderWhole(diagram.file, [&](const std::string& at) {
    request.path = at;
    return WriteDiagram(request);
  });
  return outcome.kind == RenderOutcome::Kind::kWritten ? kExitComplete : RenderFailure(outcome, diagram.file);
}

std::string LinesText(const Report& report) {
  std::string text;
  for (const ReportEvent& event : report) {
    if (event.isLine()) text += event.text + '\n';
  }
  return text;
}

// An omitted nu or k keeps the value from PlaneSpaceTexts; the other strength fields are
// overwritten unconditionally.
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
  // Indexed by the fault's parameter, so the order must follow that enumeration: value 1 names
  // "--k".
  constexpr const char* kOptions[] = {"--nu", "--k", "--allowable"};
  std::fprintf(stderr, "veltara-report: %s\n%s",
               ParameterFaultText(*fault, kOptions[static_cast<int>(fault->parameter)], Language::kEnglish).c_str(),
               kUsage);
  return false;
}

}  // namespace veltara::cli
