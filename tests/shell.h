// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running other programs from a test: the readers that are not ours (poppler,
// librsvg) and our own binaries, through the shell.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace veltara::testing {

struct ShellResult {
  int status;       // the exit status; -1 when the command did not exit
  std::string out;  // what it wrote to standard output
};

inline ShellResult Shell(const std::string& command) {
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  const int raw = ::pclose(pipe);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out};
}

// `word` as one shell word, whatever it holds.
inline std::string Quote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace veltara::testing
