// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/same_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <type_traits>

namespace veltara::cli {
namespace {

namespace fs = std::filesystem;

// What a name reaches: a regular file's device and inode, a name not yet made
// in its real folder, a standard stream, or nothing to compare (a device).
struct Identity {
  enum class Kind { kFile, kNewName, kStream, kShared } kind = Kind::kShared;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
  bool regular = false;  // a stream sent to a regular file, which `device` and `inode` give

  bool sameFileAs(const Identity& other) const {
    const bool fileHere = kind == Kind::kFile || (kind == Kind::kStream && regular);
    const bool fileThere = other.kind == Kind::kFile || (other.kind == Kind::kStream && other.regular);
    return fileHere && fileThere && device == other.device && inode == other.inode;
  }
};

// The path a chain of symbolic links ends at, as the file store follows it.
fs::path FollowLinks(const fs::path& path) {
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(current, error)) return current;
    const fs::path target = fs::read_symlink(current, error);
    if (error) return current;
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return current;
}

Identity IdentityOf(const ModeFile& file) {
  Identity identity;
  struct stat info {};
  if (file.path == "-") {
    identity.kind = Identity::Kind::kStream;
    identity.name = file.output ? "out" : "in";
    identity.regular = ::fstat(file.output ? STDOUT_FILENO : STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode);
  } else if (::stat(file.path.c_str(), &info) == 0) {
    identity.kind = S_ISREG(info.st_mode) ? Identity::Kind::kFile : Identity::Kind::kShared;
  } else {
    // Not there yet: the folder it would be made in, as the system reaches it.
    const fs::path target = FollowLinks(fs::path(file.path));
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code error;
    const fs::path real = fs::canonical(folder, error);
    identity.kind = Identity::Kind::kNewName;
    identity.name = ((error ? fs::absolute(folder, error).lexically_normal() : real) / target.filename()).string();
  }
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  return identity;
}

bool OneFile(const Identity& a, const Identity& b) {
  if (a.sameFileAs(b)) return true;
  if (a.kind != b.kind) return false;
  return (a.kind == Identity::Kind::kNewName || a.kind == Identity::Kind::kStream) && a.name == b.name;
}

void Add(std::vector<ModeFile>& files, const char* option, const std::optional<std::string>& path, bool output) {
  if (path) files.push_back({option, *path, output});
}

const char* const kStandardOutput = "the standard output";

}  // namespace

std::optional<std::string> SameFileConflict(const std::vector<ModeFile>& files) {
  std::vector<Identity> identities;
  for (const ModeFile& file : files) identities.push_back(IdentityOf(file));
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t j = i + 1; j < files.size(); ++j) {
      // Two inputs may well be one file; only a write loses one.
      if (!files[i].output && !files[j].output) continue;
      if (!OneFile(identities[i], identities[j])) continue;
      const std::string& path = files[j].path == "-" ? files[i].path : files[j].path;
      return files[i].option + " and " + files[j].option + " name one file: '" + path + "'";
    }
  }
  return std::nullopt;
}

std::vector<ModeFile> FilesOf(const ModeArguments& mode) {
  std::vector<ModeFile> files;
  std::visit(
      [&](const auto& arguments) {
        using Arguments = std::decay_t<decltype(arguments)>;
        if constexpr (std::is_same_v<Arguments, ReportArguments> || std::is_same_v<Arguments, SpaceArguments>) {
          if (arguments.diagram) files.push_back({"--diagram", arguments.diagram->file, true});
          files.push_back({kStandardOutput, "-", true});
        } else if constexpr (std::is_same_v<Arguments, AnswerKeyArguments>) {
          files.push_back({"--answer-key", arguments.file.value_or("-"), false});
          files.push_back({kStandardOutput, "-", true});
        } else if constexpr (std::is_same_v<Arguments, RosterArguments>) {
          files.push_back({arguments.document == teacher::RosterDocument::kSolutions ? "--solutions" : "--sheets",
                           arguments.rosterFile, false});
          files.push_back({"--pdf", arguments.pdfFile, true});
        } else if constexpr (std::is_same_v<Arguments, GradeArguments>) {
          files.push_back({"--grade", arguments.answersFile, false});
          files.push_back({"--grades", arguments.gradesFile, true});
          Add(files, "--unmatched", arguments.unmatchedFile, true);
          Add(files, "--pdf", arguments.pdfFile, true);
          // The summary goes to standard error when the grades or the unmatched rows take standard output.
          const bool streamTaken = arguments.gradesFile == "-" || arguments.unmatchedFile == "-";
          if (!streamTaken) files.push_back({kStandardOutput, "-", true});
        }
      },
      mode);
  return files;
}

}  // namespace veltara::cli
