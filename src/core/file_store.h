// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Storing a finished document at a path the user chose, safely: the bytes go to
// a new file beside the target, which replaces the target only once it is
// complete and synced, and the folder is synced after the rename. A save that
// fails half-way therefore leaves the earlier file as it was, and no partial
// file behind. The replacement takes over the old file's owner, group,
// permissions and extended attributes (ACLs among them).
//
// Where a replacement cannot keep the file as it was, the existing file is
// truncated and written in place, so a failure half-way leaves it half-written:
//   - the folder refuses the new file, but the target may be written (a
//     student's file in a folder only the teacher may write);
//   - the target has other hard links, which a new file would not share
//     (StoreRule::kKeepTheFile, the report's save; the teacher's outputs,
//     StoreRule::kWholeFile, are replaced all the same, so their other names
//     keep the earlier text);
//   - its owner, group or extended attributes cannot be given to the new file
//     (only root may give a file to another user);
//   - it is not a regular file (a device such as /dev/full, a pipe).
// A symbolic link is followed, so the file it points to is the one written.
//
// A signal that ends the program while the new file is being written (HUP,
// INT, QUIT, TERM, PIPE, XFSZ, XCPU, ALRM, where the program leaves them to
// their default or has a handler of its own) removes the partial file first,
// then ends the program as it would have anyway: its earlier action is
// restored and the signal raised again. A signal the program ignores stays
// ignored (a write past the file size limit then fails as any write does).

#include <functional>
#include <string>
#include <string_view>

#include "core/exceptions.h"

namespace veltara {

// The file could not be created. The message names the absolute path and the
// operating system's reason: Cannot create file "/home/ana/x/r.rtf". No such file or directory
class EFCreateError : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* kFailedToSaveStream = "Failed to Save Stream";

// The document could not be written out in full. Its message is the
// desktop's own, "Failed to Save Stream"; detail() adds what and why for a
// terminal: "/home/ana/g.csv": No space left on device
class EStreamError : public Exception {
 public:
  using Exception::Exception;
  EStreamError(std::string_view path, int error);
  std::string detail() const { return detail_; }

 private:
  std::string detail_;
};

// Which existing files StoreFile replaces by a rename.
enum class StoreRule {
  kKeepTheFile,  // the report's save: a hard-linked file is written in place, so every name shows the new text
  kWholeFile,    // the teacher's outputs: a hard-linked file is replaced too, so a kill mid-write loses nothing
};

// The operating system's reason without the trailing spaces, control
// characters and full stops that would clash with the message's own.
std::string TrimReason(std::string_view reason);

// Cannot create file "<absolute path>". <reason>
std::string CannotCreateFileMessage(std::string_view path, int error);

// Writes `bytes` as the whole content of the file at `path`: a new file, or
// the existing one replaced or rewritten. Throws EFCreateError when the file cannot be
// created and EStreamError when the writing fails. A name the file system
// cannot hold (too long, below a file) is one that cannot be created.
void StoreFile(const std::string& path, std::string_view bytes, StoreRule rule = StoreRule::kKeepTheFile);

// StoreRule::kWholeFile for a file that another writer stores with the
// default rule (the drawing module, which has its own copy of this code):
// `write` is given the path to store at and says whether it stored the file.
// Where the target is a regular file with other hard links, that path is a
// new file beside it, which is renamed over the target once `write` is done;
// elsewhere it is `path` itself. Throws as StoreFile does.
bool StoreWholeFileThrough(const std::string& path, const std::function<bool(const std::string& at)>& write);

// Creates the folder and any missing parents; throws EFCreateError naming
// `fileInside` when that fails, since the file is what could not be made.
void CreateFolderFor(const std::string& folder, const std::string& fileInside);

}  // namespace veltara
