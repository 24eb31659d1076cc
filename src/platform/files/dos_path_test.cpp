/*
 * Checks the DOS path helpers against a scratch directory and drive variables. It covers
 * FindFileAnyCase outside and inside a mapped drive, and how MapDosPath rewrites backslashes and
 * drive letters. Each case lists what is asked and what is expected, and the expected names go
 * through Path like the asked ones.
 */
#include "platform/files/dos_path.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files/text_file.h"
#include "testing/scoped_env.h"
#include "testing/scratch_dir_test.h"

namespace tovrak::platform {
namespace {

using Lines = std::vector<std::string>;
using tovrak::testing::ScopedEnv;

class DosPathTest : public tovrak::testing::ScratchDirTest {};

TEST_F(DosPathTest, FindsNamesWhateverTheirCase) {
  Write("door.sys", "");
  // Two names differ only in case, so the exact match must win over the caseless list.
  Write("Both.Txt", "");
  Write("BOTH.TXT", "");
  // This directory has a file-like name, and FindFileAnyCase must not return it.
  MakeDir("dorinfo1.def");
  MakeDir("users");
  // USERS is a file beside the directory users, so the kind check skips the directory and "users"
  // finds the file.
  Write("USERS", "");
  MakeDir("sub");
  Write("sub/inner.txt", "");
  const struct {
    std::string asked;
    std::optional<std::string> found;
  } cases[] = {
      // Basic: any case finds the one file; the exact name wins over others.
      {"door.sys", "door.sys"},
      {"DOOR.SYS", "door.sys"},
      {"Door.Sys", "door.sys"},
      {"Both.Txt", "Both.Txt"},
      {"BOTH.TXT", "BOTH.TXT"},
      // Nothing there, or only a directory of that name.
      {"missing.txt", std::nullopt},
      {"DORINFO1.DEF", std::nullopt},
      {"dorinfo1.def", std::nullopt},
      {"users", "USERS"},
      {"sub/", std::nullopt},
      // Only the last component is matched whatever its case.
      {"sub/INNER.TXT", "sub/inner.txt"},
      {"SUB/inner.txt", std::nullopt},
      // Backslashes separate components.
      {"sub\\INNER.TXT", "sub/inner.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const auto expected = c.found ? std::optional(Path(*c.found)) : std::nullopt;
    EXPECT_EQ(FindFileAnyCase(Path(c.asked)), expected);
  }
  // An empty path has no last name, so nothing is found rather than the current directory.
  EXPECT_EQ(FindFileAnyCase(""), std::nullopt);
}

TEST(MapDosPathTest, MapsBackslashesAndDriveLetters) {
  const ScopedEnv driveC("TOVRAK_DRIVE_C", "/srv/bbs");
  // A root with a trailing slash is joined without doubling the slash, as the D case shows.
  const ScopedEnv driveD("TOVRAK_DRIVE_D", "/srv/d/");
  // Q is unset here, so Q: paths keep their letter.
  const ScopedEnv driveQ("TOVRAK_DRIVE_Q", nullptr);
  const struct {
    std::string dos;
    std::string mapped;
  } cases[] = {
      // Basic: a configured drive, whatever the letter's case.
      {"C:\\PCB\\Main\\users", "/srv/bbs/PCB/Main/users"},
      {"c:\\pcb", "/srv/bbs/pcb"},
      {"C:", "/srv/bbs"},
      {"C:\\", "/srv/bbs"},
      {"C:door.sys", "/srv/bbs/door.sys"},
      {"D:\\X", "/srv/d/X"},
      // No variable set: only the backslashes change.
      {"Q:\\PCB\\X", "Q:/PCB/X"},
      // Not a drive letter at all.
      {"dir\\sub\\FILE", "dir/sub/FILE"},
      {"/abs/path", "/abs/path"},
      {"1:\\x", "1:/x"},
      {"CC:\\x", "CC:/x"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dos);
    EXPECT_EQ(MapDosPath(c.dos), c.mapped);
  }
}

TEST_F(DosPathTest, FindsDrivePathsWithEveryComponentMatched) {
  // Drive C maps onto the scratch directory, so every component below it is matched whatever its
  // case.
  const ScopedEnv drive("TOVRAK_DRIVE_C", dir_.c_str());
  MakeDir("pcb/MAIN");
  Write("pcb/MAIN/USERS", "first\r\n");
  // Empty components and "." are dropped. Naming a directory, or only the drive, finds nothing,
  // because the last part must be a file.
  const struct {
    std::string asked;
    std::optional<std::string> found;
  } cases[] = {
      {"C:\\PCB\\Main\\users", "pcb/MAIN/USERS"},
      {"c:/pcb/main/USERS", "pcb/MAIN/USERS"},
      {"C:\\\\PCB\\.\\Main\\users", "pcb/MAIN/USERS"},
      {"C:\\PCB\\Main\\absent", std::nullopt},
      {"C:\\PCB\\Main", std::nullopt},
      {"C:\\NOPE\\Main\\users", std::nullopt},
      {"C:", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const auto expected = c.found ? std::optional(Path(*c.found)) : std::nullopt;
    EXPECT_EQ(FindFileAnyCase(c.asked), expected);
  }
  // ReadTextLines takes the same DOS path and gives the line without its CR LF.
  EXPECT_EQ(ReadTextLines("C:\\PCB\\MAIN\\USERS"), Lines{"first"});
}

// ---- Reading lines ----

}  // namespace
}  // namespace tovrak::platform
