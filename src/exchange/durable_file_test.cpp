#include "exchange/durable_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <stdexcept>
#include <string>

#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

namespace fs = std::filesystem;

// How the league file is replaced.
const ReplaceOptions kKeeping{.newSuffix = ".new", .keepOwnerAndMode = true};

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

// The new file takes the old one's place, owner, group and mode; a link to
// the file stays a link; a ".new" left by a killed run is written over.
TEST(ReplaceFileTest, NewFileTakesTheOldOnesPlaceOwnerAndMode) {
  const testing::TempWorkDir dir;
  dir.Write("TOVRAK.ISC", "old");
  dir.Write("TOVRAK.ISC.new", "left by a kill");
  const std::string file = dir.PathTo("TOVRAK.ISC");
  const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? 4322 : ::getegid();
  ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  fs::create_symlink(file, dir.PathTo("link.isc"));

  EXPECT_TRUE(ReplaceFile(
      dir.PathTo("link.isc"),
      [](const FileSink& put) {
        put("new ");
        put("records");
      },
      kKeeping));
  EXPECT_EQ(dir.Read("TOVRAK.ISC"), "new records");
  EXPECT_TRUE(fs::is_symlink(dir.PathTo("link.isc")));
  EXPECT_FALSE(fs::exists(dir.PathTo("TOVRAK.ISC.new")));
  const struct stat info = StatOf(file);
  EXPECT_EQ(info.st_uid, owner);
  EXPECT_EQ(info.st_gid, group);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A fill that fails leaves the old file as it was and no new file behind;
// a file not there is left to the caller.
TEST(ReplaceFileTest, AFailedFillKeepsTheOldFile) {
  const testing::TempWorkDir dir;
  dir.Write("TOVRAK.ISC", "old");
  EXPECT_THROW(ReplaceFile(
                   dir.PathTo("TOVRAK.ISC"),
                   [](const FileSink& put) {
                     put("half");
                     throw std::runtime_error("disk full");
                   },
                   kKeeping),
               std::runtime_error);
  EXPECT_EQ(dir.Read("TOVRAK.ISC"), "old");
  EXPECT_FALSE(fs::exists(dir.PathTo("TOVRAK.ISC.new")));
  EXPECT_FALSE(ReplaceFile(
      dir.PathTo("NONE.ISC"), [](const FileSink& put) { put("x"); }, kKeeping));
  EXPECT_FALSE(fs::exists(dir.PathTo("NONE.ISC")));
}

// Without keepOwnerAndMode the folder is made when missing, and the file is
// written under a temporary name that does not stay.
TEST(ReplaceFileTest, WritesANewFileInANewFolder) {
  const testing::TempWorkDir dir;
  WriteFileReplacing(dir.PathTo("out/packet.pkt"), "bytes");
  EXPECT_EQ(dir.Read("out/packet.pkt"), "bytes");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.PathTo("out")), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tovrak::exchange
