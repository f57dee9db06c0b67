#include "core/file_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veltara {
namespace {

namespace fs = std::filesystem;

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

  // Every name in the folder: a failed or finished save leaves no stray file.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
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
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  Write(path("locked.rtf"), "old");
  ASSERT_EQ(::chmod(path("locked.rtf").c_str(), 0444), 0);
  EXPECT_THROW(StoreFile(path("locked.rtf"), "new"), EFCreateError);
  EXPECT_EQ(Contents(path("locked.rtf")), "old");
}

TEST_F(FileStoreTest, ADeviceThatFillsUpFailsToSave) {
  try {
    StoreFile("/dev/full", "text");
    ADD_FAILURE() << "no error";
  } catch (const EStreamError& error) {
    EXPECT_EQ(error.message(), "Failed to Save Stream");
  }
  EXPECT_TRUE(fs::is_character_file("/dev/full"));  // written in place, never replaced
}

TEST_F(FileStoreTest, AWriteThatFailsMidwayLeavesTheEarlierFile) {
  Write(path("report.rtf"), "the earlier report");
  // A file size limit makes the disk "full" after 4 KiB, for this process only.
  struct rlimit saved {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = saved;
  tiny.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  bool failed = false;
  try {
    StoreFile(path("report.rtf"), std::string(100000, 'x'));
  } catch (const EStreamError& error) {
    failed = error.message() == "Failed to Save Stream";
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_TRUE(failed);
  EXPECT_EQ(Contents(path("report.rtf")), "the earlier report");
  EXPECT_EQ(Names(), std::vector<std::string>{"report.rtf"});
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
