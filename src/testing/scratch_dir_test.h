// A directory of its own for each test of file code, and the checks such
// tests share: a file's status, a fault that names its file.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/fault.h"

namespace tovrak::testing {

inline bool RunningAsRoot() { return geteuid() == 0; }

inline struct stat StatOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

// Runs `action`, expecting a fault of `number` whose text names `path`.
inline void ExpectFault(const std::function<void()>& action, int number, const std::string& path) {
  try {
    action();
    ADD_FAILURE() << "no fault, expected " << number;
  } catch (const platform::Fault& fault) {
    EXPECT_EQ(fault.Number(), number) << fault.what();
    EXPECT_EQ(fault.Place(), 0);
    EXPECT_THAT(fault.what(), ::testing::HasSubstr(path));
  }
}

// Each test works in a directory of its own.
class ScratchDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/tovrak_dos_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // Read-only directories made by a test must be writable again to go.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_)) {
      if (entry.is_directory() && !entry.is_symlink()) chmod(entry.path().c_str(), 0755);
    }
    std::filesystem::remove_all(dir_);
  }

  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }

  void MakeDir(const std::string& name) const { ASSERT_TRUE(std::filesystem::create_directories(Path(name))); }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // The names in a directory (relative to ours), sorted.
  std::vector<std::string> Entries(const std::string& name = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path(name))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string dir_;
};


}  // namespace tovrak::testing
