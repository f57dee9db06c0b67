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
//   - the target has other hard links, which a new file would not share;
//   - its owner, group or extended attributes cannot be given to the new file
//     (only root may give a file to another user);
//   - it is not a regular file (a device such as /dev/full, a pipe).
// A symbolic link is followed, so the file it points to is the one written.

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

// The document could not be written out in full: "Failed to Save Stream".
class EStreamError : public Exception {
 public:
  using Exception::Exception;
};

inline constexpr const char* kFailedToSaveStream = "Failed to Save Stream";

// The operating system's reason without the trailing spaces, control
// characters and full stops that would clash with the message's own.
std::string TrimReason(std::string_view reason);

// Cannot create file "<absolute path>". <reason>
std::string CannotCreateFileMessage(std::string_view path, int error);

// Writes `bytes` as the whole content of the file at `path`: a new file, or
// the existing one replaced or rewritten. Throws EFCreateError when the file cannot be
// created and EStreamError when the writing fails.
void StoreFile(const std::string& path, std::string_view bytes);

// Creates the folder and any missing parents; throws EFCreateError naming
// `fileInside` when that fails, since the file is what could not be made.
void CreateFolderFor(const std::string& folder, const std::string& fileInside);

}  // namespace veltara
