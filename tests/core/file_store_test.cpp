// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/file_store.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace veltara {
namespace {

namespace fs = std::filesystem;

// "nobody": an ordinary user that every Debian system has, and that owns nothing here.
constexpr uid_t kUser = 65534;

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/veltara-file-store-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  std::string path(const std::string& name) const { return (folder_ / name).string(); }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

  static struct stat Stat(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info;
  }

  // Every name in the folder: a failed or finished save leaves no stray file.
  std::vector<std::string> Names(const std::string& sub = "") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / sub)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs `save` as kUser, since root may write into any folder; as anyone else
  // it runs as is. Gives back the error message, empty when `save` succeeded.
  std::string AsOrdinaryUser(const std::function<void()>& save) const {
    const auto run = [&]() -> std::string {
      try {
        save();
        return "";
      } catch (const Exception& error) {
        return error.message();
      }
    };
    if (::geteuid() != 0) return run();
    ::chmod(folder_.c_str(), 0755);  // the user has to reach the files
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(out[0]);
      const bool dropped = ::setgroups(0, nullptr) == 0 && ::setresgid(kUser, kUser, kUser) == 0 &&
                           ::setresuid(kUser, kUser, kUser) == 0;
      const std::string message = dropped ? run() : std::string("cannot become the user: ") + std::strerror(errno);
      (void)!::write(out[1], message.data(), message.size());
      ::_exit(0);
    }
    ::close(out[1]);
    std::string message;
    char buffer[512];
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
      message.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return "the child did not finish";
    return message;
  }

  fs::path folder_;
};

TEST_F(FileStoreTest, CreatesAndReplacesLeavingNothingElse) {
  StoreFile(path("r.rtf"), "first");
  EXPECT_EQ(Contents(path("r.rtf")), "first");
  StoreFile(path("r.rtf"), "second, longer than the first");
  EXPECT_EQ(Contents(path("r.rtf")), "second, longer than the first");
  StoreFile(path("r.rtf"), "");
  EXPECT_EQ(Contents(path("r.rtf")), "");
  EXPECT_EQ(Names(), std::vector<std::string>{"r.rtf"});
}

