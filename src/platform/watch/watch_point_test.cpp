#include "platform/watch/watch_point.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/clock.h"
#include "platform/console/console.h"
#include "platform/console/keyboard.h"
#include "testing/temp_dir.h"

namespace tovrak::platform {
namespace {

// How long a client waits for the bytes it expects before the test gives up.
constexpr int kGuardMs = 5000;

// Reads from `fd` until `text` has come (never, when empty) or the socket is
// closed; all that came.
std::string ReadUntil(int fd, const std::string& text) {
  std::string got;
  while (text.empty() || got.find(text) == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    char buffer[4096];
    if (poll(&p, 1, kGuardMs) <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<size_t>(n));
  }
  return got;
}

// Everything up to the end of file.
std::string ReadToEnd(int fd) { return ReadUntil(fd, ""); }

class WatchPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string problem;
    auto listener = WatchListener::Open(path_, false, problem);
    ASSERT_TRUE(listener) << problem;
    point_ = std::make_unique<WatchPoint>(clock_, console_, std::move(listener), WatchAccess{getuid(), std::nullopt});
  }
  void TearDown() override {
    point_.reset();
    for (const int fd : clients_) close(fd);
  }

  // A client that has sent `request` (its line end included, when wanted).
  int Connect(const std::string& request) {
    const int fd = ConnectWatchSocket(path_, 0);
    EXPECT_GE(fd, 0);
    clients_.push_back(fd);
    EXPECT_TRUE(SendAll(fd, request, 100));
    return fd;
  }
  void Serve() {
    point_->Serve([] { return NodeStatus{3, 42, "Joe Caller"}; });
  }
  // A client that asked to attach and was let in.
  int Attach() {
    const int fd = Connect("ATTACH\n");
    Serve();
    EXPECT_TRUE(console_.HasTerminal());
    return fd;
  }
  void Leave(int fd) {
    close(fd);
    std::erase(clients_, fd);
  }

  testing::TempWorkDir dir_;
  std::string path_ = dir_.PathTo("node-3.sock");
  FakeClock clock_;
  Console console_{clock_};
  std::unique_ptr<WatchPoint> point_;
  std::vector<int> clients_;
};

TEST_F(WatchPointTest, StatusIsAnsweredAndTheClientLetGo) {
  const int client = Connect("STA");
  Serve();  // half a request: nothing yet
  ASSERT_TRUE(SendAll(client, "TUS\r\n", 100));
  Serve();
  EXPECT_EQ(ReadToEnd(client), "OK 3 42 Joe Caller\n");
  EXPECT_FALSE(console_.HasTerminal());
}

TEST_F(WatchPointTest, BadOrMissingRequestsAreDropped) {
  const int unknown = Connect("HELLO\n");
  Serve();
  EXPECT_EQ(ReadToEnd(unknown), "NO unknown request\n");
  const int silent = Connect("");
  Serve();
  clock_.Advance(6000);
  Serve();
  EXPECT_EQ(ReadToEnd(silent), "");
  // The listener takes the next client again.
  const int status = Connect("STATUS\n");
  Serve();
  EXPECT_EQ(ReadToEnd(status), "OK 3 42 Joe Caller\n");
}

// The door's own user (the test's) may run the shell; a new watcher is
// told once, so the door can draw fresh status rows for it. (A member of the
// watch group, refused the shell, needs a second user: the end-to-end tests.)
TEST_F(WatchPointTest, DoorsOwnUserMayRunTheShell) {
  Connect("ATTACH vt220\n");
  Serve();
  ASSERT_TRUE(console_.HasTerminal());
  EXPECT_TRUE(point_->TakeNewWatcher());
  EXPECT_FALSE(point_->TakeNewWatcher());
  EXPECT_TRUE(console_.ShellAllowed());
}

// A watcher that takes none of the output for 30 seconds is let go, with a
// line for the log; another may attach then.
TEST_F(WatchPointTest, WatcherThatTakesNoOutputIsLetGo) {
  const int stopped = Attach();
  const int small = 4096;
  ASSERT_EQ(setsockopt(stopped, SOL_SOCKET, SO_RCVBUF, &small, sizeof small), 0);
  for (int frame = 0; frame < 2000 && !console_.OutputOwed(); ++frame) {
    console_.Write("\x1b[1;1H" + std::string(23 * 80, static_cast<char>('A' + frame % 26)));
  }
  ASSERT_TRUE(console_.OutputOwed());
  clock_.Advance(29000);
  EXPECT_EQ(point_->Serve([] { return NodeStatus{}; }), "");
  EXPECT_TRUE(console_.HasTerminal());
  clock_.Advance(1000);
  const std::string note = point_->Serve([] { return NodeStatus{}; });
  EXPECT_EQ(note, "watch socket: detached the watcher (user " + std::to_string(getuid()) +
                      "): it took no output for 30 seconds");
  EXPECT_FALSE(console_.HasTerminal());
  EXPECT_FALSE(console_.OutputOwed());
  Attach();
}

