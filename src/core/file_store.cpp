// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_store.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace veltara {
namespace {

namespace fs = std::filesystem;

std::string Absolute(std::string_view path) {
  std::error_code ignored;
  const fs::path absolute = fs::absolute(fs::path(path), ignored);
  return absolute.empty() ? std::string(path) : absolute.lexically_normal().string();
}

[[noreturn]] void ThrowCannotCreate(std::string_view path, int error) {
  throw EFCreateError(CannotCreateFileMessage(path, error));
}

// ---- Partial files and the signals that end the program ----------------------
//
// A partial file holds the student data of a file half-written. Its path is
// stored here before the file is made and forgotten once it is renamed or
// removed, so that a handler doing nothing but unlink() (async-signal-safe)
// can remove it. A few slots, since a save may wait on a writer that saves too.

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGXFSZ, SIGXCPU, SIGALRM};
constexpr int kEndingSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
constexpr int kPartialSlots = 4;

char gPartial[kPartialSlots][PATH_MAX];
volatile sig_atomic_t gPartialCount = 0;
struct sigaction gEarlierAction[kEndingSignalCount];
bool gHandled[kEndingSignalCount];

extern "C" void RemovePartialFiles(int signal) {
  for (int slot = 0; slot < gPartialCount && slot < kPartialSlots; ++slot) ::unlink(gPartial[slot]);
  // The action from before the save ends the program (the default), or is
  // the program's own (a save of its own that cleans up, then ends it).
  for (int i = 0; i < kEndingSignalCount; ++i) {
    if (kEndingSignals[i] == signal) ::sigaction(signal, &gEarlierAction[i], nullptr);
  }
  ::raise(signal);  // delivered as soon as this handler returns
}

// The ending signals held back for the calling thread while a partial file's
// path and its file are made or unmade together.
class HoldEndingSignals {
 public:
  HoldEndingSignals() {
    sigset_t held;
    ::sigemptyset(&held);
    for (int signal : kEndingSignals) ::sigaddset(&held, signal);
    ::pthread_sigmask(SIG_BLOCK, &held, &earlier_);
  }
  HoldEndingSignals(const HoldEndingSignals&) = delete;
  HoldEndingSignals& operator=(const HoldEndingSignals&) = delete;
  ~HoldEndingSignals() { ::pthread_sigmask(SIG_SETMASK, &earlier_, nullptr); }

 private:
  sigset_t earlier_;
};

// Call with the ending signals held. False when the path is too long to keep
// (no file that long can be made either).
bool KeepPartial(const std::string& path) {
  const int slot = gPartialCount;
  if (slot >= kPartialSlots || path.size() >= PATH_MAX) return false;
  std::memcpy(gPartial[slot], path.c_str(), path.size() + 1);
  gPartialCount = slot + 1;
  if (slot > 0) return true;  // the handlers are in place already
  struct sigaction action {};
  action.sa_handler = RemovePartialFiles;
  ::sigemptyset(&action.sa_mask);
  for (int signal : kEndingSignals) ::sigaddset(&action.sa_mask, signal);
  for (int i = 0; i < kEndingSignalCount; ++i) {
    struct sigaction earlier {};
    ::sigaction(kEndingSignals[i], nullptr, &earlier);
    gHandled[i] = earlier.sa_handler != SIG_IGN;
    if (gHandled[i]) ::sigaction(kEndingSignals[i], &action, &gEarlierAction[i]);
  }
  return true;
}

// Forgets the newest partial file (renamed or removed by now). Call with the
// ending signals held.
void ForgetPartial() {
  if (gPartialCount == 0) return;
  if (gPartialCount == 1) {
    for (int i = 0; i < kEndingSignalCount; ++i) {
      if (gHandled[i]) ::sigaction(kEndingSignals[i], &gEarlierAction[i], nullptr);
    }
  }
  gPartialCount = gPartialCount - 1;
}

// A partial file: made with its path kept, and on every way out either
// renamed over its target or removed, its path forgotten.
class PartialFile {
 public:
  PartialFile() = default;
  PartialFile(const PartialFile&) = delete;
  PartialFile& operator=(const PartialFile&) = delete;
  ~PartialFile() { remove(); }

