// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/decimal_separator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace veltara {
namespace {

namespace fs = std::filesystem;

TEST(SeparatorFromText, TakesExactlyOneCharacter) {
  EXPECT_EQ(SeparatorFromText(","), U',');
  EXPECT_EQ(SeparatorFromText("\u066B"), U'\u066B');  // one character in two bytes
  EXPECT_EQ(SeparatorFromText(""), U'.');
  EXPECT_EQ(SeparatorFromText(",,"), U'.');
  EXPECT_EQ(SeparatorFromText("\xD9"), U'.');  // a broken sequence is no character
}

// Runs one check with the locale variables set as given and restores them.
class LocaleEnvironment : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Real locales, compiled into a folder of our own so the test needs no
    // change to the machine: bg_BG writes ',' and ps_AF the Arabic '٫'.
    localeDir_ = fs::temp_directory_path() / ("veltara-locales-" + std::to_string(::getpid()));
    fs::create_directories(localeDir_);
    for (const char* name : {"bg_BG", "ps_AF"}) {
      const std::string command = "localedef -c -f UTF-8 -i " + std::string(name) + " '" +
                                  (localeDir_ / (std::string(name) + ".UTF-8")).string() + "' >/dev/null 2>&1";
      std::system(command.c_str());
    }
  }
  static void TearDownTestSuite() { fs::remove_all(localeDir_); }

  void SetUp() override {
    for (const char* name : kVariables) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    setenv("LOCPATH", localeDir_.c_str(), 1);
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(kVariables); ++i) {
      if (saved_[i]) {
        setenv(kVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kVariables[i]);
      }
    }
  }

  static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG", "LOCPATH"};
  static inline fs::path localeDir_;
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, LocaleWithCommaGivesComma) {
  ASSERT_TRUE(fs::exists(localeDir_ / "bg_BG.UTF-8")) << "localedef could not build bg_BG (package locales)";
  setenv("LANG", "bg_BG.UTF-8", 1);
  EXPECT_EQ(UserDecimalSeparator(), U',');
}

TEST_F(LocaleEnvironment, NonAsciiSeparatorIsKept) {
  ASSERT_TRUE(fs::exists(localeDir_ / "ps_AF.UTF-8")) << "localedef could not build ps_AF (package locales)";
  setenv("LC_NUMERIC", "ps_AF.UTF-8", 1);
  EXPECT_EQ(UserDecimalSeparator(), U'\u066B');
}

TEST_F(LocaleEnvironment, LcAllWinsOverLcNumericWinsOverLang) {
  setenv("LANG", "bg_BG.UTF-8", 1);
  setenv("LC_NUMERIC", "C", 1);
  EXPECT_EQ(UserDecimalSeparator(), U'.');
  setenv("LC_ALL", "bg_BG.UTF-8", 1);
  EXPECT_EQ(UserDecimalSeparator(), U',');
  setenv("LC_ALL", "", 1);  // empty counts as not set
  EXPECT_EQ(UserDecimalSeparator(), U'.');
}

TEST_F(LocaleEnvironment, NothingReadableGivesPoint) {
  EXPECT_EQ(UserDecimalSeparator(), U'.');  // nothing set
  setenv("LANG", "xx_NOWHERE.UTF-8", 1);
  EXPECT_EQ(UserDecimalSeparator(), U'.');
  setenv("LANG", "../../etc/passwd", 1);
  EXPECT_EQ(UserDecimalSeparator(), U'.');
}

}  // namespace
}  // namespace veltara
