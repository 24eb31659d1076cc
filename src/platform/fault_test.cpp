/*
 * Checks how file errnos map to fault numbers, above all ENOENT, which becomes 76 only when the
 * file's directory is missing. It also checks that ThrowFileErrno's Fault carries the place and a
 * detail naming the path.
 */
#include "platform/fault.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "testing/temp_dir.h"

namespace tovrak::platform {
namespace {

TEST(FaultTest, FileFaultNumberTellsAMissingDirectoryFromAMissingFile) {
  const testing::TempWorkDir dir;
  struct Case {
    int err;
    std::string path;
    int number;
  };
  // EACCES under a missing directory stays 70, because only ENOENT looks at the directory; ENOTDIR
  // maps to 76 without any check.
  const Case cases[] = {
      {ENOENT, dir.PathTo("NONE.DAT"), kFaultFileNotFound},
      {ENOENT, dir.PathTo("NODIR/NONE.DAT"), kFaultPathNotFound},
      {ENOENT, "NONE.DAT", kFaultFileNotFound},  // the current directory is there
      {ENOTDIR, dir.PathTo("NONE.DAT"), kFaultPathNotFound},
      {EACCES, dir.PathTo("NODIR/NONE.DAT"), kFaultPermissionDenied},
      {ENOSPC, dir.PathTo("NONE.DAT"), kFaultDiskFull},
  };
  for (const Case& c : cases) EXPECT_EQ(FileFaultNumber(c.err, c.path), c.number) << c.path << " errno " << c.err;
}

TEST(FaultTest, ThrowFileErrnoNamesTheFileAndTheCause) {
  const testing::TempWorkDir dir;
  struct Case {
    int err;
    std::string path;
    int number;
    std::string detail;
  };
  // The missing-directory case has its own detail text, and the others join the path with
  // strerror's text for ENOENT and EACCES.
  const Case cases[] = {
      {ENOENT, dir.PathTo("NODIR/A.DAT"), kFaultPathNotFound, dir.PathTo("NODIR/A.DAT") + ": no such directory"},
      {ENOENT, dir.PathTo("A.DAT"), kFaultFileNotFound, dir.PathTo("A.DAT") + ": No such file or directory"},
      {EACCES, dir.PathTo("A.DAT"), kFaultPermissionDenied, dir.PathTo("A.DAT") + ": Permission denied"},
  };
  for (const Case& c : cases) {
    try {
      ThrowFileErrno(c.err, 7, c.path);
      // Reached only when no Fault is thrown.
      ADD_FAILURE() << "no fault for " << c.path;
    } catch (const Fault& fault) {
      EXPECT_EQ(fault.Number(), c.number) << c.path;
      EXPECT_EQ(fault.Place(), 7);
      EXPECT_EQ(fault.what(), c.detail);
    }
  }
}

}  // namespace
}  // namespace tovrak::platform
