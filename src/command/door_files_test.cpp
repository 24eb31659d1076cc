#include "command/door_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testing/temp_dir.h"

namespace tovrak {
namespace {

namespace fs = std::filesystem;

// The build tree's executable uses the source tree's files; any other copy
// the installed ones beside it.
TEST(DoorFilesTest, BuildTreeUsesTheSourceTreeElseTheInstalledFiles) {
  testing::TempWorkDir work;
  work.Write("build/tovrak", "");
  const DoorFilesLayout layout{"../share/tovrak", "../share/doc/tovrak/README.md", work.PathTo("build"),
                               "/src/data", "/src/README.md"};

  const DoorFiles built = FindDoorFiles(layout, work.PathTo("build/"));
  EXPECT_EQ(built.dataDir, "/src/data");
  EXPECT_EQ(built.readme, "/src/README.md");

  const DoorFiles installed = FindDoorFiles(layout, "/opt/games/bin");
  EXPECT_EQ(installed.dataDir, "/opt/games/share/tovrak");
  EXPECT_EQ(installed.readme, "/opt/games/share/doc/tovrak/README.md");
}

TEST(DoorFilesTest, ExecutableDirIsTheRunningProgramsDirectory) {
  EXPECT_TRUE(fs::exists(ExecutableDir() / "tovrak_unit_tests"));
}

}  // namespace
}  // namespace tovrak
