#include "exchange/replace_record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "testing/temp_dir.h"

namespace tovrak::exchange {
namespace {

namespace fs = std::filesystem;

struct stat StatOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

// The new file takes the old one's place, owner, group and mode; a link to
// the file stays a link; a ".new" left by a killed run is written over.
TEST(ReplaceRecordFileTest, NewFileTakesTheOldOnesPlaceOwnerAndMode) {
  const testing::TempWorkDir dir;
  dir.Write("TOVRAK.ISC", "old");
  dir.Write("TOVRAK.ISC.new", "left by a kill");
  const std::string file = dir.PathTo("TOVRAK.ISC");
  const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
  const gid_t group = ::geteuid() == 0 ? 4322 : ::getegid();
  ASSERT_EQ(::chown(file.c_str(), owner, group), 0);
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  fs::create_symlink(file, dir.PathTo("link.isc"));

  EXPECT_TRUE(ReplaceRecordFile(dir.PathTo("link.isc"), [](const RecordSink& put) {
    put("new ");
    put("records");
  }));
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
TEST(ReplaceRecordFileTest, AFailedFillKeepsTheOldFile) {
  const testing::TempWorkDir dir;
  dir.Write("TOVRAK.ISC", "old");
  EXPECT_THROW(ReplaceRecordFile(dir.PathTo("TOVRAK.ISC"),
                                 [](const RecordSink& put) {
                                   put("half");
                                   throw std::runtime_error("disk full");
                                 }),
               std::runtime_error);
  EXPECT_EQ(dir.Read("TOVRAK.ISC"), "old");
  EXPECT_FALSE(fs::exists(dir.PathTo("TOVRAK.ISC.new")));
  EXPECT_FALSE(ReplaceRecordFile(dir.PathTo("NONE.ISC"), [](const RecordSink& put) { put("x"); }));
  EXPECT_FALSE(fs::exists(dir.PathTo("NONE.ISC")));
}

}  // namespace
}  // namespace tovrak::exchange
