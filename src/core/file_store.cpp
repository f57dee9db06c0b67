#include "core/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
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

void WriteInPlace(const std::string& path, std::string_view bytes) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (file.get() < 0) ThrowCannotCreate(path, errno);
  if (!WriteAll(file.get(), bytes) || !file.close()) throw EStreamError(kFailedToSaveStream);
}

}  // namespace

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

void StoreFile(const std::string& path, std::string_view bytes) {
  const std::string target = FollowLinks(path);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) ThrowCannotCreate(path, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return WriteInPlace(target, bytes);
  // A file the user may not write stays as it is, even where the folder would
  // let a rename replace it.
  if (exists && ::access(target.c_str(), W_OK) != 0) ThrowCannotCreate(path, errno);

  const fs::path targetPath(target);
  const fs::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
  // The replacement keeps the old file's permissions; a new file gets the usual
  // ones (0666 less the umask).
  const mode_t mode = exists ? (existing.st_mode & 07777) : 0666;
  std::random_device seed;
  std::mt19937 random(seed());
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    // Cut so that the longest name the folder allows still leaves room for ours.
    const std::string base = targetPath.filename().string().substr(0, 200);
    temporary = (folder / ("." + base + "." + std::to_string(random() % 1000000) + ".part")).string();
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST) ThrowCannotCreate(path, errno);
  }
  if (fd < 0) ThrowCannotCreate(path, EEXIST);

  Descriptor file(fd);
  if (exists) (void)::fchmod(fd, mode);  // the umask must not narrow the old permissions
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0 && file.close() &&
                       ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!written) {
    ::unlink(temporary.c_str());
    throw EStreamError(kFailedToSaveStream);
  }
}

}  // namespace veltara