TEST_F(WatchPointTest, AttachDetachAndAttachAgain) {
  console_.Write("\x1b[5;10HBatter");
  const int first = Attach();
  EXPECT_TRUE(console_.HasTerminal());
  const std::string drawn = ReadUntil(first, "Batter");
  EXPECT_TRUE(drawn.starts_with("OK\n\x1b[0m\x1b[2J")) << drawn;
  EXPECT_NE(drawn.find("Batter"), std::string::npos) << drawn;

  // The watcher's keys are the sysop's keys; what the door writes reaches it.
  ASSERT_TRUE(SendAll(first, "\x1b[21~y", 100));
  ASSERT_EQ(poll(std::vector<pollfd>{{console_.KeyboardFd(), POLLIN, 0}}.data(), 1, kGuardMs), 1);
  EXPECT_EQ(console_.PollKey(), ExtendedKey(0x44));
  EXPECT_EQ(console_.PollKey(), "y");
  console_.Write("\x1b[6;1HStrike");
  EXPECT_NE(ReadUntil(first, "Strike").find("Strike"), std::string::npos);

  // The watcher leaves: the console reads its end and the point lets it go.
  Leave(first);
  ASSERT_EQ(poll(std::vector<pollfd>{{console_.KeyboardFd(), POLLIN, 0}}.data(), 1, kGuardMs), 1);
  EXPECT_EQ(console_.PollKey(), std::nullopt);
  Serve();
  EXPECT_FALSE(console_.HasTerminal());
  console_.Write("\x1b[7;1HBall");  // the game goes on with nobody watching
  EXPECT_EQ(console_.Screen().At(7, 1).ch, 'B');

  const int second = Attach();
  const std::string again = ReadUntil(second, "Ball");
  for (const char* text : {"Batter", "Strike", "Ball"}) {
    EXPECT_NE(again.find(text), std::string::npos) << text << " in " << again;
  }
}

TEST_F(WatchPointTest, OneWatcherAtATime) {
  const int first = Attach();
  const int second = Connect("ATTACH\n");
  Serve();
  EXPECT_EQ(ReadToEnd(second), "NO this node is being watched already\n");
  console_.Write("Still");
  EXPECT_NE(ReadUntil(first, "Still").find("Still"), std::string::npos);
  const int status = Connect("STATUS\n");
  Serve();
  EXPECT_EQ(ReadToEnd(status), "OK 3 42 Joe Caller\n");
}

TEST_F(WatchPointTest, SysopsOwnTerminalIsNotTakenOver) {
  int terminal[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, terminal), 0);
  Console own(clock_, terminal[0], terminal[0]);
  std::string problem;
  const std::string path = dir_.PathTo("node-4.sock");
  WatchPoint point(clock_, own, WatchListener::Open(path, false, problem), {getuid(), std::nullopt});
  const int client = ConnectWatchSocket(path, 0);
  ASSERT_TRUE(SendAll(client, "ATTACH\n", 100));
  point.Serve([] { return NodeStatus{}; });
  EXPECT_EQ(ReadToEnd(client), "NO this node's console is the sysop's terminal\n");
  EXPECT_EQ(own.KeyboardFd(), terminal[0]);
  close(client);
  close(terminal[0]);
  close(terminal[1]);
}

// A process of a user who may not watch (nobody, when the test runs as root;
// else the test's user, with the door's user made another) asks for the
// status: it gets the refusal and nothing else.
TEST_F(WatchPointTest, UserNotAllowedIsRefused) {
  const bool root = geteuid() == 0;
  std::string problem;
  const std::string path = dir_.PathTo("node-5.sock");
  WatchPoint point(clock_, console_, WatchListener::Open(path, false, problem),
                   {root ? uid_t{0} : getuid() + 1, std::nullopt});
  chmod(dir_.Path().c_str(), 0711);  // let nobody reach the socket: only the peer check stands
  chmod(path.c_str(), 0666);
  int answer[2];
  ASSERT_EQ(pipe(answer), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(answer[0]);
    if (root && setuid(65534) != 0) _exit(2);
    const int fd = ConnectWatchSocket(path, 0);
    if (fd < 0) _exit(3);
    SendAll(fd, "STATUS\n", 1000);  // the refusal may come, and the socket close, first
    const std::string got = ReadToEnd(fd);
    _exit(write(answer[1], got.data(), got.size()) == static_cast<ssize_t>(got.size()) ? 0 : 4);
  }
  close(answer[1]);
  int status = 0;
  while (waitpid(child, &status, WNOHANG) == 0) {
    pollfd p{point.WaitFd(), POLLIN, 0};
    poll(&p, 1, 50);
    point.Serve([] { return NodeStatus{5, 9, "Secret"}; });
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_FALSE(console_.HasTerminal());
  const std::string uid = std::to_string(root ? 65534 : getuid());
  EXPECT_EQ(ReadToEnd(answer[0]), "NO user " + uid + " may not watch this node\n");
  close(answer[0]);
}

}  // namespace
}  // namespace tovrak::platform
