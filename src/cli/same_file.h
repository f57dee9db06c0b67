// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An output that is an input, or two outputs that are one file, would lose a
// teacher's file: the grades written over the answers they came from, the
// PDF over the roster. A mode names its files here and is refused before it
// writes anything.
//
// Two names are one file when they reach the same file (device and inode,
// through symbolic and hard links) or, where no file is there yet, the same
// name in the same real folder. "-" is standard input for an input and
// standard output for an output: two outputs "-" are one, and either is one
// with a regular file that the stream was sent to. Devices, pipes and
// terminals are shared by nature and never refused.
//
//   {--grade a.csv (in), --grades a.csv (out)}        → "--grade and --grades name one file: 'a.csv'"
//   {--grades g.csv (out), --unmatched ./g.csv (out)} → "--grades and --unmatched name one file: './g.csv'"
//   {--grades - (out), --unmatched - (out)}           → "--grades and --unmatched name one file: '-'"
//   {--grade - (in), --grades - (out)}                → none (a terminal, a pipe: two streams)

#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"

namespace veltara::cli {

struct ModeFile {
  std::string option;  // as the message names it: "--grades", "the standard output"
  std::string path;    // as given; "-" for the standard stream
  bool output = false;
};

// The first pair of `files` that would lose one of them, as a one-line
// reason naming both options and the path; nothing when every pair is safe.
std::optional<std::string> SameFileConflict(const std::vector<ModeFile>& files);

// The files a mode reads and writes, the standard output among them where
// the mode writes its results there.
std::vector<ModeFile> FilesOf(const ModeArguments& mode);

}  // namespace veltara::cli
