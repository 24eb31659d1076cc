/*
 * Exercises the watch socket: listeners opened in a temporary directory, clients from
 * ConnectWatchSocket, and the line helpers over a socket pair. Each fixture test gets its own
 * directory and the path node-1.sock, and problem_ collects the reason Open gives whenever it
 * returns nullptr. The listener tests check file modes, close-on-exec and non-blocking flags, and
 * what Open does with stale, live and foreign files at the path. They also check that the socket
 * file is gone once the listener is destroyed.
 */
#include "platform/watch/watch_socket.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "testing/stale_socket.h"
#include "testing/temp_dir.h"

namespace tovrak::platform {
namespace {

// Only the permission bits are kept, so 0600 compares directly; 0 when stat fails, which fails any
// mode check.
mode_t Mode(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class WatchSocketTest : public ::testing::Test {
 protected:
  testing::TempWorkDir dir_;
  std::string path_ = dir_.PathTo("node-1.sock");
  std::string problem_;
};

TEST_F(WatchSocketTest, ListensOwnerOnlyAndIsRemovedAtTheEnd) {
  {
    const auto listener = WatchListener::Open(path_, false, problem_);
    ASSERT_TRUE(listener) << problem_;
    EXPECT_EQ(Mode(path_), 0600u);
    EXPECT_EQ(fcntl(listener->Fd(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    EXPECT_EQ(listener->Accept(), -1);  // nobody waiting: no wait either
    const int client = ConnectWatchSocket(path_, 0);
    ASSERT_GE(client, 0);
    const int accepted = listener->Accept();
    EXPECT_GE(accepted, 0);
    EXPECT_EQ(fcntl(accepted, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
    EXPECT_NE(fcntl(accepted, F_GETFL) & O_NONBLOCK, 0);
    close(accepted);
    close(client);
  }
  // Leaving the block destroyed the listener, which removed its socket file.
  EXPECT_FALSE(dir_.Exists("node-1.sock"));
  // With no file left at the path, a connect with no wait fails at once.
  EXPECT_EQ(ConnectWatchSocket(path_, 0), -1);
}

TEST_F(WatchSocketTest, WatchGroupMayConnect) {
  const auto listener = WatchListener::Open(path_, true, problem_);
  ASSERT_TRUE(listener) << problem_;
  EXPECT_EQ(Mode(path_), 0660u);
}

TEST_F(WatchSocketTest, StaleSocketIsReplaced) {
  // A socket file with no listener behind it, which Open must replace.
  testing::LeaveStaleSocket(path_);
  const auto listener = WatchListener::Open(path_, false, problem_);
  ASSERT_TRUE(listener) << problem_;
  const int client = ConnectWatchSocket(path_, 0);
  EXPECT_GE(client, 0);
  close(client);
}

TEST_F(WatchSocketTest, LiveSocketOfAnotherDoorIsLeftAlone) {
  const auto first = WatchListener::Open(path_, false, problem_);
  ASSERT_TRUE(first) << problem_;
  // A second Open refuses rather than replacing a socket that still accepts connections.
  EXPECT_EQ(WatchListener::Open(path_, false, problem_), nullptr);
  EXPECT_EQ(problem_, "another door is listening on " + path_);
  // The first door still has its socket.
  const int client = ConnectWatchSocket(path_, 0);
  ASSERT_GE(client, 0);
  const int accepted = first->Accept();
  EXPECT_GE(accepted, 0);
  close(accepted);
  close(client);
}

TEST_F(WatchSocketTest, OtherFilesAndLongPathsAreRefused) {
  dir_.Write("node-1.sock", "not a socket");
  EXPECT_EQ(WatchListener::Open(path_, false, problem_), nullptr);
  EXPECT_EQ(problem_, "not a socket, left alone: " + path_);
  EXPECT_EQ(dir_.Read("node-1.sock"), "not a socket");
  // The 120-character name alone is longer than a Unix socket address can hold.
  const std::string tooLong = dir_.Path() + "/" + std::string(120, 'n') + ".sock";
  EXPECT_EQ(WatchListener::Open(tooLong, false, problem_), nullptr);
  EXPECT_EQ(problem_, "watch socket path too long: " + tooLong);
}

TEST_F(WatchSocketTest, ASocketThatTookItsPlaceIsNotRemoved) {
  auto listener = WatchListener::Open(path_, false, problem_);
  ASSERT_TRUE(listener) << problem_;
  // With the listener's file unlinked and a new socket put at the same path, the path names some
  // other socket, which the destructor must leave.
  ASSERT_EQ(unlink(path_.c_str()), 0);
  testing::LeaveStaleSocket(path_);
  listener.reset();
  EXPECT_TRUE(dir_.Exists("node-1.sock"));
}

TEST(WatchLineTest, LinesAreReadUpToTheirEnd) {
  int pair[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  // CR LF ends the line; the four bytes of "rest" after it must stay in the socket for the plain
  // read below.
  ASSERT_TRUE(SendAll(pair[0], "OK 1 5 Joe\r\nrest", 100));
  EXPECT_EQ(ReceiveLine(pair[1], 100), "OK 1 5 Joe");
  char rest[8] = {};
  EXPECT_EQ(read(pair[1], rest, sizeof rest), 4);  // what follows the line is left
  EXPECT_EQ(ReceiveLine(pair[1], 10), std::nullopt);  // nothing came
  // 300 bytes with no LF are more than ReceiveLine takes as one line, so it gives up with nothing.
  ASSERT_TRUE(SendAll(pair[0], std::string(300, 'x'), 100));
  EXPECT_EQ(ReceiveLine(pair[1], 10), std::nullopt);  // overlong
  close(pair[0]);
  close(pair[1]);
}

}  // namespace
}  // namespace tovrak::platform