  // Opens a new file at `path` (O_EXCL); the descriptor, or -1 with errno set.
  int create(const std::string& path, mode_t mode) {
    HoldEndingSignals held;
    if (!KeepPartial(path)) {
      errno = ENAMETOOLONG;
      return -1;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    const int error = errno;
    if (fd < 0) {
      ForgetPartial();
    } else {
      path_ = path;
    }
    errno = error;
    return fd;
  }
  const std::string& path() const { return path_; }
  // Renames the file over `target`; false with errno set, the file still there.
  bool renameOver(const std::string& target) {
    HoldEndingSignals held;
    if (::rename(path_.c_str(), target.c_str()) != 0) return false;
    path_.clear();
    ForgetPartial();
    return true;
  }
  void remove() {
    if (path_.empty()) return;
    const int error = errno;
    HoldEndingSignals held;
    ::unlink(path_.c_str());
    path_.clear();
    ForgetPartial();
    errno = error;
  }

 private:
  std::string path_;
};

// Closes on every way out; the descriptor is released exactly once.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closing can report a failed write-back (NFS, a full disk), so it counts.
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The path a chain of symbolic links ends at (the link itself when it dangles
// or loops, so the new file is made where the user pointed).
std::string FollowLinks(const std::string& path) {
  fs::path current(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(current, error)) return current.string();
    fs::path target = fs::read_symlink(current, error);
    if (error) return current.string();
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return path;
}

// Fills `out` from a call that, like getxattr, reports the size it needs when
// given no buffer.
template <class Read>
bool ReadSized(std::string& out, Read read) {
  const ssize_t size = read(nullptr, 0);
  if (size < 0) return false;
  out.resize(static_cast<std::size_t>(size));
  const ssize_t got = read(out.data(), out.size());
  if (got < 0) return false;
  out.resize(static_cast<std::size_t>(got));
  return true;
}

// Copies the extended attributes of `from` (ACLs among them) to `to`. An
// attribute that `to` already holds with the same value, such as a security
// label given by the folder, is left alone.
bool CopyAttributes(const std::string& from, int to) {
  std::string names;
  if (!ReadSized(names, [&](char* b, std::size_t n) { return ::listxattr(from.c_str(), b, n); })) {
    return errno == ENOTSUP;  // a file system without them has none to lose
  }
  for (std::size_t at = 0; at < names.size(); at += std::strlen(names.c_str() + at) + 1) {
    const char* name = names.c_str() + at;
    std::string value;
    std::string present;
    if (!ReadSized(value, [&](char* b, std::size_t n) { return ::getxattr(from.c_str(), name, b, n); })) return false;
    if (ReadSized(present, [&](char* b, std::size_t n) { return ::fgetxattr(to, name, b, n); }) && present == value) {
      continue;
    }
    if (::fsetxattr(to, name, value.data(), value.size(), 0) != 0) return false;
  }
  return true;
}

// Makes the new file `fd` look like the old one: owner, group, extended
// attributes, permissions. False when any of them cannot be given (only root
// may give a file away), so that the old file is written in place instead.
bool TakeOver(int fd, const struct stat& old, const std::string& target) {
  struct stat fresh {};
  if (::fstat(fd, &fresh) != 0) return false;
  if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  // Permissions last: changing the owner clears the set-user-ID and set-group-ID bits.
  return CopyAttributes(target, fd) && ::fchmod(fd, old.st_mode & 07777) == 0;
}

// Creates a new, empty file with a name of its own in the target's folder.
int CreateBeside(const fs::path& target, mode_t mode, PartialFile& partial) {
  std::random_device seed;
  std::mt19937 random(seed());
  // Cut so that the longest name the folder allows still leaves room for ours.
  const std::string base = target.filename().string().substr(0, 200);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = (folder / ("." + base + "." + std::to_string(random() % 1000000) + ".part")).string();
    const int fd = partial.create(name, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;  // errno is still EEXIST
}

// A rename is an entry in the folder; until the folder reaches the disk a
// crash can bring the old name back. The save itself has already succeeded, so
// a folder that cannot be opened or synced (some file systems refuse) is no error.
void SyncFolder(const fs::path& target) {
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) (void)::fsync(dir.get());
}

// Writes a complete new file beside `target` and renames it over the target.
// With an `old` file, returns false and leaves nothing behind when the new file
// cannot be made, or cannot be made to look like the old one.
bool SaveBeside(const std::string& path, const std::string& target, const struct stat* old, std::string_view bytes) {
  PartialFile partial;
  // Private until it has the old file's owner and permissions; a new file
  // gets the usual ones (0666 less the umask).
  Descriptor file(CreateBeside(target, old ? 0600 : 0666, partial));
  if (file.get() < 0) {
    if (old) return false;
    ThrowCannotCreate(path, errno);
  }
  if (old && !TakeOver(file.get(), *old, target)) return false;  // the partial file goes with `partial`
  const bool written = WriteAll(file.get(), bytes) && ::fsync(file.get()) == 0 && file.close();
  if (!written) throw EStreamError(path, errno);
  if (!partial.renameOver(target)) {
    const int error = errno;
    // A name the folder cannot hold is one that cannot be created.
    if (error == ENAMETOOLONG) ThrowCannotCreate(path, error);
    throw EStreamError(path, error);
  }
  SyncFolder(target);
  return true;
}

// Truncates the existing file and writes it: the same file, with all its names,
// owner and attributes, but half-written if the writing fails.
void WriteInPlace(const std::string& path, const std::string& target, std::string_view bytes) {
  Descriptor file(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (file.get() < 0) ThrowCannotCreate(path, errno);
  // A device or pipe has nothing to sync and says so with EINVAL.
  const bool written = WriteAll(file.get(), bytes) && (::fsync(file.get()) == 0 || errno == EINVAL);
  if (!written || !file.close()) throw EStreamError(path, errno);
}

}  // namespace

EStreamError::EStreamError(std::string_view path, int error)
    : Exception(kFailedToSaveStream), detail_("\"" + Absolute(path) + "\": " + TrimReason(std::strerror(error))) {}

std::string TrimReason(std::string_view reason) {
  std::size_t end = reason.size();
  while (end > 0) {
    const unsigned char c = static_cast<unsigned char>(reason[end - 1]);
    if (c != ' ' && c != '.' && c >= 0x20) break;
    --end;
  }
  return std::string(reason.substr(0, end));
}

std::string CannotCreateFileMessage(std::string_view path, int error) {
  return "Cannot create file \"" + Absolute(path) + "\". " + TrimReason(std::strerror(error));
}

void CreateFolderFor(const std::string& folder, const std::string& fileInside) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) ThrowCannotCreate(fileInside, error.value());
}

