/*
 * Tests the watch socket end to end with a real client. Each test points TOVRAK_WATCH_DIR at a
 * temporary working directory. Some tests open the node's socket, send STATUS and check the reply
 * built from the caller record. Others break the directory or the group and check the single line
 * logged and that no socket is made.
 */
#include "door/watch_node.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include <memory>
#include <string>

#include "door/time_ops.h"
#include "platform/watch/watch_socket.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class WatchNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CallerInfo& info = test_.session().run.info;
    info.nodeNumber = 2;
    info.userName = "Joe Caller";
    info.minutesGranted = 17;
    // Starting the clock after setting minutesGranted makes MinutesLeft 17, which the STATUS reply
    // shows.
    test_.session().run.time.MarkStart();  // none used yet: 17 left
  }

  testing::TempWorkDir dir_;  // the working directory too, where TOVRAK.LOG goes
  // Members are built in order, so the directory exists before the variable names it.
  testing::ScopedEnv watchDir_{"TOVRAK_WATCH_DIR", dir_.Path().c_str()};
  // A null value leaves the group unset, so the socket is not tied to a group.
  testing::ScopedEnv watchGroup_{"TOVRAK_WATCH_GROUP", nullptr};
  testing::TestDoor test_;
  // Node 2 gives this socket name in the watch directory.
  std::string path_ = dir_.PathTo("node-2.sock");
};

TEST_F(WatchNodeTest, StatusComesFromTheCallerRecord) {
  OpenWatchNode(test_.session());
  ASSERT_TRUE(test_.session().in.watch);
  const int client = platform::ConnectWatchSocket(path_, 0);
  ASSERT_GE(client, 0);
  ASSERT_TRUE(platform::SendAll(client, "STATUS\n", 100));
  pollfd wait[2];
  // Only the watch socket is polled here, because the test console owes no output.
  ASSERT_EQ(SysopSideFds(test_.session().in, wait), 1);
  ASSERT_EQ(poll(wait, 1, 5000), 1);
  // The reply is "OK", then node, minutes left and user name.
  ServeWatchers(test_.session());
  EXPECT_EQ(platform::ReceiveLine(client, 5000), "OK 2 17 Joe Caller");
  close(client);
  test_.session().in.watch.reset();
  // Dropping the watch point removes the socket file.
  EXPECT_FALSE(dir_.Exists("node-2.sock"));
}

// The door's pauses (the dice, the delays) answer the watch socket too.
TEST_F(WatchNodeTest, PausesAnswerTheWatchSocket) {
  OpenWatchNode(test_.session());
  ASSERT_TRUE(test_.session().in.watch);
  const int client = platform::ConnectWatchSocket(path_, 0);
  ASSERT_GE(client, 0);
  ASSERT_TRUE(platform::SendAll(client, "STATUS\n", 100));
  // The two-second Delay answers the waiting STATUS through PauseServingSysop.
  Delay(test_.session(), 2);
  EXPECT_EQ(platform::ReceiveLine(client, 0), "OK 2 17 Joe Caller");
  close(client);
}

TEST_F(WatchNodeTest, NoWatchDirectoryNoSocket) {
  const testing::ScopedEnv unset("TOVRAK_WATCH_DIR", nullptr);
  OpenWatchNode(test_.session());
  EXPECT_FALSE(test_.session().in.watch);
  pollfd wait[2];
  EXPECT_EQ(SysopSideFds(test_.session().in, wait), 0);
  ServeWatchers(test_.session());  // nothing to serve
  // With no directory set, OpenWatchNode returns before any logging, so no log file appears.
  EXPECT_FALSE(dir_.Exists("TOVRAK.LOG"));
}

