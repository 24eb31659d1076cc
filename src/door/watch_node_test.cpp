#include "door/watch_node.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/watch_socket.h"
#include "testing/scoped_env.h"
#include "testing/temp_dir.h"
#include "testing/test_door.h"

namespace tovrak {
namespace {

class WatchNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CallerInfo& info = test_.door().run.info;
    info.nodeNumber = 2;
    info.userName = "Joe Caller";
    info.minutesRemaining = 17;
  }

  testing::TempWorkDir dir_;  // the working directory too, where TOVRAK.LOG goes
  testing::ScopedEnv watchDir_{"TOVRAK_WATCH_DIR", dir_.Path().c_str()};
  testing::ScopedEnv watchGroup_{"TOVRAK_WATCH_GROUP", nullptr};
  testing::TestDoor test_;
  std::string path_ = dir_.PathTo("node-2.sock");
};

TEST_F(WatchNodeTest, StatusComesFromTheCallerRecord) {
  OpenWatchNode(test_.door());
  ASSERT_TRUE(test_.door().in.watch);
  const int client = platform::ConnectWatchSocket(path_);
  ASSERT_GE(client, 0);
  ASSERT_TRUE(platform::SendAll(client, "STATUS\n", 100));
  pollfd wait{};
  ASSERT_TRUE(WatchWaitFd(test_.door().in, wait));
  ASSERT_EQ(poll(&wait, 1, 5000), 1);
  ServeWatchers(test_.door());
  EXPECT_EQ(platform::ReceiveLine(client, 5000), "OK 2 17 Joe Caller");
  close(client);
  test_.door().in.watch.reset();
  EXPECT_FALSE(dir_.Exists("node-2.sock"));
}

TEST_F(WatchNodeTest, NoWatchDirectoryNoSocket) {
  const testing::ScopedEnv unset("TOVRAK_WATCH_DIR", nullptr);
  OpenWatchNode(test_.door());
  EXPECT_FALSE(test_.door().in.watch);
  pollfd wait{};
  EXPECT_FALSE(WatchWaitFd(test_.door().in, wait));
  ServeWatchers(test_.door());  // nothing to serve
  EXPECT_FALSE(dir_.Exists("TOVRAK.LOG"));
}

TEST_F(WatchNodeTest, ProblemsAreLoggedAndTheDoorRunsWithoutASocket) {
  std::string problem;
  const auto other = platform::WatchListener::Open(path_, std::nullopt, problem);
  ASSERT_TRUE(other) << problem;
  const testing::ScopedEnv group("TOVRAK_WATCH_GROUP", "no-such-group-here");
  OpenWatchNode(test_.door());
  EXPECT_FALSE(test_.door().in.watch);
  const std::string log = dir_.Read("TOVRAK.LOG");
  EXPECT_NE(log.find("TOVRAK_WATCH_GROUP names no group: no-such-group-here\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find("watch socket: another door is listening on " + path_ + "\r\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace tovrak
