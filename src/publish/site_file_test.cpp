/*
 * Exercises WriteSiteFile and FileHolds. The cases cover a first write that makes missing folders,
 * a rewrite of the same bytes that keeps the modification time, a changed rewrite with its 0644
 * mode, concurrent writers that must leave one whole file and no temporaries, and a failure whose
 * message names the path.
 */
#include "publish/site_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/fault.h"
#include "testing/temp_dir.h"

namespace tovrak::publish {
namespace {

namespace fs = std::filesystem;

TEST(SiteFile, WritesNewChangedAndLeavesSameContentAlone) {
  testing::TempWorkDir dir;
  const fs::path site = fs::path(dir.Path()) / "site" / "deeper";
  EXPECT_TRUE(WriteSiteFile(site, "index.html", "one\n"));
  EXPECT_EQ(dir.Read("site/deeper/index.html"), "one\n");
  const auto written = fs::last_write_time(site / "index.html");
  // The pause ensures that a needless rewrite would move the modification time past `written`.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(WriteSiteFile(site, "index.html", "one\n"));
  EXPECT_EQ(fs::last_write_time(site / "index.html"), written);
  EXPECT_TRUE(WriteSiteFile(site, "index.html", "two\n"));
  EXPECT_EQ(dir.Read("site/deeper/index.html"), "two\n");
  struct stat status {};
  ASSERT_EQ(::stat((site / "index.html").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
  // Nothing but the file is left in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(site), fs::directory_iterator()), 1);
}

TEST(SiteFile, ConcurrentWritersLeaveAWholeFile) {
  testing::TempWorkDir dir;
  // The two contents differ in byte and in length, so a mixed or cut file fails both FileHolds
  // checks.
  const std::string a(300000, 'a');
  const std::string b(200000, 'b');
  std::vector<std::thread> writers;
  for (int i = 0; i < 4; ++i) {
    writers.emplace_back([&, i] {
      for (int round = 0; round < 20; ++round) WriteSiteFile(fs::path(dir.Path()), "page.html", i % 2 ? a : b);
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_TRUE(FileHolds(fs::path(dir.Path()) / "page.html", a) || FileHolds(fs::path(dir.Path()) / "page.html", b));
  // Only page.html may remain: every temporary was renamed or unlinked.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(dir.Path())), fs::directory_iterator()), 1);
}

TEST(SiteFile, UnwritableFolderIsAnErrorNamingTheFile) {
  testing::TempWorkDir dir;
  // A plain file now stands where the next call needs a folder, so making that folder fails.
  WriteSiteFile(fs::path(dir.Path()), "blocker", "x");
  try {
    WriteSiteFile(fs::path(dir.Path()) / "blocker", "index.html", "y");
    FAIL() << "no error";
  } catch (const platform::Fault& error) {
    // The message must carry the path that failed.
    EXPECT_NE(std::string(error.what()).find("blocker"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace tovrak::publish