TEST_F(WatchNodeTest, ProblemsAreLoggedAndTheDoorRunsWithoutASocket) {
  std::string problem;
  // A second listener already on the node's path makes the door's own Open fail.
  const auto other = platform::WatchListener::Open(path_, false, problem);
  ASSERT_TRUE(other) << problem;
  // An unknown group and a taken path both reach the log, one line each.
  const testing::ScopedEnv group("TOVRAK_WATCH_GROUP", "no-such-group-here");
  OpenWatchNode(test_.session());
  EXPECT_FALSE(test_.session().in.watch);
  const std::string log = dir_.Read("TOVRAK.LOG");
  EXPECT_NE(log.find("TOVRAK_WATCH_GROUP names no group: no-such-group-here\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("watch socket: another door is listening on " + path_ + "\r\n"), std::string::npos) << log;
}

void MakeDir(const std::string& path, mode_t mode, uid_t owner, gid_t group) {
  // The directory is made private first, and only then given its owner and final mode.
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  ASSERT_EQ(chown(path.c_str(), owner, group), 0);
  // The mode is set after chown so that the mode asked for is the one it ends with.
  ASSERT_EQ(chmod(path.c_str(), mode), 0);
}

// The watch directory is used only when nobody but the door's user can
// write it (and, with a watch group, when it is 2750 with that group): else
// one line in TOVRAK.LOG names it and why, and there is no socket.
TEST_F(WatchNodeTest, UntrustedWatchDirectoryIsRefused) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* group;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"writable by others", [](const std::string& d) { MakeDir(d, 01777, geteuid(), 0); }, nullptr,
       "others than its owner may write in it (mode 1777)"},
      {"group-writable", [](const std::string& d) { MakeDir(d, 0770, geteuid(), 0); }, nullptr,
       "others than its owner may write in it (mode 0770)"},
      {"a symbolic link", [this](const std::string& d) { ASSERT_EQ(symlink(dir_.Path().c_str(), d.c_str()), 0); },
       nullptr, "is a symbolic link"},
      {"a file", [](const std::string& d) { close(open(d.c_str(), O_CREAT | O_WRONLY, 0600)); }, nullptr,
       "is not a directory"},
      {"another user's", [](const std::string& d) { MakeDir(d, 0755, 65534, 65534); }, nullptr, "owned by user 65534"},
      {"group's but not 2750", [](const std::string& d) { MakeDir(d, 0750, geteuid(), 0); }, "root",
       "it must have mode 2750 and group root (it has mode 0750"},
  };
  for (const Case& c : cases) {
    // The case's index in the vector gives each case its own directory name.
    const std::string dir = dir_.PathTo(std::string("watch-") + std::to_string(&c - cases.data()));
    c.make(dir);
    const testing::ScopedEnv watchDir("TOVRAK_WATCH_DIR", dir.c_str());
    const testing::ScopedEnv group("TOVRAK_WATCH_GROUP", c.group);
    // The log is removed before each case so the count below sees only this case's line.
    unlink(dir_.PathTo("TOVRAK.LOG").c_str());
    OpenWatchNode(test_.session());
    EXPECT_FALSE(test_.session().in.watch) << c.what;
    const std::string log = dir_.Read("TOVRAK.LOG");
    // Each refusal writes exactly one line.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.what << ": " << log;
    EXPECT_NE(log.find("watch socket: none, watch directory " + dir + ": "), std::string::npos) << c.what << ": " << log;
    EXPECT_NE(log.find(c.reason), std::string::npos) << c.what << ": " << log;
    // symlink_status also catches a socket path that is a dangling link.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(dir + "/node-2.sock"))) << c.what;
  }
}

// With a watch group the socket takes its group from the setgid directory
// and its mode from the umask alone: group members may connect, others not.
TEST_F(WatchNodeTest, WatchGroupSocketTakesGroupAndModeFromTheDirectory) {
  const group* other = getgrnam("nogroup");
  if (other == nullptr) GTEST_SKIP() << "no group nogroup here";
  const std::string dir = dir_.PathTo("watch");
  MakeDir(dir, 02750, geteuid(), other->gr_gid);
  const testing::ScopedEnv watchDir("TOVRAK_WATCH_DIR", dir.c_str());
  const testing::ScopedEnv group("TOVRAK_WATCH_GROUP", "nogroup");
  // The umask is set to 022 so the socket's mode below is known. The old umask is kept to restore
  // it.
  const mode_t umaskBefore = umask(022);
  OpenWatchNode(test_.session());
  // umask returns the previous value, so 022 here shows OpenWatchNode put the umask back.
  EXPECT_EQ(umask(umaskBefore), 022u);  // the door's own umask is given back
  ASSERT_TRUE(test_.session().in.watch) << dir_.Read("TOVRAK.LOG");
  struct stat info {};
  ASSERT_EQ(lstat((dir + "/node-2.sock").c_str(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  // Group members may read and write the socket; others have no access.
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_EQ(info.st_gid, other->gr_gid);
}

}  // namespace
}  // namespace tovrak