TEST_F(FileStoreTest, KeepsPermissionsAndFollowsLinks) {
  Write(path("kept.rtf"), "old");
  ASSERT_EQ(::chmod(path("kept.rtf").c_str(), 0640), 0);
  fs::create_symlink("kept.rtf", path("link.rtf"));
  StoreFile(path("link.rtf"), "new");
  EXPECT_TRUE(fs::is_symlink(path("link.rtf")));
  EXPECT_EQ(Contents(path("kept.rtf")), "new");
  struct stat info {};
  ASSERT_EQ(::stat(path("kept.rtf").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(FileStoreTest, KeepsExtendedAttributes) {
  Write(path("noted.rtf"), "old");
  const std::string note = "checked by the teacher";
  if (::setxattr(path("noted.rtf").c_str(), "user.veltara.note", note.data(), note.size(), 0) != 0) {
    GTEST_SKIP() << "no extended attributes here: " << std::strerror(errno);
  }
  StoreFile(path("noted.rtf"), "new");
  EXPECT_EQ(Contents(path("noted.rtf")), "new");
  std::string kept(64, '\0');
  const ssize_t size = ::getxattr(path("noted.rtf").c_str(), "user.veltara.note", kept.data(), kept.size());
  ASSERT_GE(size, 0) << std::strerror(errno);
  kept.resize(static_cast<std::size_t>(size));
  EXPECT_EQ(kept, note);
}

// A rename would make a new file with the saver's name on it; where that is
// not allowed the file is written where it is, and stays the same file.
TEST_F(FileStoreTest, AnOrdinaryUserSavesInPlaceWhereARenameCannotKeepTheFile) {
  const bool root = ::geteuid() == 0;
  struct Case {
    const char* name;
    bool folderWritable;
    gid_t fileGroup;  // kUser: the user's own group
  };
  const std::vector<Case> cases{
      {"a folder only the teacher may write", false, kUser},
      {"the file's group is one the user is not in", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!root && c.fileGroup != kUser) continue;  // only root can set up such a file
    const std::string sub = c.name;
    fs::create_directory(folder_ / sub);
    const std::string file = path(sub + "/r.rtf");
    Write(file, "the form the teacher prepared");
    ASSERT_EQ(::chmod(file.c_str(), 0664), 0);
    if (root) {
      ASSERT_EQ(::chown(file.c_str(), kUser, c.fileGroup), 0);
      if (c.folderWritable) {
        ASSERT_EQ(::chown((folder_ / sub).c_str(), kUser, kUser), 0);
      }
    } else {
      ASSERT_EQ(::chmod((folder_ / sub).c_str(), c.folderWritable ? 0755 : 0555), 0);
    }
    const struct stat before = Stat(file);

    EXPECT_EQ(AsOrdinaryUser([&] { StoreFile(file, "the student's report"); }), "");

    ::chmod((folder_ / sub).c_str(), 0755);
    EXPECT_EQ(Contents(file), "the student's report");
    const struct stat after = Stat(file);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(Names(sub), std::vector<std::string>{"r.rtf"});
  }
}

TEST_F(FileStoreTest, BothNamesOfAHardLinkedFileShowTheNewText) {
  Write(path("r.rtf"), "old");
  fs::create_hard_link(path("r.rtf"), path("second name.rtf"));
  StoreFile(path("r.rtf"), "new text");
  EXPECT_EQ(Contents(path("r.rtf")), "new text");
  EXPECT_EQ(Contents(path("second name.rtf")), "new text");
  EXPECT_EQ(Names(), (std::vector<std::string>{"r.rtf", "second name.rtf"}));
}

TEST_F(FileStoreTest, RootSavingAnotherUsersFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  Write(path("r.rtf"), "old");
  ASSERT_EQ(::chown(path("r.rtf").c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chmod(path("r.rtf").c_str(), 06750), 0);
  const struct stat before = Stat(path("r.rtf"));
  StoreFile(path("r.rtf"), "new");
  EXPECT_EQ(Contents(path("r.rtf")), "new");
  const struct stat after = Stat(path("r.rtf"));
  EXPECT_EQ(after.st_uid, kUser);
  EXPECT_EQ(after.st_gid, kUser);
  EXPECT_EQ(after.st_mode & 07777, 06750u);  // giving the file away must not drop the set-ID bits
  // Still replaced, not rewritten: root can give the new file away, so the save stays safe.
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(Names(), std::vector<std::string>{"r.rtf"});
}

TEST_F(FileStoreTest, FilesThatCannotBeCreatedNameTheAbsolutePathAndTheReason) {
  Write(path("plain"), "x");
  fs::create_directory(path("folder.rtf"));
  struct Case {
    const char* name;
    std::string target;
    std::string reason;
  };
  const std::vector<Case> cases{
      {"missing folder", path("missing/r.rtf"), "No such file or directory"},
      {"below a plain file", path("plain/r.rtf"), "Not a directory"},
      {"a folder", path("folder.rtf"), "Is a directory"},
      {"no name at all", path("missing/"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    try {
      StoreFile(c.target, "text");
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EFCreateError& error) {
      EXPECT_EQ(error.message(), "Cannot create file \"" + c.target + "\". " + c.reason) << c.name;
    }
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.rtf", "plain"}));
}

TEST_F(FileStoreTest, RelativePathsAreShownAbsolute) {
  const fs::path before = fs::current_path();
  fs::current_path(folder_);
  try {
    StoreFile("missing/../missing/r.rtf", "x");
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.message(), "Cannot create file \"" + path("missing/r.rtf") + "\". No such file or directory");
  }
  fs::current_path(before);
}

TEST_F(FileStoreTest, AReadOnlyFileIsNotReplaced) {
  fs::create_directory(path("mine"));  // the user may write the folder, not the file
  const std::string file = path("mine/locked.rtf");
  Write(file, "old");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(path("mine").c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chown(file.c_str(), kUser, kUser), 0);
  }
  EXPECT_EQ(AsOrdinaryUser([&] { StoreFile(file, "new"); }), "Cannot create file \"" + file + "\". Permission denied");
  EXPECT_EQ(Contents(file), "old");
  EXPECT_EQ(Names("mine"), std::vector<std::string>{"locked.rtf"});
}

TEST_F(FileStoreTest, ADeviceThatFillsUpFailsToSave) {
  try {
    StoreFile("/dev/full", "text");
    ADD_FAILURE() << "no error";
  } catch (const EStreamError& error) {
    EXPECT_EQ(error.message(), "Failed to Save Stream");  // the desktop's own words
    EXPECT_EQ(error.detail(), "\"/dev/full\": No space left on device");  // what and why, for a terminal
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));  // written in place, never replaced
}

TEST_F(FileStoreTest, AWriteThatFailsMidwayLeavesTheEarlierFileWhereItCouldBeReplaced) {
  struct Case {
    const char* name;
    bool secondLink;
    std::string left;
    std::vector<std::string> names;
  };
  const std::vector<Case> cases{
      {"a lone file is replaced only when complete", false, "the earlier report", {"report.rtf"}},
      {"a hard-linked file is written in place as far as it goes", true, std::string(4096, 'x'),
       {"link.rtf", "report.rtf"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string sub = c.name;
    fs::create_directory(folder_ / sub);
    const std::string file = path(sub + "/report.rtf");
    Write(file, "the earlier report");
    if (c.secondLink) fs::create_hard_link(file, path(sub + "/link.rtf"));
    // A file size limit makes the disk "full" after 4 KiB, for this process only.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = saved;
    tiny.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
    bool failed = false;
    try {
      StoreFile(file, std::string(100000, 'x'));
    } catch (const EStreamError& error) {
      failed = error.message() == "Failed to Save Stream";
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(failed);
    EXPECT_EQ(Contents(file), c.left);
    EXPECT_EQ(Names(sub), c.names);
  }
}

// The teacher's outputs are replaced whole even where that parts a hard link:
// a kill mid-write then loses nothing, and the other name keeps the earlier
// text. The report's save keeps every name (BothNamesOfAHardLinkedFileShowTheNewText).
TEST_F(FileStoreTest, TheWholeFileRulePartsAHardLink) {
  Write(path("g.csv"), "old");
  fs::create_hard_link(path("g.csv"), path("copy.csv"));
  const struct stat before = Stat(path("g.csv"));
  StoreFile(path("g.csv"), "new grades", StoreRule::kWholeFile);
  EXPECT_EQ(Contents(path("g.csv")), "new grades");
  EXPECT_EQ(Contents(path("copy.csv")), "old");
  EXPECT_NE(Stat(path("g.csv")).st_ino, before.st_ino);
  EXPECT_EQ(Stat(path("copy.csv")).st_nlink, 1u);
  EXPECT_EQ(Names(), (std::vector<std::string>{"copy.csv", "g.csv"}));
}

// A writer with the default rule (the drawing module) is handed a new file
// beside a hard-linked target, which is then renamed over it; elsewhere the target.
TEST_F(FileStoreTest, AnotherWritersFileIsReplacedWholeThroughAPathBeside) {
  Write(path("lone.pdf"), "old");
  Write(path("linked.pdf"), "old");
  fs::create_hard_link(path("linked.pdf"), path("other.pdf"));
  ASSERT_EQ(::chmod(path("linked.pdf").c_str(), 0640), 0);
  std::vector<std::string> handed;
  const auto write = [&](const std::string& at) {
    handed.push_back(at);
    StoreFile(at, "new");  // the default rule, as the module stores
    return true;
  };
  EXPECT_TRUE(StoreWholeFileThrough(path("lone.pdf"), write));
  EXPECT_TRUE(StoreWholeFileThrough(path("missing.pdf"), write));
  EXPECT_TRUE(StoreWholeFileThrough(path("linked.pdf"), write));
  ASSERT_EQ(handed.size(), 3u);
  EXPECT_EQ(handed[0], path("lone.pdf"));
  EXPECT_EQ(handed[1], path("missing.pdf"));
  EXPECT_EQ(fs::path(handed[2]).parent_path(), folder_);
  EXPECT_TRUE(handed[2].ends_with(".part")) << handed[2];
  EXPECT_EQ(Contents(path("linked.pdf")), "new");
  EXPECT_EQ(Contents(path("other.pdf")), "old");
  EXPECT_EQ(Stat(path("linked.pdf")).st_mode & 07777, 0640u);
  // A writer that fails leaves the target as it was and nothing beside it.
  Write(path("other.pdf"), "kept");
  fs::create_hard_link(path("other.pdf"), path("third.pdf"));
  EXPECT_FALSE(StoreWholeFileThrough(path("other.pdf"), [](const std::string&) { return false; }));
  EXPECT_EQ(Contents(path("other.pdf")), "kept");
  EXPECT_EQ(Names(), (std::vector<std::string>{"linked.pdf", "lone.pdf", "missing.pdf", "other.pdf", "third.pdf"}));
}

TEST_F(FileStoreTest, ANameTooLongCannotBeCreated) {
  const std::string file = path(std::string(300, 'x'));
  try {
    StoreFile(file, "text", StoreRule::kWholeFile);
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.message(), "Cannot create file \"" + file + "\". File name too long");
  }
  EXPECT_TRUE(Names().empty());
}

// Each signal that ends the program, sent while a large file is being written:
// the child ends by that very signal, the partial file (student data) is gone
// and the earlier file is whole.
TEST_F(FileStoreTest, ASignalThatEndsTheProgramMidWriteTakesThePartialFileWithIt) {
  const std::string large(std::size_t{64} << 20, 'g');
  const auto partialThere = [&] {
    const std::vector<std::string> names = Names();
    return std::any_of(names.begin(), names.end(), [](const std::string& name) { return name.ends_with(".part"); });
  };
  struct Row {
    const char* name;
    int signal;
  };
  for (const Row& row : {Row{"HUP", SIGHUP}, Row{"INT", SIGINT}, Row{"QUIT", SIGQUIT}, Row{"TERM", SIGTERM},
                         Row{"PIPE", SIGPIPE}, Row{"XFSZ", SIGXFSZ}, Row{"XCPU", SIGXCPU}, Row{"ALRM", SIGALRM}}) {
    SCOPED_TRACE(row.name);
    Write(path("grades.csv"), "the earlier grades");
    bool caughtMidWrite = false;
    int status = 0;
    // The child is stopped once its partial file shows; a child that had
    // already renamed it is tried again.
    for (int attempt = 0; attempt < 5 && !caughtMidWrite; ++attempt) {
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        const struct rlimit noCore {};
        ::setrlimit(RLIMIT_CORE, &noCore);  // QUIT and XCPU would leave a core
        try {
          StoreFile(path("grades.csv"), large, StoreRule::kWholeFile);
        } catch (...) {  // the child reports by its status alone
          ::_exit(3);
        }
        ::_exit(0);
      }
      for (int poll = 0; poll < 200000 && !partialThere(); ++poll) ::usleep(50);
      ::kill(child, SIGSTOP);
      ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
      caughtMidWrite = WIFSTOPPED(status) && partialThere();
      if (caughtMidWrite) ::kill(child, row.signal);
      ::kill(child, SIGCONT);
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      if (!caughtMidWrite) Write(path("grades.csv"), "the earlier grades");
    }
    ASSERT_TRUE(caughtMidWrite) << "the write was never caught before its rename";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == row.signal) << "status " << status;
    EXPECT_EQ(Names(), std::vector<std::string>{"grades.csv"});
    EXPECT_EQ(Contents(path("grades.csv")), "the earlier grades");
  }
}

// A program that ignores a signal keeps ignoring it through a save, and its
// own handler is back in place after one.
TEST_F(FileStoreTest, ASaveLeavesTheProgramsOwnSignalActionsAsTheyWere) {
  const auto before = std::signal(SIGTERM, SIG_IGN);
  StoreFile(path("a.csv"), "text", StoreRule::kWholeFile);
  EXPECT_EQ(std::signal(SIGTERM, before), SIG_IGN);
  const auto previousHup = std::signal(SIGHUP, SIG_DFL);
  StoreFile(path("a.csv"), "text");
  EXPECT_EQ(std::signal(SIGHUP, previousHup), SIG_DFL);
}

TEST_F(FileStoreTest, FolderForAFileThatCannotBeMadeNamesTheFile) {
  Write(path("plain"), "x");
  CreateFolderFor(path("new/deeper"), path("new/deeper/2D.temp"));
  EXPECT_TRUE(fs::is_directory(path("new/deeper")));
  try {
    CreateFolderFor(path("plain/veltara"), path("plain/veltara/2D.temp"));
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& error) {
    EXPECT_EQ(error.message(), "Cannot create file \"" + path("plain/veltara/2D.temp") + "\". Not a directory");
  }
}

TEST(TrimReason, CutsTrailingSpacesControlCharactersAndFullStops) {
  EXPECT_EQ(TrimReason("No such file or directory"), "No such file or directory");
  EXPECT_EQ(TrimReason("Access is denied. \r\n"), "Access is denied");
  EXPECT_EQ(TrimReason("v1.2 failed..."), "v1.2 failed");
  EXPECT_EQ(TrimReason(". . "), "");
  EXPECT_EQ(TrimReason("  inner. spaces stay"), "  inner. spaces stay");
}

}  // namespace
}  // namespace veltara