void StoreFile(const std::string& path, std::string_view bytes, StoreRule rule) {
  const std::string target = FollowLinks(path);
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0) {
    // A missing file is made; a name too long, or below a plain file, cannot be.
    if (errno != ENOENT) ThrowCannotCreate(path, errno);
    SaveBeside(path, target, nullptr, bytes);
    return;
  }
  if (S_ISDIR(old.st_mode)) ThrowCannotCreate(path, EISDIR);
  // A file the user may not write stays as it is, even where the folder would
  // let a rename replace it.
  if (::access(target.c_str(), W_OK) != 0) ThrowCannotCreate(path, errno);
  // A device or pipe cannot be replaced, and a replaced file loses its other
  // hard links, which only the teacher's outputs may.
  const bool replaceable = S_ISREG(old.st_mode) && (old.st_nlink == 1 || rule == StoreRule::kWholeFile);
  if (!replaceable || !SaveBeside(path, target, &old, bytes)) WriteInPlace(path, target, bytes);
}

bool StoreWholeFileThrough(const std::string& path, const std::function<bool(const std::string& at)>& write) {
  const std::string target = FollowLinks(path);
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode) || old.st_nlink == 1 ||
      ::access(target.c_str(), W_OK) != 0) {
    return write(path);
  }
  PartialFile partial;
  Descriptor file(CreateBeside(target, 0600, partial));
  // Where no new file can look like the old one, the writer's own rule decides.
  if (file.get() < 0 || !TakeOver(file.get(), old, target) || !file.close()) {
    partial.remove();
    return write(path);
  }
  if (!write(partial.path())) return false;
  if (!partial.renameOver(target)) throw EStreamError(path, errno);
  SyncFolder(target);
  return true;
}

}  // namespace veltara
